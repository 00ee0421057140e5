/*
 * Runs the frog-swapping board. The stakes' focus flags record which stake is empty, and each frog
 * holds its own stake index; checkJump changes both together. A tap enters through
 * checkFocusForItem, which books the move, stores the landing point in jumpTarget and locks input.
 * processWhenJumpFinish then judges the board and unlocks it.
 */
#include "iq/logic/Game5.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kBackground = "gameBG5/gameBG5.json";

int direction(int status) {
    if (status == Item5::kForward) return 1;
    if (status == Item5::kBackward) return -1;
    return 0;
}
}  // namespace

Game5::Game5() : jumpTarget(0, 0) {
    stakes.reserve(10);
    frogs.reserve(10);
}

bool Game5::init() {
    if (!GameScr::init()) return false;
    btGo->setVisible(false);
    puzzleIndex = 4;
    if (!loadBackground(kBackground)) return false;
    if (!hideInBackground({"MayBia", "NenCo"})) return false;
    for (int i = 1; i <= kStakes; ++i) {
        const std::string name = tw::formatString("COC%d", i);
        tw::ui::Widget* stake = backgroundWidget(name);
        if (!stake) return false;
        // The fourth stake, index 3, starts as the gap; the flag is written for the others too, so
        // none keeps a value from the layout.
        stake->setFocused(i == 4);
        stakes.emplace_back(stake);
    }
    for (int n = 0; n < 6; ++n) {
        Item5* frog = Item5::create(this, n);
        if (!frog) return false;
        frog->setAnchorPoint({0.5f, 0});
        frog->setPosition(stakes[static_cast<std::size_t>(frog->getIndex())]->getPosition());
        addChild(frog, 4);
        frogs.emplace_back(frog);
    }
    if (!loadHelpPicture("gameLayer/help_5%s.png", {640, 650})) return false;
    reorderChild(helpSprite, 10);
    return initAutoDisPlayhelp();
}

std::optional<tw::Vec2> Game5::checkJump(Item5* frog) {
    const int d = direction(frog->getStatus());
    if (d == 0) return std::nullopt;
    const int i = frog->getIndex();
    // Keeps the first step on the board; the second step needs no such test, because stakeEmpty
    // answers false outside 0 .. 6.
    if (i + d < 0 || i + d >= kStakes) return std::nullopt;
    int to = i + d;
    if (!stakeEmpty(to)) {
        // A forward frog on 1 with stake 2 taken tries 3; if that is taken too, it has no move.
        to = i + 2 * d;
        if (!stakeEmpty(to)) return std::nullopt;
    }
    stakes[static_cast<std::size_t>(to)]->setFocused(false);
    stakes[static_cast<std::size_t>(i)]->setFocused(true);
    frog->setIndex(to);
    // The far side is 4 .. 6 for forward frogs and 0 .. 2 for backward ones. No frog turns back,
    // so the mark is never cleared.
    if ((d > 0 && to >= 4) || (d < 0 && to <= 2)) frog->setIsFinish(true);
    return stakes[static_cast<std::size_t>(to)]->getPosition();
}

// Same rule as checkJump but without changing the board, so checkWin can ask it of every frog.
bool Game5::checkMove(Item5* frog) {
    const int d = direction(frog->getStatus());
    if (d == 0) return false;
    const int i = frog->getIndex();
    return stakeEmpty(i + d) || stakeEmpty(i + 2 * d);
}

bool Game5::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady) return false;
    auto* frog = dynamic_cast<Item5*>(item);
    if (!frog) return false;
    const std::optional<tw::Vec2> target = checkJump(frog);
    // A refused tap resets the target to the origin; the returned false, not that value, says
    // there is no jump.
    jumpTarget = target.value_or(tw::Vec2{0, 0});
    if (!target) return false;
    itemReady = false;
    return true;
}

void Game5::processWhenJumpFinish(tw::Node*) {
    checkWin();
    itemReady = true;
}

void Game5::checkWin() {
    bool allFinished = true, anyMove = false;
    for (auto& f : frogs) {
        allFinished = allFinished && f->getIsFinish();
        anyMove = anyMove || checkMove(f.get());
    }
    // Must come before the stuck test: with all frogs across and stake 3 empty, none can move
    // either, and the win would count as a loss.
    if (allFinished) {
        gameOver = true;
        runEffectWin();
    } else if (!anyMove) {
        gameOver = true;
        disPlayGameOver();
    }
}

void Game5::dimFrogs() {
    for (auto& f : frogs) {
        f->stopAllActions();
        // 170 of 255 leaves the frogs two thirds opaque.
        f->setOpacity(170);
    }
}

void Game5::runEffectLoss() {
    dimFrogs();
    GameScr::runEffectLoss();
}

void Game5::runEffectWin() {
    dimFrogs();
    GameScr::runEffectWin();
}

