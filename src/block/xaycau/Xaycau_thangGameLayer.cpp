#include "block/xaycau/Xaycau_thangGameLayer.h"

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
constexpr float kCalmScale = 0.7f;

void jump() { GMCommon::getInstance()->playEffect(xaycau::kJump, false); }
}  // namespace

tw::Scene* Xaycau_thangGameLayer::createScene() { return sceneWith(tw::createNode<Xaycau_thangGameLayer>(), IfMissing::EmptyScene); }

GMScene* Xaycau_thangGameLayer::createGMReset() { return tw::createNode<Xaycau_thangGameLayer>(); }

Xaycau_thangGameLayer::~Xaycau_thangGameLayer() {
    for (auto* p : islands) p->release();
    for (auto* p : selectedIslands) p->release();
    for (auto* p : singleBridges) p->release();
    for (auto* p : doubleBridges) p->release();
    if (holdsAtlas) xaycau::releaseAtlas();
}

bool Xaycau_thangGameLayer::init() {
    if (!GMScene::init()) return false;
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event* e) { onTouchesBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    selectedIsland = -1;
    if (!xaycau::setUpBoard(this, holdsAtlas)) return false;

    islands.reserve(xaycau::kThangIslands);
    selectedIslands.reserve(xaycau::kThangIslands);
    singleBridges.reserve(xaycau::kThangBridges);
    doubleBridges.reserve(xaycau::kThangBridges);
    for (int height : {22, 50}) {
        auto& list = height == 22 ? singleBridges : doubleBridges;
        for (int i = 0; i < xaycau::kThangBridges; ++i) {
            XaycauBridge* b = XaycauBridge::initBridge(1, i, height);
            if (!b) return false;
            b->setVisible(false);
            addChild(b, 1);
            b->retain();
            list.push_back(b);
        }
    }
    for (bool selected : {false, true}) {
        auto& list = selected ? selectedIslands : islands;
        for (int i = 0; i < xaycau::kThangIslands; ++i) {
            XaycauIsland* island = XaycauIsland::initIsland(1, i, selected);
            if (!island) return false;
            island->setVisible(!selected);
            addChild(island, selected ? 3 : 2);
            island->retain();
            list.push_back(island);
        }
    }
    setPathImageHelp(withLanguage("Xaycau/help71%s.png"));
    return true;
}

void Xaycau_thangGameLayer::onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (touches.size() != 1) return;
    const tw::Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    if (selectedIsland >= 0) {
        tapWhileSelected(p);
        return;
    }
    for (int i = 0; i < xaycau::kThangBridges; ++i) {
        XaycauBridge* one = singleBridges[static_cast<std::size_t>(i)];
        XaycauBridge* two = doubleBridges[static_cast<std::size_t>(i)];
        if (one->isVisible() && one->getBoundingBox().containsPoint(p)) {
            one->setVisible(false);
        } else if (two->isVisible() && two->getBoundingBox().containsPoint(p)) {
            two->setVisible(false);
            one->setVisible(true);
        } else {
            continue;
        }
        for (int end : {one->getIsland1(), one->getIsland2()}) {
            XaycauIsland* island = islands[static_cast<std::size_t>(end)];
            island->setActiveBridges(island->getActiveBridges() - 1);
        }
        jump();
        return;
    }
    for (int s = 0; s < xaycau::kThangIslands; ++s) {
        if (islands[static_cast<std::size_t>(s)]->getBoundingBox().containsPoint(p)) {
            selectIsland(s);
            return;
        }
    }
}

void Xaycau_thangGameLayer::selectIsland(int s) {
    XaycauIsland* island = islands[static_cast<std::size_t>(s)];
    if (island->getActiveBridges() == island->getBridgesToConnect()) return;
    island->setVisible(false);
    selectedIslands[static_cast<std::size_t>(s)]->setVisible(true);
    for (int k = 0; k < xaycau::kThangBridges; ++k) {
        XaycauBridge* one = singleBridges[static_cast<std::size_t>(k)];
        XaycauBridge* two = doubleBridges[static_cast<std::size_t>(k)];
        const int partner = one->checkConnectedIslandWith(s);
        if (partner < 0) continue;
        XaycauIsland* other = islands[static_cast<std::size_t>(partner)];
        if (other->getActiveBridges() >= other->getBridgesToConnect()) continue;
        if (!one->isVisible() && !two->isVisible() && !checkCollidingBridgesWithBridge(k)) {
            one->setVisible(true);
            one->setOpacity(kOffered);
            pulse(other);
        } else if (one->isVisible() && !two->isVisible() && !checkCollidingBridgesWithBridge(k)) {
            one->setVisible(false);
            one->setOpacity(kBuilt);
            two->setVisible(true);
            two->setOpacity(kOffered);
            pulse(other);
        }
        jump();
    }
    selectedIsland = s;
}

