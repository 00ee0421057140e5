/*
 * One process-wide object holds the block sound switch and stands between the puzzles and the
 * audio engine. The switch gates only the starting of effects and music; stopping and resuming go
 * straight through, so what already plays can be silenced even when muted. Animations from the
 * frame cache and from image files share one builder and differ only in how a name becomes a
 * frame.
 */
#include "block/GMCommon.h"

#include <cstring>

#include "block/GMScene.h"
#include "engine/action/Actions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Scene.h"

namespace {
GMCommon* g_common = nullptr;

// Both bounds are included: prefix "a" with 2 and 4 asks for a2.png, a3.png and a4.png. A name
// that yields no frame is skipped, so the animation gets shorter instead of failing.
template <class FrameFor>
tw::Animate* animationOf(const std::string& prefix, int first, int last, float delay, bool restore,
                         FrameFor frameFor) {
    tw::Animation* animation = tw::Animation::create();
    if (!animation) return nullptr;
    for (int i = first; i <= last; ++i) {
        const std::string name = tw::formatString("%s%d.png", prefix.c_str(), i);
        if (tw::SpriteFrame* f = frameFor(name)) animation->addSpriteFrame(f);
    }
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return tw::Animate::create(animation);
}
}  // namespace

GMCommon* GMCommon::getInstance() {
    if (!g_common) g_common = new GMCommon();  // lives until the process ends
    return g_common;
}

void GMCommon::playEffect(const std::string& file, bool loop) {
    if (!isSound) return;
    tw::AudioEngine::getInstance()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void GMCommon::playBgMusic(const std::string& file, bool loop) {
    if (!isSound) return;
    tw::AudioEngine::getInstance()->playBackgroundMusic(file, loop);
}

void GMCommon::stopBgMusic() { tw::AudioEngine::getInstance()->stopBackgroundMusic(false); }
void GMCommon::resumBgMusic() { tw::AudioEngine::getInstance()->resumeBackgroundMusic(); }
void GMCommon::stopAllEffects() { tw::AudioEngine::getInstance()->stopAllEffects(); }
void GMCommon::stopEffect(unsigned int id) { tw::AudioEngine::getInstance()->stopEffect(id); }

// A win stores the level under the name, so both are set before the scene can run.
tw::Scene* GMCommon::createScene(GMScene* layer, const std::string& name, const std::string& achievement,
                                 LevelGame level) {
    tw::Scene* scene = tw::Scene::create();
    if (!scene || !layer) return scene;
    layer->setNameGame(name);
    layer->setLevel(level);
    layer->setNameAchivement(achievement);
    scene->addChild(layer);
    return scene;
}

std::string GMCommon::cutString(const std::string& text, int n) {
    // The size is cast to int to keep the comparison signed: against an unsigned size a negative n
    // would turn huge and return the whole text.
    if (static_cast<int>(text.size()) <= n) return text;
    if (n <= 0) return "";
    return text.substr(0, static_cast<std::size_t>(n));
}

std::string GMCommon::cutStringByCharacter(const std::string& text, char c) {
    // "ab@cd" cut at '@' gives "ab"; a text that begins with c gives an empty one.
    const std::size_t at = text.find(c);
    return at == std::string::npos ? text : text.substr(0, at);
}

tw::Animate* GMCommon::createAnimationFramCache(const std::string& prefix, int first, int last, float delay,
                                                bool restoreOriginal) {
    return animationOf(prefix, first, last, delay, restoreOriginal, [](const std::string& name) {
        return tw::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    });
}

tw::Animate* GMCommon::createAnimation(const std::string& prefix, int first, int last, float delay,
                                       bool restoreOriginal) {
    // The return type is spelled out because the lambda returns both nullptr and a frame pointer,
    // from which none can be deduced.
    return animationOf(prefix, first, last, delay, restoreOriginal, [](const std::string& name) -> tw::SpriteFrame* {
        tw::Texture* t = tw::TextureCache::getInstance()->addImage(name);
        if (!t) return nullptr;
        // The frame covers the whole picture, one file per frame.
        tw::SpriteFrame* f = tw::SpriteFrame::create(t, tw::Rect{{0, 0}, t->contentSize()});
        if (f) f->setName(name);
        return f;
    });
}
