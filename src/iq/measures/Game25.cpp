/*
 * Measures a target time with two hourglasses while a boat crosses to a child. Go starts a tick
 * that runs one or both glasses, counts each step in elapsed_ and moves the boat, until a running
 * glass is empty. The result is judged just then: equal to the target wins, beyond it loses, and
 * below it the player goes on with the sand as it stands. goReady and itemReady decide when a
 * glass may be touched.
 */
#include "iq/measures/Game25.h"

#include <algorithm>

#include "app/SceneOf.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
constexpr float kHelpY = 584;
constexpr const char* kFont = "fonts/bule112.fnt";
constexpr const char* kPillarFont = "game9Key/fontWhite.fnt";
constexpr float kPillarY = 177.77777f;
constexpr float kBoatX = 480;
constexpr float kBoatY = 200;
constexpr float kCrossing = 350;
constexpr float kStepSeconds = 0.5f;
}  // namespace

// The last three numbers are the target, 16, and the sizes of the two glasses, 5 and 7.
bool Game25::init() { return initHourglasses({24, "gameLayer/help_25%s.png", 16, 5, 7}); }

bool Game25::initHourglasses(const Setup& setup) {
    if (!GameScr::init()) return false;
    puzzleIndex = setup.index;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    // Raised from y 530 so the tops of the hourglasses, which the help talks about, stay in sight.
    if (!loadHelpPicture(setup.help, {640, kHelpY})) return false;
    reorderChild(helpSprite, 6);
    if (!initAutoDisPlayhelp()) return false;
    // Must not be zero: updateTfCountTime() divides by it.
    target = setup.target;
    return initGame(setup.firstSize, setup.secondSize);
}

bool Game25::initGame(int firstSize, int secondSize) {
    tw::Sprite* plate = tw::Sprite::create("gameLayer/bgtime.png");
    if (!plate) return false;
    // Read before btGo moves left, which leaves the two 232 apart.
    plate->setPosition(btGo->getPosition() + tw::Vec2{116, 0});
    addChild(plate, 5);
    elapsedLabel = tw::ui::TextBMFont::create("0", kFont);
    if (!elapsedLabel) return false;
    elapsedLabel->setPosition(plate->getPosition() + tw::Vec2{0, 32});
    addChild(elapsedLabel, 6);
    elapsed_ = 0;
    btGo->setPosition(btGo->getPosition() + tw::Vec2{-116, 0});

    tw::Sprite* pillars[2] = {tw::Sprite::create("gameLayer/g25_cotda.png"),
                              tw::Sprite::create("gameLayer/g25_cotda.png")};
    if (!pillars[0] || !pillars[1]) return false;
    // Pointers to the label members, so that the loop fills the members themselves.
    tw::ui::TextBMFont** labels[2] = {&firstPillarLabel, &secondPillarLabel};
    for (int i = 0; i < 2; ++i) {
        pillars[i]->setAnchorPoint({0.5f, 0});
        pillars[i]->setPosition(i == 0 ? 480 : 800, kPillarY);
        addChild(pillars[i], 3);
        *labels[i] = tw::ui::TextBMFont::create("0", kPillarFont);
        if (!*labels[i]) return false;
        (*labels[i])->setPosition(51, 172);
        pillars[i]->addChild(*labels[i]);
    }

    firstGlass = Item25::create(this, firstSize);
    secondGlass = Item25::create(this, secondSize);
    if (!firstGlass || !secondGlass) return false;
    Item25* glasses[2] = {firstGlass, secondGlass};
    for (int i = 0; i < 2; ++i) {
        addChild(glasses[i], 4);
        const tw::Sprite* p = pillars[i];
        // The pillar is anchored at its foot, so its y plus its height is the top edge the glass
        // stands on.
        glasses[i]->setPosition(p->getPositionX(), p->getPositionY() + p->getContentSize().height +
                                                        0.4f * glasses[i]->getContentSize().height);
    }
    // Needs both glasses and both pillar labels; it replaces the zeros with the real amounts.
    updateTfVolume();

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen1_1.png");
    if (!back) return false;
    back->setPosition(kBoatX, kBoatY);
    back->setFlippedX(true);
    addChild(back, 3);
    boat = Boat::create(back);
    if (!boat) return false;
    boat->setPosition(kBoatX, kBoatY);
    boat->setFlippedX(true);
    addChild(boat, 5);

    child = tw::Sprite::create("gameLayer/child2.png");
    if (!child) return false;
    child->setPosition(1100, 300);
    // Same order as the boat's back but added later, so the child is drawn in front of the back
    // and behind the boat's front at 5.
    addChild(child, 3);
    return true;
}

