#include "block/bridges/BridgesBoard.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
// The lowest edge of the block screen's button bar, less a little air.
constexpr float kClearTop = 742;

// Adds `count` pieces made by `make(i)` to the layer, in index order, and holds them in `into`.
template <class T, class Make>
bool addPieces(tw::Layer* layer, int count, Make make, std::vector<tw::RefPtr<T>>& into) {
    into.clear();
    into.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        T* piece = make(i);
        if (!piece) return false;
        layer->addChild(piece);
        into.emplace_back(piece);
    }
    return true;
}
}  // namespace

bool bridges::buildBoard(tw::Layer* layer, int type, Tiles& tiles, Bridges& bridges, tw::Sprite*& walker) {
    tw::SpriteFrameCache* cache = tw::SpriteFrameCache::getInstance();
    if (!cache->addSpriteFramesWithFile(Bridges_norTile::kAtlas)) return false;  // the cache logged it
    const tw::Director* d = tw::Director::getInstance();
    const tw::Size size = d->getVisibleSize();
    const tw::Vec2 origin = d->getVisibleOrigin();
    tw::Sprite* sea = tw::Sprite::create("Quacau/sea.png");
    if (!sea) return false;  // the texture cache logged the picture
    sea->setPosition({origin.x + size.width / 2, origin.y + size.height / 2});
    layer->addChild(sea);

    if (!addPieces(layer, Bridges_norTile::tileCount(type), [type](int i) { return Bridges_norTile::initTile(type, i); },
                   tiles) ||
        !addPieces(layer, Bridges_norBridge::bridgeCount(type),
                   [type](int i) { return Bridges_norBridge::initBridge(type, i); }, bridges))
        return false;

    // A map that reaches under the button bar is drawn a little smaller about the screen's
    // centre, pieces and places alike, so its top pieces can be tapped.
    float top = 0;
    for (const auto& t : tiles) top = std::max(top, t->getBoundingBox().maxY());
    const tw::Vec2 centre{origin.x + size.width / 2, origin.y + size.height / 2};
    const float reach = top - centre.y;
    const float shrink = top > kClearTop && reach > 0 ? (kClearTop - centre.y) / reach : 1.0f;
    auto fit = [&](tw::Node* n) {
        n->setPosition(centre + (n->getPosition() - centre) * shrink);
        n->setScale(n->getScaleX() * shrink, n->getScaleY() * shrink);
    };
    if (shrink < 1) {
        for (const auto& t : tiles) fit(t.get());
        for (const auto& b : bridges) fit(b.get());
    }

    walker = cache->hasSpriteFrame("poeple.png") ? tw::Sprite::createWithSpriteFrameName("poeple.png") : nullptr;
    if (!walker) {
        TW_LOGE("Bridges", "frame \"poeple.png\" is not in \"%s\"", Bridges_norTile::kAtlas);
        return false;
    }
    walker->setVisible(false);
    walker->setScale(0.5f * shrink);
    layer->addChild(walker);
    return true;
}

void bridges::dropAtlas() { tw::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(Bridges_norTile::kAtlas); }
