/*
 * Deals nine picture pieces to random places beside a 3 x 3 board and lets the player drag them
 * into its slots. A piece's tag is its right slot, its location the slot it lies in, both counted
 * from 1 in reading order, with location 0 for off the board. `slots` mirrors this by holding the
 * tag in each slot, or 0. Each drop updates both, redraws the edge highlights and then checks for
 * the win.
 */
#include "block/tranh/Tranh_puzzle3_3.h"

#include <cstdlib>

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";
constexpr const char* kPicture = "Tranh_ghep/3x3a.png";

// Edge colours of pieces 1 to 9: top, right, bottom, left. Touching edges of the solved picture
// are equal.
constexpr int kColours[Tranh_puzzle3_3::kPieces][4] = {
    {4, 2, 1, 1}, {3, 3, 2, 2}, {3, 2, 4, 3}, {1, 6, 3, 5}, {2, 4, 7, 6},
    {4, 9, 8, 4}, {3, 6, 1, 3}, {7, 2, 3, 6}, {8, 7, 9, 2},
};
// Slot centres in reading order, 192 apart; index i is location i + 1.
const tw::Vec2 kSlots[Tranh_puzzle3_3::kPieces] = {{544, 612}, {736, 612}, {928, 612}, {544, 420}, {736, 420},
                                                   {928, 420}, {544, 228}, {736, 228}, {928, 228}};
// One place for each piece, as getRandomPoint uses up a place with every call. Adding pieces means
// adding places.
const tw::Vec2 kStarts[Tranh_puzzle3_3::kPieces] = {{108, 224},  {108, 420},  {108, 616},  {304, 224}, {304, 420},
                                                    {304, 616},  {1172, 224}, {1172, 420}, {1172, 616}};
}  // namespace

// --- pieces --------------------------------------------------------------------------------

Tranh_puzzle3_3Sprite* Tranh_puzzle3_3Sprite::createWithTexture(tw::Texture* texture, const tw::Rect& rect) {
    return tw::createNodeWith<Tranh_puzzle3_3Sprite>(&Tranh_puzzle3_3Sprite::initPiece, texture, rect);
}

bool Tranh_puzzle3_3Sprite::initPiece(tw::Texture* texture, const tw::Rect& rect) {
    if (!Sprite::initWithTexture(texture, rect)) return false;
    topColor = rightColor = bottomColor = leftColor = 0;
    location = 0;
    // The offsets run from the piece's bottom-left corner and fit a piece of 192 x 192; another
    // picture size needs other numbers. Storing by edge makes the order of this list free.
    struct Place { Edge edge; const char* picture; tw::Vec2 at; } places[] = {
        {Bottom, "Tranh_ghep/row.png", {96, 0}}, {Top, "Tranh_ghep/row.png", {96, 192}},
        {Left, "Tranh_ghep/col.png", {0, 96}},   {Right, "Tranh_ghep/col.png", {192, 96}},
    };
    for (const auto& p : places) {
        tw::Sprite* s = tw::Sprite::create(p.picture);
        if (!s) return false;
        s->setPosition(p.at);
        s->setVisible(false);
        addChild(s);
        highlights[p.edge] = s;
    }
    return true;
}

void Tranh_puzzle3_3Sprite::setMyColor(int top, int right, int bottom, int left) {
    topColor = top;
    rightColor = right;
    bottomColor = bottom;
    leftColor = left;
}

// Lights edges of this piece only; the partner's edge is lit when hightLight makes the call the
// other way round.
void Tranh_puzzle3_3Sprite::showHightLight(Tranh_puzzle3_3Sprite* q) {
    if (!q || location == 0 || q->location == 0) return;
    // Locations become rows from the top and columns: 6 gives row 1, column 2 and 5 gives row 1,
    // column 1. The column difference is then 1, so this piece's left edge is compared with the
    // right edge of q.
    const int rp = (location - 1) / 3, cp = (location - 1) % 3;
    const int rq = (q->location - 1) / 3, cq = (q->location - 1) % 3;
    if (rp == rq && cp - cq == 1 && leftColor == q->rightColor) highlights[Left]->setVisible(true);
    if (rp == rq && cp - cq == -1 && rightColor == q->leftColor) highlights[Right]->setVisible(true);
    if (cp == cq && rp - rq == 1 && topColor == q->bottomColor) highlights[Top]->setVisible(true);
    if (cp == cq && rp - rq == -1 && bottomColor == q->topColor) highlights[Bottom]->setVisible(true);
}

void Tranh_puzzle3_3Sprite::reSetColor() {
    for (tw::Sprite* h : highlights)
        if (h) h->setVisible(false);
}

// --- the puzzle ----------------------------------------------------------------------------

Tranh_puzzle3_3::~Tranh_puzzle3_3() {
}

