// Feeds arbitrary bytes to the tile-map reader, then reads and writes the map it built.
#include <cstddef>
#include <cstdint>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {
// Empty overrides let layer->draw go through its own work on the map's cells with no window or
// graphics device behind it.
struct NullRenderer : tw::Renderer {
    void drawPicture(const tw::Texture&, const tw::Rect&, const tw::Rect&, const tw::AffineTransform&, tw::Color4B, bool,
                     bool) override {}
    void drawSolidRect(const tw::Rect&, const tw::AffineTransform&, tw::Color4B) override {}
    void drawSegment(tw::Vec2, tw::Vec2, float, tw::Color4B, const tw::AffineTransform&) override {}
    void drawText(const std::string&, const tw::TextStyle&, const tw::Rect&, const tw::AffineTransform&,
                  tw::Color4B) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs on the first input only, as the log level and the resource root are process-wide. One
    // above Error is the threshold, so the errors broken maps cause are not logged.
    static const bool once = [] {
        tw::Logger::setMinLevel(static_cast<tw::LogLevel>(static_cast<int>(tw::LogLevel::Error) + 1));
        tw::FileUtils::getInstance()->setDefaultResourceRoot("/nonexistent-tidewit-fuzz");
        return true;
    }();
    (void)once;
    auto* textures = tw::TextureCache::getInstance();
    // The seeds name "tiles.png" next to the map; give it a picture so maps get built.
    textures->addTexture("fuzz/tiles.png", tw::Texture::createEmpty("fuzz/tiles.png", 128, 64));
    if (tw::TMXTiledMap* map = tw::TMXTiledMap::createWithData(data, size, "fuzz/map.tmx")) {
        NullRenderer r;
        const tw::Size ms = map->getMapSize();
        for (tw::TMXLayer* layer : map->getLayers()) {
            // Every cell plus a ring around the map: reads off the map must stay off the arrays.
            const int w = static_cast<int>(ms.width), h = static_cast<int>(ms.height);
            // Up to 64 cells a side the walk goes cell by cell; beyond that it strides, to bound
            // the time a huge map takes. A width of 200 gives a step of 200 / 32 = 6, so x runs
            // -1, 0, 6, 12 and on.
            const int stepX = w > 64 ? w / 32 : 1, stepY = h > 64 ? h / 32 : 1;
            for (int y = -1; y <= h; y += (y < 0 || y >= h - 1) ? 1 : stepY) {
                for (int x = -1; x <= w; x += (x < 0 || x >= w - 1) ? 1 : stepX) {
                    const tw::Vec2 cell(static_cast<float>(x), static_cast<float>(y));
                    const uint32_t gid = layer->getTileGIDAt(cell);
                    (void)map->getPropertiesForGID(gid);
                    (void)layer->getPositionAt(cell);
                    if (gid && ((x + y) & 7) == 0) {
                        if (tw::Sprite* s = layer->getTileAt(cell)) s->setVisible(false);
                        // The target is the right-hand neighbour, so from x = w - 1 the write
                        // lands in column w, off the map.
                        layer->setTileGID(gid, {cell.x + 1, cell.y});
                    }
                    // Hits cells such as (3, 0), and also (-1, 12), where a removal off the map is
                    // tried. An odd xor means an odd x + y, so this never picks a cell the branch
                    // above has just handled.
                    if (((x ^ y) & 15) == 3) layer->removeTileAt(cell);
                }
            }
            // Drawn after the edits, so hidden, moved and removed tiles are covered too.
            layer->draw(r, tw::AffineTransform::identity());
        }
        for (const auto& g : map->getObjectGroups()) (void)g.objects.size();
    }
    // The fuzzer calls this function many times in one process, so the shared cache and pool are
    // emptied here, for refused maps as well.
    textures->removeAllTextures();
    textures->resetMissingReports();
    tw::ReleasePool::instance().drain();
    return 0;
}
