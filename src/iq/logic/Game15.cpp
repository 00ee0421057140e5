/*
 * Moves two selected pies up or down together in timed runs and ends the puzzle once all five are
 * finished or no move is left. A tap on a pie changes the selection; a press on an arrow takes a
 * move and schedules a repeating step under that arrow's key. The steps go on until updateUP or
 * updateDOWN returns false, then endRun stops the timer and checkWin frees the controls and
 * judges. While a run is going, the idle flag blocks selection and the locked arrows block a
 * second run.
 */
#include "iq/logic/Game15.h"

#include <algorithm>
#include <cstdlib>

#include "app/LibUserDefautl.h"
#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"

namespace {
constexpr tw::Vec2 kHelpPlace{618, 528};
[[maybe_unused]] constexpr const char* kTag = "iq";
constexpr const char* kPieLayout = "gameBG15/gameBG15.json";
constexpr const char* kUpKey = "g15_up";
constexpr const char* kDownKey = "g15_down";
constexpr int kEffectTag = 1;
}  // namespace

bool Game15::init() {
    if (!GameScr::init()) return false;
    // Puzzles are indexed from 0, so puzzle 15 has index 14.
    puzzleIndex = 14;
    idle = true;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    hideRiver();
    btGo->setVisible(false);
    helpSprite = tw::Sprite::create(
        tw::formatString("gameLayer/help_15%s.png", LibUserDefautl::getInstance()->getLanguage().c_str()));
    if (!helpSprite) return false;  // the texture cache logged the missing picture
    // Moved up and left from (640, 500) so the pies and the two arrows stay in sight, and below
    // the goal line.
    helpSprite->setPosition(kHelpPlace);
    addChild(helpSprite, 10);
    if (!initAutoDisPlayhelp()) return false;
    return initItem();
}

// Returns false at the first missing picture, widget or pie, which makes init fail too; the
// selection is set only after all five pies exist.
bool Game15::initItem() {
    man = tw::Sprite::create("gameLayer/g15_man.png");
    tw::Sprite* effect = tw::Sprite::create("gameLayer/g15_effect.png");
    if (!man || !effect) return false;
    man->setAnchorPoint({0.5f, 0});
    man->setPosition(1000, 235);
    addChild(man, 5);
    const tw::Size m = man->getContentSize(), e = effect->getContentSize();
    effect->setPosition(m.width + e.width / 4, m.height + e.height / 4);
    effect->setVisible(false);
    man->addChild(effect, 0, kEffectTag);

    tw::ui::Widget* layout = tw::ui::LayoutReader::createFromFile(kPieLayout);
    if (!layout) return false;  // the reader logged why
    addChild(layout, 1);
    upButton = findWidget<tw::ui::Button>(layout, kPieLayout, "g15_bt_up");
    downButton = findWidget<tw::ui::Button>(layout, kPieLayout, "g15_bt_down");
    movesLabel = findWidget<tw::ui::TextBMFont>(layout, kPieLayout, "g15_time");
    if (!upButton || !downButton || !movesLabel) return false;
    for (tw::ui::Button* arrow : {upButton, downButton}) {
        arrow->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_UPDOWN(s, t); });
        lock(arrow, false);
    }

    for (int i = 1; i <= kPies; ++i) {
        auto* button = findWidget<tw::ui::Button>(layout, kPieLayout, tw::formatString("g15_bt_pie%d", i));
        auto* text = findWidget<tw::ui::TextBMFont>(layout, kPieLayout, tw::formatString("g15_tf_pie%d", i));
        if (!button || !text) return false;
        button->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_Item(s, t); });
        // The button and its number text stay in the layout; the pie only wraps them, so findItem
        // can lead from a tapped button back to its pie.
        Item15* pie = Item15::create(button, text);
        if (!pie) return false;
        addChild(pie, 3);
        pies.emplace_back(pie);
    }
    // The first two start selected; none counts as finished before it has been judged.
    firstSelected = pies[0];
    secondSelected = pies[1];
    firstSelected->swicthSttSelectted(true);
    secondSelected->swicthSttSelectted(true);
    return true;
}

// The label's text is the only store of the move count, so it must stay a plain number: atoi gives
// 0 for other text, which checkWin takes as no moves left.
int Game15::movesLeft() { return std::atoi(movesLabel->getString().c_str()); }

Item15* Game15::findItem(tw::ui::Button* button) {
    for (Item15* p : pies)
        if (p->getButtonInSide() == button) return p;
    return nullptr;
}

