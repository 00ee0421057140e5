#pragma once
// Builds widget trees from layout files (our JSON schema, described in engine/ui/README.md).
// A broken file gives one error line naming the file and the place inside it, and a null tree;
// a missing picture is logged but its widget is still built, so the screen still works.
#include <cstddef>
#include <string>

#include "engine/ui/Widget.h"

namespace tw::ui {

class LayoutReader {
public:
    static constexpr int kVersion = 1;
    // Limits that keep a hostile or corrupt file from costing more than a screen would.
    static constexpr std::size_t kMaxFileSize = 4u << 20;
    static constexpr int kMaxDepth = 64;          // widgets inside widgets
    static constexpr int kMaxWidgets = 10000;     // in one file
    static constexpr float kMaxExtent = 16384;    // sizes, insets
    static constexpr float kMaxCoordinate = 100000;
    static constexpr std::size_t kMaxTextBytes = 4096;

    // The file is found through FileUtils. Returns the root widget (autoreleased) or null.
    static Widget* createFromFile(const std::string& file);
    // `nameForErrors` stands for the file in error lines.
    static Widget* createFromString(const std::string& json, const std::string& nameForErrors);

    // The error line of the last read that failed; empty after a read that succeeded.
    static const std::string& getLastError();
};

}  // namespace tw::ui
