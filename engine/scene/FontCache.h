#pragma once
// TrueType faces for labels, measured with SDL2_ttf (no display needed). Every font name the game
// uses (a .ttf path, a bitmap .fnt file, a system font name) maps to a real face: the project's
// own file when it ships one, else a DejaVu face from the system, which covers Vietnamese.
// Back ends draw with resolve() so that drawn text matches measured text, and open their faces
// here too. Each font file is read once into memory and every face of it is opened from there, so
// no face holds a file handle, and at most kMaxFaces faces are open at once.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tw {

enum class FontKind { TrueType, Bitmap, System };

class FontCache {
public:
    static FontCache* getInstance();
    ~FontCache();

    // The .ttf file that draws text for `fontName`; never empty.
    std::string resolve(const std::string& fontName, FontKind kind) const;

    // Width of one line of UTF-8 text, in points. Without a usable face it is estimated from the
    // character count, so layout still works.
    float lineWidth(const std::string& utf8, const std::string& ttfFile, float fontSize);
    // Distance between two baselines.
    float lineHeight(const std::string& ttfFile, float fontSize);

    // Splits text into lines: at '\n', and at spaces (or anywhere inside a word longer than the
    // line) so that no line is wider than maxWidth. maxWidth <= 0 means no wrapping.
    std::vector<std::string> wrap(const std::string& utf8, const std::string& ttfFile, float fontSize,
                                  float maxWidth);

    // The face of `ttfFile` at `size` pixels (clamped to the point range): a TTF_Font*, or null
    // after one log line per file that cannot be read or is no font. The face stays valid until
    // the next call that opens another face (the least recently used one may be closed then).
    void* openFace(const std::string& ttfFile, int size);

    // Closes every face and forgets every file read (tests, shutdown).
    void clear();
    std::size_t faceCount() const { return faces_.size(); }

    // Sizes are clamped to this range of points before a face is opened.
    static constexpr int kMinPointSize = 1;
    static constexpr int kMaxPointSize = 512;
    static constexpr std::size_t kMaxFaces = 24;
    // A font file larger than this is refused rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

private:
    struct Face {
        std::string file;
        int size;
        void* font;  // TTF_Font*
    };
    void* face(const std::string& file, float fontSize);
    // The bytes of a font file, read on first use; null when it cannot be read.
    const std::vector<uint8_t>* fileBytes(const std::string& file);
    void reportOnce(const std::string& file, const std::string& why);

    std::list<Face> faces_;  // most recently used first
    // Faces read from these bytes, so an entry lives until clear() has closed every face.
    std::map<std::string, std::vector<uint8_t>> files_;
    bool ttfReady_ = false;
    bool ttfFailed_ = false;
    std::vector<std::string> reportedMissing_;
};

}  // namespace tw
