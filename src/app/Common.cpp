#include "app/Common.h"

#include <cstdio>
#include <cstdlib>

#include "engine/action/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"

namespace {
Common* g_common = nullptr;

template <class FrameFor>
tw::Animate* animationOf(const char* prefix, int from, int to, float delay, FrameFor frameFor) {
    tw::Animation* animation = tw::Animation::create();
    for (int i = from; i <= to; ++i) {
        char name[64];  // names longer than 63 characters are cut, as the pictures are named to fit
        std::snprintf(name, sizeof name, "%s%d.png", prefix ? prefix : "", i);
        if (tw::SpriteFrame* f = frameFor(name)) animation->addSpriteFrame(f);
    }
    animation->setDelayPerUnit(delay);
    return tw::Animate::create(animation);
}
}  // namespace

Common* Common::getInstance() {
    if (!g_common) g_common = new Common();  // lives until the process ends
    return g_common;
}

int Common::GMrandom(int a, int b) {
    if (b <= a) return a;
    const int r = std::rand();
    // Single precision on purpose: the largest draws round up to b - a + 1, which the clamp
    // turns into b, so the upper bound is reachable.
    const float v = static_cast<float>(b - a + 1) * (static_cast<float>(r) * (1.0f / 2147483648.0f));
    const int c = static_cast<int>(v);
    return c <= b - a ? a + c : b;
}

int Common::GMrandom(int a, int b, int x, int y, int percent) {
    if (GMrandom(0, 99) < percent) return GMrandom(a, b);
    // A range holding nothing but x and y would loop forever; give up after a bounded search.
    for (int tries = 0; tries < 100000; ++tries) {
        int v = GMrandom(a, b);
        if (v != y && v != x) return v;
    }
    return a;
}

tw::Animate* Common::createAnimation(const char* prefix, int from, int to, float delay) {
    return animationOf(prefix, from, to, delay, [](const char* name) -> tw::SpriteFrame* {
        tw::Texture* t = tw::TextureCache::getInstance()->addImage(name);
        if (!t) return nullptr;
        tw::SpriteFrame* f = tw::SpriteFrame::create(t, tw::Rect{{0, 0}, t->contentSize()});
        if (f) f->setName(name);
        return f;
    });
}

tw::Animate* Common::createAnimationFramCache(const char* prefix, int from, int to, float delay) {
    return animationOf(prefix, from, to, delay, [](const char* name) {
        return tw::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    });
}

std::string Common::cutString(const char* text, int n) {
    std::string s = text ? text : "";
    if (static_cast<int>(s.size()) <= n) return s;
    if (n <= 0) return {};
    return s.substr(0, static_cast<std::size_t>(n));
}
