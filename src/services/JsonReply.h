#pragma once
// Parsing of replies from outside (the social kit, the house-ads server): a reply is used only
// after its text parsed and its shape was checked, member by member.
#include <string>

#include <nlohmann/json.hpp>

namespace services {

using Json = nlohmann::json;

// Parses `text` into `out` (without exceptions; nesting depth cannot exhaust the stack). False,
// after a warning naming `what` and the reason, when the text is not JSON or its root is not an
// object.
bool parseJsonObject(const std::string& text, Json& out, const char* what);

// The member `name` of `object` when it exists with the right type, else null.
const Json* stringMember(const Json& object, const char* name);
const Json* intMember(const Json& object, const char* name);  // an integer that fits an int
const Json* arrayMember(const Json& object, const char* name);
const Json* objectMember(const Json& object, const char* name);

// The text of a value stringMember returned.
inline const std::string& text(const Json& v) { return *v.get_ptr<const std::string*>(); }
// The value of a value intMember returned.
int intValue(const Json& v);

}  // namespace services
