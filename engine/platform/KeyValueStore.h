#pragma once
// The player's store of small values (progress, stars, best scores, settings). Every set is its
// own transaction and visible at once; flush() makes everything set so far durable. A value that
// cannot reach the file (another process holds a lock, the disk is full) is kept in memory and
// written again later; it is never dropped while the process lives. A file that is not known to
// be a store of this game is only ever read.
#include <cstddef>
#include <functional>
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
    // Writes what is kept in memory, checkpoints and closes the file; the next call opens
    // setPath()'s file afresh. Values that still cannot be written are named in an error line.
    static void close();
    // How long one attempt waits for another process's lock (default 100 ms), how soon a failed
    // open or write is tried again on its own (default 2000 ms of game time, counted by a frame
    // handler; flush() and close() always try at once), how long close() keeps trying for values
    // still kept (default 2000 ms: the process is ending and they would be lost), and how long
    // the first open of a run waits for a lock that keeps readers out (default 500 ms).
    static void setRetryTiming(int lockWaitMs, int retryIntervalMs, int closeWaitMs, int openWaitMs = 500);
    // Which keys hold progress (levels, stars, best scores: values the game only ever raises).
    // Such a value kept in memory while the file could not be reached was decided without the
    // file's value; where the file holds as much or more, the file's value stays.
    static void setNeverLowered(std::function<bool(const std::string& key)> isProgress);
    // Values set or deleted that have not reached the file yet.
    static std::size_t unsavedCount();
    // How many values set or deleted never reached the file by the last close(): kept in memory
    // until then (a lock, a full disk), or set on a store that could only be read.
    static std::size_t lostAtLastClose();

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
