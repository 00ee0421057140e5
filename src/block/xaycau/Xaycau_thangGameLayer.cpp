/*
 * Keeps two sprites for each possible bridge, one for a single span and one for a double, at the
 * same index in two lists, with at most one of the pair visible. The sprites themselves hold the
 * state: hidden means not there, kOffered opacity means proposed, kBuilt means really built.
 * offerFrom turns eligible pairs into proposals, buildTo makes one of them real, withdrawOffers
 * puts the pictures back as they were, and takeSpanAt removes a span and lowers the counts of both
 * islands. The crossing test sees built bridges only, so proposals do not block each other.
 */
#include "block/xaycau/Xaycau_thangGameLayer.h"

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"

bool Xaycau_thangGameLayer::init() {
    if (!initBuilding()) return false;
    calmScale = 0.7f;
    singleBridges.reserve(xaycau::kThangBridges);
    doubleBridges.reserve(xaycau::kThangBridges);
    // Both lists are filled over the same i, so index k stands for the same bridge in either one.
    // The other methods pair the sprites by that index and ask only the single for its islands.
    for (int height : {22, 50}) {
        auto& list = height == 22 ? singleBridges : doubleBridges;
        for (int i = 0; i < xaycau::kThangBridges; ++i) {
            XaycauBridge* b = XaycauBridge::initBridge(1, i, height);
            if (!b) return false;
            b->setVisible(false);
            addChild(b, 1);
            list.push_back(b);
        }
    }
    if (!addIslands(1, xaycau::kThangIslands)) return false;
    setPathImageHelp(withLanguage("Xaycau/help71%s.png"));
    return true;
}

// The first visible bridge whose box holds the point loses one span: a single disappears, a double
// falls back to its single. A call removes at most one span, and false means the point hit no
// bridge.
bool Xaycau_thangGameLayer::takeSpanAt(tw::Vec2 p) {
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
        // A span counts at both of its ends, so both islands go down by one.
        for (int end : {one->getIsland1(), one->getIsland2()}) {
            XaycauIsland* island = islands[static_cast<std::size_t>(end)];
            island->setActiveBridges(island->getActiveBridges() - 1);
        }
        jump();
        return true;
    }
    return false;
}

void Xaycau_thangGameLayer::offerFrom(int s) {
    for (int k = 0; k < xaycau::kThangBridges; ++k) {
        XaycauBridge* one = singleBridges[static_cast<std::size_t>(k)];
        XaycauBridge* two = doubleBridges[static_cast<std::size_t>(k)];
        const int partner = one->checkConnectedIslandWith(s);
        if (partner < 0) continue;
        XaycauIsland* other = islands[static_cast<std::size_t>(partner)];
        // A partner that already has its full number of spans gets no proposal.
        if (other->getActiveBridges() >= other->getBridgesToConnect()) continue;
        if (!one->isVisible() && !two->isVisible() && !checkCollidingBridgesWithBridge(k)) {
            one->setVisible(true);
            one->setOpacity(kOffered);
            pulse(other);
        } else if (one->isVisible() && !two->isVisible() && !checkCollidingBridgesWithBridge(k)) {
            one->setVisible(false);
            // The hidden single goes back to kBuilt so that takeSpanAt and withdrawOffers can
            // later show it as a built bridge by changing its visibility alone.
            one->setOpacity(kBuilt);
            two->setVisible(true);
            two->setOpacity(kOffered);
            pulse(other);
        }
        jump();
    }
}

bool Xaycau_thangGameLayer::buildTo(int s, int j) {
    for (int k = 0; k < xaycau::kThangBridges; ++k) {
        XaycauBridge* one = singleBridges[static_cast<std::size_t>(k)];
        XaycauBridge* two = doubleBridges[static_cast<std::size_t>(k)];
        // The single answers for the pair, because a proposed double has its single hidden but
        // still joined to the same islands.
        if (one->checkConnectedIslandWith(s) != j) continue;
        if (one->isVisible() && one->getOpacity() == kOffered) {
            one->setOpacity(kBuilt);
            return true;
        }
        if (two->isVisible() && two->getOpacity() == kOffered) {
            two->setOpacity(kBuilt);
            return true;
        }
    }
    return false;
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

bool Xaycau_thangGameLayer::checkCollidingBridgesWithBridge(int candidate) {
    if (candidate < 0 || candidate >= xaycau::kThangBridges) return false;
    const XaycauBridge* c = singleBridges[static_cast<std::size_t>(candidate)];
    const bool horizontal = c->getRotation() == 0;
    const float cx = c->getPosition().x, cy = c->getPosition().y;
    // The content size ignores rotation, so its width is the bridge's length for both directions
    // and half of it reaches from the centre to either end.
    const float half = c->getContentSize().width / 2;
    for (int i = 0; i < xaycau::kThangBridges; ++i) {
        const XaycauBridge* other = nullptr;
        for (const XaycauBridge* b : {singleBridges[static_cast<std::size_t>(i)].get(), doubleBridges[static_cast<std::size_t>(i)].get()}) {
            // Bridges of the same direction are passed over, which also keeps the candidate from
            // being tested against itself when a doubling is considered.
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
