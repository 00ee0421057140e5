#pragma once
// What every screen's createScene() does: its layer in a scene of its own.
#include "engine/scene/Scene.h"

enum class IfMissing {
    Null,        // no scene: the caller keeps the running one
    EmptyScene,  // an empty scene, for callers that always switch
};

// `layer` (already created, or null when its set-up failed and logged why) in a new scene.
inline tw::Scene* sceneWith(tw::Node* layer, IfMissing missing = IfMissing::Null) {
    if (!layer && missing == IfMissing::Null) return nullptr;
    tw::Scene* scene = tw::Scene::create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}
