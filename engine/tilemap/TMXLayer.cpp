/*
 * Keeps a grid of tile ids, with flip bits in the same numbers, and draws it straight from that
 * grid. The grid is the source of truth: setTileGID() and removeTileAt() write it first and then
 * bring an existing sprite into line. getTileAt() makes a sprite for a cell on demand, and from
 * then on draw() leaves the cell to it for as long as it stays a child of the layer. The cell
 * index, counted row by row from the top, links the grid, the sprite map and the sprites' tags.
 */
#include "engine/tilemap/TMXLayer.h"

#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace tw {

TMXTilesetTable::~TMXTilesetTable() {
    for (Texture* t : textures)
        if (t) t->release();
}

int TMXTilesetTable::indexFor(uint32_t gid) const {
    gid &= kTileGIDMask;
    if (gid == 0) return -1;
    int found = -1;
    // Relies on sets being sorted by firstGid and keeps the last one that starts at or below the
    // id. With sets starting at 1 and 101, id 50 finds index 0 and id 105 finds index 1.
    for (std::size_t i = 0; i < sets.size() && sets[i].firstGid <= gid; ++i) found = static_cast<int>(i);
    if (found < 0) return -1;
    const TMXTilesetInfo& ts = sets[static_cast<std::size_t>(found)];
    // A negative tileCount means no upper limit is checked. A set starting at 101 with 20 tiles
    // ends at 120, since 121 - 101 = 20 is already too far.
    if (ts.tileCount >= 0 && gid - ts.firstGid >= static_cast<uint32_t>(ts.tileCount)) return -1;
    return found;
}

