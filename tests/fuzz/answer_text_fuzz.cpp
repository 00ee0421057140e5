// Feeds arbitrary bytes to the reader of the answer texts (configString*.xml, a property-list
// dictionary of "DapanN" -> text) and shows each text found in the puzzle screen's answer label,
// drawn by the software renderer as a screenshot would draw it. Nothing crashes, whatever the
// document and whatever the text holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Value.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kPuzzles = 35;
constexpr int kDrawsPerInput = 3;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tw::ui::TextBMFont* label = nullptr;
    static tw::SoftwareRenderer* renderer = nullptr;
    static const bool once = [] {
        tw::Logger::setMinLevel(static_cast<tw::LogLevel>(static_cast<int>(tw::LogLevel::Error) + 1));
        tw::FileUtils::getInstance()->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        tw::Director* d = tw::Director::getInstance();
        d->setFrameSize(1280, 800);
        tw::ui::Widget* root = tw::ui::LayoutReader::createFromFile("gameLayerUI/gameLayerUI.json");
        if (!root) std::abort();
        label = dynamic_cast<tw::ui::TextBMFont*>(root->getChildByName("LbDapAn"));
        if (!label) std::abort();
        label->setVisible(true);
        tw::Scene* scene = tw::Scene::create();
        scene->addChild(root);
        d->runWithScene(scene);
        d->runFrames(1);
        // Small: the text layout is what is tried, not the pixel count.
        renderer = new tw::SoftwareRenderer(320, 200);
        if (!renderer->ok()) std::abort();
        return true;
    }();
    (void)once;

    tw::Value root;
    if (!tw::FileUtils::getInstance()->getValueFromData(data, size, "configString.xml", root)) return 0;
    if (root.getType() != tw::Value::Type::Map) return 0;
    const tw::ValueMap& answers = root.asValueMap();
    int drawn = 0;
    for (int n = 1; n <= kPuzzles; ++n) {
        auto it = answers.find("Dapan" + std::to_string(n));
        if (it == answers.end() || it->second.getType() != tw::Value::Type::String) continue;
        label->setString(it->second.asString());
        if (label->getString() != it->second.asString()) std::abort();
        // A few draws per document: each is a full text layout.
        if (drawn++ < kDrawsPerInput) renderer->drawRunningScene();
    }
    tw::ReleasePool::instance().drain();
    return 0;
}
