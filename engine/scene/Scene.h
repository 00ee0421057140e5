#pragma once
#include "engine/scene/Node.h"

namespace tw {

// The root of a screen. Its size is the design size and its position ignores the anchor.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }
    // The class a script names for this scene: the scene's own, or its first child's when the
    // scene is a plain wrapper (createScene() wraps a layer in a Scene).
    std::string screenClassName() const;
};

// A full-window node whose position places its origin (it ignores its anchor).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override { return init(Color4B{0, 0, 0, 0}); }
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    const char* className() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace tw
