/*
 * Builds a scene node from a parsed tile map: it loads the tileset pictures, fits the tilesets to
 * them and creates one TMXLayer child per layer. The create functions parse first, then run
 * initWithInfo on a new map and hand the outcome to finish. The parsed data stays with the map and
 * answers later queries, so the lookups need a map that was initialised successfully.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"

namespace tw {

TMXTiledMap::TMXTiledMap() = default;

TMXTiledMap::~TMXTiledMap() {
    // Gives back the reference initWithInfo took for each entry.
    for (TMXLayer* l : layers_) l->release();
}

namespace {
// A map that succeeded is autoreleased, so a caller who wants to keep it must retain it. One that
// failed is deleted, and its destructor releases the layers made so far.
TMXTiledMap* finish(TMXTiledMap* map, bool ok) {
    if (ok) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}
}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    auto info = TMXMapInfo::parseFile(tmxFile);
    if (!info) return nullptr;
    auto* map = new TMXTiledMap();
    return finish(map, map->initWithInfo(std::move(info)));
}

TMXTiledMap* TMXTiledMap::createWithData(const uint8_t* data, std::size_t size, const std::string& name) {
    auto info = TMXMapInfo::parse(data, size, name);
    if (!info) return nullptr;
    auto* map = new TMXTiledMap();
    return finish(map, map->initWithInfo(std::move(info)));
}

// name plays the part of the file name: it appears in messages, and relative tilesets and pictures
// are resolved from its folder.
TMXTiledMap* TMXTiledMap::createWithXML(const std::string& xml, const std::string& name) {
    return createWithData(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), name);
}

bool TMXTiledMap::initWithInfo(std::unique_ptr<TMXMapInfo> info) {
    auto fail = [&](const std::string& path, const std::string& what) {
        TW_LOGE("tilemap", "broken tile map \"%s\": %s: %s", info->fileName.c_str(), path.c_str(), what.c_str());
        return false;
    };
    auto table = std::make_shared<TMXTilesetTable>();
    for (std::size_t i = 0; i < info->tilesets.size(); ++i) {
        TMXTilesetInfo& ts = info->tilesets[i];
        const std::string path = "map/tileset \"" + ts.name + "\"";
        Texture* tex = TextureCache::getInstance()->addImage(ts.image);
        if (!tex) return fail(path, "picture \"" + ts.image + "\" is missing");
        // The picture itself decides how many tiles it holds; a size stated in the file that
        // disagrees only earns a warning.
        if (ts.imageSize.width > 0 && ts.imageSize != tex->contentSize())
            TW_LOGW("tilemap", "tile map \"%s\": %s: picture \"%s\" is %dx%d, the file says %gx%g", info->fileName.c_str(),
                    path.c_str(), ts.image.c_str(), tex->pixelsWide(), tex->pixelsHigh(), ts.imageSize.width,
                    ts.imageSize.height);
        // Parsing may have filled in a count from the size stated in the file. If that said
        // 256x256 with tiles of 32, the count is 64, and a real picture of 128x128 holding 16
        // would be refused for a number the file never declared.
        ts.tileCount = ts.declaredTileCount;
        std::string why;
        if (!ts.fitPicture(tex->pixelsWide(), tex->pixelsHigh(), why)) return fail(path + " picture \"" + ts.image + "\"", why);
        tex->retain();
        // textures and sets grow together, so one index serves both.
        table->textures.push_back(tex);
        table->sets.push_back(ts);
    }
    info->tilesets = table->sets;
    std::string error;
    // Parsing skipped the upper limit for tilesets of unknown size and may have used a stated size
    // that was wrong. Now the counts come from the real pictures, so the ids are checked again.
    if (!info->checkTileIds(error)) return fail("map", error);

    info_ = std::move(info);
    tilesets_ = table;
    setContentSize({info_->width * info_->tileSize.width, info_->height * info_->tileSize.height});
    // Layers get rising z values in file order.
    int z = 0;
    for (const auto& li : info_->layers) {
        TMXLayer* layer = TMXLayer::create(li, info_->tileSize, tilesets_);
        if (!layer) return fail("map/layer \"" + li.name + "\"", "cannot build the layer");
        addChild(layer, z++, li.name);
        layer->retain();
        layers_.push_back(layer);
    }
    return true;
}

// With duplicate names the first layer in file order wins. The result is not retained for the
// caller.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (TMXLayer* l : layers_)
        if (l->getLayerName() == name) return l;
    return nullptr;
}

const TMXObjectGroupInfo* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (const auto& g : info_->objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

// The reference points into the map's data or at the shared Value::Null, so it should not outlive
// the map.
const Value& TMXTiledMap::getProperty(const std::string& name) const {
    auto it = info_->properties.find(name);
    return it == info_->properties.end() ? Value::Null : it->second;
}

ValueMap TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
    const int set = tilesets_->indexFor(gid);
    if (set < 0) return {};
    const TMXTilesetInfo& ts = tilesets_->sets[static_cast<std::size_t>(set)];
    // The flip bits are removed before subtracting: 0x80000069 is tile 105, which in a set
    // starting at 101 is local id 4.
    const ValueMap* p = ts.propertiesFor(static_cast<int>((gid & kTileGIDMask) - ts.firstGid));
    return p ? *p : ValueMap{};
}

}  // namespace tw