void Game15::touchEventBT_Item(tw::Ref* sender, TouchType type) {
    if (type == TouchType::BEGAN) Sound::getInstance()->startSound(3);
    else if (type == TouchType::ENDED) processTOuchItem(static_cast<tw::ui::Button*>(sender));
}

void Game15::processTOuchItem(tw::ui::Button* button) {
    if (!idle || gameOver) return;
    Item15* pie = findItem(button);
    // A pie already selected is ignored: tapping the second one again would put it in both
    // pointers, and each step would then move it twice.
    if (!pie || pie->getIsSelect()) return;
    // The pie selected longest drops out: with A and B selected, a tap on C leaves B and C.
    firstSelected->swicthSttSelectted(false);
    firstSelected = secondSelected;
    secondSelected = pie;
    secondSelected->swicthSttSelectted(true);
    checkFocusButtonDOWNUP();
}

void Game15::checkFocusButtonDOWNUP() {
    const int a = firstSelected->number(), b = secondSelected->number();
    // Each arrow is locked on its own edge, so no selected pie can leave 1 .. 49.
    lock(upButton, std::max(a, b) > 48);
    lock(downButton, std::min(a, b) < 2);
    // Only these two can have changed their number, so the other three keep the state they were
    // last given.
    firstSelected->autoSwicthSttFinish();
    secondSelected->autoSwicthSttFinish();
}

void Game15::touchEventBT_UPDOWN(tw::Ref* sender, TouchType type) {
    if (type == TouchType::BEGAN) Sound::getInstance()->startSound(0);
    else if (type == TouchType::ENDED) processTOuchUPDOWN(static_cast<tw::ui::Button*>(sender));
}

void Game15::processTOuchUPDOWN(tw::ui::Button* button) {
    if (locked(button) || gameOver) return;
    stepCount = 0;
    if (button == upButton) schedule([this](float dt) { updateGameUP(dt); }, kUpKey, kStepSeconds);
    else schedule([this](float dt) { updateGameDOWN(dt); }, kDownKey, kStepSeconds);
    idle = false;
    lock(upButton, true);
    lock(downButton, true);
    // The move is paid at the press, but a loss is judged only when the run ends, so the last move
    // still plays out.
    movesLabel->setString(tw::formatString("%d", std::max(movesLeft() - 1, 0)));
}

// A run goes up until its eighth step or until either pie reaches 49. From 45 and 30 it stops
// after four steps at 49 and 34, which keeps the distance between the two.
bool Game15::updateUP() {
    firstSelected->setNumber(firstSelected->number() + 1);
    secondSelected->setNumber(secondSelected->number() + 1);
    ++stepCount;
    return firstSelected->number() <= 48 && secondSelected->number() <= 48 && stepCount <= 7;
}

// Stops at the thirteenth step or when either pie reaches 1: 10 and 5 become 6 and 1 after four
// steps.
bool Game15::updateDOWN() {
    firstSelected->setNumber(firstSelected->number() - 1);
    secondSelected->setNumber(secondSelected->number() - 1);
    ++stepCount;
    return firstSelected->number() > 1 && secondSelected->number() > 1 && stepCount <= 12;
}

void Game15::updateGameUP(float) {
    if (!updateUP()) endRun(kUpKey);
}

void Game15::updateGameDOWN(float) {
    if (!updateDOWN()) endRun(kDownKey);
}

void Game15::endRun(const char* key) {
    unschedule(key);
    checkWin();
}

void Game15::checkWin() {
    idle = true;
    // Must come before the win test: it refreshes the finished state that the test reads, and it
    // also replaces the run's double lock with the edge locks.
    checkFocusButtonDOWNUP();
    // The win is judged first: the press that spends the last move and finishes the fifth pie wins.
    if (std::all_of(pies.begin(), pies.end(), [](Item15* p) { return p->getIsFinish(); })) {
        runEffectWin();
        return;
    }
    if (movesLeft() < 1) runEffectLoss();
}

void Game15::processWhenJumpFinish(tw::Node*) {
    itemReady = true;
    checkWin();
}

void Game15::runEffectWin() {
    // Set before the effects, so that further taps on pies and arrows are refused.
    gameOver = true;
    for (Item15* p : pies) p->swicthSttSelectted(false);
    if (tw::Node* effect = man->getChildByTag(kEffectTag)) effect->setVisible(true);
    man->runAction(tw::MoveTo::create(0.5f, {280, 235}));
    GameScr::runEffectWin();
}

void Game15::runEffectLoss() {
    gameOver = true;
    GameScr::runEffectLoss();
}

