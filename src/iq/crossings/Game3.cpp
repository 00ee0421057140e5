#include "iq/crossings/Game3.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kClockKey = "game3.clock";
// The Go button makes room for the clock: it moves left by this much and the plate takes its place.
constexpr float kClockShift = 2560.0f / 7.0f;
}  // namespace

bool Game3::init() {
    if (!initCrossing(2, "gameLayer/help_3%s.png", {640, 475}, Ferry::kTwoSeats)) return false;
    for (int t = 1; t <= 5; ++t) {
        Item3* w = Item3::create(this, t);
        if (!addRider(w)) return false;
        walkers.emplace_back(w);
    }
    timeLeft = kTimeAllowed;
    lookOnWin = lookOnLoss = {false, true, true};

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

float Game3::crossingSeconds() {
    auto* first = static_cast<Item3*>(boat->getItem1OnBoat());
    auto* second = static_cast<Item3*>(boat->getItem2OnBoat());
    // The slower rider sets the pace: seat 1's time when strictly larger, else seat 2's.
    int c = 0;
    if (first && second)
        c = first->getTimeMove() > second->getTimeMove() ? first->getTimeMove() : second->getTimeMove();
    else c = (first ? first : second)->getTimeMove();
    return static_cast<float>(c);
}

bool Game3::processBTGo() {
    if (!RiverCrossing::processBTGo()) return false;
    startScheduleUpdateTime(static_cast<int>(crossingSeconds()));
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

void Game3::processWhenJumpFinish(tw::Node* node) {
    Item* w = static_cast<Item*>(node);
    const int s = w->getStatus();
    if (s == Item::kRightBank || s == Item::kLeftBank) {
        // Landed: the walker turns to face its way, then gives its seat up.
        const bool right = s == Item::kRightBank;
        tw::OrbitCamera* turn = tw::OrbitCamera::create(0.5f, 1, 0, right ? -180 : 0, right ? -180 : 180, 0, 0);
        w->runAction(turn);
        // Its time label turns along, so that it never reads mirrored.
        if (tw::Node* time = w->getChildByTag(Item3::kTimeTag)) time->runAction(turn->clone());
    }
    RiverCrossing::processWhenJumpFinish(node);
}

void Game3::processWhenBoatGoBegan() {
    // The crossing's last tick falls due in the frame the boat arrives. Count it first: a
    // crossing that uses up the last second loses instead of winning.
    while (tripTicks > 0 && isScheduled(kClockKey)) updateTime(0);
    RiverCrossing::processWhenBoatGoBegan();
}

void Game3::checkWin() {
    int over = 0;
    for (const auto& w : walkers)
        if (w->getStatus() < 0) ++over;
    if (over > 4 && timeLeft >= 0 && !gameOver) {
        gameOver = true;
        runEffectWin();
    }
}

void Game3::endLook(bool won) {
    RiverCrossing::endLook(won);
    timeLabel->setVisible(false);
}
