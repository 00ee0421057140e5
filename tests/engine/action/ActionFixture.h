#pragma once
// A running scene to hang nodes on, and a frame counter for callbacks to stamp their calls with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace tw::testing {

constexpr float kFrame = 1.0f / 60.0f;

class ActionTest : public ::testing::Test {
public:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    template <class T = Node>
    T* addNode(T* n) {
        scene->addChild(n);
        return n;
    }
    Node* addNode() { return addNode(Node::create()); }

    // One frame through the director (actions, timers, release pool).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            Director::getInstance()->mainLoop();
        }
    }
    // One step of the action manager alone, of any length.
    void stepActions(float dt) {
        ++frame;
        Director::getInstance()->getActionManager()->update(dt);
    }
    // A callback that writes "<name>@<frame>" into the log.
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { log.push_back(name + "@" + std::to_string(frame)); });
    }
    std::string logText() const {
        std::string s;
        for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }

    Scene* scene = nullptr;
    int frame = 0;
    std::vector<std::string> log;
};

}  // namespace tw::testing
