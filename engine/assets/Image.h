#pragma once
// Decoded pictures: PNG or JPEG bytes to RGBA8 (row 0 at the top), and RGBA back to a PNG file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace tw {

// Leaves new elements uninitialised: a decoder writes every byte of a picture, so zero-filling
// its memory first would only cost another pass over it.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Decoded RGBA8 pixels, row 0 at the top.
using PixelBytes = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

inline bool operator==(const PixelBytes& a, const std::vector<uint8_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg };

    // Decodes PNG or JPEG bytes (told apart by their signature). False, after an error line naming
    // `nameForErrors` and the reason, when the bytes are not a picture we can read.
    bool initWithImageData(const uint8_t* data, std::size_t size, const std::string& nameForErrors = "<memory>");
    // Reads only the header of PNG or JPEG bytes: their size, checked as decoding checks it.
    // False, after the same error line decoding would give, when it is not a picture we can read.
    static bool readSize(const uint8_t* data, std::size_t size, int& width, int& height,
                         const std::string& nameForErrors = "<memory>");
    // Reads and decodes a file found through the search paths.
    bool initWithImageFile(const std::string& file);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const PixelBytes& getData() const { return rgba_; }
    PixelBytes takeData() { return std::move(rgba_); }

    // Writes the picture to a PNG file, dropping alpha when asRGB.
    bool saveToFile(const std::string& path, bool asRGB = false) const;

    static Format detectFormat(const uint8_t* data, std::size_t size);
    // Writes RGBA8 pixels (row 0 at the top) as a PNG. False after an error line.
    static bool saveToPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          bool asRGB = false);
    // The same from rows `pitch` bytes apart (a surface's memory), with no copy made.
    static bool saveToPNG(const std::string& path, int width, int height, const uint8_t* rgba, std::size_t pitch,
                          bool asRGB);

    // Pictures wider or higher than this, or with more pixels than kMaxPixels, are refused.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64ll << 20;

private:
    int width_ = 0, height_ = 0;
    PixelBytes rgba_;
};

}  // namespace tw
