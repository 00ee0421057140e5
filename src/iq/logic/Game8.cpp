/*
 * Moves rings between three piles and counts the moves. A ring may be picked up only if its pile
 * agrees; when its jump ends, the piles are asked in turn to take it, and a ring that none takes
 * slides back. A completed third pile wins, while updateTimeCount calls the loss when the moves
 * run out. Both endings set gameOver, which blocks further picks.
 */
#include "iq/logic/Game8.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kCounterGap = 2;
constexpr const char* kBackground = "gameBG5/gameBG5.json";
constexpr float kStakeLift = 100;
}  // namespace

bool Game8::init() {
    if (!GameScr::init()) return false;
    btGo->setVisible(false);
    puzzleIndex = 7;
    if (!loadBackground(kBackground)) return false;
    if (!hideInBackground({"Nuocsong", "MayBia"})) return false;

    firstPile = Pile::create();
    secondPile = Pile::create();
    thirdPile = Pile::create();
    addChild(firstPile, 0);
    addChild(secondPile, 0);
    addChild(thirdPile, 0);
    for (int i = 1; i <= 7; ++i) {
        const std::string name = tw::formatString("COC%d", i);
        tw::ui::Widget* stake = backgroundWidget(name);
        if (!stake) return false;
        // Of the seven stakes in the background only 2, 4 and 6 carry a pile; the others are
        // hidden.
        Pile* pile = i == 2 ? firstPile : i == 4 ? secondPile : i == 6 ? thirdPile : nullptr;
        stake->setVisible(pile != nullptr);
        const tw::Vec2 at = stake->getPosition();
        if (pile) pile->setPosition(at.x, at.y + kStakeLift - stake->getContentSize().width / 2);
        stake->setPosition(at.x, at.y + kStakeLift);
    }

    if (!loadHelpPicture("gameLayer/help_8%s.png", {640, 600})) return false;
    reorderChild(helpSprite, 10);
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* plate = tw::Sprite::create("gameLayer/bgtime.png");
    if (!plate) return false;
    plate->setPosition(btGo->getPosition() + tw::Vec2{0, 50});
    addChild(plate, 5);
    movesLabel = tw::Label::createWithBMFont("fonts/bule112.fnt", "33");
    movesLabel->setName("movesLabel");
    movesLabel->setPosition(plate->getPosition() + tw::Vec2{0, 32});
    addChild(movesLabel, 10);
    // Five rings need at least 31 moves (2 to the power 5, less 1), so the limit leaves two to
    // spare.
    movesLeft = kMoves;

    float lowestRing = 800;
    // Largest ring first, so the pile is built from the bottom up. Each position is read before
    // addObj, while it is still the next free place.
    for (int size = kRings; size >= 1; --size) {
        Item8* ring = Item8::create(this, size);
        if (!ring) return false;
        addChild(ring, 3);
        ring->setPosition(firstPile->getCurentPosInPile());
        firstPile->addObj(ring);
        lowestRing = std::min(lowestRing, ring->getBoundingBox().minY());
    }
    // The counter stands at the foot of the middle pile: lowered until it leaves the pile's
    // bottom ring in sight (every pile's first ring rests as low as this one's).
    const float overlap = plate->getBoundingBox().maxY() + kCounterGap - lowestRing;
    const float room = plate->getBoundingBox().minY();
    // Never raises the plate and never pushes its lower edge below y 0. With the plate from 60 to
    // 230 and the lowest ring at 200, the overlap is 32 and the plate drops 32; an overlap of 80
    // would be cut to 60.
    const float drop = std::min(std::max(overlap, 0.0f), std::max(room, 0.0f));
    plate->setPositionY(plate->getPositionY() - drop);
    movesLabel->setPositionY(movesLabel->getPositionY() - drop);
    return true;
}

bool Game8::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady) return false;
    auto* ring = dynamic_cast<Item8*>(item);
    if (!ring || !ring->getPile() || !ring->getPile()->checkFocus(ring)) return false;
    itemReady = false;
    return true;
}

void Game8::processWhenJumpFinish(tw::Node* item) {
    itemReady = true;
    auto* ring = dynamic_cast<Item8*>(item);
    if (!ring) return;
    Pile* from = ring->getPile();
    for (Pile* p : {firstPile, secondPile, thirdPile}) {
        if (p->checkMovePileToPile(ring)) {
            checkWin();
            return;
        }
    }
    if (!from) return;
    // Taken off first, so that the position read next is the ring's own old place and not the one
    // above it. No win is judged here, as the piles end up unchanged.
    from->removeObj(ring);
    ring->runAction(tw::MoveTo::create(Pile::kMoveSeconds, from->getCurentPosInPile()));
    from->addObj(ring);
}

// The ring must already stand on its new pile when this runs, or towerComplete would miss the
// winning move. Going from 1 to 0 loses with an unfinished tower; with a finished one it only
// shows 0 and leaves the win to checkWin.
void Game8::updateTimeCount() {
    const int before = movesLeft;
    movesLeft = movesLeft - 1;
    // The move that completes the tower wins even when it is the last one allowed (the win is
    // judged right after this count); a move past the limit always loses.
    if (((before == 1 && !towerComplete()) || movesLeft < 0) && !gameOver) {
        runEffectLoss();
        movesLeft = 0;
    }
    movesLabel->setString(tw::formatString("%d", movesLeft));
}

// Counting is enough: there are only five rings, and the piles keep their order.
bool Game8::towerComplete() const { return thirdPile->rings.size() >= static_cast<std::size_t>(kRings); }

void Game8::checkWin() {
    // A loss already called by the move count stands, even if the tower is complete.
    if (gameOver) return;
    if (towerComplete()) runEffectWin();
}

void Game8::runEffectLoss() {
    gameOver = true;
    GameScr::runEffectLoss();
}

void Game8::runEffectWin() {
    gameOver = true;
    GameScr::runEffectWin();
}

