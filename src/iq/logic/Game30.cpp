/*
 * Runs a code-breaking board: the player fills the current column from a palette, and Go has it
 * judged against a random secret. checkWin shows the pegs, then either ends the game or moves the
 * highlight, the Go button and the peg group on to the next column together. A one-second clock
 * runs beside this and can end the game by itself. Both endings set gameOver, which stops taps and
 * clock, and reveal the secret. Short delays set itemReady and goReady again after a tap or a Go.
 */
#include "iq/logic/Game30.h"

#include <algorithm>

#include "app/Common.h"
#include "app/SceneOf.h"
#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kHelpX = 755;
constexpr const char* kLayout = "gameBG1/gameBG1.json";
constexpr int kMarked = -99;

// Passes a missing picture on as null, so init can test all five sprites at once before it reads
// their sizes.
tw::Sprite* frame(const char* picture, tw::Vec2 anchor) {
    tw::Sprite* s = tw::Sprite::create(picture);
    if (s) s->setAnchorPoint(anchor);
    return s;
}
}  // namespace

bool Game30::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 29;
    if (!loadBackground(kLayout)) return false;
    // The code is played on the water: the river banks would only be in the way.
    if (!hideInBackground({"bosong_trai", "bosong_phai"})) return false;
    btGo->setVisible(false);
    // Shifted right of x 640 so it leaves the countdown at the left uncovered.
    if (!loadHelpPicture("gameLayer/help_30%s.png", {kHelpX, 530})) return false;
    // Above the frames, which are added at orders 1 and 2.
    reorderChild(helpSprite, 6);
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* a = frame("gameLayer/g30_khungA.png", {0, 0.5f});
    tw::Sprite* b = frame("gameLayer/g30_khungB.png", {0, 0.5f});
    tw::Sprite* c = frame("gameLayer/g30_khungC.png", {1, 0.5f});
    tw::Sprite* d = frame("gameLayer/g30_khungD.png", {0.5f, 0});
    tw::Sprite* e = tw::Sprite::create("gameLayer/g30_khungE.png");
    if (!a || !b || !c || !d || !e) return false;
    const tw::Size as = a->getContentSize(), bs = b->getContentSize(), cs = c->getContentSize(), es = e->getContentSize();
    a->setPosition(0, 416);
    addChild(a, 2);
    // B starts at A's right edge, as both are anchored at their left side; C is anchored at its
    // right side and ends at x 1280.
    b->setPosition(a->getPositionX() + as.width, a->getPositionY());
    addChild(b, 2);
    c->setPosition(1280, b->getPositionY());
    addChild(c, 2);
    // D stands on its bottom edge 70 below B's top, and its lower order hides that strip behind B.
    d->setPosition(b->getPositionX() + bs.width / 2, b->getPositionY() + bs.height / 2 - 70);
    addChild(d, 1);
    e->setPosition(165, 370);
    a->addChild(e);

    secondsLeft = kSeconds;
    timeLabel = tw::ui::TextBMFont::create(tw::formatString("time : %d", kSeconds), "game9Key/fontWhite.fnt");
    if (!timeLabel) return false;
    // In the middle of its plate: any higher and its letters sit on the plate's rim.
    timeLabel->setPosition(es.width / 2, es.height / 2);
    e->addChild(timeLabel);
    schedule([this](float dt) { updateTimeCount(dt); }, kClockKey, 1.0f);

    for (int k = 0; k < kColumns; ++k) {
        Group30Egg* col = Group30Egg::create(this);
        if (!col) return false;
        // The peg groups further down use the same step of 79, so column and pegs with the same
        // index keep pace; change both together.
        col->setPosition(55.0f + 79.0f * static_cast<float>(k), bs.height / 2);
        b->addChild(col);
        columns.emplace_back(col);
    }
    currentColumn = columns.front().get();
    currentColumn->setEnableFocus(true);

    for (int i = 0; i < kKinds; ++i) {
        Item30Egg* egg = Item30Egg::create(this);
        if (!egg) return false;
        egg->setStt(Item30Egg::kPalette);
        // Three eggs to a row: kind 5 has i = 4, so it sits in the middle at (164, 180).
        egg->setPosition(82.0f + 82.0f * static_cast<float>(i % 3), 90.0f + 90.0f * static_cast<float>(i / 3));
        egg->setTypeEgg(i + 1);
        a->addChild(egg);
        palette.push_back(egg);
    }

    goButton = tw::ui::Button::create("gameLayer/g30_btgoup.png", "gameLayer/g30_btgodown.png");
    if (!goButton) return false;
    // Columns stand at half the frame's height, so this puts the button's position 0.05 of that
    // height below the frame's lower edge.
    goButton->setPosition(currentColumn->getPositionX(), currentColumn->getPositionY() - 0.55f * bs.height);
    goButton->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventGo(s, t); });
    // Nothing of the board reaches below the frame, so the button's local order keeps it on top.
    b->addChild(goButton, 4);

    for (int k = 0; k < kColumns; ++k) {
        G30GroupCheck* pegs = G30GroupCheck::create();
        if (!pegs) return false;
        pegs->setPosition(60.0f + 79.0f * static_cast<float>(k), 83);
        d->addChild(pegs);
        checkColumns.emplace_back(pegs);
    }
    currentCheck = checkColumns.front().get();

    secret.clear();
    // Each place is drawn on its own, so a kind can come up more than once.
    for (int i = 0; i < 4; ++i) secret.push_back(Common::getInstance()->GMrandom(1, kKinds));

    secretColumn = Group30Egg::create(this);
    if (!secretColumn) return false;
    secretColumn->setPosition(65, cs.height / 2);
    c->addChild(secretColumn, 10);
    secretColumn->setHidden();
    return true;
}

