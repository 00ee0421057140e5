/*
 * Runs the race with a fixed pool of traffic sprites that is filled once and then reused. init
 * builds the screen and starts two clocks: update moves the traffic, spawns pairs by distance
 * travelled, counts passed cars and tests for a crash, while runRoad shifts the stripes at a pace
 * of its own. The buttons act in between by moving the car to another lane or changing the speed.
 * A crash sets dying, saves a better score and hands the score to the result screen.
 */
#include "arcade/CarLayerPlay.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "arcade/CarLayerOver.h"
#include "arcade/MiniMainmenu.h"
#include "arcade/MiniSoundGame.h"
#include "engine/action/Actions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using tw::ui::Button;

// A const at namespace scope is normally local to its source file; the extern declaration in the
// header gives this one external linkage.
const char* const kBestCarKey = "best_car";

namespace {

constexpr const char* kFont = "Car/fonts/nokiafc22.ttf";
constexpr const char* kCarPicture = "Car/Car.png";
// The traffic has pictures of its own, so the player's car is easy to find among them.
constexpr int kTrafficKinds = 3;
constexpr const char* kRoadKey = "runRoad";
const tw::Color4B kBlack{0, 0, 0, 255};

// One log line naming what is missing, so a broken install is found at once.
tw::Sprite* need(const char* picture) {
    tw::Sprite* s = tw::Sprite::create(picture);
    if (!s) TW_LOGE("car", "car race: cannot build, picture \"%s\" is missing", picture);
    return s;
}

}  // namespace

tw::Scene* CarLayerPlay::createScene() { return sceneWith(tw::createNode<CarLayerPlay>()); }

CarLayerPlay::~CarLayerPlay() {
}

// The second index has no effect: both cars of a pair start level at kSpawnY.
tw::Vec2 CarLayerPlay::indexToPoint(int laneIndex, int) { return {laneX(laneIndex), kSpawnY}; }