void Xaycau_thangGameLayer::tapWhileSelected(tw::Vec2 p) {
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
    for (int j = 0; j < xaycau::kThangIslands; ++j) {
        if (!islands[static_cast<std::size_t>(j)]->getBoundingBox().containsPoint(p)) continue;
        bool built = false;
        for (int k = 0; k < xaycau::kThangBridges && !built; ++k) {
            XaycauBridge* one = singleBridges[static_cast<std::size_t>(k)];
            XaycauBridge* two = doubleBridges[static_cast<std::size_t>(k)];
            if (one->checkConnectedIslandWith(s) != j) continue;
            if (one->isVisible() && one->getOpacity() == kOffered) {
                one->setOpacity(kBuilt);
                built = true;
            } else if (two->isVisible() && two->getOpacity() == kOffered) {
                two->setOpacity(kBuilt);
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
        jump();
        checkFinished();
        return;
    }
}

void Xaycau_thangGameLayer::withdrawOffers() {
    for (int k = 0; k < xaycau::kThangBridges; ++k) {
        XaycauBridge* one = singleBridges[static_cast<std::size_t>(k)];
        XaycauBridge* two = doubleBridges[static_cast<std::size_t>(k)];
        if (one->isVisible() && one->getOpacity() == kOffered) {
            one->setOpacity(kBuilt);
            one->setVisible(false);
        }
        if (two->isVisible() && two->getOpacity() == kOffered) {
            two->setOpacity(kBuilt);
            two->setVisible(false);
            one->setVisible(true);  // the doubling was only offered: the built span stays
        }
    }
}

void Xaycau_thangGameLayer::calmIslands() {
    for (XaycauIsland* island : islands) {
        island->stopAllActions();
        island->setScale(kCalmScale);
    }
}

void Xaycau_thangGameLayer::pulse(XaycauIsland* island) {
    island->runAction(tw::RepeatForever::create(
        tw::Sequence::create(tw::ScaleTo::create(0.3f, 1.0f), tw::ScaleTo::create(0.3f, 0.7f))));
}

bool Xaycau_thangGameLayer::checkCollidingBridgesWithBridge(int candidate) {
    if (candidate < 0 || candidate >= xaycau::kThangBridges) return false;
    const XaycauBridge* c = singleBridges[static_cast<std::size_t>(candidate)];
    const bool horizontal = c->getRotation() == 0;
    const float cx = c->getPosition().x, cy = c->getPosition().y;
    const float half = c->getContentSize().width / 2;
    for (int i = 0; i < xaycau::kThangBridges; ++i) {
        const XaycauBridge* other = nullptr;
        for (const XaycauBridge* b : {singleBridges[static_cast<std::size_t>(i)], doubleBridges[static_cast<std::size_t>(i)]}) {
            if (b->isVisible() && b->getOpacity() == kBuilt && b->getRotation() != c->getRotation()) {
                other = b;
                break;
            }
        }
        if (!other) continue;
        const float x = other->getPosition().x, y = other->getPosition().y;
        const float l = other->getContentSize().width / 2;
        // Inclusive bounds: a bridge that only touches another still crosses it.
        const bool crosses = horizontal ? (cx - half <= x && x <= cx + half && y - l <= cy && cy <= y + l)
                                        : (x - l <= cx && cx <= x + l && cy - half <= y && y <= cy + half);
        if (crosses) return true;
    }
    return false;
}

void Xaycau_thangGameLayer::checkFinished() {
    for (const XaycauIsland* island : islands)
        if (island->getActiveBridges() != island->getBridgesToConnect()) return;
    EffectGameWin();
}
