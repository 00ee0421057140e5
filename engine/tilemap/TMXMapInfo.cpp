/*
 * Turns the bytes of a tile-map document into a TMXMapInfo, or into null after logging what was
 * wrong and where. Control runs from parseFile to parse to a short-lived Parser, whose read
 * methods walk the XML tree from the map element down and return false at the first problem,
 * leaving its description in failure_. The map's size is read before its children, because layers
 * and object groups depend on it. Tilesets are then sorted and the tile ids checked last, since an
 * id means nothing until the tilesets are known. The helpers at the top turn text, base64 and
 * compressed data into numbers and bytes under strict rules.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/assets/FileUtils.h"
#include "engine/assets/XmlReader.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

// Thrown nowhere: every step returns false after recording what went wrong and where.
struct Failure {
    // Place inside the document, such as map/layer "ground"/data, as opposed to the name of the
    // file.
    std::string path;
    std::string what;
};

// Accepts one decimal integer within lo..hi, with blanks allowed around it: " 12 " gives 12, while
// "", "12px" and "1 2" are refused. On failure out keeps its old value.
bool parseInteger(const std::string& s, long long lo, long long hi, long long& out) {
    const char* b = s.c_str();
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r') ++b;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE from an
    // earlier call would make a good number look too large.
    errno = 0;
    long long v = std::strtoll(b, &end, 10);
    if (end == b || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Same contract as parseInteger, but for finite reals. strtod skips leading blanks itself and also
// accepts "inf" and "nan"; the isfinite test refuses those, along with numbers too large for a
// double. Later arithmetic on positions and sizes can therefore start from finite values.
bool parseReal(const std::string& s, double& out) {
    const char* b = s.c_str();
    char* end = nullptr;
    double v = std::strtod(b, &end);
    if (end == b || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    out = v;
    return true;
}

// Gives the six-bit value 0..63 of a base64 character, or -1 for anything else. '=' also yields
// -1, so the caller has to deal with padding first.
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict base64: whitespace is skipped, '=' only as final padding.
bool decodeBase64(const std::string& in, std::vector<uint8_t>& out, std::string& why) {
    out.clear();
    out.reserve(in.size() * 3 / 4);
    // acc is a shift register and bits counts its low bits not yet written out. For "TWFu" the
    // values are 19, 22, 5, 46: after two characters 12 bits are waiting, the upper eight give 77
    // ('M') and four stay for the next byte. Older bits fall off the top of the unsigned value
    // harmlessly, as they have already been written.
    uint32_t acc = 0;
    int bits = 0, pad = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++pad;
            ++count;
            continue;
        }
        int v = base64Value(c);
        // Once a '=' has been seen, only more '=' or blanks may follow; a data character after
        // padding is an error.
        if (v < 0 || pad) {
            why = "bad base64 (unexpected character at offset " + std::to_string(i) + ")";
            return false;
        }
        ++count;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // count includes padding but not blanks. "TQ==" counts four with two pads and yields one byte,
    // its four leftover bits being dropped; "TQ" alone is refused. Text of blanks only passes with
    // no bytes, and it is left to the caller to compare the size.
    if (count % 4 != 0 || pad > 2) {
        why = "bad base64 (length is not a multiple of four)";
        return false;
    }
    return true;
}

// Inflates zlib or gzip data into exactly `expected` bytes.
bool inflateExactly(const std::vector<uint8_t>& in, std::size_t expected, std::vector<uint8_t>& out, std::string& why) {
    // The output buffer is allocated at its final size and never grows, so a small stream that
    // would expand enormously cannot use more memory than the map's size calls for.
    out.assign(expected, 0);
    z_stream zs{};
    // 15 selects the largest window, and adding 32 makes zlib detect a zlib or gzip header by
    // itself. The two compression names can thus share this function.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        why = "cannot start zlib";
        return false;
    }
    // zlib's next_in is not const by default, but inflate only reads through it.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // Input and output are both complete in memory, so a single call with Z_FINISH is enough;
    // Z_STREAM_END is the only result that means the stream was whole.
    int rc = inflate(&zs, Z_FINISH);
    // Has to be worked out before the probe below, which reuses avail_out for its own single byte.
    const std::size_t produced = expected - zs.avail_out;
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
        // The buffer is full before the stream ended: one more byte means too much data.
        uint8_t probe[1];
        zs.next_out = probe;
        zs.avail_out = 1;
        rc = inflate(&zs, Z_FINISH);
        // A used probe byte proves there is more data. If it stays unused, rc from this second
        // call decides whether the stream ended properly.
        if (zs.avail_out == 0) {
            inflateEnd(&zs);
            why = "compressed data holds more than width*height tiles";
            return false;
        }
    }
    // Copied before the stream is closed; zlib leaves msg null when it has no text for the
    // problem.
    const std::string zmsg = zs.msg ? zs.msg : "corrupt";
    inflateEnd(&zs);
    // Separates damaged data from data that merely stops. For a 100x100 map expected is 40000
    // bytes: a stream that stops after 4000 is reported as 1000 tiles of 10000, while one that
    // delivers all 40000 but lacks its ending is called truncated.
    if (rc != Z_STREAM_END) {
        if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR) why = "bad compressed data (" + zmsg + ")";
        else if (produced < expected)
            why = "compressed data ends early: data holds " + std::to_string(produced / 4) + " tiles, expected " +
                  std::to_string(expected / 4) + " (width*height)";
        else why = "compressed data is truncated";
        return false;
    }
    // The stream ended correctly but was too short. Too much output cannot get here, because the
    // buffer and the probe have already ruled it out.
    if (produced != expected) {
        why = "data holds " + std::to_string(produced / 4) + " tiles, expected " + std::to_string(expected / 4) +
              " (width*height)";
        return false;
    }
    return true;
}

// Reads one document and is then thrown away. The read methods fill structures passed in by
// reference and signal failure by returning false, so callers must return at once and drop the
// half-filled result.
class Parser {
public:
    explicit Parser(const std::string& fileName) : fileName_(fileName), dir_(FileUtils::directoryOf(fileName)) {}

    std::unique_ptr<TMXMapInfo> run(const uint8_t* data, std::size_t size) {
        std::string xmlError;
        // doc owns the nodes that the read methods walk through, so it has to stay alive until
        // readMap has returned.
        xml::DocPtr doc = xml::parse(data, size, xmlError);
        if (!doc) return report({"(document)", xmlError});
        auto info = std::make_unique<TMXMapInfo>();
        info->fileName = fileName_;
        if (!readMap(xmlDocGetRootElement(doc.get()), *info)) return report(failure_);
        std::string error;
        // Cannot be done while reading layers, since a tileset may follow a layer in the document,
        // and tilesetForGID relies on the sorting at the end of readMap.
        if (!info->checkTileIds(error)) return report({"map", error});
        return info;
    }

private:
    // Returns null so that run can log and leave in one statement.
    std::unique_ptr<TMXMapInfo> report(const Failure& f) {
        TW_LOGE("tilemap", "broken tile map \"%s\": %s: %s", fileName_.c_str(), f.path.c_str(), f.what.c_str());
        return nullptr;
    }

    // Always returns false, which lets a caller record the problem and leave with "return
    // fail(...)".
    bool fail(const std::string& path, const std::string& what) {
        failure_ = {path, what};
        return false;
    }

    // The range applies only to a value that is present; the fallback is stored unchecked. That
    // lets tilecount use -1 for "not given" although a written "-1" is refused.
    bool intAttr(const xmlNode* n, const char* key, const std::string& path, long long lo, long long hi,
                 long long& out, bool required, long long fallback = 0) {
        auto v = xml::attr(n, key);
        if (!v) {
            if (required) return fail(path, std::string("missing attribute ") + key);
            out = fallback;
            return true;
        }
        if (!parseInteger(*v, lo, hi, out))
            return fail(path, std::string("attribute ") + key + "=\"" + *v + "\" is not an integer in " +
                                  std::to_string(lo) + ".." + std::to_string(hi));
        return true;
    }

    // A missing attribute gives the fallback, but a malformed one is an error and does not quietly
    // become the fallback.
    bool realAttr(const xmlNode* n, const char* key, const std::string& path, double& out, double fallback) {
        auto v = xml::attr(n, key);
        out = fallback;
        if (!v) return true;
        if (!parseReal(*v, out)) return fail(path, std::string("attribute ") + key + "=\"" + *v + "\" is not a number");
        return true;
    }

    // Adds the typed properties of parent to out; having no properties element is fine and adds
    // nothing. When a name occurs twice, the later value replaces the earlier one.
    bool readProperties(const xmlNode* parent, const std::string& path, ValueMap& out) {
        const xmlNode* props = xml::firstChild(parent, "properties");
        if (!props) return true;
        const std::string base = path + "/properties";
        for (const xmlNode* p : xml::children(props)) {
            if (!xml::isNamed(p, "property")) continue;
            auto name = xml::attr(p, "name");
            if (!name || name->empty()) return fail(base, "property without a name");
            const std::string ppath = base + "/" + *name;
            auto value = xml::attr(p, "value");
            // A value may stand in the attribute or, when there is none, as the text of the
            // element. An empty attribute still counts as present.
            std::string text = value ? *value : xml::text(p);
            std::string type = xml::attr(p, "type").value_or("string");
            if (type == "int" || type == "object") {
                long long v = 0;
                // The limits are those of int, so the cast below loses nothing.
                if (!parseInteger(text, INT_MIN, INT_MAX, v)) return fail(ppath, "\"" + text + "\" is not an integer");
                out[*name] = Value(static_cast<int>(v));
            } else if (type == "float") {
                double v = 0;
                if (!parseReal(text, v)) return fail(ppath, "\"" + text + "\" is not a number");
                out[*name] = Value(v);
            } else if (type == "bool") {
                if (text != "true" && text != "false" && text != "1" && text != "0")
                    return fail(ppath, "\"" + text + "\" is not true or false");
                out[*name] = Value(text == "true" || text == "1");
            } else if (type == "string" || type == "color" || type == "file") {
                // Colours and file names are kept as written; a file name is not resolved against
                // any folder here.
                out[*name] = Value(text);
            } else {
                return fail(ppath, "unknown property type \"" + type + "\"");
            }
        }
        return true;
    }

    // Checks what kind of map it is, then reads the size, then visits the children in document
    // order. Layers and object groups keep that order, while tilesets are sorted afterwards.
    bool readMap(const xmlNode* root, TMXMapInfo& info) {
        if (!xml::isNamed(root, "map")) return fail("(root)", "root element is <" + xml::name(root) + ">, expected <map>");
        const std::string path = "map";
        const std::string orientation = xml::attr(root, "orientation").value_or("orthogonal");
        if (orientation != "orthogonal") return fail(path, "orientation \"" + orientation + "\" is not supported (orthogonal only)");
        if (xml::attr(root, "infinite").value_or("0") != "0") return fail(path, "infinite maps are not supported");
        long long w, h, tw, th;
        if (!intAttr(root, "width", path, 1, TMXMapInfo::kMaxSide, w, true) ||
            !intAttr(root, "height", path, 1, TMXMapInfo::kMaxSide, h, true) ||
            !intAttr(root, "tilewidth", path, 1, TMXMapInfo::kMaxTileSide, tw, true) ||
            !intAttr(root, "tileheight", path, 1, TMXMapInfo::kMaxTileSide, th, true))
            return false;
        // Each side alone may reach 4096, but the product may not pass 4194304: 2048x2048 is just
        // allowed and 4096x2048 is not. The long long product cannot overflow with sides this
        // small.
        if (w * h > TMXMapInfo::kMaxCells)
            return fail(path, std::to_string(w) + "x" + std::to_string(h) + " tiles is more than the limit");
        info.width = static_cast<int>(w);
        info.height = static_cast<int>(h);
        info.tileSize = Size(static_cast<float>(tw), static_cast<float>(th));
        if (!readProperties(root, path, info.properties)) return false;

        long long totalCells = 0;
        for (const xmlNode* n : xml::children(root)) {
            const std::string tag = xml::name(n);
            if (tag == "tileset") {
                if (info.tilesets.size() >= TMXMapInfo::kMaxTilesets) return fail(path, "too many tilesets");
                TMXTilesetInfo ts;
                if (!readTileset(n, path + "/tileset[" + std::to_string(info.tilesets.size()) + "]", ts)) return false;
                info.tilesets.push_back(std::move(ts));
            } else if (tag == "layer") {
                if (info.layers.size() >= TMXMapInfo::kMaxLayers) return fail(path, "too many layers");
                // Counted before readLayer allocates anything, so a document with many large
                // layers is stopped early. Four layers of 2048x2048 fill the total of 16777216
                // exactly, and a fifth is refused. The map's size can stand for the layer's
                // because readLayer insists that they match.
                totalCells += w * h;
                if (totalCells > TMXMapInfo::kMaxTotalCells) return fail(path, "layers hold more tiles than the limit");
                TMXLayerInfo layer;
                if (!readLayer(n, info, layer)) return false;
                info.layers.push_back(std::move(layer));
            } else if (tag == "objectgroup") {
                TMXObjectGroupInfo group;
                if (!readObjectGroup(n, info, group)) return false;
                info.objectGroups.push_back(std::move(group));
            } else if (tag == "group") {
                return fail(path + "/group", "layer groups are not supported");
            }
            // Image layers, editor settings and the like have no meaning here.
        }
        // tilesetForGID stops at the first tileset that starts beyond the id, which only works in
        // ascending order.
        std::sort(info.tilesets.begin(), info.tilesets.end(),
                  [](const TMXTilesetInfo& a, const TMXTilesetInfo& b) { return a.firstGid < b.firstGid; });
        // With equal starts the later tileset would hide the other one completely. After sorting,
        // duplicates are neighbours, so comparing adjacent pairs finds them.
        for (std::size_t i = 1; i < info.tilesets.size(); ++i)
            if (info.tilesets[i].firstGid == info.tilesets[i - 1].firstGid)
                return fail(path, "two tilesets start at firstgid " + std::to_string(info.tilesets[i].firstGid));
        return true;
    }

    // firstgid is read from the map's own element even for an external tileset, because it says
    // where the set sits in this map's numbering. The rest comes from readTilesetBody, which
    // serves both kinds.
    bool readTileset(const xmlNode* n, const std::string& path, TMXTilesetInfo& ts) {
        long long firstGid;
        if (!intAttr(n, "firstgid", path, 1, kTileGIDMask, firstGid, true)) return false;
        ts.firstGid = static_cast<uint32_t>(firstGid);
        auto source = xml::attr(n, "source");
        if (!source) return readTilesetBody(n, path, dir_, ts);

        // An external tileset: its own file, whose relative names are relative to it.
        const std::string tsxName = FileUtils::resolveRelative(dir_, *source);
        const std::string tpath = path + " (\"" + tsxName + "\")";
        // Two names are in use: full opens the file, while tsxName serves for messages and as the
        // base for the picture's name.
        const std::string full = FileUtils::getInstance()->fullPathForFilename(tsxName);
        if (full.empty()) return fail(tpath, "tileset file not found on the search paths");
        bool found = false;
        std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(full, &found);
        if (!found) return fail(tpath, "cannot read the tileset file");
        std::string xmlError;
        xml::DocPtr doc = xml::parse(bytes.data(), bytes.size(), xmlError);
        if (!doc) return fail(tpath, xmlError);
        const xmlNode* root = xmlDocGetRootElement(doc.get());
        if (!xml::isNamed(root, "tileset"))
            return fail(tpath, "root element is <" + xml::name(root) + ">, expected <tileset>");
        // The folder comes from tsxName and not from full, so picture names are resolved in the
        // same way as those of an embedded tileset.
        return readTilesetBody(root, tpath, FileUtils::directoryOf(tsxName), ts);
    }

    // n is the tileset element of either the map or the external file, and dir is the folder that
    // the picture's name is relative to.
    bool readTilesetBody(const xmlNode* n, const std::string& path, const std::string& dir, TMXTilesetInfo& ts) {
        ts.name = xml::attr(n, "name").value_or("");
        long long tw, th, spacing, margin, count, columns;
        if (!intAttr(n, "tilewidth", path, 1, TMXMapInfo::kMaxTileSide, tw, true) ||
            !intAttr(n, "tileheight", path, 1, TMXMapInfo::kMaxTileSide, th, true) ||
            !intAttr(n, "spacing", path, 0, TMXMapInfo::kMaxTileSide, spacing, false) ||
            !intAttr(n, "margin", path, 0, TMXMapInfo::kMaxTileSide, margin, false) ||
            !intAttr(n, "tilecount", path, 0, TMXMapInfo::kMaxCells, count, false, -1) ||
            !intAttr(n, "columns", path, 0, TMXMapInfo::kMaxSide, columns, false))
            return false;
        ts.tileSize = Size(static_cast<float>(tw), static_cast<float>(th));
        ts.spacing = static_cast<int>(spacing);
        ts.margin = static_cast<int>(margin);
        ts.tileCount = static_cast<int>(count);
        // Kept apart because fitPicture may replace a tileCount of -1 by the picture's capacity,
        // and the file's own statement would be lost.
        ts.declaredTileCount = ts.tileCount;
        ts.columns = static_cast<int>(columns);

        const xmlNode* image = xml::firstChild(n, "image");
        if (!image) return fail(path, "no <image>: tilesets of one picture per tile are not supported");
        auto src = xml::attr(image, "source");
        if (!src || src->empty()) return fail(path + "/image", "missing attribute source");
        ts.image = FileUtils::resolveRelative(dir, *src);
        long long iw, ih;
        if (!intAttr(image, "width", path + "/image", 0, 1 << 16, iw, false) ||
            !intAttr(image, "height", path + "/image", 0, 1 << 16, ih, false))
            return false;
        ts.imageSize = Size(static_cast<float>(iw), static_cast<float>(ih));
        // The stated size is optional. Without both sides the tile count may stay -1 and columns
        // stays as the file gave it, until fitPicture is called with the real picture.
        if (iw > 0 && ih > 0) {
            std::string why;
            if (!ts.fitPicture(static_cast<int>(iw), static_cast<int>(ih), why)) return fail(path + "/image", why);
        }

        for (const xmlNode* t : xml::children(n)) {
            if (!xml::isNamed(t, "tile")) continue;
            long long id;
            // Local ids start at 0, so 64 tiles allow 0..63. A declared count of 0 makes the limit
            // -1, and any tile entry is then refused.
            const long long maxId = ts.tileCount >= 0 ? ts.tileCount - 1 : TMXMapInfo::kMaxCells;
            if (!intAttr(t, "id", path + "/tile", 0, maxId, id, true)) return false;
            if (xml::firstChild(t, "image"))
                return fail(path + "/tile " + std::to_string(id), "tiles with their own picture are not supported");
            ValueMap props;
            if (!readProperties(t, path + "/tile " + std::to_string(id), props)) return false;
            ts.tileProperties.emplace_back(static_cast<int>(id), std::move(props));
        }
        // propertiesFor searches by halves and needs this order. Being stable, the sort leaves
        // entries with the same id in document order, so the first of them is the one found.
        std::stable_sort(ts.tileProperties.begin(), ts.tileProperties.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return true;
    }

    // Reads one layer; info must already hold the map's size, which is also the default when the
    // layer gives none.
    bool readLayer(const xmlNode* n, const TMXMapInfo& info, TMXLayerInfo& layer) {
        layer.name = xml::attr(n, "name").value_or("");
        const std::string path = "map/layer \"" + layer.name + "\"";
        long long w, h;
        if (!intAttr(n, "width", path, 1, TMXMapInfo::kMaxSide, w, false, info.width) ||
            !intAttr(n, "height", path, 1, TMXMapInfo::kMaxSide, h, false, info.height))
            return false;
        if (w != info.width || h != info.height)
            return fail(path, "size " + std::to_string(w) + "x" + std::to_string(h) + " differs from the map's " +
                                  std::to_string(info.width) + "x" + std::to_string(info.height));
        layer.width = info.width;
        layer.height = info.height;
        // Anything but "0" counts as visible, a missing attribute included.
        layer.visible = xml::attr(n, "visible").value_or("1") != "0";
        double opacity, ox, oy;
        if (!realAttr(n, "opacity", path, opacity, 1.0) || !realAttr(n, "offsetx", path, ox, 0) ||
            !realAttr(n, "offsety", path, oy, 0))
            return false;
        layer.opacity = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
        layer.offset = Vec2(static_cast<float>(ox), static_cast<float>(oy));
        if (!readProperties(n, path, layer.properties)) return false;

        const xmlNode* data = xml::firstChild(n, "data");
        if (!data) return fail(path, "no <data>");
        return readData(data, path + "/data", static_cast<std::size_t>(w * h), layer.gids);
    }

    // Fills gids with exactly cells values in one of three forms: tile elements when no encoding
    // is named, csv text, or base64 with optional compression. A wrong number of tiles is an error
    // in each form; nothing is padded or cut.
    bool readData(const xmlNode* data, const std::string& path, std::size_t cells, std::vector<uint32_t>& gids) {
        const std::string encoding = xml::attr(data, "encoding").value_or("");
        const std::string compression = xml::attr(data, "compression").value_or("");
        if (xml::firstChild(data, "chunk")) return fail(path, "chunked (infinite) data is not supported");
        auto mismatch = [&](std::size_t got) {
            return fail(path, "data holds " + std::to_string(got) + " tiles, expected " + std::to_string(cells) +
                                  " (width*height)");
        };
        if (!compression.empty() && encoding != "base64")
            return fail(path, "compression \"" + compression + "\" needs base64 encoding");
        gids.clear();
        if (encoding.empty()) {
            gids.reserve(cells);
            for (const xmlNode* t : xml::children(data)) {
                if (!xml::isNamed(t, "tile")) continue;
                // Tested before storing, so surplus entries never enlarge the vector. The message
                // therefore gives cells + 1, not the full number in the file.
                if (gids.size() >= cells) return mismatch(gids.size() + 1);
                long long gid;
                // A tile without gid counts as 0, an empty cell. The upper limit is the whole
                // 32-bit range because the flip bits are part of the number: 2147483649 is tile 1
                // flipped horizontally.
                if (!intAttr(t, "gid", path + "/tile[" + std::to_string(gids.size()) + "]", 0, UINT32_MAX, gid, false))
                    return false;
                gids.push_back(static_cast<uint32_t>(gid));
            }
            if (gids.size() != cells) return mismatch(gids.size());
            return true;
        }
        const std::string text = xml::text(data);
        if (encoding == "csv") {
            gids.reserve(cells);
            std::size_t i = 0;
            // Each round takes the text up to the next comma. "1,2,\n" gives 1 and 2, then only
            // blanks remain and the loop ends, so a trailing comma is accepted. "1,,2" leaves an
            // empty entry and "1\n2" an entry with two numbers, and parseInteger refuses both.
            while (i < text.size()) {
                while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
                if (i >= text.size()) break;
                std::size_t start = i;
                while (i < text.size() && text[i] != ',') ++i;
                std::string token = text.substr(start, i - start);
                long long gid;
                if (!parseInteger(token, 0, UINT32_MAX, gid))
                    return fail(path, "entry " + std::to_string(gids.size()) + " \"" + token.substr(0, 20) +
                                          "\" is not a tile id");
                if (gids.size() >= cells) return mismatch(gids.size() + 1);
                gids.push_back(static_cast<uint32_t>(gid));
                if (i < text.size()) ++i;  // the comma
            }
            if (gids.size() != cells) return mismatch(gids.size());
            return true;
        }
        if (encoding != "base64") return fail(path, "unknown encoding \"" + encoding + "\"");
        std::vector<uint8_t> bytes, raw;
        std::string why;
        if (!decodeBase64(text, bytes, why)) return fail(path, why);
        if (compression == "zlib" || compression == "gzip") {
            // A tile takes four bytes, hence cells * 4. The size limits on the map keep this at 16
            // MiB or less.
            if (!inflateExactly(bytes, cells * 4, raw, why)) return fail(path, why);
        } else if (compression.empty()) {
            raw = std::move(bytes);
            // Without compression nothing has compared the length with the map yet. A broken last
            // tile is reported separately, because dividing by 4 would hide it.
            if (raw.size() % 4 != 0) return fail(path, "data length " + std::to_string(raw.size()) + " is not a multiple of 4");
            if (raw.size() / 4 != cells) return mismatch(raw.size() / 4);
        } else {
            return fail(path, "unknown compression \"" + compression + "\"");
        }
        gids.resize(cells);
        // Tiles are stored with the lowest byte first and are put together by shifting, so the
        // host's byte order does not matter. Bytes 05 00 00 80 become 0x80000005, tile 5 with the
        // horizontal flip bit.
        for (std::size_t k = 0; k < cells; ++k)
            gids[k] = static_cast<uint32_t>(raw[4 * k]) | static_cast<uint32_t>(raw[4 * k + 1]) << 8 |
                      static_cast<uint32_t>(raw[4 * k + 2]) << 16 | static_cast<uint32_t>(raw[4 * k + 3]) << 24;
        return true;
    }

    bool readObjectGroup(const xmlNode* n, const TMXMapInfo& info, TMXObjectGroupInfo& group) {
        group.name = xml::attr(n, "name").value_or("");
        const std::string path = "map/objectgroup \"" + group.name + "\"";
        if (!readProperties(n, path, group.properties)) return false;
        // Needed to turn the y axis round. With 10 rows of 32 points the map is 320 high, and an
        // object with y 64 and height 32 gets 320 - 64 - 32 = 224.
        const double mapHeight = static_cast<double>(info.height) * info.tileSize.height;
        for (const xmlNode* o : xml::children(n)) {
            if (!xml::isNamed(o, "object")) continue;
            if (group.objects.size() >= TMXMapInfo::kMaxObjects) return fail(path, "too many objects");
            const std::string opath = path + "/object[" + std::to_string(group.objects.size()) + "]";
            double x, y, w, h;
            if (!realAttr(o, "x", opath, x, 0) || !realAttr(o, "y", opath, y, 0) || !realAttr(o, "width", opath, w, 0) ||
                !realAttr(o, "height", opath, h, 0))
                return false;
            ValueMap obj;
            if (!readProperties(o, opath, obj)) return false;
            // The built-in keys are written after the object's own properties, so a property
            // called "name" or "x" cannot displace them.
            obj["name"] = Value(xml::attr(o, "name").value_or(""));
            // The kind of object may be given as type or as class; type wins when both are there.
            obj["type"] = Value(xml::attr(o, "type").value_or(xml::attr(o, "class").value_or("")));
            obj["x"] = Value(x);
            // The file measures y down from the top; the scene measures it up from the bottom.
            obj["y"] = Value(mapHeight - y - h);
            obj["width"] = Value(w);
            obj["height"] = Value(h);
            group.objects.emplace_back(std::move(obj));
        }
        return true;
    }

    std::string fileName_;
    std::string dir_;
    // Holds something meaningful only after a read method has returned false.
    Failure failure_;
};

}  // namespace

// Members change only after both checks have passed, so a failed call leaves the tileset as it
// was. Tile size plus spacing must be positive in both directions, which readTilesetBody ensures
// by requiring sides of at least 1.
bool TMXTilesetInfo::fitPicture(int pw, int ph, std::string& error) {
    const int stepX = static_cast<int>(tileSize.width) + spacing, stepY = static_cast<int>(tileSize.height) + spacing;
    // The last tile in a row has no gap after it, so one spacing is added back before dividing.
    // With tiles of 32, spacing 2 and margin 1, a width of 136 gives (136 - 2 + 2) / 34 = 4
    // columns.
    const int cols = (pw - 2 * margin + spacing) / stepX, rows = (ph - 2 * margin + spacing) / stepY;
    // Margins wider than the picture make the numerators negative. Both results are tested on
    // their own, because two negative ones would multiply to a plausible capacity.
    if (cols <= 0 || rows <= 0) {
        error = "picture of " + std::to_string(pw) + "x" + std::to_string(ph) + " holds no whole tile";
        return false;
    }
    const long long capacity = static_cast<long long>(cols) * rows;
    if (tileCount > capacity) {
        error = "tilecount " + std::to_string(tileCount) + " exceeds the " + std::to_string(capacity) +
                " tiles the picture holds";
        return false;
    }
    // The count worked out from the picture replaces whatever columns the file stated.
    columns = cols;
    if (tileCount < 0) tileCount = static_cast<int>(std::min<long long>(capacity, TMXMapInfo::kMaxCells));
    imageSize = Size(static_cast<float>(pw), static_cast<float>(ph));
    return true;
}

// With 4 columns, tiles of 32, spacing 2 and margin 1, id 5 is column 1 of row 1 and starts at
// (35, 35). The id is not checked against tileCount.
Rect TMXTilesetInfo::rectForLocalId(int id) const {
    // columns is 0 while neither the file nor a picture has supplied it; one column avoids
    // dividing by zero.
    const int cols = std::max(1, columns);
    const float x = static_cast<float>(margin + (id % cols) * (static_cast<int>(tileSize.width) + spacing));
    const float y = static_cast<float>(margin + (id / cols) * (static_cast<int>(tileSize.height) + spacing));
    return Rect(x, y, tileSize.width, tileSize.height);
}

// Returns a pointer into tileProperties, valid until that vector changes, or null when the tile
// has no entry.
const ValueMap* TMXTilesetInfo::propertiesFor(int localId) const {
    auto it = std::lower_bound(tileProperties.begin(), tileProperties.end(), localId,
                               [](const auto& p, int id) { return p.first < id; });
    return (it != tileProperties.end() && it->first == localId) ? &it->second : nullptr;
}

// Picks the last tileset starting at or below the id: with sets at 1 and 101, id 100 belongs to
// the first and 101 to the second. It does not look at tileCount, so an id past the end of a set
// still finds that set.
const TMXTilesetInfo* TMXMapInfo::tilesetForGID(uint32_t gid) const {
    gid &= kTileGIDMask;
    if (gid == 0) return nullptr;
    const TMXTilesetInfo* found = nullptr;
    for (const auto& ts : tilesets) {
        if (ts.firstGid > gid) break;
        found = &ts;
    }
    return found;
}

bool TMXMapInfo::checkTileIds(std::string& error) const {
    for (const auto& layer : layers) {
        for (std::size_t i = 0; i < layer.gids.size(); ++i) {
            const uint32_t gid = layer.gids[i] & kTileGIDMask;
            if (gid == 0) continue;
            const TMXTilesetInfo* ts = tilesetForGID(gid);
            // The subtraction cannot wrap, since the tileset found starts at or below gid. A set
            // starting at 101 with 50 tiles accepts 150 and refuses 151.
            if (!ts || (ts->tileCount >= 0 && gid - ts->firstGid >= static_cast<uint32_t>(ts->tileCount))) {
                error = "layer \"" + layer.name + "\" cell (" + std::to_string(i % static_cast<std::size_t>(width)) + "," +
                        std::to_string(i / static_cast<std::size_t>(width)) + "): unknown tile id " + std::to_string(gid);
                return false;
            }
        }
    }
    return true;
}

std::unique_ptr<TMXMapInfo> TMXMapInfo::parse(const uint8_t* data, std::size_t size, const std::string& fileName) {
    return Parser(fileName).run(data, size);
}

std::unique_ptr<TMXMapInfo> TMXMapInfo::parseFile(const std::string& file) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) {
        TW_LOGE("tilemap", "broken tile map \"%s\": file not found on the search paths", file.c_str());
        return nullptr;
    }
    bool found = false;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(full, &found);
    if (!found) return nullptr;
    // The name as given is passed on, not the full path, so messages and relative names are based
    // on what the caller asked for.
    return parse(bytes.data(), bytes.size(), file);
}

}  // namespace tw
