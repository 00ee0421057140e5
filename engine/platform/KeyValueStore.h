#pragma once
// The player's store of small values (progress, stars, best scores, settings). Every set is its
// own transaction and visible at once; flush() makes everything set so far durable.
#include <string>

namespace tw {

class KeyValueStore {
public:
    static KeyValueStore* getInstance();
    // Where the store file lives (default: "store.sqlite" in the writable folder). Takes effect
    // at the next open (an open file is closed first); the runner and tests call it before first
    // use. An empty path restores the default:
    // "$XDG_DATA_HOME/tidewit/store.sqlite", else "~/.local/share/tidewit/store.sqlite".
    static void setPath(const std::string& path);
    static const std::string& path();
    // Closes the current file (flushing it); the next call opens setPath()'s file afresh.
    static void close();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);
    void flush();
};

}  // namespace tw
