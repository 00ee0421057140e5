/*
 * Turns asset names into paths on disk, reads and writes whole files, and parses property lists
 * into values. Reads first resolve the name through fullPathForFilename, which depends on the
 * resource root and search paths set beforehand, and then load the bytes with readWhole. The
 * dictionary and array loaders go through readAsset instead, then parse the bytes and check the
 * type of the root. Failures are logged and come back as empty results or false, and a file that
 * could not be read is also reported to Trace as "missing".
 */
#include "engine/assets/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/assets/PropertyList.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

bool isRegularFile(const fs::path& p) {
    // The error_code overload does not throw: a missing or unreachable path simply counts as no
    // regular file, and so does a folder.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string withSlash(std::string s) {
    // An empty string stays empty; adding a slash would turn it into "/", the file system root.
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

// Reads the whole file; false when it cannot be opened, is not a regular file or is too large.
template <class Buffer>
bool readWhole(const std::string& path, Buffer& out, std::string& why) {
    out.clear();
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory. The limit is 256
    // << 20 = 268435456 bytes, and a file of exactly that size still passes.
    if (size > FileUtils::kMaxFileSize) {
        why = "file of " + std::to_string(size) + " bytes is larger than the limit";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = "cannot open";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips fread and succeeds with 0 == 0, so it is not mistaken for a read error.
    std::size_t got = size ? std::fread(out.data(), 1, out.size(), f) : 0;
    std::fclose(f);
    // A file that shrank after its size was taken also ends here; clearing the buffer keeps
    // callers from seeing partial contents.
    if (got != out.size()) {
        out.clear();
        why = "read error";
        return false;
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::directoryOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string FileUtils::resolveRelative(const std::string& dir, const std::string& rel) {
    if (!rel.empty() && rel[0] == '/') return rel;
    std::string joined = dir.empty() ? rel : dir + "/" + rel;
    // Purely textual, the disk is not consulted: "maps" and "../img/a.png" join to
    // "maps/../img/a.png" and give "img/a.png".
    std::string out = fs::path(joined).lexically_normal().generic_string();
    // A path that folds away completely normalizes to "."; it is returned as "", the same form
    // directoryOf uses for no folder.
    return out == "." ? std::string() : out;
}

void FileUtils::setDefaultResourceRoot(const std::string& root) { root_ = root.empty() ? "." : root; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Going through addSearchPath drops duplicates: {"a", "b", "a"} becomes {"a", "b"}.
    for (const auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) {
    for (const auto& p : searchPaths_)
        if (p == path) return;
    searchPaths_.push_back(path);
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return {};
    if (isAbsolutePath(file)) return isRegularFile(file) ? file : std::string();
    const fs::path root(root_);
    for (const auto& sp : searchPaths_) {
        fs::path dir = isAbsolutePath(sp) ? fs::path(sp) : root / sp;
        fs::path candidate = dir / file;
        // Normalizing drops the "." of the default root: "./hd/a.png" is returned as "hd/a.png",
        // still relative to the working folder.
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    fs::path candidate = root / file;
    if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    return {};
}

std::string FileUtils::getStringFromFile(const std::string& file, bool* found) const {
    std::string out;
    std::string why = "not found on the search paths";
    const std::string full = fullPathForFilename(file);
    // When the name does not resolve, readWhole is skipped and why keeps its initial text;
    // otherwise readWhole replaces it with the actual cause.
    bool ok = !full.empty() && readWhole(full, out, why);
    if (!ok) {
        TW_LOGW("files", "cannot read \"%s\": %s", file.c_str(), why.c_str());
        Trace::emit("missing", file);
    }
    if (found) *found = ok;
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& file, bool* found) const {
    std::vector<uint8_t> out;
    std::string why = "not found on the search paths";
    const std::string full = fullPathForFilename(file);
    bool ok = !full.empty() && readWhole(full, out, why);
    if (!ok) {
        TW_LOGW("files", "cannot read \"%s\": %s", file.c_str(), why.c_str());
        Trace::emit("missing", file);
    }
    if (found) *found = ok;
    return out;
}

bool FileUtils::writeDataToFile(const std::string& path, const void* bytes, std::size_t size) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        TW_LOGE("files", "cannot write \"%s\"", path.c_str());
        return false;
    }
    // With size 0 bytes is not touched and may be null; the file is still created or emptied by
    // the open.
    bool ok = (size == 0 || std::fwrite(bytes, 1, size, f) == size);
    // fclose flushes buffered data, so a full disk may show up only here. It stands left of && so
    // that the file is closed even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) TW_LOGE("files", "short write to \"%s\"", path.c_str());
    return ok;
}

std::string FileUtils::getWritablePath() const {
    std::string dir = writable_;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset, so the choice falls through to HOME
        // and then to the working folder.
        if (xdg && *xdg) dir = std::string(xdg) + "/tidewit/";
        else if (home && *home) dir = std::string(home) + "/.local/share/tidewit/";
        else dir = "./tidewit/";
    }
    dir = withSlash(dir);
    std::error_code ec;
    // A folder that already exists is no error. When creation fails the path is still returned,
    // and the caller notices on writing.
    fs::create_directories(dir, ec);
    if (ec) TW_LOGE("files", "cannot create the writable folder \"%s\": %s", dir.c_str(), ec.message().c_str());
    return dir;
}

// An empty path removes the override, so getWritablePath goes back to the environment.
void FileUtils::setWritablePath(const std::string& path) { writable_ = path.empty() ? path : withSlash(path); }

bool FileUtils::getValueFromData(const uint8_t* bytes, std::size_t size, const std::string& name, Value& out) const {
    std::string error;
    if (!plist::parse(bytes, size, out, error)) {
        TW_LOGE("files", "broken dictionary \"%s\": %s", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

ValueMap FileUtils::getValueMapFromData(const uint8_t* bytes, std::size_t size, const std::string& name) const {
    Value v;
    if (!getValueFromData(bytes, size, name, v)) return {};
    // Well-formed data can still have an array or a plain value at its root, which is refused
    // here.
    if (v.getType() != Value::Type::Map) {
        TW_LOGE("files", "broken dictionary \"%s\": (root): expected a dictionary, found %s", name.c_str(),
                valueTypeName(v.getType()));
        return {};
    }
    return std::move(v.asValueMap());
}

namespace {
// Loaders treat a missing file as an error of the asset that named it.
bool readAsset(const FileUtils& fu, const std::string& file, std::vector<uint8_t>& out) {
    const std::string full = fu.fullPathForFilename(file);
    std::string why = "file not found on the search paths";
    if (full.empty() || !readWhole(full, out, why)) {
        TW_LOGE("files", "cannot read dictionary \"%s\": %s", file.c_str(), why.c_str());
        Trace::emit("missing", file);
        return false;
    }
    return true;
}
}  // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& file) const {
    std::vector<uint8_t> data;
    // readAsset has already logged the failure, so returning at once keeps it to one error line.
    if (!readAsset(*this, file, data)) return {};
    return getValueMapFromData(data.data(), data.size(), file);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& file) const {
    std::vector<uint8_t> data;
    if (!readAsset(*this, file, data)) return {};
    Value v;
    if (!getValueFromData(data.data(), data.size(), file, v)) return {};
    if (v.getType() != Value::Type::Vector) {
        TW_LOGE("files", "broken dictionary \"%s\": (root): expected an array, found %s", file.c_str(),
                valueTypeName(v.getType()));
        return {};
    }
    return std::move(v.asValueVector());
}

}  // namespace tw
