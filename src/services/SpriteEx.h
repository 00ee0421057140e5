#pragma once
// A sprite whose picture comes from an address. Until the picture arrives it shows nothing.
#include <functional>
#include <string>

#include "engine/scene/Sprite.h"

class SpriteEx : public tw::Sprite {
public:
    static SpriteEx* create();
    static SpriteEx* createWithUrl(const std::string& url);
    ~SpriteEx() override;
    const char* className() const override { return "SpriteEx"; }

    // Loads the picture at `url` (http or https); a failed or undecodable download changes nothing.
    void updateWithUrl(const std::string& url);
    // Called each time a loaded picture is in place.
    void setLoadedCallback(std::function<void()> callback) { loaded_ = std::move(callback); }

private:
    std::function<void()> loaded_;
};
