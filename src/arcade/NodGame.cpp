/*
 * Runs the two-lane runner from building the scene to retrying. On each frame update advances the
 * lane timers, may send out walls, looks for a collision and only then scores the walls that
 * finished. A hit stops the updates, parks the walls and schedules gameOver, which stores the best
 * score and shows the panel; retryGame restores the starting values and resumes the updates. Walls
 * are created once in init and reused through one pool per kind, waiting off screen between runs.
 */
#include "arcade/NodGame.h"

#include <cstdlib>

#include "app/LibUserDefautl.h"
#include "arcade/MiniMainmenu.h"
#include "arcade/MiniSoundGame.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

const char* const kBestNodKey = "best_no";

namespace {

constexpr const char* kFont = "nod/fonts/nokiafc22.ttf";
constexpr const char* kGameOverKey = "gameOver";
const tw::Color4B kBlack{0, 0, 0, 255};

// All four are fractions of the view size. The first two must agree with the lane heights in
// NodTargets::setPos. kSplitY divides the taps: in a view 800 high, y 424 and above belongs to the
// upper runner.
constexpr float kUpperY = 0.525f;
constexpr float kLowerY = 0.075f;
constexpr float kRunnerX = 0.109f;
constexpr float kSplitY = 0.53f;

void reseed() { std::srand(static_cast<unsigned>(tw::Clock::nowSeconds())); }

}  // namespace

tw::Scene* NodGame::scene() {
    NodGame* layer = create();
    if (!layer) return nullptr;
    tw::Scene* s = tw::Scene::create();
    s->addChild(layer);
    return s;
}

NodGame* NodGame::create() { return tw::createNode<NodGame>(); }

NodGame::~NodGame() {
}

// Shared by init and retryGame, so a retry also takes back the shortened intervals. The values are
// counter, timer and interval, in that order.
void NodGame::resetLanes() {
    lanes[0] = {0, 0, kUpperInterval};
    lanes[1] = {0, 0, kLowerInterval};
}

bool NodGame::init() {
    if (!tw::Layer::init()) return false;
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    w = win.width;
    h = win.height;

    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& touches, tw::Event*) { onTouchesBegan(touches); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    over = false;
    score = 0;
    moveDuration = kStartMoveDuration;
    resetLanes();
    // addObject uses the kind as an index into pools, so the pools must be pushed in ascending
    // order of kind. Seven walls are enough for the turn-taking: spawns in a lane are at least
    // about 1.4 seconds apart and a run lasts at most 2.5, so no more than two walls per lane,
    // four in all, are moving at once.
    for (int kind = 0; kind < NodTargets::kKinds; ++kind) {
        NodPool* pool = NodPool::create(kWallsPerKind);
        pools.push_back(pool);
        for (int i = 0; i < kWallsPerKind; ++i) {
            NodTargets* wall = NodTargets::create(kind);
            if (!wall) return false;
            wall->setName("wall");
            addChild(wall, 3);
            wall->setPosition(NodTargets::parkingPlace(win));
            pool->addElements(wall);
        }
    }

    // Each picture is tried once here, so the sprites made from them below can be used without a
    // null check.
    for (const char* picture : {"nod/bg.png", "nod/map.png"}) {
        if (!tw::Sprite::create(picture)) {
            TW_LOGE("nod", "runner game: cannot build, picture \"%s\" is missing", picture);
            return false;
        }
    }
    tw::Sprite* bg = tw::Sprite::create("nod/bg.png");
    bg->setPosition(0.5f * w, 0.5f * h);
    addChild(bg);
    for (float y : {0.48f, 0.03f}) {
        tw::Sprite* track = tw::Sprite::create("nod/map.png");
        track->setPosition(0.5f * w, y * h);
        addChild(track);
    }

    upper = NodHuman::create();
    lower = NodHuman::create();
    if (!upper || !lower) return false;
    upper->setName("upper");
    lower->setName("lower");
    upper->setPosition(kRunnerX * w, kUpperY * h);
    lower->setPosition(kRunnerX * w, kLowerY * h);
    addChild(upper);
    addChild(lower);

    scoreLabel = tw::Label::createWithTTF("Score: 0", kFont, 50);
    scoreLabel->setName("score");
    scoreLabel->setTextColor(kBlack);
    scoreLabel->setPosition(1000, 700);
    addChild(scoreLabel);
    const int best = tw::KeyValueStore::getInstance()->getIntegerForKey(kBestNodKey, 0);
    bestLabel = tw::Label::createWithTTF(tw::formatString("Best :%d", best), kFont, 50);
    bestLabel->setName("best");
    bestLabel->setTextColor(kBlack);
    // It grows to the right from just past Back, so a best of any length stays clear of it.
    bestLabel->setAnchorPoint({0, 0.5f});
    bestLabel->setPosition(215, 700);
    addChild(bestLabel);

    panel = NodEndGameMenu::create();
    if (!panel) return false;
    panel->setName("panel");
    panel->setVisible(false);
    panel->getReplayItem()->setCallback([this](tw::Ref* s) { retryGame(s); });
    addChild(panel, 2);

    auto* back = tw::ui::Button::create("tetris/back.png", "tetris/back1.png", "tetris/back1.png");
    // The button may exist even though its picture did not load, so a width of zero is also taken
    // as a missing picture.
    if (!back || back->getContentSize().width <= 0) {
        TW_LOGE("nod", "runner game: cannot build, picture \"tetris/back.png\" is missing");
        return false;
    }
    back->setName("back");
    LibUserDefautl::getInstance()->autoScaleNode(back);
    back->setTouchEnabled(true);
    back->setPosition(100, 700);
    back->addTouchEventListener([this](tw::Ref* sender, TouchType type) { backToMiniMenu(sender, type); });
    // Above the result panel: Back still leaves from there, so it must be seen there too.
    addChild(back, 4);

    // Comes last because update uses the pools, runners, labels and panel without checking that
    // they exist.
    scheduleUpdate();
    return true;
}

