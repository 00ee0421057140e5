/*
 * Cuts a picture into numbered tiles, hides the last one as the gap and slides tiles into it until
 * the order is restored. `board` holds the tile number in each cell and `solution` the finished
 * order, both indexed by column and then by row from the bottom. Set-up starts from the solved
 * board and shuffles it; after that a touch finds the tile under it, movePiece swaps numbers and
 * moves the sprite, and the two tables are compared.
 */
#include "block/tranh/Tranh_ghep3x3.h"

#include <cstdlib>

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";
// The four neighbours, in the order the moves try them.
constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
}  // namespace

Tranh_ghep3x3::~Tranh_ghep3x3() {
}

bool Tranh_ghep3x3::init() {
    if (!GMScene::init()) return false;
    setPathImageAchievement(withLanguage("Tranh_ghep/achi2%s.png"));
    return setUp("Tranh_ghep/board3x3.png", withLanguage("Tranh_ghep/help21%s.png"), "Tranh_ghep/image3x3.png", 3, 3);
}

// initBoard must come before the shuffle, which needs the solved numbers and the tiles. Each slide
// can be undone by another slide, so the shuffled board can always be solved.
bool Tranh_ghep3x3::setUp(const char* boardPicture, const std::string& help, const char* picture, int rowCount,
                          int colCount) {
    moves = 0;
    tw::Sprite* frame = tw::Sprite::create(boardPicture);
    if (!frame) return false;  // the texture cache logged the picture
    frame->setPosition(640, 400);
    addChild(frame);
    setPathImageHelp(help);
    if (!initBoard(picture, rowCount, colCount)) return false;
    for (int i = 0; i < kShuffleSlides; ++i) randomBoard();
    return true;
}

bool Tranh_ghep3x3::initBoard(const char* picture, int rowCount, int colCount) {
    if (rowCount < 1 || rowCount > kMaxRows || colCount < 1 || colCount > kMaxCols) {
        TW_LOGE("tranh", "a sliding-tile board of %d x %d does not fit %d x %d", rowCount, colCount, kMaxRows, kMaxCols);
        return false;
    }
    // Cells beyond the board in use stay -1 in both tables, so isWin can compare the full 5 x 3
    // arrays.
    for (auto& column : solution)
        for (int& v : column) v = -1;
    for (auto& column : board)
        for (int& v : column) v = -1;
    touchListener = tw::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesBegan(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);

    // Set before the cutting below, since the tile size and gapNumber depend on them.
    rows = rowCount;
    cols = colCount;
    tw::Sprite* bg = tw::Sprite::create("Tranh_ghep/bgblock2.png");
    if (!bg) return false;
    bg->setPosition(640, 400);
    addChild(bg, -1);

    tw::Texture* texture = tw::TextureCache::getInstance()->addImage(picture);
    if (!texture) return false;
    // Whole-number division drops leftover pixels: a width of 577 over 3 columns gives tiles of
    // 192.
    tileWidth = static_cast<float>(texture->pixelsWide() / cols);
    tileHeight = static_cast<float>(texture->pixelsHigh() / rows);
    // The cut takes two pixels off each side length, so a tile of 2 would have nothing left.
    if (tileWidth < 3 || tileHeight < 3) {
        TW_LOGE("tranh", "picture \"%s\" is too small to cut into %d x %d tiles", picture, rows, cols);
        return false;
    }
    int n = 1;
    for (int k = 0; k < rows; ++k) {
        // With 3 rows, k = 0 gives r = 2, so tile 1 lies at column 0, row 2 and tile 9 of a 3 x 3
        // board at column 2, row 0.
        const int r = rows - 1 - k;  // picture rows from the top, screen rows from the bottom
        for (int c = 0; c < cols; ++c) {
            // One pixel in from every side, so neighbouring tiles show a thin seam.
            const tw::Rect cut{1 + c * tileWidth, 1 + (3 - rows + k) * tileHeight, tileWidth - 2, tileHeight - 2};
            tw::Sprite* tile = tw::Sprite::createWithTexture(texture, cut);
            if (!tile) return false;
            setPositionPiece(tile, c, r);
            addChild(tile);
            tiles.push_back(tile);
            solution[c][r] = board[c][r] = n;
            ++n;
        }
    }
    tiles.back()->setVisible(false);  // the gap
    return true;
}

// Takes the tile's centre: with tiles 192 wide, columns 0, 1 and 2 lie at x = 448, 640 and 832. It
// is virtual because the wider board starts further left.
void Tranh_ghep3x3::setPositionPiece(tw::Sprite* tile, int col, int row) {
    tile->setPosition(448 + col * tileWidth, 208 + row * tileHeight);
}

// Finds the cell holding n, then looks for the gap among its neighbours. On a solved 3 x 3 board
// tile 8 at (1, 0) finds the gap at (2, 0) with the first direction and swaps with it. Only a
// slide that happens is counted in `moves`.
void Tranh_ghep3x3::movePiece(int n) {
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (board[c][r] != n) continue;
            for (const auto& d : kDirections) {
                const int nc = c + d[0], nr = r + d[1];
                if (!isInside(nc, nr) || board[nc][nr] != gapNumber()) continue;
                board[nc][nr] = n;
                board[c][r] = gapNumber();
                setPositionPiece(tiles[static_cast<std::size_t>(n - 1)], nc, nr);
                GMCommon::getInstance()->playEffect(kJump, false);
                ++moves;
                return;
            }
            // A number occurs in one cell only, so the search ends here even when the tile is
            // blocked.
            return;
        }
    }
}

void Tranh_ghep3x3::randomBoard() {
    int gc = -1, gr = -1;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            if (board[c][r] == gapNumber()) gc = c, gr = r;
    // A 1 x 1 board has no neighbour to draw, and the loop below would never end.
    if (gc < 0 || (rows == 1 && cols == 1)) return;
    int nc = 0, nr = 0;
    do {
        const auto& d = kDirections[std::rand() % 4];
        nc = gc + d[0];
        nr = gr + d[1];
    } while (!isInside(nc, nr));
    // The swap is done here and not through movePiece, so shuffling makes no sound and leaves
    // `moves` at 0.
    const int moved = board[nc][nr];
    board[gc][gr] = moved;
    board[nc][nr] = gapNumber();
    // The hidden gap sprite stays where it is; only the slid tile moves.
    setPositionPiece(tiles[static_cast<std::size_t>(moved - 1)], gc, gr);
}

bool Tranh_ghep3x3::isWin() const {
    for (int c = 0; c < kMaxCols; ++c)
        for (int r = 0; r < kMaxRows; ++r)
            if (board[c][r] != solution[c][r]) return false;
    return true;
}

void Tranh_ghep3x3::gameWin() {
    // The hidden sprite never left the bottom-right corner, and a solved board has its gap there,
    // so showing it completes the picture.
    tiles.back()->setVisible(true);
    EffectGameWin();
}

void Tranh_ghep3x3::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !touchListener) return;
    const tw::Vec2 p = convertTouchToNodeSpace(touches.front());
    // A slide cannot set off a second one in this loop: the hidden sprite may also lie under the
    // point, but its number is the gap's and has no gap beside it.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i]->getBoundingBox().containsPoint(p)) movePiece(static_cast<int>(i) + 1);
    }
    if (!isWin()) return;
    // Stops further slides from breaking the solved order before the result; the null pointer also
    // makes this handler return early.
    getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
    resultAfter(kWinDelay, [this] { gameWin(); });
}
