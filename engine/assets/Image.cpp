#include "engine/assets/Image.h"

#include <png.h>
#include <jpeglib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

bool sizeAcceptable(long long w, long long h, std::string& why) {
    // The sides are tested before the area, so the product is formed only from values already
    // within kMaxSide and cannot overflow on a huge header value.
    if (w <= 0 || h <= 0 || w > Image::kMaxSide || h > Image::kMaxSide || w * h > Image::kMaxPixels) {
        why = "unsupported size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    return true;
}

// Screenshots are written far more often than they are kept: the fastest zlib level with the
// "up" filter writes a frame about ten times faster than the default and only a quarter larger
// (the game's screens are mostly flat colour).
constexpr int kPngZlibLevel = 1;

// libpng requires that this handler does not return. The error pointer is the `why` string of
// writePng, so the message is stored there before control jumps back to its setjmp.
void pngFailed(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

// An empty handler is passed because libpng would otherwise print its warnings to stderr.
void pngWarned(png_structp, png_const_charp) {}

// RGBA rows `pitch` bytes apart; with asRGB the alpha bytes are left out of the file.
bool writePng(FILE* f, int w, int h, const uint8_t* rows, std::size_t pitch, bool asRGB, std::string& why) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, pngFailed, pngWarned);
    if (!png) {
        why = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // An error in any libpng call below comes back to this branch with `why` already filled. A
    // failed info allocation takes it too, with `why` still empty. Both pointers are set before
    // setjmp and not changed afterwards, so they are still valid for the cleanup after a jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        if (why.empty()) why = "out of memory";
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 asRGB ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kPngZlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    if (asRGB) png_set_filler(png, 0, PNG_FILLER_AFTER);  // after png_write_info: a transform of the rows
    // Only the first w * 4 bytes of each row are used: at width 100 and pitch 512, 400 bytes are
    // read and 112 skipped.
    for (int y = 0; y < h; ++y) png_write_row(png, rows + pitch * static_cast<std::size_t>(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;  // any chunk libpng still reads whole

struct PngSource {
    const uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > src->size - src->at) png_error(png, "the file ends early");
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
}

// Decodes PNG bytes to RGBA8; with `out` null only the header is read. Every colour type, bit
// depth and interlacing becomes 8-bit RGBA, written straight into `out`'s rows.
bool readPng(const uint8_t* data, std::size_t size, int& w, int& h, PixelBytes* out, std::string& why) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, pngFailed, pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        why = "out of memory";
        return false;
    }
    PngSource src{data, size, 0};
    std::vector<png_bytep> rows;  // made before the jump point, so an error leaves nothing behind
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (out) out->clear();
        return false;
    }
    png_set_read_fn(png, &src, pngRead);
    // Every chunk's CRC already guards the compressed rows; zlib's own sum over the inflated
    // bytes would cost a tenth of the decoding again.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // Only the pixels matter here; a text, palette hint or profile chunk would be read whole into
    // a buffer of the length it declares, so they are skipped unread.
    static const png_byte kIgnored[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                       "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored, static_cast<int>(sizeof kIgnored / 5));
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    png_uint_32 iw = 0, ih = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &iw, &ih, &depth, &colour, nullptr, nullptr, nullptr);
    if (!sizeAcceptable(iw, ih, why)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    w = static_cast<int>(iw);
    h = static_cast<int>(ih);
    if (!out) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);  // only where the file has no alpha of its own
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(iw) * 4;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "rows that do not become RGBA");
    out->resize(stride * ih);
    rows.resize(ih);
    for (png_uint_32 y = 0; y < ih; ++y) rows[y] = out->data() + stride * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// libjpeg reports fatal errors by calling error_exit, which must not return; we jump back to the
