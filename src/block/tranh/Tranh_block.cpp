/*
 * Drags eleven masked pieces over a 12 x 20 cell grid until the frame in its middle is full. The
 * grid `board` holds 1 for a covered cell and 0 for an empty one, and setBlock and resetBlock keep
 * it in step with the pieces. A touch takes a piece's cells off the grid, moving changes only its
 * screen position, and release picks a cell, writes the piece back and checks for the win. A piece
 * needs its cell set before setBlock, which reads it.
 */
#include "block/tranh/Tranh_block.h"

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";
constexpr const char* kTexture = "Tranh_ghep/square64x64.png";
// Both ends are included, so the frame has 6 x 8 = 48 cells. They match a 512 x 384 area centred
// on (640, 416): its left edge is 640 - 256 = 384 = 6 * 64 and its top is 416 + 192 = 608 = 800 -
// 3 * 64.
constexpr int kFrameTop = 3, kFrameBottom = 8, kFrameLeft = 6, kFrameRight = 13;

// The eleven pieces, rows top to bottom ('#' a cell), and where each starts (row, column).
struct PieceSpec {
    // Rows left out are null and a row may be shorter than four characters; init reads both as
    // empty cells.
    const char* rows[5];
    MyPoint start;
};
// The pieces have 48 cells in all, as many as the frame, so a full frame needs every piece wholly
// inside it. The starts lie outside the frame and do not overlap; init does not check this, so a
// changed start must keep to it.
const PieceSpec kPieceSpecs[Tranh_block::kPieces] = {
    {{"###.", "..##"}, {10, 12}},
    {{"##..", "###."}, {10, 3}},
    {{".#..", "####"}, {10, 7}},
    {{"#", "#", "#"}, {1, 18}},
    {{"###.", "#...", "#..."}, {1, 4}},
    {{"#", "#", "#", "#", "#"}, {4, 15}},
    {{"##..", "#..."}, {8, 1}},
    {{".#..", ".##.", "##.."}, {4, 1}},
    {{"#", "#"}, {7, 4}},
    {{"###.", ".#..", ".#.."}, {7, 17}},
    {{"##..", ".##.", "..#."}, {1, 14}},
};
}  // namespace

// --- pieces --------------------------------------------------------------------------------

Tranh_blockSprite* Tranh_blockSprite::createWithTexture(tw::Texture* texture, const tw::Rect& rect, const int (*mask)[4]) {
    return tw::createNodeWith<Tranh_blockSprite>(&Tranh_blockSprite::initWithTexture, texture, rect, mask);
}

// Children are placed from the piece's top-left corner with y running downwards as negative: mask
// cell (1, 2) gets its centre at (32 + 128, -32 - 64) = (160, -96).
bool Tranh_blockSprite::initWithTexture(tw::Texture* texture, const tw::Rect& rect, const int (*mask)[4]) {
    if (!texture || !mask || !init()) return false;
    Tranh_block::coppyMatrix(mask_, mask);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask_[i][j] != 1) continue;
            const tw::Vec2 centre{kCell / 2 + kCell * j, -kCell / 2 - kCell * i};
            tw::Sprite* frame = tw::Sprite::create("Tranh_ghep/box.png");
            tw::Sprite* colour = tw::Sprite::createWithTexture(texture, rect);
            if (!frame || !colour) return false;
            frame->setPosition(centre);
            colour->setPosition(centre);
            addChild(frame, 0);
            addChild(colour, 10);
            frames_.push_back(frame);
        }
    }
    return true;
}

void Tranh_blockSprite::setMyPosition(const MyPoint& cell) {
    cell_ = cell;
    setPosition(kCell * cell.col, 800 - kCell * cell.row);
}

// Inverse of setMyPosition for points within a cell: (416, 576) gives row 224 / 64 = 3 and column
// 416 / 64 = 6. The result can lie off the grid, so checkPosition tests it with Inside.
MyPoint Tranh_blockSprite::getMyPosition(const tw::Vec2& point) {
    return {static_cast<int>((800 - point.y) / kCell), static_cast<int>(point.x / kCell)};
}

// --- the puzzle ----------------------------------------------------------------------------

Tranh_block::~Tranh_block() {
}

