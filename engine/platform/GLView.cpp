/*
 * Keeps the title, rectangle and zoom it is created with, and forwards the frame size and design
 * resolution to the director instead of storing them.
 */
#include "engine/platform/GLView.h"

namespace tw {

GLView* GLView::createWithRect(const std::string& title, const Rect& rect, float zoom) {
    auto* v = new GLView();
    v->title_ = title;
    v->rect_ = rect;
    // A zoom of zero or less becomes 1.
    v->zoom_ = zoom > 0 ? zoom : 1.0f;
    v->autorelease();
    return v;
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    Director::getInstance()->setDesignResolutionSize(w, h, policy);
}

Size GLView::getFrameSize() const { return Director::getInstance()->getFrameSize(); }

Size GLView::getDesignResolutionSize() const { return Director::getInstance()->getWinSize(); }

}  // namespace tw
