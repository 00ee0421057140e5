#pragma once
// The picture manifest (assets/pictures.json, schema in README.md): for every picture name the
// game uses, its size in points and a simple look, so a picture with no file still shows.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"

namespace tw {

// What a picture that stays drawn from the manifest is. A picture of a thing (an animal, a
// prop, a board) is a file; the manifest keeps only its size and caption.
enum class PictureKind { Thing, Button, Panel, Frame, Text };

struct PictureEntry {
    Size size;
    PlaceholderLook look;
    PictureKind kind = PictureKind::Thing;
    std::shared_ptr<const PictureCaption> caption;  // null when the entry has none
};

class PictureManifest {
public:
    // Replaces the entries with those of the document. Returns false when the document or any
    // entry is broken: one error line per problem, naming `nameForErrors` and the path inside it.
    // Good entries of a document with some broken ones are kept.
    bool loadFromData(const uint8_t* data, std::size_t size, const std::string& nameForErrors);
    bool loadFromFile(const std::string& file);
    // Adds the entries of another document; a name already present keeps its first entry (logged).
    bool addFromData(const uint8_t* data, std::size_t size, const std::string& nameForErrors);
    bool addFromFile(const std::string& file);
    // The shipped manifest: `root`/pictures.json, then every `root`/pictures/*.json in name order,
    // so each part of the game keeps its pictures in a file of its own.
    bool loadShipped(const std::string& root);
    // The files loadShipped reads, in order.
    static std::vector<std::string> shippedFiles(const std::string& root);
    void clear() { entries_.clear(); }

    const PictureEntry* find(const std::string& name) const;
    std::size_t size() const { return entries_.size(); }
    std::vector<std::string> names() const;

    // Larger sides are refused: a placeholder must stay cheap to draw.
    static constexpr int kMaxSide = 8192;

private:
    bool parseDocument(const uint8_t* data, std::size_t size, const std::string& name);
    std::map<std::string, PictureEntry> entries_;
};

}  // namespace tw
