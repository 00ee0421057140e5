/*
 * Runs a knight's-move puzzle with a horse on a board of tiles. A tap goes to checkFocusForItem,
 * which starts the jump and clears itemReady to hold off further taps. When the horse lands,
 * processWhenJumpFinish sets it again and calls checkWin, which either marks the next reachable
 * tiles or ends the puzzle. currentTile is null until the first tap, and it changes as the jump
 * starts, not when it lands.
 */
#include "iq/logic/Game14.h"

#include <cstdlib>

#include "app/LibUserDefautl.h"
#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
[[maybe_unused]] constexpr const char* kTag = "iq";
constexpr float kMiddleX = 640;
}  // namespace

Game14::~Game14() {
}

bool Game14::init() {
    currentTile = nullptr;
    firstMove = true;
    if (!GameScr::init()) return false;
    puzzleIndex = 13;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    hideRiver();
    btGo->setVisible(false);
    helpSprite = tw::Sprite::create(
        withLanguage("gameLayer/help_14%s.png"));
    if (!helpSprite) return false;  // the texture cache logged the missing picture
    helpSprite->setPosition(640, 500);
    addChild(helpSprite, 10);
    if (!initAutoDisPlayhelp()) return false;
    return initItem();
}

bool Game14::initItem() {
    horse = tw::Sprite::create("gameLayer/g14_horse.png");
    board = tw::Sprite::create();
    if (!horse || !board) return false;
    horse->setAnchorPoint({0.5f, 0});
    horse->setPosition(1000, 235);
    addChild(horse, 5);
    board->setPosition(640, 266);
    board->setScale(1.2f);
    addChild(board, 4);
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 4; ++col) {
            // Leaving out the two bottom corners of the 4 by 4 grid gives the fourteen tiles.
            if (row == 4 && (col == 1 || col == 4)) continue;
            Item14* tile = Item14::create(this, row, col);
            if (!tile) return false;
            board->addChild(tile);
            // The outer columns sit a little closer in.
            const float f = col == 1 || col == 4 ? 1.1f : 1.25f;
            const tw::Size size = tile->getContentSize();
            // Columns are centred on 2.5: column 1 sits at -1.5 * 1.1 = -1.65 widths, column 2 at
            // -0.5 * 1.25 = -0.625. Rows go downwards, from +1.25 heights in row 1 to -2.5 in row
            // 4.
            tile->setPosition((static_cast<float>(col) - 2.5f) * f * size.width,
                              (2.0f - static_cast<float>(row)) * 1.25f * size.height);
            tiles.push_back(tile);
        }
    return true;
}

bool Game14::checkFocusForItem(Item* item) {
    auto* tile = static_cast<Item14*>(item);
    if (!tile || tile == currentTile || gameOver || !goReady || !itemReady) return false;
    if (currentTile) currentTile->switchStatusDie();
    // The tile's position is in the space of the scaled board, while the horse is a child of the
    // screen, so the target has to be converted before the jump.
    const tw::Vec2 target = board->convertToWorldSpace(tile->getPosition());
    horse->setFlippedX(target.x < kMiddleX);
    horse->runAction(tw::Sequence::create(tw::JumpTo::create(kJumpSeconds, target, 150, 1),
                                          tw::CallFunc::create([this, tile] { processWhenJumpFinish(tile); })));
    // Runs alongside the jump for the same time, so the horse reaches the tile's scale just as it
    // lands.
    horse->runAction(tw::ScaleTo::create(kJumpSeconds, tile->getGMScale()));
    currentTile = tile;
    // The first tap picks the start tile. It is marked as such, which checkWin relies on for the
    // win, and the other tiles are closed until the landing opens those a knight's move away.
    if (firstMove) {
        tile->switchStatusFirstJump();
        for (Item14* other : tiles)
            if (other != tile) other->setIsCanJump(false);
        firstMove = false;
    }
    itemReady = false;
    Sound::getInstance()->startSound(3);
    return true;
}

void Game14::processWhenJumpFinish(tw::Node*) {
    itemReady = true;
    checkWin();
}

std::vector<Item14*> Game14::findItemCanJumpTo() {
    std::vector<Item14*> out;
    if (!currentTile) return out;
    for (Item14* t : tiles) {
        if (t->getIsDie()) continue;
        const int dr = std::abs(t->getRow() - currentTile->getRow());
        const int dc = std::abs(t->getCol() - currentTile->getCol());
        // From row 2, column 2, the tile at row 4, column 3 differs by 2 and 1 and qualifies; row
        // 3, column 3 differs by 1 and 1 and does not. The horse's own tile differs by 0 and 0, so
        // it is never listed.
        if ((dr == 2 && dc == 1) || (dr == 1 && dc == 2)) out.push_back(t);
    }
    return out;
}

int Game14::getNumberNoDie() {
    int n = 0;
    for (Item14* t : tiles)
        if (!t->getIsDie()) ++n;
    return n;
}

void Game14::checkWin() {
    if (!currentTile) return;
    for (Item14* t : tiles)
        if (t != currentTile) t->switchStatusNormal();
    const std::vector<Item14*> moves = findItemCanJumpTo();
    if (moves.empty()) {
        // Running out of moves wins only if the horse is on its start tile and no other tile still
        // stands. Being stuck elsewhere, or on the start tile with others standing, is a loss.
        if (currentTile->getIsFirstJump() && getNumberNoDie() == 1) runEffectWin();
        else disPlayGameOver();
        return;
    }
    for (Item14* t : moves) t->switchStatusCanJump();
}

void Game14::runEffectLoss() {
    gameOver = true;
    GameScr::runEffectLoss();
}

void Game14::runEffectWin() {
    horse->runAction(tw::JumpTo::create(kJumpSeconds, {280, 235}, 150, 1));
    horse->setFlippedX(true);
    // The tiles gave the horse their own scale, so it returns to full size on its way to the left
    // bank.
    horse->runAction(tw::ScaleTo::create(kJumpSeconds, 1));
    gameOver = true;
    GameScr::runEffectWin();
}