// decoder. Only plain C objects live in the frame between setjmp and the jump.
struct JpegError {
    // Must stay the first member: jpegErrorExit casts a pointer to it back to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void jpegSilent(j_common_ptr) {}

// With `out` null only the header is read (the size and the checks on it).
bool decodeJpegInto(const uint8_t* data, std::size_t size, int& w, int& h, PixelBytes* out,
                    char* message) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.output_message = jpegSilent;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX - 1);
        message[JMSG_LENGTH_MAX - 1] = '\0';
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        std::strcpy(message, "CMYK JPEG is not supported");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const long long iw = cinfo.image_width, ih = cinfo.image_height;
    if (iw <= 0 || ih <= 0 || iw > Image::kMaxSide || ih > Image::kMaxSide || iw * ih > Image::kMaxPixels) {
        std::snprintf(message, JMSG_LENGTH_MAX, "unsupported size %lldx%lld", iw, ih);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!out) {
        w = static_cast<int>(iw);
        h = static_cast<int>(ih);
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 4;
    out->resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    w = static_cast<int>(cinfo.output_width);
    h = static_cast<int>(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

Image::Format Image::detectFormat(const uint8_t* data, std::size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested before the bytes are compared, so null or very short data ends as
    // Unknown.
    if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::Png;
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

namespace {

// Decodes (or, with `pixels` null, only reads the header of) PNG or JPEG bytes; one error line
// naming the picture when they are not one we can read.
bool readPicture(const uint8_t* data, std::size_t size, const std::string& name, int& w, int& h,
                 PixelBytes* pixels) {
    std::string why;
    bool ok = false;
    switch (Image::detectFormat(data, size)) {
        case Image::Format::Png: ok = readPng(data, size, w, h, pixels, why); break;
        case Image::Format::Jpeg: {
            char message[JMSG_LENGTH_MAX] = "";
            ok = decodeJpegInto(data, size, w, h, pixels, message);
            if (!ok) why = message[0] ? message : "corrupt JPEG data";
            break;
        }
        case Image::Format::Unknown: why = "neither PNG nor JPEG data"; break;
    }
    if (!ok) TW_LOGE("image", "cannot decode picture \"%s\": %s", name.c_str(), why.c_str());
    return ok;
}

}  // namespace

bool Image::readSize(const uint8_t* data, std::size_t size, int& width, int& height, const std::string& name) {
    return readPicture(data, size, name, width, height, nullptr);
}

bool Image::initWithImageData(const uint8_t* data, std::size_t size, const std::string& name) {
    width_ = height_ = 0;
    rgba_.clear();
    int w = 0, h = 0;
    PixelBytes pixels;
    if (!readPicture(data, size, name, w, h, &pixels)) return false;
    width_ = w;
    height_ = h;
    rgba_ = std::move(pixels);
    return true;
}

bool Image::initWithImageFile(const std::string& file) {
    bool found = false;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(file, &found);
    // getDataFromFile has already logged the failure. An empty file counts as found and is refused
    // by initWithImageData as neither format.
    if (!found) return false;
    return initWithImageData(bytes.data(), bytes.size(), file);
}

bool Image::saveToFile(const std::string& path, bool asRGB) const {
    if (rgba_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
        TW_LOGE("image", "cannot save \"%s\": wrong-sized pixel buffer for %dx%d", path.c_str(), width_, height_);
        return false;
    }
    return saveToPNG(path, width_, height_, rgba_.data(), static_cast<std::size_t>(width_) * 4, asRGB);
}

bool Image::saveToPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool asRGB) {
    // Negative sides count as 0 so that the cast does not turn them into huge values. A 4x2
    // picture needs exactly 32 bytes. An empty buffer with a zero side passes this test and is
    // refused by the overload below.
    if (rgba.size() != static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4) {
        TW_LOGE("image", "cannot save \"%s\": wrong-sized pixel buffer for %dx%d", path.c_str(), width, height);
        return false;
    }
    return saveToPNG(path, width, height, rgba.data(), static_cast<std::size_t>(std::max(width, 0)) * 4, asRGB);
}

bool Image::saveToPNG(const std::string& path, int width, int height, const uint8_t* rgba, std::size_t pitch,
                      bool asRGB) {
    std::string why;
    // All checks come before fopen, whose "wb" mode would empty an existing file even for a call
    // that cannot succeed. The size test stands first so that width is positive when it is cast
    // for the pitch test.
    if (!sizeAcceptable(width, height, why) || !rgba || pitch < static_cast<std::size_t>(width) * 4) {
        TW_LOGE("image", "cannot save \"%s\": %s pixel buffer for %dx%d", path.c_str(),
                why.empty() ? "wrong-sized" : why.c_str(), width, height);
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        TW_LOGE("image", "cannot save \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = writePng(f, width, height, rgba, pitch, asRGB, why);
    // Closed whether or not writing worked, and before the removal below. A failed close counts as
    // a failed save because the last buffered bytes may not have reached the disk.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::error_code ec;
        // Only a regular file is deleted, so a device or pipe given as the path stays in place.
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        TW_LOGE("image", "cannot save \"%s\": %s", path.c_str(), !written ? why.c_str() : "the disk refused the data");
        return false;
    }
    return true;
}

}  // namespace tw