// Only the first touch of an event counts. A runner in the air is left alone, since m_Jump needs
// it to be on the ground, and nothing jumps while the game is over.
void NodGame::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    if (touches.empty()) return;
    const float y = touches.front()->getLocation().y;
    NodHuman* runner = y >= kSplitY * h ? upper : lower;
    if (runner->jumping || over) return;
    MiniSoundGame::getInstance()->playEffect("nod/sfx_high.wav", false);
    runner->m_Jump();
}

void NodGame::addObject(int lane) {
    reseed();
    // This is the first draw after seeding, so walls sent within the same second are of the same
    // kind. A draw of 24 gives kind 3, as 24 % 7 is 3.
    const int r = std::rand();
    const int kind = r % NodTargets::kKinds;
    NodTargets* wall = pools[static_cast<size_t>(kind)]->getElements();
    if (!wall) return;
    wall->setPos(kind, lane);
    wall->moveTarget(moveDuration);
}

// Walls and runners are all children of this layer, so their bounding boxes share one coordinate
// space. Parked walls are tested too and miss because they wait beyond the right edge.
bool NodGame::hitsRunner(const NodTargets* wall) const {
    const tw::Rect box = wall->getBoundingBox();
    return upper->getBoundingBox().intersectsRect(box) || lower->getBoundingBox().intersectsRect(box);
}

// Clearing isOver matters as much as stopping the actions: a wall that finished in the very frame
// of the hit has not been scored yet and would otherwise count in the next game.
void NodGame::parkAll() {
    const tw::Vec2 parking = NodTargets::parkingPlace({w, h});
    for (NodPool* pool : pools) {
        for (NodTargets* wall : pool->elements()) {
            wall->stopAllActions();
            wall->isOver = false;
            wall->setPosition(parking);
        }
    }
}

void NodGame::update(float dt) {
    // Seeded from whole seconds: within one second every frame repeats the same draws.
    reseed();
    lanes[0].timer += dt;
    lanes[1].timer += dt;

    // The counter has to exceed the limit, so the upper lane shortens its interval after every 6
    // walls and the lower after every 4. The first cut in the upper lane goes from 2.0 to 1.9
    // seconds, and cuts end once the interval is no longer above 1.5.
    const int counterLimit[2] = {5, 3};
    for (int lane = 0; lane < 2; ++lane) {
        Lane& l = lanes[lane];
        // A lane that is due still needs a draw divisible by 3. If it fails, the timer is kept, so
        // the lane stays due and tries again on the next frame.
        if (l.timer > l.interval && std::rand() % 3 == 0) {
            l.timer = 0;
            addObject(lane);
            ++l.counter;
            if (l.counter > counterLimit[lane] && l.interval > 1.5f) {
                l.counter = 0;
                l.interval -= 0.1f;
            }
        }
    }

    for (NodPool* pool : pools) {
        for (NodTargets* wall : pool->elements()) {
            if (!hitsRunner(wall)) continue;
            MiniSoundGame::getInstance()->playEffect("nod/sfx_die.wav", false);
            // Updates stop before the delayed gameOver is scheduled, so no later frame can report
            // the same hit again or raise the score already written to the panel.
            unscheduleUpdate();
            // This also drops the callback that ends a jump, which is why retryGame clears jumping
            // and puts both runners back on their tracks.
            upper->stopAllActions();
            lower->stopAllActions();
            parkAll();
            panel->getScoreLabel()->setString(tw::formatString("%d", score));
            scheduleOnce([this](float) { gameOver(); }, 0.1f, kGameOverKey);
            return;
        }
    }

    const tw::Vec2 parking = NodTargets::parkingPlace({w, h});
    for (NodPool* pool : pools) {
        for (NodTargets* wall : pool->elements()) {
            if (!wall->isOver) continue;
            wall->isOver = false;
            wall->setPosition(parking);
            MiniSoundGame::getInstance()->playEffect("nod/5.wav", false);
            ++score;
            // The score rises by one at a time here, so no multiple of ten is skipped. The tenth
            // point cuts the run from 2.5 to 2.4 seconds, and the cuts end at roughly 2. Walls
            // already moving keep their speed, as the duration is read when a wall is sent out.
            if (score % 10 == 0 && moveDuration > 2.0f) moveDuration -= 0.1f;
            scoreLabel->setString(tw::formatString("Score: %d", score));
        }
    }
}

void NodGame::gameOver() {
    auto* store = tw::KeyValueStore::getInstance();
    // Only a higher score is written; a tie leaves the stored best as it is.
    if (store->getIntegerForKey(kBestNodKey, 0) < score) store->setIntegerForKey(kBestNodKey, score);
    panel->setVisible(true);
    over = true;
    MiniMainmenu::MiniShowAdmob();
}

// The walls need no work here, since parkAll already reset them at the hit. scheduleUpdate is
// needed because the hit had stopped the updates.
void NodGame::retryGame(tw::Ref*) {
    over = false;
    MiniSoundGame::getInstance()->playEffect("nod/sfx_button.wav", false);
    panel->setVisible(false);
    upper->setPosition(kRunnerX * w, kUpperY * h);
    lower->setPosition(kRunnerX * w, kLowerY * h);
    upper->jumping = false;
    lower->jumping = false;
    score = 0;
    scoreLabel->setString(tw::formatString("Score: %d", score));
    resetLanes();
    moveDuration = kStartMoveDuration;
    scheduleUpdate();
}

void NodGame::backToMiniMenu(tw::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    tw::Director::getInstance()->replaceScene(MiniMainmenu::createScene());
}
