#include "iq/wideriver/WideRiver.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/Picture.h"

namespace wideriver {

namespace {
constexpr float kHalfScreenW = 640, kHalfScreenH = 400;
constexpr float kMaxX = 1920, kMaxY = 1200;

float follow(float v, float half, float most) {
    if (v < half) return 0;
    return half - std::min(std::trunc(v), most);
}
}  // namespace

tw::Vec2 cameraTarget(tw::Vec2 p) { return {follow(p.x, kHalfScreenW, kMaxX), follow(p.y, kHalfScreenH, kMaxY)}; }

bool dragTarget(float startX, float dx, float* x) {
    const float to = startX + dx;
    if (!(to > kWorldLeftmost && to < kWorldRightmost)) return false;
    *x = to;
    return true;
}

tw::ui::Button* createArrow(tw::ui::Button* go, bool left) {
    const char* normal = left ? "gameLayer/g16_left_1.png" : "gameLayer/g16_right_1.png";
    const char* dimmed = left ? "gameLayer/g16_left_2.png" : "gameLayer/g16_right_2.png";
    // A button would quietly draw nothing for a missing picture; an arrow nobody sees cannot be
    // played, so the puzzle refuses to start instead.
    if (!go || !tw::ui::Picture::exists(normal) || !tw::ui::Picture::exists(dimmed)) {
        TW_LOGE("iq", "the arrow buttons need \"%s\" and \"%s\"", normal, dimmed);
        return nullptr;
    }
    tw::ui::Button* arrow = tw::ui::Button::create(normal, normal, dimmed);
    if (!arrow) return nullptr;
    // Beside the inert Go, 10 points clear of its edge, rather than with its centre there: a tap
    // on Go's ends must not row the boat.
    const float offset = go->getContentSize().width * 0.5f + arrow->getContentSize().width * 0.5f + 10;
    arrow->setPosition(go->getPosition() + tw::Vec2{left ? -offset : offset, 0});
    return arrow;
}

}  // namespace wideriver
