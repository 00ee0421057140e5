#include "block/xaycau/Xaycau_cheoGameLayer.h"

#include <cmath>
#include <cstdio>

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {
constexpr uint8_t kOffered = 100;
constexpr uint8_t kBuilt = 255;
constexpr float kCalmScale = 1.0f;

void jump() { GMCommon::getInstance()->playEffect(xaycau::kJump, false); }

// The side of p from the line through a and b. Island positions are fractions of the screen, so
// products of collinear points come out as rounding noise: those count as zero.
int side(tw::Vec2 a, tw::Vec2 b, tw::Vec2 p) {
    const double v = (static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) -
                     (static_cast<double>(b.y) - a.y) * (static_cast<double>(p.x) - a.x);
    if (std::fabs(v) < 1e-3) return 0;
    return v > 0 ? 1 : -1;
}
}  // namespace

tw::Scene* Xaycau_cheoGameLayer::createScene() { return sceneWith(tw::createNode<Xaycau_cheoGameLayer>(), IfMissing::EmptyScene); }

GMScene* Xaycau_cheoGameLayer::createGMReset() { return tw::createNode<Xaycau_cheoGameLayer>(); }

Xaycau_cheoGameLayer::~Xaycau_cheoGameLayer() {
    for (auto* p : islands) p->release();
    for (auto* p : selectedIslands) p->release();
    for (auto* p : roads) p->release();
    for (auto* p : roadLabels) p->release();
    if (holdsAtlas) xaycau::releaseAtlas();
}

bool Xaycau_cheoGameLayer::init() {
    if (!GMScene::init()) return false;
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event* e) { onTouchesBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    selectedIsland = -1;
    if (!xaycau::setUpBoard(this, holdsAtlas)) return false;

    islands.reserve(xaycau::kCheoIslands);
    selectedIslands.reserve(xaycau::kCheoIslands);
    roads.reserve(xaycau::kCheoRoads);
    roadLabels.reserve(xaycau::kCheoRoads);
    auto addRoads = [this](std::vector<XaycauBridge*>& list, int arg, int z) {
        for (int i = 0; i < xaycau::kCheoRoads; ++i) {
            XaycauBridge* b = XaycauBridge::initBridge(2, i, arg);
            if (!b) return false;
            b->setVisible(false);
            addChild(b, z);
            b->retain();
            list.push_back(b);
        }
        return true;
    };
    if (!addRoads(roads, 1, 1)) return false;
    for (bool selected : {false, true}) {
        auto& list = selected ? selectedIslands : islands;
        for (int i = 0; i < xaycau::kCheoIslands; ++i) {
            XaycauIsland* island = XaycauIsland::initIsland(2, i, selected);
            if (!island) return false;
            island->setVisible(!selected);
            addChild(island, selected ? 3 : 2);
            island->retain();
            list.push_back(island);
        }
    }
    if (!addRoads(roadLabels, 0, 4)) return false;
    const std::string language = LibUserDefautl::getInstance()->getLanguage();
    setPathImageHelp(tw::formatString("Xaycau/help72%s.png", language.c_str()));
    setPathImageAchievement(tw::formatString("Xaycau/achi7%s.png", language.c_str()));
    return true;
}

bool Xaycau_cheoGameLayer::IsFinishAchievement() {
    if (roads[28]->isVisible() || roads[37]->isVisible()) return false;
    TW_LOGD("bridges", "AAAAAAAAAAA");
    return true;
}

void Xaycau_cheoGameLayer::onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (touches.size() != 1) return;
    const tw::Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    if (selectedIsland >= 0) {
        tapWhileSelected(p);
        return;
    }
    for (int k = 0; k < xaycau::kCheoRoads; ++k) {
        XaycauBridge* label = roadLabels[static_cast<std::size_t>(k)];
        if (!label->isVisible() || !label->getBoundingBox().containsPoint(p)) continue;
        jump();
        if (label->getState() == 1) {
            label->setVisible(false);
            roads[static_cast<std::size_t>(k)]->setVisible(false);
        } else {
            label->changeState(false);
        }
        for (int end : {label->getIsland1(), label->getIsland2()}) {
            XaycauIsland* island = islands[static_cast<std::size_t>(end)];
            island->setActiveBridges(island->getActiveBridges() - 1);
        }
        return;
    }
    for (int s = 0; s < xaycau::kCheoIslands; ++s) {
        if (islands[static_cast<std::size_t>(s)]->getBoundingBox().containsPoint(p)) {
            jump();
            selectIsland(s);
            return;
        }
    }
}

