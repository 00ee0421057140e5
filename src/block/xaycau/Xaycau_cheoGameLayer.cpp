/*
 * Plays the diagonal-road board on top of the shared tap loop. Each candidate road has a road
 * sprite and a count label under the same index k in two lists. The road's state lies in the
 * sprites: hidden means unused, visible at kOffered means on offer, and visible at kBuilt means
 * built, with the label's state giving one or two spans. offerFrom shows the offers, buildTo turns
 * one into a built road, and withdrawOffers hides the rest.
 */
#include "block/xaycau/Xaycau_cheoGameLayer.h"

#include <cmath>

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "engine/base/Log.h"

namespace {
// The side of p from the line through a and b. Island positions are fractions of the screen, so
// products of collinear points come out as rounding noise: those count as zero.
int side(tw::Vec2 a, tw::Vec2 b, tw::Vec2 p) {
    // Cross product of a to b and a to p: positive when p lies left of the direction from a to b.
    // With a (0, 0), b (2, 0) and p (1, 1) it is 2, so the result is 1.
    const double v = (static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) -
                     (static_cast<double>(b.y) - a.y) * (static_cast<double>(p.x) - a.x);
    if (std::fabs(v) < 1e-3) return 0;
    return v > 0 ? 1 : -1;
}
}  // namespace

bool Xaycau_cheoGameLayer::addRoads(std::vector<tw::RefPtr<XaycauBridge>>& list, int arg, int z) {
    list.reserve(xaycau::kCheoRoads);
    for (int i = 0; i < xaycau::kCheoRoads; ++i) {
        XaycauBridge* b = XaycauBridge::initBridge(2, i, arg);
        if (!b) return false;
        b->setVisible(false);
        addChild(b, z);
        list.push_back(b);
    }
    return true;
}

// The atlas must be taken by initBuilding before islands and labels ask for frames. From back to
// front the layers are roads 1, islands 2, highlighted copies 3, labels 4.
bool Xaycau_cheoGameLayer::init() {
    if (!initBuilding()) return false;
    if (!addRoads(roads, 1, 1)) return false;
    if (!addIslands(2, xaycau::kCheoIslands)) return false;
    if (!addRoads(roadLabels, 0, 4)) return false;
    setPathImageHelp(withLanguage("Xaycau/help72%s.png"));
    setPathImageAchievement(withLanguage("Xaycau/achi7%s.png"));
    return true;
}

bool Xaycau_cheoGameLayer::IsFinishAchievement() {
    // These are the roads between islands 12 and 9 and between 5 and 9. The indices follow the
    // order of kCheoRoadEnds, so reordering that table changes the condition.
    if (roads[28]->isVisible() || roads[37]->isVisible()) return false;
    TW_LOGD("bridges", "AAAAAAAAAAA");
    return true;
}

// Taps are tested against the labels, not the roads. A label at 2 drops to 1; a label at 1
// disappears with its road. Either way both end islands lose one span.
bool Xaycau_cheoGameLayer::takeSpanAt(tw::Vec2 p) {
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
        return true;
    }
    return false;
}

void Xaycau_cheoGameLayer::offerFrom(int s) {
    for (int k = 0; k < xaycau::kCheoRoads; ++k) {
        XaycauBridge* road = roads[static_cast<std::size_t>(k)];
        const int partner = road->checkConnectedIslandWith(s);
        if (partner < 0) continue;
        XaycauIsland* other = islands[static_cast<std::size_t>(partner)];
        if (other->getActiveBridges() >= other->getBridgesToConnect()) continue;
        // Roads offered earlier in this loop are visible too, but they share island s, and a
        // shared end never counts as a crossing.
        if (!road->isVisible() && !checkCollidingBridgesWithBridge(k)) {
            road->setVisible(true);
            road->setOpacity(kOffered);
            // A road with one span is already visible, so the pulsing partner is the only sign
            // that it can be doubled.
            pulse(other);
        } else if (road->isVisible() && road->getOpacity() == kBuilt && !checkCollidingBridgesWithBridge(k) &&
                   roadLabels[static_cast<std::size_t>(k)]->getState() == 1) {
            pulse(other);
        }
    }
}

// False leaves the selection standing. That happens when j is full, when no visible road joins the
// pair, or when their road already has two spans.
bool Xaycau_cheoGameLayer::buildTo(int s, int j) {
    jump();
    XaycauIsland* target = islands[static_cast<std::size_t>(j)];
    if (target->getActiveBridges() >= target->getBridgesToConnect()) return false;
    for (int k = 0; k < xaycau::kCheoRoads; ++k) {
        XaycauBridge* road = roads[static_cast<std::size_t>(k)];
        XaycauBridge* label = roadLabels[static_cast<std::size_t>(k)];
        if (road->checkConnectedIslandWith(s) != j || !road->isVisible()) continue;
        if (road->getOpacity() == kOffered) {
            road->setOpacity(kBuilt);
            // The label may still be at 1 from its creation or from a removed road, so it is reset
            // first; otherwise the step up would show two spans.
            label->setState(0);
            label->changeState(true);  // one span
            label->setVisible(true);
            return true;
        }
        if (label->getState() == 1) {
            label->changeState(true);
            return true;
        }
    }
    return false;
}

// Relies on buildTo having raised the chosen road to kBuilt beforehand, or that road would be
// hidden along with the others.
void Xaycau_cheoGameLayer::withdrawOffers() {
    for (XaycauBridge* road : roads) {
        if (road->isVisible() && road->getOpacity() == kOffered) {
            road->setOpacity(kBuilt);
            road->setVisible(false);
        }
    }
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
        // Two roads cross when each has its ends strictly on opposite sides of the other. Road {0,
        // 5} and road {4, 1} cross in the middle of their square. An end lying on the other road's
        // line gives 0, so roads meeting at an island, or a road compared with itself, do not
        // collide.
        if (side(a, b, cc) * side(a, b, d) < 0 && side(cc, d, a) * side(cc, d, b) < 0) return true;
    }
    return false;
}