bool Game25::checkFocusForItem(Item*) {
    if (gameOver || !goReady || !itemReady) return false;
    // Stays off until processWhenJumpFinish(), so one glass at a time is handled.
    itemReady = false;
    return true;
}

tw::Vec2 Game25::getPostionBoat() { return boat->getPosition() + tw::Vec2{0, -20}; }

void Game25::processWhenJumpFinish(tw::Node*) {
    itemReady = true;
    updateTfVolume();
}

bool Game25::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    // Nothing can run: Go is freed at once and no time is counted.
    if (firstGlass->getVolumeUp() == 0 && secondGlass->getVolumeUp() == 0) {
        goReady = true;
        return true;
    }
    // With 5 and 7 above, both run; with 0 and 2 the second runs alone, with 3 and 0 the first. A
    // tie picks the first glass, which does not matter, as equal amounts above zero run both.
    Item25* smaller = secondGlass->getVolumeUp() < firstGlass->getVolumeUp() ? secondGlass : firstGlass;
    if (smaller->getVolumeUp() > 0) runMode = kRunBoth;
    else runMode = smaller == firstGlass ? kRunSecond : kRunFirst;
    schedule([this](float dt) { updateTimeGame(dt); }, kTickKey, kTickSeconds);
    return true;
}

void Game25::updateTimeGame(float) {
    if (!checkFinishUpdateTimeGame()) return;
    unschedule(kTickKey);
    goReady = true;
    checkWin();
}

bool Game25::checkFinishUpdateTimeGame() {
    if (runMode == kRunBoth) {
        // Tested before the step, so the tick that finds an empty glass adds no time. When both
        // run, the first to empty ends the run and the other keeps its remaining sand for the next
        // Go.
        if (std::min(firstGlass->getVolumeUp(), secondGlass->getVolumeUp()) < 1) return true;
        firstGlass->changeState();
        secondGlass->changeState();
    } else {
        Item25* running = runMode == kRunFirst ? firstGlass : secondGlass;
        if (running->getVolumeUp() < 1) return true;
        running->changeState();
    }
    updateTfVolume();
    updateTfCountTime();
    return false;
}

void Game25::updateTfVolume() {
    firstPillarLabel->setString(tw::formatString("%d", firstGlass->getVolumeUp()));
    secondPillarLabel->setString(tw::formatString("%d", secondGlass->getVolumeUp()));
}

void Game25::updateTfCountTime() {
    const int old = elapsed_;
    elapsed_ = old + 1;
    elapsedLabel->setString(tw::formatString("%d", elapsed_));
    if (elapsed_ <= target) {
        // With target 16, step 8 puts the boat at 8 * 350 / 16 + 480 = 655 and step 16 at 830. The
        // turn home starts once, at step 17; later steps just count.
        const float x = static_cast<float>(elapsed_) * kCrossing / static_cast<float>(target) + kBoatX;
        boat->runAction(tw::MoveTo::create(kStepSeconds, {x, kBoatY}));
    } else if (old == target) {
        // Past the target the child is out of reach: the boat turns home.
        boat->runAction(tw::Sequence::create(tw::OrbitCamera::create(kStepSeconds, 1, 0, 0, 180, 0, 0),
                                             tw::MoveTo::create(kStepSeconds, {kBoatX, kBoatY})));
    }
}

void Game25::checkWin() {
    // Called when a run ends, so passing the target in the middle of a run does not win.
    if (elapsed_ == target) runEffectWin();
    else if (elapsed_ > target) runEffectLoss();
}

void Game25::runEffectLoss() {
    gameOver = true;
    GameScr::runEffectLoss();
}

void Game25::runEffectWin() {
    child->runAction(tw::MoveTo::create(0.5f, getPostionBoat()));
    // The delay lets the child reach the boat first. The move is relative, -350 from x 830, so the
    // child keeps its place 20 below the boat's position while both travel.
    auto* home = tw::Sequence::create(
        tw::DelayTime::create(0.5f),
        tw::MoveBy::create(0.5f, {kBoatX - boat->getPositionX(), kBoatY - boat->getPositionY()}));
    // A running action belongs to one node, so the child gets its own copy.
    child->runAction(home->clone());
    boat->runAction(home);
    gameOver = true;
    GameScr::runEffectWin();
}

