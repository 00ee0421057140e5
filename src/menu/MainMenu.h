#pragma once
// The older chapter-1 menu: 36 puzzle buttons over the river background and the arcade button.
// Nothing in the game builds it; it is kept whole for a build that does.
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class MainMenu : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;

    static constexpr const char* kBackgroundFile = "gameBG1/gameBG1.json";
    static constexpr const char* kLayoutFile = "mainmenuLayer/mainmenuLayer.json";
    static constexpr int kButtons = 36;

    static MainMenu* create();
    const char* className() const override { return "MainMenu"; }
    bool init() override;

    // The number of the puzzle a button opens (Game1 to Game35), or 0 for none.
    static int puzzleForTag(int tag);

    void touchEventSelectGame(tw::Ref* sender, TouchType type);
    void processSelectGame(tw::ui::Widget* button);
    void touchEventMiniGame(tw::Ref* sender, TouchType type);

    // Ends the engine on the back key; the menu registers no key listener, so it never runs.
    virtual void onKeyReleased(tw::KeyCode key, tw::Event* event);
};
