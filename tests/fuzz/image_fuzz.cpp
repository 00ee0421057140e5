// PNG and JPEG bytes as files and downloads deliver them: the decoder, the ad picture download
// that hands a sprite to the ad screen, and the friend picture download that stores the picture
// again as a PNG. A picture decodes to exactly width x height RGBA pixels or is refused; nothing
// crashes or leaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Sprite.h"
#include "services/GameFacebook.h"
#include "services/NuAdsPlugin.h"

namespace {
const uint8_t* g_data = nullptr;
std::size_t g_size = 0;
// The friend picture is written out again; larger pictures only take time, not new paths.
constexpr long long kMaxSavedPixels = 1 << 16;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::quietLogs();
        const std::filesystem::path dir = fuzz::scratch("tidewit-image-fuzz");
        std::filesystem::create_directories(dir);
        tw::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
        fuzz::answerEveryRequestWith([] { return std::string_view(reinterpret_cast<const char*>(g_data), g_size); });
        return true;
    }();
    (void)once;

    tw::Image image;
    long long pixels = 0;
    if (image.initWithImageData(data, size, "fuzz")) {
        pixels = static_cast<long long>(image.getWidth()) * image.getHeight();
        if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getWidth() > tw::Image::kMaxSide ||
            image.getHeight() > tw::Image::kMaxSide || pixels > tw::Image::kMaxPixels ||
            image.getData().size() != static_cast<std::size_t>(pixels) * 4)
            std::abort();
    }

    g_data = data;
    g_size = size;
    NuAdsPlugin::getInstance()->downloadImage("http://ads.example/picture.png", [](tw::Sprite* sprite) {
        if (sprite && (sprite->getContentSize().width <= 0 || sprite->getContentSize().height <= 0)) std::abort();
    });
    if (pixels <= kMaxSavedPixels) GameFacebook::getInstance()->downloadImage("http://graph.example/friend.jpg");
    tw::HttpClient::getInstance()->dispatchReplies();
    tw::ReleasePool::instance().drain();
    return 0;
}
