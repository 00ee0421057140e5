#pragma once
// The game's view of the window: its title, frame rectangle and zoom, and the design resolution.
// On the desktop the game creates one at launch when the platform has none, and the desktop back
// end opens a window to match it; headless, it only records what the game asked for.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"

namespace tw {

class GLView : public Ref {
public:
    static GLView* createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor = 1.0f);
    const std::string& getTitle() const { return title_; }
    const Rect& getRect() const { return rect_; }
    float getFrameZoomFactor() const { return zoom_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getFrameSize() const;
    Size getDesignResolutionSize() const;

private:
    std::string title_;
    Rect rect_;
    float zoom_ = 1.0f;
};

}  // namespace tw
