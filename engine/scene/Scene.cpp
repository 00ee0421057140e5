/*
 * Gives scenes and layers the window's size and fills a coloured layer with one solid rectangle.
 * LayerColor's other inits end in the sized one, which stores the fill as the node's own colour
 * and opacity, where draw() finds it again through the displayed values.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace tw {

Scene* Scene::create() { return createNode<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Scene::screenClassName() const {
    std::string own = className();
    // Only the exact name "Scene" defers to the first child; a scene with its own class name, or
    // one without children, answers for itself.
    if (own == "Scene" && !children_.empty()) return children_.front()->className();
    return own;
}

Layer* Layer::create() { return createNode<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (l->init(color)) return static_cast<LayerColor*>(l->autorelease());
    delete l;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float w, float h) {
    auto* l = new LayerColor();
    if (l->init(color, w, h)) return static_cast<LayerColor*>(l->autorelease());
    delete l;
    return nullptr;
}

bool LayerColor::init(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return init(color, s.width, s.height);
}

bool LayerColor::init(const Color4B& color, float w, float h) {
    if (!Layer::init()) return false;
    // Has to follow Layer::init(), which sets the window size and would overwrite w and h.
    setContentSize({w, h});
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color3B c = getDisplayedColor();
    renderer.drawSolidRect(Rect{{0, 0}, getContentSize()}, nodeToWorld, Color4B{c, getDisplayedOpacity()});
}

}  // namespace tw
