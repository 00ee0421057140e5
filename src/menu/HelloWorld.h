#pragma once
// The template scene: a close button at the lower right, a title near the top and a picture in
// the middle. Nothing opens it.
#include "engine/scene/Scene.h"

class HelloWorld : public tw::Layer {
public:
    static tw::Scene* createScene();
    static HelloWorld* create() { return tw::createNode<HelloWorld>(); }
    const char* className() const override { return "HelloWorld"; }
    bool init() override;
    void menuCloseCallback(tw::Ref* sender);
};
