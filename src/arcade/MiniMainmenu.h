#pragma once
// The arcade corner's menu: the four action games, the way back to the start screen and the
// arcade sound switch. It also decides whether an arcade game over earns an interstitial.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tw::ui {
class Button;
}

class MiniMainmenu : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;

    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "MiniMainmenu"; }

    void Tetris(tw::Ref* sender, TouchType type);
    void Carrace(tw::Ref* sender, TouchType type);
    void NoDie(tw::Ref* sender, TouchType type);
    void TapWhite(tw::Ref* sender, TouchType type);
    void backmenu(tw::Ref* sender, TouchType type);
    void Soundonoff(tw::Ref* sender, TouchType type);

    // Called after every arcade game over: an interstitial for 60 of the 101 possible draws.
    static void MiniShowAdmob();

    bool isSoundOn() const { return soundOn_; }

private:
    static void showSoundPicture(tw::ui::Button* button, bool on);
    // A game's button: the banner shown (or hidden) as it is pressed, the game opened as it is let go.
    static void openGame(TouchType type, bool banner, tw::Scene* (*scene)());

    bool soundOn_ = true;
};