void Xaycau_cheoGameLayer::selectIsland(int s) {
    XaycauIsland* island = islands[static_cast<std::size_t>(s)];
    if (island->getActiveBridges() == island->getBridgesToConnect()) return;
    island->setVisible(false);
    selectedIslands[static_cast<std::size_t>(s)]->setVisible(true);
    for (int k = 0; k < xaycau::kCheoRoads; ++k) {
        XaycauBridge* road = roads[static_cast<std::size_t>(k)];
        const int partner = road->checkConnectedIslandWith(s);
        if (partner < 0) continue;
        XaycauIsland* other = islands[static_cast<std::size_t>(partner)];
        if (other->getActiveBridges() >= other->getBridgesToConnect()) continue;
        if (!road->isVisible() && !checkCollidingBridgesWithBridge(k)) {
            road->setVisible(true);
            road->setOpacity(kOffered);
            pulse(other);
        } else if (road->isVisible() && road->getOpacity() == kBuilt && !checkCollidingBridgesWithBridge(k) &&
                   roadLabels[static_cast<std::size_t>(k)]->getState() == 1) {
            pulse(other);
        }
    }
    selectedIsland = s;
}

void Xaycau_cheoGameLayer::tapWhileSelected(tw::Vec2 p) {
    const int s = selectedIsland;
    XaycauIsland* copy = selectedIslands[static_cast<std::size_t>(s)];
    if (copy->isVisible() && copy->getBoundingBox().containsPoint(p)) {
        copy->setVisible(false);
        islands[static_cast<std::size_t>(s)]->setVisible(true);
        withdrawOffers();
        calmIslands();
        selectedIsland = -1;
        jump();
        return;
    }
    for (int j = 0; j < xaycau::kCheoIslands; ++j) {
        XaycauIsland* target = islands[static_cast<std::size_t>(j)];
        if (!target->getBoundingBox().containsPoint(p)) continue;
        jump();
        if (target->getActiveBridges() >= target->getBridgesToConnect()) continue;
        bool built = false;
        for (int k = 0; k < xaycau::kCheoRoads && !built; ++k) {
            XaycauBridge* road = roads[static_cast<std::size_t>(k)];
            XaycauBridge* label = roadLabels[static_cast<std::size_t>(k)];
            if (road->checkConnectedIslandWith(s) != j || !road->isVisible()) continue;
            if (road->getOpacity() == kOffered) {
                road->setOpacity(kBuilt);
                label->setState(0);
                label->changeState(true);  // one span
                label->setVisible(true);
                built = true;
            } else if (label->getState() == 1) {
                label->changeState(true);
                built = true;
            }
        }
        if (!built) continue;
        withdrawOffers();
        calmIslands();
        islands[static_cast<std::size_t>(s)]->setVisible(true);
        copy->setVisible(false);
        selectedIsland = -1;
        for (int end : {j, s}) {
            XaycauIsland* island = islands[static_cast<std::size_t>(end)];
            island->setActiveBridges(island->getActiveBridges() + 1);
        }
        checkFinished();
        return;
    }
}

void Xaycau_cheoGameLayer::withdrawOffers() {
    for (XaycauBridge* road : roads) {
        if (road->isVisible() && road->getOpacity() == kOffered) {
            road->setOpacity(kBuilt);
            road->setVisible(false);
        }
    }
}

void Xaycau_cheoGameLayer::calmIslands() {
    for (XaycauIsland* island : islands) {
        island->stopAllActions();
        island->setScale(kCalmScale);
    }
}

void Xaycau_cheoGameLayer::pulse(XaycauIsland* island) {
    island->runAction(tw::RepeatForever::create(
        tw::Sequence::create(tw::ScaleTo::create(0.3f, 1.0f), tw::ScaleTo::create(0.3f, 0.7f))));
}

bool Xaycau_cheoGameLayer::checkCollidingBridgesWithBridge(int candidate) {
    if (candidate < 0 || candidate >= xaycau::kCheoRoads) return false;
    const XaycauBridge* c = roads[static_cast<std::size_t>(candidate)];
    const tw::Vec2 a = islands[static_cast<std::size_t>(c->getIsland1())]->getPosition();
    const tw::Vec2 b = islands[static_cast<std::size_t>(c->getIsland2())]->getPosition();
    for (const XaycauBridge* r : roads) {
        if (!r->isVisible()) continue;
        const tw::Vec2 cc = islands[static_cast<std::size_t>(r->getIsland1())]->getPosition();
        const tw::Vec2 d = islands[static_cast<std::size_t>(r->getIsland2())]->getPosition();
        if (side(a, b, cc) * side(a, b, d) < 0 && side(cc, d, a) * side(cc, d, b) < 0) return true;
    }
    return false;
}

void Xaycau_cheoGameLayer::checkFinished() {
    for (const XaycauIsland* island : islands)
        if (island->getActiveBridges() != island->getBridgesToConnect()) return;
    EffectGameWin();
}
