/*
 * Reads and writes the player's progress and language through the key-value store, and corrects
 * node scale for the screen's shape. Progress sits under one integer key per chapter, and the same
 * key builder serves the reads, the writes and the test for keys that must not go down, so the
 * three cannot drift apart. The language is checked on each read, and file names are built from
 * the checked value only.
 */
#include "app/LibUserDefautl.h"

#include "arcade/CarLayerPlay.h"
#include "arcade/DTWScene.h"
#include "arcade/NodGame.h"
#include "arcade/TetrisGameScene.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "menu/BlockGameTable.h"
#include "services/GameFacebook.h"

namespace {
LibUserDefautl* g_instance = nullptr;

// Chapter 1 gives "1level_". Changing this format would orphan progress already stored under the
// old keys.
std::string levelKey(int chapter) { return tw::formatString("%dlevel_", chapter); }
}  // namespace

LibUserDefautl::LibUserDefautl() = default;

LibUserDefautl* LibUserDefautl::getInstance() {
    if (!g_instance) g_instance = new LibUserDefautl();  // lives until the process ends
    return g_instance;
}

int LibUserDefautl::getLevel(int chapter) {
    return tw::KeyValueStore::getInstance()->getIntegerForKey(levelKey(chapter), 0);
}

bool LibUserDefautl::isProgressKey(const std::string& key) {
    if (key == levelKey(1) || key == levelKey(2) || key == kKeyGold) return true;
    for (const char* best : {kBestTetrisKey, kBestCarKey, kBestDtwKey, kBestNodKey})
        if (key == best) return true;
    // Block puzzle stars are stored under the entry's name, so a new table entry is covered
    // without a change here.
    for (const BlockGameEntry& entry : GameNamesN)
        if (key == entry.name) return true;
    return false;
}

void LibUserDefautl::setLevel(int chapter, int value) {
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    store->setIntegerForKey(levelKey(chapter), value);
    store->flush();
}

// The language is a suffix of picture and text file names, so a stored value that is not a short
// run of lowercase letters ("../x", "/etc", a long string) would lead file lookups elsewhere. It
// is read as Vietnamese, with one line for each bad value seen.
std::string LibUserDefautl::getLanguage() {
    std::string value = tw::KeyValueStore::getInstance()->getStringForKey("language", "");
    // An empty value passes both tests and is returned as it is, which means Vietnamese.
    bool plain = value.size() <= 4;
    for (char c : value) plain = plain && c >= 'a' && c <= 'z';
    if (plain) return value;
    // Remembers only the latest bad value, so repeated reads log once, but two bad values taking
    // turns log each time.
    static std::string lastRefused;
    if (value != lastRefused) {
        lastRefused = value;
        std::string shown = value.substr(0, 32);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
        TW_LOGW("app", "stored language \"%s%s\" is not a short run of lowercase letters; using Vietnamese",
                shown.c_str(), value.size() > 32 ? "..." : "");
    }
    return "";
}

// The pattern is used as a format string, so a literal percent sign in it must be doubled.
std::string withLanguage(const std::string& pattern) {
    return tw::formatString(pattern.c_str(), LibUserDefautl::getInstance()->getLanguage().c_str());
}

// Exact fit stretches the axes separately. On a 1920x1080 frame they grow by 1.5 and 1.35; rf is
// about 1.78 against rd 1.6, so scaleX is multiplied by 0.9 and both end at 1.35. The factor
// multiplies the current scale, so a second call on the same node would apply it twice.
void LibUserDefautl::autoScaleNode(tw::Node* node) {
    if (!node) return;
    tw::Size frame = tw::Director::getInstance()->getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) return;
    const float rd = 1280.0f / 800.0f;
    const float rf = frame.width / frame.height;
    if (rd < rf) {
        node->setScaleX(node->getScaleX() * rd / rf);
    } else {
        node->setScaleY(node->getScaleY() * rf / rd);
    }
}
