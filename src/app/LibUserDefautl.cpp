#include "app/LibUserDefautl.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {
LibUserDefautl* g_instance = nullptr;

std::string levelKey(int chapter) { return tw::formatString("%dlevel_", chapter); }
}  // namespace

LibUserDefautl::LibUserDefautl() = default;

LibUserDefautl* LibUserDefautl::getInstance() {
    if (!g_instance) g_instance = new LibUserDefautl();  // lives until the process ends
    return g_instance;
}

int LibUserDefautl::getLevel(int chapter) {
    return tw::KeyValueStore::getInstance()->getIntegerForKey(levelKey(chapter), 0);
}

void LibUserDefautl::setLevel(int chapter, int value) {
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    store->setIntegerForKey(levelKey(chapter), value);
    store->flush();
}

std::string LibUserDefautl::getLanguage() { return tw::KeyValueStore::getInstance()->getStringForKey("language", ""); }

std::string withLanguage(const std::string& pattern) {
    return tw::formatString(pattern.c_str(), LibUserDefautl::getInstance()->getLanguage().c_str());
}

void LibUserDefautl::autoScaleNode(tw::Node* node) {
    if (!node) return;
    tw::Size frame = tw::Director::getInstance()->getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) return;
    const float rd = 1280.0f / 800.0f;
    const float rf = frame.width / frame.height;
    if (rd < rf) {
        node->setScaleX(node->getScaleX() * rd / rf);
    } else {
        node->setScaleY(node->getScaleY() * rf / rd);
    }
}
