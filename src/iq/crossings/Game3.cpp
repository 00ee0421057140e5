#include "iq/crossings/Game3.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "iq/crossings/CrossingSeats.h"

namespace {
constexpr const char* kClockKey = "game3.clock";
// The Go button makes room for the clock: it moves left by this much and the plate takes its place.
constexpr float kClockShift = 2560.0f / 7.0f;
}  // namespace

Game3* Game3::create() { return tw::createNode<Game3>(); }

bool Game3::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 2;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    if (!loadHelpPicture("gameLayer/help_3%s.png", {640, 475})) return false;
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen2_1.png");
    if (!back) return false;
    back->setPosition(830, 250);
    addChild(back, 3);
    boat = Boat2::create(back);
    if (!boat) return false;
    boat->setPosition(830, 250);
    addChild(boat, 5);

    for (int t = 1; t <= 5; ++t) {
        Item3* w = Item3::create(this, t);
        if (!w) return false;
        addChild(w, 4);
        walkers.emplace_back(w);
    }
    timeLeft = kTimeAllowed;

    const tw::Vec2 go = btGo->getPosition();
    btGo->setPosition(go - tw::Vec2{kClockShift, 0});
    tw::Sprite* line = tw::Sprite::create("gameLayer/time_line.png");
    tw::Sprite* plate = tw::Sprite::create("gameLayer/bgtime.png");
    if (!line || !plate) return false;
    line->setPosition(go);
    addChild(line);
    plate->setPosition(go + tw::Vec2{kClockShift, 0});
    addChild(plate);
    timeLabel = tw::Label::createWithBMFont("fonts/bule112.fnt", "30", tw::TextHAlignment::Center);
    if (!timeLabel) return false;
    timeLabel->setPosition(plate->getPosition() + tw::Vec2{0, 32});
    addChild(timeLabel, 10);
    return true;
}

void Game3::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game3::create());
}

bool Game3::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    if (crossing::empty(boat)) {
        goReady = true;
        return false;
    }
    auto* first = static_cast<Item3*>(boat->getItem1OnBoat());
    auto* second = static_cast<Item3*>(boat->getItem2OnBoat());
    // The slower rider sets the pace: seat 1's time when strictly larger, else seat 2's.
    int c = 0;
    if (first && second)
        c = first->getTimeMove() > second->getTimeMove() ? first->getTimeMove() : second->getTimeMove();
    else c = (first ? first : second)->getTimeMove();
    const float seconds = static_cast<float>(c);
    boat->runAction(crossing::crossingMove(boat, seconds));
    runAction(tw::Sequence::create(tw::DelayTime::create(seconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    startScheduleUpdateTime(c);
    return true;
}

void Game3::startScheduleUpdateTime(int seconds) {
    tripTicks = seconds;
    schedule([this](float dt) { updateTime(dt); }, kClockKey, 1.0f);
}

void Game3::updateTime(float) {
    // A puzzle that has ended keeps its clock where it stopped: a tick after a win must not
    // turn it into a loss.
    if (gameOver) {
        unschedule(kClockKey);
        return;
    }
    --timeLeft;
    --tripTicks;
    if (timeLeft <= 0) {
        disPlayGameOver();
        unschedule(kClockKey);
        return;
    }
    timeLabel->setString(tw::formatString("%d", timeLeft));
    if (tripTicks <= 0) unschedule(kClockKey);
}

bool Game3::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (!crossing::mayMove(boat, item)) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game3::getPostionBoat() { return crossing::seatPlace(boat, {-30, 30}, {30, 30}); }

void Game3::processWhenJumpFinish(tw::Node* node) {
    Item* w = static_cast<Item*>(node);
    const int s = w->getStatus();
    if (s == Item::kInBoatRight || s == Item::kInBoatLeft) {
        crossing::bookSeat(boat, w);
    } else if (s == Item::kRightBank || s == Item::kLeftBank) {
        // Landed: the walker turns to face its way, then gives its seat up.
        const bool right = s == Item::kRightBank;
        tw::OrbitCamera* turn = tw::OrbitCamera::create(0.5f, 1, 0, right ? -180 : 0, right ? -180 : 180, 0, 0);
        w->runAction(turn);
        // Its time label turns along, so that it never reads mirrored.
        if (tw::Node* time = w->getChildByTag(Item3::kTimeTag)) time->runAction(turn->clone());
        crossing::freeSeatOf(boat, w);
    }
    checkWin();
    itemReady = true;
}

void Game3::processWhenBoatGoBegan() {
    // The crossing's last tick falls due in the frame the boat arrives. Count it first: a
    // crossing that uses up the last second loses instead of winning.
    while (tripTicks > 0 && isScheduled(kClockKey)) updateTime(0);
    crossing::land(boat);
    checkWin();
}

void Game3::processWhenBoatGoFinish() { goReady = true; }

void Game3::checkWin() {
    int over = 0;
    for (const auto& w : walkers)
        if (w->getStatus() < 0) ++over;
    if (over > 4 && timeLeft >= 0 && !gameOver) {
        gameOver = true;
        runEffectWin();
    }
}

void Game3::disPlayGameOver() { runEffectLoss(); }

void Game3::endOfPuzzle() {
    for (const auto& w : walkers) w->setOpacity(170);
    timeLabel->setVisible(false);
    boat->stopGMAllAction();
}

void Game3::runEffectLoss() {
    gameOver = true;
    endOfPuzzle();
    GameScr::runEffectLoss();
}

void Game3::runEffectWin() {
    endOfPuzzle();
    GameScr::runEffectWin();
}