bool Tranh_block::init() {
    if (!GMScene::init()) return false;
    setPathImageHelp(withLanguage("Tranh_ghep/help23%s.png"));
    selected = false;
    touchListener = listenTouches(true);

    tw::Sprite* bg = tw::Sprite::create("Tranh_ghep/bgblock2.png");
    tw::Sprite* frame = tw::Sprite::create("Tranh_ghep/frame512x384.png");
    tw::Texture* texture = tw::TextureCache::getInstance()->addImage(kTexture);
    if (!bg || !frame || !texture) return false;  // the texture cache logged the picture
    bg->setPosition(640, 400);
    addChild(bg, -1);
    frame->setPosition(640, 416);
    addChild(frame);

    for (auto& row : board)
        for (int& v : row) v = 0;
    for (int k = 0; k < kPieces; ++k) {
        for (int i = 0; i < 5; ++i) {
            const char* text = kPieceSpecs[k].rows[i];
            for (int j = 0; j < 4; ++j) masks[k][i][j] = text && j < static_cast<int>(std::char_traits<char>::length(text)) && text[j] == '#';
        }
        starts[k] = kPieceSpecs[k].start;
    }
    for (int k = 0; k < kPieces; ++k) {
        // Piece k takes its colour from the k-th 64-wide square of the texture, so piece 3 is cut
        // from x = 192.
        Tranh_blockSprite* piece = Tranh_blockSprite::createWithTexture(texture, tw::Rect{64.f * k, 0, 64, 64}, masks[k]);
        if (!piece) return false;
        addChild(piece);
        piece->setMyPosition(starts[k]);
        pieces.push_back(piece);
        setBlock(piece);
        piece->setTag(k);
    }
    return true;
}

void Tranh_block::coppyMatrix(int (*destination)[4], const int (*source)[4]) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) destination[i][j] = source[i][j];
}

void Tranh_block::setBlock(Tranh_blockSprite* piece) {
    const MyPoint at = piece->getMyCell();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            if (piece->maskAt(i, j) == 1 && Inside(at.row + i, at.col + j)) board[at.row + i][at.col + j] = 1;
}

void Tranh_block::resetBlock(Tranh_blockSprite* piece) {
    const MyPoint at = piece->getMyCell();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            if (piece->maskAt(i, j) == 1 && Inside(at.row + i, at.col + j)) board[at.row + i][at.col + j] = 0;
}

bool Tranh_block::selectBlock(const tw::Vec2& point) {
    for (Tranh_blockSprite* piece : pieces) {
        // The frames' boxes are in the piece's own space, so the point goes from layer to world to
        // piece.
        const tw::Vec2 local = piece->convertToNodeSpace(convertToWorldSpace(point));
        for (tw::Sprite* frame : piece->getFrames()) {
            if (!frame->getBoundingBox().containsPoint(local)) continue;
            dragged = piece;
            selected = true;
            // With its own cells cleared, the piece cannot collide with itself in checkPosition.
            // Its stored cell is kept for a failed drop.
            resetBlock(piece);
            return true;
        }
    }
    return false;
}

bool Tranh_block::checkPosition(Tranh_blockSprite* piece, MyPoint* target) {
    // Half a cell right and down makes the drop snap to the nearest cell: a corner at (400, 600)
    // becomes (432, 568), which is row 3, column 6.
    const MyPoint at = Tranh_blockSprite::getMyPosition(piece->getPosition() + tw::Vec2{32, -32});
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) {
            if (piece->maskAt(i, j) != 1) continue;
            if (!Inside(at.row + i, at.col + j) || board[at.row + i][at.col + j] != 0) return false;
        }
    if (target) *target = at;
    return true;
}

bool Tranh_block::isGameWin() const {
    for (int r = kFrameTop; r <= kFrameBottom; ++r)
        for (int c = kFrameLeft; c <= kFrameRight; ++c)
            if (board[r][c] != 1) return false;
    return true;
}

bool Tranh_block::onTouchBegan(tw::Touch* touch, tw::Event*) {
    // A second finger is refused while a piece is held, so `dragged` cannot change in mid-drag.
    if (selected) return false;
    return selectBlock(convertTouchToNodeSpace(touch));
}

void Tranh_block::onTouchMoved(tw::Touch* touch, tw::Event*) {
    if (!selected || !dragged) return;
    dragged->setLocalZOrder(12);
    dragged->setPosition(dragged->getPosition() + touch->getDelta());
}

void Tranh_block::onTouchEnded(tw::Touch*, tw::Event*) {
    if (!selected || !dragged) return;
    selected = false;
    MyPoint target;
    // A drop that does not fit goes back to the old cell, which is still free because no other
    // piece could move meanwhile.
    dragged->setMyPosition(checkPosition(dragged, &target) ? target : dragged->getMyCell());
    setBlock(dragged);
    dragged->setLocalZOrder(1);
    GMCommon::getInstance()->playEffect(kJump, false);
    if (!isGameWin()) return;
    // Without the listener no piece can be pulled out of the full frame during the delay.
    getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
    resultAfter(kWinDelay, [this] { EffectGameWin(); });
}
