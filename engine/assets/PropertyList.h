#pragma once
// Property-list XML (dictionaries, arrays, strings, numbers, booleans; dates and data kept as
// their text) read into Values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Value.h"

namespace tw::plist {

// Parses a whole document. On failure returns false and sets `error` to what is wrong and where
// inside the document ("frames/dao1.png/frame: ..."); `root` is then Null.
bool parse(const uint8_t* data, std::size_t size, Value& root, std::string& error);

// Deepest nesting of dictionaries and arrays accepted.
constexpr int kMaxDepth = 64;

}  // namespace tw::plist
