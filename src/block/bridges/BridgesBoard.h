#pragma once
// What the bridge and sliding-walk layers build the same way: the atlas, the sea, the pieces of
// one board table in index order, and the walker.
#include <vector>

#include "block/bridges/Bridges_norBridge.h"
#include "block/bridges/Bridges_norTile.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace tw {
class Layer;
}

namespace bridges {

constexpr const char* kJump = "sounds/_jump.wav";

using Tiles = std::vector<tw::RefPtr<Bridges_norTile>>;
using Bridges = std::vector<tw::RefPtr<Bridges_norBridge>>;

// Adds the atlas and the sea to `layer`, then the islands of `type`, its bridges (none for the
// squares) and the hidden walker, last. False after a log line when any of it is missing.
bool buildBoard(tw::Layer* layer, int type, Tiles& tiles, Bridges& bridges, tw::Sprite*& walker);

// Drops the atlas frames when the layer goes; the pieces keep the picture they show.
void dropAtlas();

// Switches on touch sets for `layer`; `began` gets the one touch of a single-touch set.
template <class F>
void listenForTaps(tw::Layer* layer, F began);

}  // namespace bridges

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

template <class F>
void bridges::listenForTaps(tw::Layer* layer, F began) {
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    // Two fingers at once are not a tap on a piece.
    listener->onTouchesBegan = [began](const std::vector<tw::Touch*>& touches, tw::Event*) {
        if (touches.size() == 1) began(touches.front()->getLocation());
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}