TMXLayer::TMXLayer() = default;

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const Size& mapTileSize,
                           std::shared_ptr<const TMXTilesetTable> tilesets) {
    auto* layer = new TMXLayer();
    if (layer->initWithInfo(info, mapTileSize, std::move(tilesets))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TMXLayer::initWithInfo(const TMXLayerInfo& info, const Size& mapTileSize, std::shared_ptr<const TMXTilesetTable> tilesets) {
    // Requires exactly one id per cell, which the index arithmetic elsewhere depends on. The sides
    // are widened before multiplying so that the product is not computed in int.
    if (!tilesets || info.width <= 0 || info.height <= 0 ||
        info.gids.size() != static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height))
        return false;
    name_ = info.name;
    width_ = info.width;
    height_ = info.height;
    tileSize_ = mapTileSize;
    properties_ = info.properties;
    gids_ = info.gids;
    tilesets_ = std::move(tilesets);
    setName(info.name);
    setVisible(info.visible);
    setContentSize({width_ * tileSize_.width, height_ * tileSize_.height});
    // The sign of y turns because the layer's space has y pointing up.
    setPosition(info.offset.x, -info.offset.y);
    // Rounds to the nearest step, so an opacity of 0.5 becomes 128.
    Node::setOpacity(static_cast<uint8_t>(std::lround(info.opacity * 255.0f)));
    return true;
}

TMXLayer::~TMXLayer() {
    for (auto& [index, sprite] : sprites_) sprite->release();
}

const Value& TMXLayer::getProperty(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? Value::Null : it->second;
}

bool TMXLayer::cellIndex(const Vec2& cell, std::size_t& index) const {
    // NaN fails both comparisons, so it is off the layer too.
    const float fx = std::floor(cell.x), fy = std::floor(cell.y);
    if (!(fx >= 0 && fx < static_cast<float>(width_) && fy >= 0 && fy < static_cast<float>(height_))) return false;
    // On a layer 10 wide, cell (3, 2) is index 23. Fractions were floored above, so (3.7, 2.2)
    // gives the same index.
    index = static_cast<std::size_t>(fy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(fx);
    return index < gids_.size();
}

bool TMXLayer::containsCell(const Vec2& cell) const {
    std::size_t i;
    return cellIndex(cell, i);
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& cell, uint32_t* flags) const {
    std::size_t i;
    if (!cellIndex(cell, i)) {
        if (flags) *flags = 0;
        return 0;
    }
    if (flags) *flags = gids_[i] & ~kTileGIDMask;
    return gids_[i] & kTileGIDMask;
}

Vec2 TMXLayer::getPositionAt(const Vec2& cell) const {
    const float x = std::floor(cell.x), y = std::floor(cell.y);
    // Rows count down from the top while y grows upwards: with 10 rows of 32 points, row 0 sits at
    // 288 and row 9 at 0. The cell is not checked against the layer's bounds.
    return {x * tileSize_.width, (static_cast<float>(height_) - 1 - y) * tileSize_.height};
}

Sprite* TMXLayer::liveSprite(std::size_t index) {
    auto it = sprites_.find(index);
    if (it == sprites_.end()) return nullptr;
    // The map's own reference keeps the sprite alive after the game removes it, so asking for its
    // parent here still works.
    if (it->second->getParent() != this) {
        // Taken away by the game (removed or moved to another parent): the layer draws the cell again.
        it->second->release();
        sprites_.erase(it);
        return nullptr;
    }
    return it->second;
}

void TMXLayer::dropSprite(std::size_t index) {
    auto it = sprites_.find(index);
    if (it == sprites_.end()) return;
    Sprite* s = it->second;
    sprites_.erase(it);
    if (s->getParent() == this) removeChild(s, true);
    // Comes last because this gives up the map's reference, and the sprite is still used in the
    // step before.
    s->release();
}

void TMXLayer::applyTile(Sprite* sprite, uint32_t stored) const {
    const int set = tilesets_->indexFor(stored);
    if (set < 0) return;
    const TMXTilesetInfo& ts = tilesets_->sets[static_cast<std::size_t>(set)];
    // Selects the whole picture, so the tile's rectangle has to be set after it.
    sprite->setTexture(tilesets_->textures[static_cast<std::size_t>(set)]);
    sprite->setTextureRect(ts.rectForLocalId(static_cast<int>((stored & kTileGIDMask) - ts.firstGid)));
    sprite->setFlippedX((stored & kTileFlippedHorizontally) != 0);
    sprite->setFlippedY((stored & kTileFlippedVertically) != 0);
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& cell, uint32_t flags) {
    std::size_t i;
    if (!cellIndex(cell, i)) {
        TW_LOGW("tilemap", "layer \"%s\": cell (%g,%g) is off the %dx%d layer; tile not set", name_.c_str(), cell.x,
                cell.y, width_, height_);
        return;
    }
    const uint32_t id = gid & kTileGIDMask;
    // Flip bits without an id still count as an empty cell.
    if (id == 0) {
        removeTileAt(cell);
        return;
    }
    if (tilesets_->indexFor(id) < 0) {
        TW_LOGW("tilemap", "layer \"%s\": unknown tile id %u; tile not set", name_.c_str(), id);
        return;
    }
    // Flip bits may come in gid, in flags or in both and are merged; id bits in flags are dropped.
    const uint32_t stored = id | ((gid | flags) & ~kTileGIDMask);
    gids_[i] = stored;
    // Without a live sprite nothing more is needed, as draw() reads the grid afresh.
    if (Sprite* s = liveSprite(i)) applyTile(s, stored);
}

void TMXLayer::removeTileAt(const Vec2& cell) {
    std::size_t i;
    if (!cellIndex(cell, i)) return;
    gids_[i] = 0;
    dropSprite(i);
}

Sprite* TMXLayer::getTileAt(const Vec2& cell) {
    std::size_t i;
    if (!cellIndex(cell, i) || (gids_[i] & kTileGIDMask) == 0) return nullptr;
    if (Sprite* s = liveSprite(i)) return s;
    const int set = tilesets_->indexFor(gids_[i]);
    if (set < 0) return nullptr;
    Sprite* s = Sprite::create();
    if (!s) return nullptr;
    applyTile(s, gids_[i]);
    s->setAnchorPoint({0, 0});
    s->setPosition(getPositionAt(cell));
    s->setOpacity(getOpacity());
    s->setTag(static_cast<int>(i));
    addChild(s, 0, static_cast<int>(i));
    // A reference for sprites_, apart from the child list. liveSprite(), dropSprite() or the
    // destructor gives it back. No older entry is overwritten here, because liveSprite() has
    // already cleared a stale one.
    s->retain();
    sprites_[i] = s;
    return s;
}

ValueMap TMXLayer::getPropertiesForGID(uint32_t gid) const {
    const int set = tilesets_->indexFor(gid);
    if (set < 0) return {};
    const TMXTilesetInfo& ts = tilesets_->sets[static_cast<std::size_t>(set)];
    const ValueMap* p = ts.propertiesFor(static_cast<int>((gid & kTileGIDMask) - ts.firstGid));
    return p ? *p : ValueMap{};
}

void TMXLayer::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    // Sprites draw themselves, so the layer's opacity is copied to them and replaces one the game
    // set on a single tile.
    for (auto& [i, s] : sprites_) s->setOpacity(o);
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B c = getDisplayedColor();
    const Color4B tint{c, getDisplayedOpacity()};
    for (std::size_t i = 0; i < gids_.size(); ++i) {
        const uint32_t stored = gids_[i];
        if ((stored & kTileGIDMask) == 0) continue;
        // A hidden sprite still counts as long as it is a child, so hiding it leaves the cell
        // blank. One that was taken away no longer does, and the tile is drawn from the grid
        // again.
        if (auto s = sprites_.find(i); s != sprites_.end() && s->second->getParent() == this) continue;
        const int set = tilesets_->indexFor(stored);
        if (set < 0) continue;
        const TMXTilesetInfo& ts = tilesets_->sets[static_cast<std::size_t>(set)];
        const Texture* tex = tilesets_->textures[static_cast<std::size_t>(set)];
        // Turns the index back into column and row: 23 on a layer 10 wide is column 3, row 2.
        const Vec2 cell{static_cast<float>(i % static_cast<std::size_t>(width_)),
                        static_cast<float>(i / static_cast<std::size_t>(width_))};
        // The size comes from the tileset, not from the map's grid, so a tile larger than its cell
        // extends up and to the right from the cell's bottom-left corner.
        renderer.drawPicture(*tex, ts.rectForLocalId(static_cast<int>((stored & kTileGIDMask) - ts.firstGid)),
                             Rect{getPositionAt(cell), ts.tileSize}, nodeToWorld, tint,
                             (stored & kTileFlippedHorizontally) != 0, (stored & kTileFlippedVertically) != 0);
    }
}

}  // namespace tw
