/*
 * Turns reply text into a JSON object and hands out a member only when it has the type asked for.
 * A caller runs parseJsonObject first and then the typed lookups, which share one search and
 * answer null for an absent member or a wrong type. The pointers lead into the parsed document, so
 * they hold only while it lives unchanged.
 */
#include "services/JsonReply.h"

#include <climits>

#include "engine/base/Log.h"

namespace services {

bool parseJsonObject(const std::string& text, Json& out, const char* what) {
    // With exceptions off, bad text gives a discarded value instead of a throw, so that state is
    // tested before the root's type.
    out = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        TW_LOGW("services", "%s: not JSON", what);
        return false;
    }
    if (!out.is_object()) {
        TW_LOGW("services", "%s: the reply is not a JSON object", what);
        return false;
    }
    return true;
}

namespace {
const Json* member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

const Json* stringMember(const Json& object, const char* name) {
    const Json* v = member(object, name);
    return v && v->is_string() ? v : nullptr;
}

const Json* intMember(const Json& object, const char* name) {
    const Json* v = member(object, name);
    if (!v) return nullptr;
    // The library counts unsigned numbers as integers too, so they are taken out first; 2147483648
    // is refused here, while 3.0 is a float and ends as null.
    if (v->is_number_unsigned()) return *v->get_ptr<const Json::number_unsigned_t*>() <= INT_MAX ? v : nullptr;
    if (v->is_number_integer()) {
        const Json::number_integer_t i = *v->get_ptr<const Json::number_integer_t*>();
        return i >= INT_MIN && i <= INT_MAX ? v : nullptr;
    }
    return nullptr;
}

// Only for a value intMember accepted: the casts check no range, and another type would give a
// null pointer.
int intValue(const Json& v) {
    if (v.is_number_unsigned()) return static_cast<int>(*v.get_ptr<const Json::number_unsigned_t*>());
    return static_cast<int>(*v.get_ptr<const Json::number_integer_t*>());
}

const Json* arrayMember(const Json& object, const char* name) {
    const Json* v = member(object, name);
    return v && v->is_array() ? v : nullptr;
}

const Json* objectMember(const Json& object, const char* name) {
    const Json* v = member(object, name);
    return v && v->is_object() ? v : nullptr;
}

}  // namespace services