bool Game30::checkFocusForItem(Item*) {
    if (gameOver || !goReady || !itemReady) return false;
    itemReady = false;
    return true;
}

void Game30::touchEventGo(tw::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) Sound::getInstance()->startSound(0);
    else if (type == TouchType::ENDED) processBTGo();
}

void Game30::processItem(Item30Egg* egg) {
    if (gameOver || !itemReady) return;
    // Further taps are refused until processItemFinish runs a quarter second later, even when this
    // tap changes nothing.
    itemReady = false;
    runAction(tw::Sequence::create(tw::DelayTime::create(kTapSeconds),
                                   tw::CallFunc::create([this] { processItemFinish(); })));
    if (egg->getStt() == Item30Egg::kPalette) {
        // Null means the column has no place to offer, and the palette tap is then dropped.
        if (Item30Egg* place = currentColumn->findItemNoFix()) {
            Sound::getInstance()->startSound(3);
            place->setTypeEgg(egg->getTypeEgg());
        }
        return;
    }
    const auto& mine = currentColumn->eggs;
    // Only eggs of the current column can be cleared; those of judged columns stay as they were
    // played.
    if (std::any_of(mine.begin(), mine.end(), [egg](const auto& e) { return e.get() == egg; })) {
        Sound::getInstance()->startSound(3);
        egg->setTypeEgg(Item30Egg::kEmpty);
    }
}

bool Game30::processBTGo() {
    // When the base class refuses the press, no guess is judged and no column is spent.
    if (!GameScr::processBTGo()) return true;
    checkWin();
    runAction(tw::Sequence::create(tw::DelayTime::create(kTapSeconds),
                                   tw::CallFunc::create([this] { processWhenGoFinish(); })));
    return true;
}

// Exact matches are taken out first, so an egg in its right place cannot also serve as a misplaced
// match. Each position earns at most one peg, so the two counts never add up to more than the
// shorter list's length. Guess 2 2 3 4 against code 1 5 2 3 gives no exact match and three
// misplaced: both 2s find the same secret 2, and the 3 finds the last egg.
Game30::Pegs Game30::judge(const std::vector<int>& guess, const std::vector<int>& code) {
    Pegs pegs;
    std::vector<int> copy = code;
    const std::size_t n = std::min(guess.size(), copy.size());
    for (std::size_t i = 0; i < n; ++i)
        if (guess[i] == copy[i]) {
            // No kind is negative, so a marked place can never match a guessed egg.
            copy[i] = kMarked;
            ++pegs.rightPlace;
        }
    for (std::size_t i = 0; i < n; ++i) {
        if (copy[i] == kMarked) continue;
        const int kind = guess[i];
        if (kind <= 0) continue;  // an empty place matches nothing
        // A counted secret egg stays available for the next guessed egg of its kind.
        if (std::find(copy.begin(), copy.end(), kind) != copy.end()) ++pegs.wrongPlace;
    }
    return pegs;
}

std::vector<int> Game30::currentGuess() const {
    std::vector<int> kinds;
    for (const auto& egg : currentColumn->eggs) kinds.push_back(egg->getTypeEgg());
    return kinds;
}

int Game30::getNumberCheckTrue() { return judge(currentGuess(), secret).rightPlace; }

int Game30::getNumberCheckFaslePos() { return judge(currentGuess(), secret).wrongPlace; }

void Game30::checkWin() {
    const auto it = std::find_if(columns.begin(), columns.end(), [this](const auto& c) { return c.get() == currentColumn; });
    // The column's index also picks its peg group, so columns and checkColumns must keep the same
    // order and length.
    const int b = static_cast<int>(it - columns.begin());
    const int exact = getNumberCheckTrue();
    const int misplaced = getNumberCheckFaslePos();
    // The pegs are set before currentCheck moves on, so they land beside the guess they answer.
    currentCheck->checkWithType(exact, misplaced);
    if (exact == 4) {  // the winning column keeps the highlight and the Go button
        runEffectWin();
        return;
    }
    if (b < kColumns - 1) {
        currentColumn->setEnableFocus(false);
        currentColumn = columns[static_cast<std::size_t>(b + 1)].get();
        currentColumn->setEnableFocus(true);
        // Button and columns are children of the same frame, so the column's x can be used as it
        // is.
        goButton->setPositionX(currentColumn->getPositionX());
        currentCheck = checkColumns[static_cast<std::size_t>(b + 1)].get();
    }
    // Reached only without a win, so a right tenth guess still wins.
    if (b == kColumns - 1) runEffectLoss();
}

void Game30::openResultEgg() {
    for (std::size_t i = 0; i < secretColumn->eggs.size() && i < secret.size(); ++i)
        secretColumn->eggs[i]->setTypeEgg(secret[i]);
}

void Game30::updateTimeCount(float) {
    // After a win the clock stays scheduled, and this test keeps it from counting on or calling a
    // loss.
    if (gameOver || secondsLeft <= 0) return;
    --secondsLeft;
    timeLabel->setString(tw::formatString("time : %d", secondsLeft));
    if (secondsLeft == 0) {
        runEffectLoss();
        unschedule(kClockKey);
    }
}

// gameOver is set first; the secret is then shown before the base class plays its ending, as it is
// on a loss.
void Game30::runEffectWin() {
    gameOver = true;
    openResultEgg();
    GameScr::runEffectWin();
}

void Game30::runEffectLoss() {
    gameOver = true;
    openResultEgg();
    GameScr::runEffectLoss();
}

