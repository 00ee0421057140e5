/*
 * Lays out the sticks, takes one away per tap and judges the board when the level's number is
 * left. init builds the sticks by tag and gives each square its own list of them, so a stick may
 * stand in several lists. onTouchBegan picks the nearest stick, removes it from those lists and
 * from allSticks, and refreshes the flags through checkSquare. When sticksLeft meets judgeAt,
 * judge sorts what is left into complete and incomplete squares, ends the game either way and
 * removes the touch listener.
 */
#include "block/xepdiem/XepDiem.h"

#include <algorithm>

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";

// The sticks of each square, by tag.
const std::vector<int> kSquareSticks[XepDiem::kSquares] = {
    {1, 4, 13, 14},  {2, 5, 14, 15},  {3, 6, 15, 16},  {4, 7, 17, 18},  {5, 8, 18, 19},
    {6, 9, 19, 20},  {7, 10, 21, 22}, {8, 11, 22, 23}, {9, 12, 23, 24},
    {1, 2, 7, 8, 13, 15, 17, 19},     {2, 3, 8, 9, 14, 16, 18, 20},
    {4, 5, 10, 11, 17, 19, 21, 23},   {5, 6, 11, 12, 18, 20, 22, 24},
    {1, 2, 3, 10, 11, 12, 13, 16, 17, 20, 21, 24},
};

// Tags 1 to 12 fill rows of three and the later ones rows of four. Tag 8 gives column 7 % 3 = 1
// and row 7 / 3 = 2, so (555, 310); tag 18 gives 5 % 4 = 1 and 5 / 4 = 1, so (555, 480).
tw::Vec2 stickPosition(int tag) {
    static const float kColumns[] = {392, 555, 718, 879};
    if (tag <= 12) {  // horizontal, row by row from the top
        static const float kRows[] = {650, 480, 310, 135};
        return {kColumns[(tag - 1) % 3], kRows[(tag - 1) / 3]};
    }
    static const float kHangs[] = {650, 480, 305};  // vertical, hanging from these heights
    return {kColumns[(tag - 13) % 4], kHangs[(tag - 13) / 4]};
}
}  // namespace

// Returns null for a tag outside the range, and for any tag while init has not made the sticks
// yet.
tw::Sprite* XepDiem::stick(int tag) const {
    return tag >= 1 && tag <= static_cast<int>(sticks.size()) ? sticks[static_cast<std::size_t>(tag - 1)] : nullptr;
}

bool XepDiem::init() {
    if (!GMScene::init()) return false;
    levelSetUp();
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    const tw::Vec2 centre{visible.width / 2, visible.height / 2};
    tw::Sprite* bg = tw::Sprite::create("xepdiem/bgblock1.png");
    tw::Sprite* boardPicture = tw::Sprite::create("xepdiem/board.png");
    if (!bg || !boardPicture) return false;  // the texture cache logged the picture
    bg->setPosition(centre);
    addChild(bg, -1);
    boardPicture->setPosition(centre);
    addChild(boardPicture);
    setPathImageHelp(tw::formatString(helpPattern(), LibUserDefautl::getInstance()->getLanguage().c_str()));

    for (int tag = 1; tag <= kSticks; ++tag) {
        const bool horizontal = tag <= 12;
        tw::Sprite* s = tw::Sprite::create(horizontal ? "xepdiem/diem2.png" : "xepdiem/diem1.png");
        if (!s) return false;
        // A horizontal stick is placed by its left end and a vertical one by its top, which is
        // what the heights and columns in stickPosition refer to.
        s->setAnchorPoint(horizontal ? tw::Vec2{0, 0.5f} : tw::Vec2{0.5f, 1});
        s->setPosition(stickPosition(tag));
        s->setTag(tag);
        addChild(s, 2);
        // Sticks are added in tag order, so tag t sits at index t - 1; the square lists below rely
        // on it.
        sticks.push_back(s);
    }
    allSticks.assign(sticks.begin(), sticks.end());
    for (int k = 0; k < kSquares; ++k) {
        for (int tag : kSquareSticks[k]) squares[k].push_back(sticks[static_cast<std::size_t>(tag - 1)]);
        completeFlags[k] = 1;
    }
    sticksLeft = kSticks;

    touchListener = listenTouches();
    completeCount = sharedCount = 0;
    return true;
}

