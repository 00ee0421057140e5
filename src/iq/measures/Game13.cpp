/*
 * Runs the weighing puzzle from flock to answer. initItem() hides one sheep of another weight
 * among the rest, drags end in processWhenMoveFinish(), and Go weighs what stands on the pans. A
 * weighing with sheep on it uses up one of weighingsLeft; at zero, chooseMode turns the next tap
 * into the answer. goReady, itemReady and gameOver together decide whether a sheep may react.
 * Winning the first stage opens the second; other results go on to the base class effects.
 */
#include "iq/measures/Game13.h"

#include <new>

#include "app/Common.h"
#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
[[maybe_unused]] constexpr const char* kTag = "iq";
constexpr float kGroundY = 235;
constexpr float kSheepGap = 4;
constexpr tw::Vec2 kBalancePlace{640, 180};

}  // namespace

Game13* Game13::create(int n) { return tw::createNode<Game13>(n); }

tw::Scene* Game13::createScene(int n) { return sceneWith(create(n)); }

bool Game13::init(int n) {
    // Set before the rest, since the number of weighings, the help picture and the spacing of the
    // sheep depend on it.
    sheepPerSide = n;
    chooseMode = false;
    if (!GameScr::init()) return false;
    puzzleIndex = 12;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    hideRiver();

    tw::Sprite* plate = tw::Sprite::create("gameLayer/bgtime.png");
    if (!plate) return false;
    // Placed from btGo before btGo itself shifts left, so the two end up 640 apart.
    plate->setPosition(btGo->getPosition() + tw::Vec2{320, 0});
    addChild(plate, 5);
    weighingsLeft = n == kFirstStage ? 2 : 3;
    weighingsLabel = tw::Label::createWithBMFont("fonts/bule112.fnt", tw::formatString("%d", weighingsLeft));
    if (!weighingsLabel) return false;
    weighingsLabel->setName("weighings");  // scripts read it by name
    weighingsLabel->setPosition(plate->getPosition() + tw::Vec2{0, 32});
    addChild(weighingsLabel, 10);
    btGo->setPosition(btGo->getPosition() + tw::Vec2{-320, 0});

    findOddPicture = tw::Sprite::create("gameLayer/g13_findDiff.png");
    if (!findOddPicture) return false;
    findOddPicture->setPosition(640, 500);
    findOddPicture->setName("findDiff");
    findOddPicture->setVisible(false);
    addChild(findOddPicture, 10);

    balance = Bridge::create();
    if (!balance) return false;
    balance->setPosition(kBalancePlace);
    addChild(balance, 3);

    return initItem();
}

bool Game13::initItem() {
    const char* help = sheepPerSide == kFirstStage ? "gameLayer/help_13_1%s.png" : "gameLayer/help_13_2%s.png";
    helpSprite = tw::Sprite::create(tw::formatString(help, LibUserDefautl::getInstance()->getLanguage().c_str()));
    if (!helpSprite) return false;
    helpSprite->setPosition(640, 490);
    addChild(helpSprite, 10);
    if (!initAutoDisPlayhelp()) return false;

    // Needs the balance, which is why init() creates it before calling initItem().
    balance->setMAxNumberItem(sheepPerSide);
    Common* common = Common::getInstance();
    const int odd = common->GMrandom(0, 2 * sheepPerSide - 1);
    int kind = -1;
    // The first stage keeps -1, a light impostor. In the second a draw up to 60 gives light and a
    // higher one heavy, so light is the likelier.
    if (sheepPerSide != kFirstStage) kind = common->GMrandom(0, 100) <= 60 ? -1 : 1;
    for (int i = 0; i < 2 * sheepPerSide; ++i) {
        Item13* sheep = Item13::create(this, i == odd ? kind : 0, i);
        if (!sheep) return false;
        // A flock of six stands 50 apart: narrower sheep, so neighbours and their numbers stay
        // apart and the outermost stays on screen.
        const float step = 300.0f / static_cast<float>(sheepPerSide);
        const float width = sheep->getContentSize().width;
        // Six per side leave 50 - 4 = 46 for a sheep, so one 92 wide is halved; four per side
        // leave 75 - 4 = 71. A sheep that fits keeps its scale.
        if (width > step - kSheepGap) sheep->setScale(sheep->getScale() * (step - kSheepGap) / width);
        addChild(sheep, 5);
        if (i < sheepPerSide) addItemLeft(sheep);
        else addItemRight(sheep);
    }
    return true;
}

void Game13::addItemLeft(Item13* sheep) {
    // The flock's size before the sheep joins is its slot: six per side stand at 280, 230, 180 and
    // on to 30, four at 280, 205, 130 and 55.
    const float c = static_cast<float>(leftFlock.size());
    sheep->setPointRoot({280 - c * 300.0f / static_cast<float>(sheepPerSide), kGroundY});
    sheep->moveToPoint(sheep->getPointRoot(), 0);
    leftFlock.emplace_back(sheep);
}