bool CarLayerPlay::init() {
    if (!tw::Layer::init()) return false;
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    const float H = win.height;
    distance = 0;
    dying = false;

    tw::Sprite* bg = need("Car/sample.png");
    if (!bg) return false;
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, 0);

    auto* scaler = LibUserDefautl::getInstance();
    // Gives back a button that has no parent yet; init adds it to the ui layout later. A button of
    // zero width counts as a missing picture too.
    auto makeButton = [&](const char* name, const char* picture, tw::Vec2 at,
                          void (CarLayerPlay::*handler)(tw::Ref*, TouchType)) -> Button* {
        auto* b = Button::create(picture, picture, "");
        if (!b || b->getContentSize().width <= 0) {
            TW_LOGE("car", "car race: cannot build, picture \"%s\" is missing", picture);
            return nullptr;
        }
        b->setName(name);
        scaler->autoScaleNode(b);
        b->setPressedActionEnabled(true);
        b->setPosition(at);
        b->addTouchEventListener([this, handler](tw::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
        return b;
    };
    Button* left = makeButton("left", "Car/bt-left.png", {80, H / 3}, &CarLayerPlay::toLeft);
    Button* right = makeButton("right", "Car/bt-right.png", {320, H / 3}, &CarLayerPlay::toRight);
    if (!left || !right) return false;

    tw::Sprite* down = need("Car/bt-down.png");
    tw::Sprite* up = need("Car/bt-up.png");
    if (!down || !up) return false;
    const float h = down->getContentSize().height;
    scaler->autoScaleNode(down);
    scaler->autoScaleNode(up);
    // The arrows sit halfway between the two buttons in x and on either side of them in y: with H
    // 1200 and h 100 their centres are at 310 and 490, around the button row at 400.
    down->setPosition(200, H / 3 - h / 2 - 40);
    up->setPosition(200, H / 3 + h / 2 + 40);
    addChild(down);
    addChild(up);

    road();
    // road() returns nothing and stops at a missing picture, so the count tells whether it
    // finished. kStripes must equal its 2 columns times 5 rows.
    if (static_cast<int>(stripes.size()) != kStripes) return false;

    auto* ui = tw::ui::Layout::create();
    addChild(ui);
    ui->addChild(left);
    ui->addChild(right);

    car = need(kCarPicture);
    if (!car) return false;
    car->setName("car");
    car->setPosition(laneX(1), kCarY);
    addChild(car, 1);

    Button* accelerator = makeButton("accelerator", "Car/bt-A.png", {1100, 300}, &CarLayerPlay::upSpeed);
    if (!accelerator) return false;
    ui->addChild(accelerator);

    // The race counts in its own member, which hides the global of the same name; the global is
    // written when the result screen is made.
    score = 0;
    lane = 1;
    speed = kStartSpeed;
    scheduleUpdate();
    schedule([this](float dt) { runRoad(dt); }, kRoadKey, 0.2f);

    scoreLabel = tw::Label::createWithTTF(tw::formatString("Score : %i", score), kFont, 40);
    scoreLabel->setName("score");
    scoreLabel->setTextColor(kBlack);
    // The height of the score label places both labels, which keeps them on one line.
    const float l = scoreLabel->getContentSize().height;
    scoreLabel->setPosition(1100, H - l - 40);
    addChild(scoreLabel, 100);
    const int best = tw::KeyValueStore::getInstance()->getIntegerForKey(kBestCarKey, 0);
    bestLabel = tw::Label::createWithTTF(tw::formatString("Best: %d", best), kFont, 40);
    bestLabel->setName("best");
    bestLabel->setTextColor(kBlack);
    bestLabel->setPosition(150, H - l - 40);
    addChild(bestLabel, 100);

    MiniSoundGame::getInstance()->playBgMusic("Car/back.wav", true);

    // The pictures rotate through the pool as 1, 2, 3, 1 and so on. The cars wait hidden until
    // randomCar places and shows them.
    for (int i = 0; i < kPoolSize; ++i) {
        tw::Sprite* enemy = need(tw::formatString("Car/Traffic%d.png", i % kTrafficKinds + 1).c_str());
        if (!enemy) return false;
        enemy->setName("enemy");
        enemy->setPosition(laneX(1), kSpawnY);
        enemy->setVisible(false);
        addChild(enemy, 1);
        enemies.push_back(enemy);
    }
    poolIndex = 0;
    // The first pair appears at once instead of after kSpawnDistance; this needs the filled pool.
    randomCar();
    return true;
}

void CarLayerPlay::road() {
    const float xs[] = {420, 900};
    const float ys[] = {100, 300, 500, 700, -100};
    for (float x : xs) {
        for (float y : ys) {
            tw::Sprite* stripe = need("Car/Road.png");
            if (!stripe) return;
            stripe->setPosition(x, y);
            addChild(stripe, 1);
            stripes.push_back(stripe);
        }
    }
}

void CarLayerPlay::toLeft(tw::Ref*, TouchType type) {
    if (type != TouchType::BEGAN) return;
    // Clamping keeps the car where it is when it is already in the outer lane. Its x comes
    // straight from laneX, which the exact comparison in update relies on.
    lane = std::max(0, lane - 1);
    car->setPosition(laneX(lane), kCarY);
}

void CarLayerPlay::toRight(tw::Ref*, TouchType type) {
    if (type != TouchType::BEGAN) return;
    lane = std::min(2, lane + 1);
    car->setPosition(laneX(lane), kCarY);
}

// A press that slides off the button ends as canceled and keeps the boost: the race stays faster.
void CarLayerPlay::upSpeed(tw::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) speed += kBoostSpeed;
    else if (type == TouchType::ENDED) speed -= kBoostSpeed;
}

