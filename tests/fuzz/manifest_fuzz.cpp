// Feeds arbitrary bytes to the picture manifest reader, as a whole document and as one added to
// another. Every entry kept has a size the placeholder can be drawn at; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/PictureManifest.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace {

const char kBase[] = R"({"pictures": {"a.png": {"size": [10, 20]}, "m.png": {"size": [1, 1], "label": "m"}}})";

void checkEntries(const tw::PictureManifest& m) {
    for (const std::string& name : m.names()) {
        const tw::PictureEntry* e = m.find(name);
        if (!e) std::abort();
        const float w = e->size.width, h = e->size.height;
        if (!(w >= 1 && h >= 1 && w <= tw::PictureManifest::kMaxSide && h <= tw::PictureManifest::kMaxSide))
            std::abort();
        (void)e->look.textFor("e").size();
        (void)e->look.textFor("").size();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        tw::Logger::setMinLevel(static_cast<tw::LogLevel>(static_cast<int>(tw::LogLevel::Error) + 1));
        return true;
    }();
    (void)once;
    tw::PictureManifest alone;
    alone.loadFromData(data, size, "fuzz.json");
    checkEntries(alone);
    if (!alone.names().empty()) {
        // The placeholder texture a screen would get for the first entry.
        const tw::PictureEntry* e = alone.find(alone.names().front());
        tw::Texture* t = tw::Texture::createEmpty("fuzz.png", static_cast<int>(e->size.width),
                                                 static_cast<int>(e->size.height));
        t->setPlaceholder(e->look);
    }

    tw::PictureManifest added;
    added.loadFromData(reinterpret_cast<const uint8_t*>(kBase), sizeof kBase - 1, "base.json");
    added.addFromData(data, size, "fuzz.json");
    checkEntries(added);
    if (!added.find("a.png") || added.find("a.png")->size.width != 10) std::abort();  // the first entry stays
    tw::ReleasePool::instance().drain();
    return 0;
}