void Game13::addItemRight(Item13* sheep) {
    // Mirrors the left flock: six per side go from 1000 in steps of 50 out to 1250.
    const float c = static_cast<float>(rightFlock.size());
    sheep->setPointRoot({1000 + c * 300.0f / static_cast<float>(sheepPerSide), kGroundY});
    sheep->moveToPoint(sheep->getPointRoot(), 0);
    rightFlock.emplace_back(sheep);
}

bool Game13::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady) return false;
    // The tap is spent on the answer: returning false keeps the sheep from being dragged, and
    // clearing chooseMode makes it the one answer. The cast relies on this puzzle's items being
    // Item13.
    if (chooseMode) {
        chooseMode = false;
        checkWin(static_cast<Item13*>(item));
        return false;
    }
    // Stays off until processWhenMoveFinish(), so one sheep at a time is dragged.
    itemReady = false;
    return true;
}

void Game13::processWhenMoveFinish(Item13* sheep, tw::Vec2 p) {
    itemReady = true;
    if (balance->boundingBoxLeft().containsPoint(p)) {
        balance->addItemLeft(sheep);
    } else if (balance->boundingBoxRight().containsPoint(p)) {
        balance->addItemRight(sheep);
    } else {
        // Taken off the balance before it goes home, so a sheep pulled from a pan is not weighed
        // by the next Go.
        balance->removeItem(sheep);
        sheep->moveToPoint(sheep->getPointRoot(), 0);
    }
}

bool Game13::processBTGo() {
    if (GameScr::processBTGo()) {
        // Noted at Go, because the cost is settled two seconds later in
        // processWhenBridgeGoFinish().
        lastWeighed = Bridge::getAllValue(balance->leftPan) + Bridge::getAllValue(balance->rightPan);
        balance->todoCompareLeftAndRight();
        runAction(tw::Sequence::create(tw::DelayTime::create(kWeighSeconds),
                                       tw::CallFunc::create([this] { processWhenBridgeGoFinish(); })));
    }
    return true;
}

void Game13::processWhenBridgeGoFinish() {
    goReady = true;
    if (lastWeighed > 0) updateTimeCount();
}

void Game13::updateTimeCount() {
    --weighingsLeft;
    // The first stage shows 2, 1, 0. At 0 the question picture takes the place of the help and the
    // player has to choose.
    if (weighingsLeft <= 0 && !gameOver) {
        chooseMode = true;
        weighingsLeft = 0;
        findOddPicture->setVisible(true);
        helpSprite->setVisible(false);
    }
    weighingsLabel->setString(tw::formatString("%d", weighingsLeft));
}

void Game13::checkWin(Item13* sheep) {
    findOddPicture->setVisible(false);
    // The choice decides the stage: nothing is dragged or weighed while its result comes.
    gameOver = true;
    auto hop = [] { return tw::JumpBy::create(1.0f, {0, 40}, 40, 3); };
    // A weight other than the common one marks the impostor, light or heavy alike.
    if (sheep->getValue() != Item13::kSheepWeight) {
        sheep->runAction(hop());
        sheep->attack(sheep->getPosition());
        disPlayGameWin();
        return;
    }
    disPlayGameOver();
    sheep->runAction(hop());
    // After a wrong choice the impostor reveals itself, aiming at the sheep that was tapped.
    if (Item13* impostor = findItemDiff()) impostor->attack(sheep->getPosition());
}

Item13* Game13::findItemDiff() {
    // initItem() gives a kind other than 0 to one index, so the first odd weight found is the
    // impostor, whichever side it started on.
    for (auto* flock : {&leftFlock, &rightFlock})
        for (Item13* s : *flock)
            if (s->getValue() != Item13::kSheepWeight) return s;
    return nullptr;
}

void Game13::disPlayGameWin() {
    resultAfter(kResultDelay, [this] { runEffectWin(); });
}

void Game13::dimAllButImpostor() {
    Item13* impostor = findItemDiff();
    for (auto* flock : {&leftFlock, &rightFlock})
        for (Item13* s : *flock) {
            if (s == impostor) continue;
            // Also ends the hop of a wrongly tapped sheep if it is still running. The impostor is
            // skipped, so it keeps its actions and full opacity.
            s->stopAllActions();
            s->setOpacity(170);
        }
}

void Game13::runEffectWin() {
    gameOver = true;
    if (sheepPerSide == kFirstStage) {
        // The first stage leads straight into the second: no panel, no unlock.
        fadeTo(createScene(kSecondStage));
        return;
    }
    dimAllButImpostor();
    GameScr::runEffectWin();
}

void Game13::runEffectLoss() {
    gameOver = true;
    dimAllButImpostor();
    GameScr::runEffectLoss();
}

// Besides returning the answer's key, this lays out answerLabel, so the label must exist by then.
// In the second stage a repeated call would add another 50 to its y.
std::string Game13::getIDCautraloi() {
    if (sheepPerSide != kFirstStage) {
        // The long answer of the second stage starts at x 256 rather than centring there, which
        // would push half of it off the screen.
        answerLabel->setAnchorPoint({0, 0.5f});
        answerLabel->setPosition(256, answerLabel->getPositionY() + 50);
    }
    answerLabel->setScaleX(0.85f);
    return sheepPerSide == kFirstStage ? "Dapan13a" : "Dapan13b";
}