void CarLayerPlay::randomCar() {
    // Seeded from whole seconds: spawns within one second choose the same lanes.
    std::srand(static_cast<unsigned>(tw::Clock::nowSeconds()));
    // The pair takes lane a and the next one, wrapping round, so one lane stays free: a = 2 gives
    // b = 0 and leaves lane 1 open.
    const int a = std::rand() % 3;
    tw::Sprite* first = enemies[static_cast<size_t>(poolIndex)];
    first->setPosition(indexToPoint(a, 0));
    first->setVisible(true);
    // The pool works as a ring of five pairs. A car is reused after about 5 * 520 = 2600 units of
    // travel, well beyond the 1400 from kSpawnY to kPassedY, so it is no longer in view.
    poolIndex = (poolIndex + 1) % kPoolSize;

    const int b = (a + 1) % 3;
    std::rand();
    tw::Sprite* second = enemies[static_cast<size_t>(poolIndex)];
    second->setPosition(indexToPoint(b, 1));
    second->setVisible(true);
    poolIndex = (poolIndex + 1) % kPoolSize;
}

void CarLayerPlay::update(float dt) {
    // Spawning follows distance, not time, so the gap between pairs holds at any speed: about 1.9
    // seconds at 270 and 0.65 at 800.
    distance += speed * dt;
    if (distance >= kSpawnDistance) {
        randomCar();
        distance = 0;
    }
    for (tw::Sprite* enemy : enemies) {
        // Hidden cars move too; randomCar sets their height again before showing them.
        enemy->setPositionY(enemy->getPositionY() - speed * dt);
        // Hiding the car below is what makes it count only once.
        if (enemy->getPositionY() < kPassedY && enemy->isVisible()) {
            ++score;
            // Being inside the scoring branch, this runs once for each multiple of 20. Without the
            // boost, speed goes 270, 297, 326.7 and reaches the cap of 800 at the twelfth step,
            // with a score of 240.
            if (score % 20 == 0) {
                speed *= 1.1f;
                TW_LOGD("car", "%f", static_cast<double>(speed));
                speed = std::min(speed, kMaxSpeed);
            }
            scoreLabel->setString(tw::formatString("Score : %i", score));
            enemy->setVisible(false);
        }
        // Comparing floats for equality works here because both x values come from laneX with a
        // whole lane number. The dying flag keeps later frames from starting the crash again.
        if (enemy->getPositionX() == car->getPositionX() &&
            enemy->getBoundingBox().intersectsRect(car->getBoundingBox()) && !dying && enemy->isVisible()) {
            MiniSoundGame::getInstance()->playEffect("Car/effectover.wav", false);
            dieAni();
            MiniSoundGame::getInstance()->stopBgMusic();
        }
    }
}

void CarLayerPlay::runRoad(float) {
    for (tw::Sprite* stripe : stripes) {
        const float y = stripe->getPositionY() - 40;
        // Moving 40 every 0.2 seconds makes 200 units a second, whatever the traffic does. A
        // stripe at -60 reaches -100, counts as gone and returns at 900.
        stripe->setPositionY(y <= -100 ? 900 : y);
    }
}

void CarLayerPlay::dieAni() {
    dying = true;

    for (const char* picture : {"Car/buzz.png", "Car/buzz1.png"}) {
        tw::Texture* texture = tw::TextureCache::getInstance()->addImage(picture);
        if (!texture) continue;  // the texture cache has logged the missing picture
        tw::SpriteFrame* frame = tw::SpriteFrame::create(texture, tw::Rect(0, 0, 160, 160));
        crashFrames.push_back(frame);
    }
    // With neither picture loaded the car is not animated, but the race still ends.
    if (!crashFrames.empty())
        car->runAction(tw::RepeatForever::create(tw::Animate::create(tw::Animation::create({crashFrames.begin(), crashFrames.end()}, 0.05f))));

    auto* store = tw::KeyValueStore::getInstance();
    // An equal score writes nothing. A better one is flushed before the scene changes.
    if (store->getIntegerForKey(kBestCarKey, 0) < score) {
        store->setIntegerForKey(kBestCarKey, score);
        store->flush();
    }
    if (tw::Scene* over = CarLayerOver::createScene(static_cast<unsigned>(score)))
        tw::Director::getInstance()->replaceScene(tw::TransitionMoveInT::create(1.0f, over));
    MiniMainmenu::MiniShowAdmob();
}
