#pragma once
// Where the game's files are found: an ordered list of search paths below a resource root, whole
// file reads, the writable folder and dictionary (property-list) files. Missing files are values
// (an empty string, a false flag), never exceptions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Value.h"

namespace tw {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The assets folder. Relative search paths live below it, and it is searched last itself.
    // Defaults to the working folder: the platform sets the real one (no path of the source tree is
    // built into the engine, so an installed game never reaches into a checkout).
    void setDefaultResourceRoot(const std::string& root);
    const std::string& getDefaultResourceRoot() const { return root_; }

    // Search paths, first hit wins. addSearchPath appends behind the paths already present; a
    // path already in the list keeps its place.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first existing regular file named `file` over the search paths, then the root; an
    // absolute name is taken as it is. "" when there is none.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& file) const { return !fullPathForFilename(file).empty(); }
    bool isAbsolutePath(const std::string& path) const;

    // Whole-file reads. A missing or unreadable file gives an empty result and *found = false
    // (after a warning naming it); an empty file gives an empty result and *found = true.
    std::string getStringFromFile(const std::string& file, bool* found = nullptr) const;
    std::vector<uint8_t> getDataFromFile(const std::string& file, bool* found = nullptr) const;

    // Writes `bytes` to `path` (replacing it). False (after an error line) when it cannot.
    bool writeDataToFile(const std::string& path, const void* bytes, std::size_t size) const;

    // A folder the game may write to, ending in '/': $XDG_DATA_HOME/tidewit/ or
    // ~/.local/share/tidewit/ unless overridden; created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // A property-list file whose root is a dictionary. A missing or broken file gives an empty map
    // after one error line naming the file and the place inside it that is wrong.
    ValueMap getValueMapFromFile(const std::string& file) const;
    ValueMap getValueMapFromData(const uint8_t* bytes, std::size_t size, const std::string& nameForErrors) const;
    // The same for a file whose root is an array.
    ValueVector getValueVectorFromFile(const std::string& file) const;
    // Parses any property list; false (after the error line) when broken.
    bool getValueFromData(const uint8_t* bytes, std::size_t size, const std::string& nameForErrors,
                          Value& out) const;

    // "a/b/c.tmx" -> "a/b" ("" for a bare name).
    static std::string directoryOf(const std::string& file);
    // A name relative to the folder `dir` (as a file names a picture next to it), with "." and
    // ".." folded away; an absolute `rel` is returned as it is.
    static std::string resolveRelative(const std::string& dir, const std::string& rel);

    // Files larger than this are refused rather than read.
    static constexpr std::size_t kMaxFileSize = 256u << 20;

private:
    std::string root_ = ".";
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

}  // namespace tw