// Takes k from 1, while the arrays start at 0. Lists only lose sticks after init, so a size equal
// to the table's means that none is gone.
bool XepDiem::checkSquare(int k) {
    const std::size_t full = kSquareSticks[k - 1].size();
    completeFlags[k - 1] = squares[k - 1].size() == full ? 1 : 0;
    return completeFlags[k - 1] == 1;
}

namespace {
// How far a point lies from a stick's long middle line: at a joint, where the boxes of two or
// three sticks overlap, the tap belongs to the stick it is closest to.
float distanceToStick(const tw::Rect& box, tw::Vec2 p) {
    // Measures to the middle line and stops at its ends, leaving the result squared because it is
    // only compared. At (151, 18), a flat stick over x 0 to 160 and y 0 to 20 gives 8 * 8 = 64; an
    // upright one over x 150 to 170 reaching up to y 20 gives 9 * 9 = 81, so the flat one is
    // taken.
    const bool wide = box.size.width >= box.size.height;
    const float along = wide ? std::clamp(p.x, box.minX(), box.maxX()) : box.midX();
    const float across = wide ? box.midY() : std::clamp(p.y, box.minY(), box.maxY());
    const float dx = p.x - along;
    const float dy = p.y - across;
    return dx * dx + dy * dy;
}
}  // namespace

bool XepDiem::onTouchBegan(tw::Touch* touch, tw::Event*) {
    const tw::Vec2 p = convertToWorldSpace(convertTouchToNodeSpace(touch));
    // One tap takes at most one stick, so the count passes through the judging number.
    auto taken = allSticks.end();
    float best = 0;
    for (auto it = allSticks.begin(); it != allSticks.end(); ++it) {
        const tw::Rect box = (*it)->getBoundingBox();
        if (!box.containsPoint(p)) continue;
        const float d = distanceToStick(box, p);
        if (taken == allSticks.end() || d < best) {
            taken = it;
            best = d;
        }
    }
    if (taken == allSticks.end()) return false;
    tw::Sprite* s = *taken;  // still the layer's child
    for (auto& list : squares) {
        auto in = std::find(list.begin(), list.end(), s);
        if (in == list.end()) continue;
        GMCommon::getInstance()->playEffect(kJump, false);  // once per square that held it
        list.erase(in);
    }
    s->setVisible(false);
    // The iterator from the search is still valid, because until here only the square lists were
    // changed.
    allSticks.erase(taken);
    --sticksLeft;
    for (int k = 1; k <= kSquares; ++k) checkSquare(k);
    // The count falls by one per tap, so it meets the target exactly once: after 8 taps for a
    // target of 16, after 10 for 14.
    if (sticksLeft == judgeAt()) judge();
    return false;
}

void XepDiem::judge() {
    completeCount = 0;
    for (int f : completeFlags) completeCount += f;
    for (int k = 1; k <= kSquares; ++k) {
        // A stick shared by several squares is inserted more than once. That does no harm, as the
        // lists are only searched for membership.
        auto& into = checkSquare(k) ? completeSticks : incompleteSticks;
        into.insert(into.end(), squares[k - 1].begin(), squares[k - 1].end());
    }
    for (tw::Sprite* s : allSticks) {
        const bool inIncomplete = std::find(incompleteSticks.begin(), incompleteSticks.end(), s) != incompleteSticks.end();
        const bool inComplete = std::find(completeSticks.begin(), completeSticks.end(), s) != completeSticks.end();
        if (inIncomplete && inComplete) ++sharedCount;
    }
    // sharedCount equals sticksLeft only if each remaining stick was found in both lists; a stick
    // that belongs to no complete square is enough to lose.
    if (completeCount == squaresNeeded() && sharedCount == sticksLeft) {
        EffectGameWin();
    } else {
        EffectGameOver();
    }
    // No tap may change a board that has been judged, and the pointer is cleared along with the
    // listener.
    getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
}

// --- the three levels ----------------------------------------------------------------------

void XepDiem_Easy::levelSetUp() {
    achievementFlag = false;
    setPathImageAchievement(tw::formatString("xepdiem/achi1%s.png", LibUserDefautl::getInstance()->getLanguage().c_str()));
}

void XepDiem_Easy::touchBtnShareEvent(tw::Ref* sender, TouchType type) {
    // The achievement is earned by using the share button while all the sticks are still there.
    // Any touch phase counts, and taking a stick later does not undo it.
    if (sticksLeft == kSticks) achievementFlag = true;
    GMScene::touchBtnShareEvent(sender, type);
}