bool Tranh_puzzle3_3::init() {
    if (!GMScene::init()) return false;
    setPathImageHelp(withLanguage("Tranh_ghep/help24%s.png"));
    startPoints.assign(std::begin(kStarts), std::end(kStarts));
    slotPoints.assign(std::begin(kSlots), std::end(kSlots));

    tw::Sprite* board = tw::Sprite::create("Tranh_ghep/board3x3.png");
    tw::Sprite* grid = tw::Sprite::create("Tranh_ghep/3x3.png");
    tw::Sprite* bg = tw::Sprite::create("Tranh_ghep/bgblock2.png");
    tw::Texture* texture = tw::TextureCache::getInstance()->addImage(kPicture);
    if (!board || !grid || !bg || !texture) return false;  // the texture cache logged the picture
    board->setPosition(736, 420);
    grid->setPosition(736, 420);
    addChild(board);
    addChild(grid);

    selected = false;
    touchListener = listenTouches(true);
    bg->setPosition(640, 400);
    addChild(bg, -1);

    pieceWidth = static_cast<float>(texture->pixelsWide() / 3);
    pieceHeight = static_cast<float>(texture->pixelsHigh() / 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Reading order from 1; this number selects the colours and, as the tag, names the
            // slot where the piece belongs.
            const int t = 3 * r + c + 1;
            auto* piece = Tranh_puzzle3_3Sprite::createWithTexture(
                texture, tw::Rect{c * pieceWidth, r * pieceHeight, pieceWidth, pieceHeight});
            if (!piece) return false;
            // Kept in the piece as well, because a drop outside a free slot sends it back here.
            const tw::Vec2 start = getRandomPoint();
            piece->setPosition(start);
            piece->setStartPoint(start);
            piece->setTag(t);
            const int* colour = kColours[t - 1];
            piece->setMyColor(colour[0], colour[1], colour[2], colour[3]);
            addChild(piece);
            pieces.push_back(piece);
            slots[t - 1] = 0;
        }
    }
    return true;
}

// Draws a place and removes it from the list, so no two pieces share one. The list must be filled
// before init creates the pieces.
tw::Vec2 Tranh_puzzle3_3::getRandomPoint() {
    if (startPoints.empty()) return {0, 0};
    const std::size_t i = static_cast<std::size_t>(std::rand()) % startPoints.size();
    const tw::Vec2 p = startPoints[i];
    startPoints.erase(startPoints.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

bool Tranh_puzzle3_3::selectImage(const tw::Vec2& point) {
    for (Tranh_puzzle3_3Sprite* piece : pieces) {
        if (!piece->getBoundingBox().containsPoint(point)) continue;
        dragged = piece;
        piece->setLocalZOrder(9);
        // Frees the slot at once, so the piece can be dropped back into it. The location keeps its
        // old value until onTouchEnded sets a new one.
        if (piece->getLocation() != 0) slots[piece->getLocation() - 1] = 0;
        selected = true;
        return true;
    }
    return false;
}

void Tranh_puzzle3_3::hightLight() {
    for (Tranh_puzzle3_3Sprite* p : pieces) {
        // Clears just this piece's highlights before its own pairs are tested, so those already
        // lit on earlier pieces remain.
        p->reSetColor();
        if (p->getLocation() == 0) continue;
        for (Tranh_puzzle3_3Sprite* q : pieces)
            if (q != p && q->getLocation() != 0) p->showHightLight(q);
    }
}

// Goes by places and not by colours, since colours repeat: the right edge of piece 1 is 2, which
// matches the left edge of piece 2 but also that of piece 9. A lit edge is therefore no proof of a
// right place.
bool Tranh_puzzle3_3::isWinGame() {
    for (Tranh_puzzle3_3Sprite* p : pieces)
        if (p->getLocation() != p->getTag()) return false;
    return true;
}

bool Tranh_puzzle3_3::onTouchBegan(tw::Touch* touch, tw::Event*) {
    if (selected) return false;
    return selectImage(convertTouchToNodeSpace(touch));
}

void Tranh_puzzle3_3::onTouchMoved(tw::Touch* touch, tw::Event*) {
    if (!selected || !dragged) return;
    dragged->setPosition(dragged->getPosition() + touch->getDelta());
}

void Tranh_puzzle3_3::onTouchEnded(tw::Touch*, tw::Event*) {
    if (!selected || !dragged) return;
    selected = false;
    dragged->setLocalZOrder(1);
    for (int i = 0; i < kPieces; ++i) {
        // The slot's centre must lie inside the piece's box and the slot must be empty. If more
        // than one qualifies, the lowest number wins; a taken slot is passed over.
        if (!dragged->getBoundingBox().containsPoint(slotPoints[static_cast<std::size_t>(i)]) || slots[i] != 0) continue;
        dragged->setPosition(slotPoints[static_cast<std::size_t>(i)]);
        GMCommon::getInstance()->playEffect(kJump, false);
        slots[i] = dragged->getTag();
        // Must be set before hightLight and isWinGame, which both read locations.
        dragged->setLocation(i + 1);
        hightLight();
        if (isWinGame()) {
            // Keeps the finished picture from being taken apart during the delay.
            getEventDispatcher()->removeEventListener(touchListener);
            touchListener = nullptr;
            resultAfter(kWinDelay, [this] { EffectGameWin(); });
        }
        return;
    }
    // No free slot was hit, so the piece returns to its starting place, even if it was lifted from
    // a slot.
    dragged->setPosition(dragged->getStartPoint());
    GMCommon::getInstance()->playEffect(kJump, false);
    dragged->setLocation(0);
    // The piece may have left the board, so highlights it shared with neighbours have to go out.
    hightLight();
}
