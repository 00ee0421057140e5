/*
 * Builds the shared frame of a timed board puzzle and runs its clock. Setup goes from the
 * background, help picture and countdown plate to the derived board's hooks, then the edge labels,
 * and ends by hooking up touches; a failed step makes init return false at once. The gameOver flag
 * ties the rest together: a win or loss sets it, and from then on the countdown stands still and
 * items are refused.
 */
#include "iq/timed/TimedBoard.h"

#include <algorithm>
#include <string>

#include "app/LibUserDefautl.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/LayoutReader.h"

namespace {
// Help covers the plate, and both cover the board, which is added at 0.
constexpr int kHelpZ = 6;
constexpr int kPlateZ = 3;
const tw::Vec2 kHelpAt{250, 350};
// Low enough that the Answer and Help buttons above leave its top rim in sight.
const tw::Vec2 kPlateAt{300, 688};
// The digits sit in the plate's window, above its middle.
constexpr float kDigitsRaise = 32;
// Over the cells (which they never touch), under the pieces moved across the board.
constexpr int kEdgeZ = 1;
// The least letter size of a word read in passing.
constexpr float kEdgeFloor = 18;
// A line of text is this much taller than its letter size.
constexpr float kLineToLetters = 1.2f;
}  // namespace

tw::Rect worldBox(const tw::Node* node) {
    return node->getNodeToWorldTransform().apply(tw::Rect{{0, 0}, node->getContentSize()});
}

// The anchor moves up by raise as a fraction of the height: with raise 32 and a label 64 high it
// becomes 1.0, so the text hangs with its middle 32 below its position. A label of zero height
// keeps its anchor, which avoids dividing by zero.
void centreDigitsBelow(tw::Label* label, float raise) {
    const float h = label->getContentSize().height;
    if (h > 0) label->setAnchorPoint({0.5f, 0.5f + raise / h});
}

bool TimedBoard::init() {
    const Frame& f = frame();
    puzzleIndex = f.index;
    secondsLeft = f.seconds;
    if (!GameScr::init()) return false;

    if (!loadBackground(kBackground)) return false;
    if (f.hideBanks && !hideInBackground({"bosong_trai", "bosong_phai"})) return false;
    btGo->setVisible(false);

    const std::string help = withLanguage(f.helpPattern);
    helpSprite = tw::Sprite::create(help);
    if (!helpSprite) return false;  // the texture cache logged the picture
    addChild(helpSprite, kHelpZ);
    helpSprite->setPosition(kHelpAt);
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* plate = tw::Sprite::create(kPlatePicture);
    if (!plate) return false;
    addChild(plate, kPlateZ);
    plate->setPosition(kPlateAt);
    timeLabel = tw::Label::createWithBMFont(kTimeFont, tw::formatString("%d", secondsLeft));
    if (!timeLabel) return false;
    plate->addChild(timeLabel);
    const tw::Size& ps = plate->getContentSize();
    timeLabel->setPosition(ps.width / 2, ps.height / 2 + kDigitsRaise);

    schedule([this](float dt) { updateTimeCount(dt); }, kTickKey, 1.0f);

    // The order matters: putCell adds to boardSprite, so the board comes first, and labelEdges
    // reads the positions putCell recorded, so it comes last.
    if (!initBGBox() || !initPosBox() || !initBox() || !labelEdges()) return false;

    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event* e) { onTouchesBegan(t, e); };
    // Without followsDrag these two callbacks stay unset, so a board's overrides of them get no
    // calls from this listener.
    if (f.followsDrag) {
        listener->onTouchesMoved = [this](const std::vector<tw::Touch*>& t, tw::Event* e) { onTouchesMoved(t, e); };
        listener->onTouchesEnded = [this](const std::vector<tw::Touch*>& t, tw::Event* e) { onTouchesEnded(t, e); };
    }
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// A board that placed nothing through putCell gets no labels, and that counts as success.
bool TimedBoard::labelEdges() {
    if (placed_.empty()) return true;
    int cols = 0, rows = 0;
    float low = placed_.front().at.y, left = placed_.front().at.x;  // the cells' outer edges
    for (const Placed& p : placed_) {
        cols = std::max(cols, p.col + 1);
        rows = std::max(rows, p.row + 1);
        low = std::min(low, p.at.y - p.size.height / 2);
        left = std::min(left, p.at.x - p.size.width / 2);
    }
    // Between the rim and the cells, as large as that band lets a line be.
    const float rim = frame().rim;
    // The narrower margin sets one size for letters and numbers alike. With rim 10, low 40 and
    // left 46 the band is 30, giving 25, capped to 22; a band of 12 gives 10, raised to 18.
    const float band = std::min(low, left) - rim;
    const float size = std::clamp(band / kLineToLetters, kEdgeFloor, kEdgeLetters);
    auto put = [&](const std::string& text, tw::Vec2 at) -> tw::Label* {
        tw::Label* l = tw::Label::createWithSystemFont(text, "DejaVu Sans Bold", size, tw::Size(), tw::TextHAlignment::Center);
        if (!l) return nullptr;
        l->setColor(frame().edgeInk);
        l->setPosition(at);
        boardSprite->addChild(l, kEdgeZ);
        return l;
    };
    // The last cell placed in a column or row decides where its label stands; one without cells
    // keeps 0.
    std::vector<float> colX(static_cast<std::size_t>(cols)), rowY(static_cast<std::size_t>(rows));
    for (const Placed& p : placed_) {
        colX[static_cast<std::size_t>(p.col)] = p.at.x;
        rowY[static_cast<std::size_t>(p.row)] = p.at.y;
    }
    for (int c = 0; c < cols; ++c) {
        // Column 0 reads A and column 8 reads I; past 26 columns the characters are no longer
        // letters.
        tw::Label* l = put(std::string(1, static_cast<char>('A' + c)), {colX[static_cast<std::size_t>(c)], (rim + low) / 2});
        if (!l) return false;
        columnLabels.push_back(l);
    }
    for (int r = 0; r < rows; ++r) {
        tw::Label* l = put(std::to_string(r + 1), {(rim + left) / 2, rowY[static_cast<std::size_t>(r)]});
        if (!l) return false;
        rowLabels.push_back(l);
    }
    return true;
}

// An override must still set boardSprite, because putCell uses it unchecked.
bool TimedBoard::initBGBox() {
    boardSprite = tw::Sprite::create(frame().boardPicture);
    if (!boardSprite) return false;
    boardSprite->setPosition(frame().boardAt);
    addChild(boardSprite, 0);  // after the background: drawn above it
    return true;
}

// The guard makes ticks after a win or loss do nothing, so the loss at 0 runs only once.
void TimedBoard::updateTimeCount(float) {
    if (gameOver || secondsLeft <= 0) return;
    --secondsLeft;
    timeLabel->setString(tw::formatString("%d", secondsLeft));
    if (secondsLeft == 0) {
        runEffectLoss();
        unschedule(kTickKey);
    }
}

// The win is checked only when the base accepts the press, but the result is true either way.
bool TimedBoard::processBTGo() {
    if (GameScr::processBTGo()) checkWin();
    return true;
}

// Success uses up itemReady, so the next call is refused until it is set again.
bool TimedBoard::checkFocusForItem(Item*) {
    if (gameOver || !goReady || !itemReady) return false;
    itemReady = false;
    return true;
}

// The flag goes up before the base effect starts, so the clock is already frozen while it runs.
void TimedBoard::runEffectLoss() {
    gameOver = true;
    GameScr::runEffectLoss();
}

void TimedBoard::runEffectWin() {
    gameOver = true;
    GameScr::runEffectWin();
}


