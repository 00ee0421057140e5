/*
 * Stores one value of a changing kind: a type tag says which of the separate members counts, and
 * the conversions switch on that tag. Maps and vectors sit behind owning pointers, and copying a
 * value copies its whole tree. The code keeps one rule throughout: the map pointer is set exactly
 * when the tag is Map, and the vector pointer exactly when it is Vector. The const accessors
 * depend on it, as they test the pointer and not the tag.
 */
#include "engine/assets/Value.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tw {

// Lookups that fail return a reference to this one object, so chains such as v["a"]["b"] need no
// check in between.
const Value Value::Null;

namespace {
const ValueMap kEmptyMap;
const ValueVector kEmptyVector;

// Converting a double outside int's range is undefined in C++, so the limits are tested before the
// cast. 3.9 gives 3, -3.9 gives -3, 1e12 gives 2147483647 and NaN gives 0.
int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// Trailing text is ignored: "12px" gives 12. Text with no number at its start gives 0, and "1e999"
// gives infinity, which asInt then clamps to the largest int.
double parseLeadingNumber(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(begin, &end);
    return end == begin ? 0.0 : d;
}
}  // namespace

Value::Value(bool b) : type_(Type::Bool), b_(b) {}
Value::Value(int i) : type_(Type::Int), i_(i) {}
Value::Value(double d) : type_(Type::Float), d_(d) {}
// Without this overload a string literal would turn into a Bool, since C++ prefers the built-in
// pointer-to-bool conversion over building a std::string. A null pointer makes an empty String,
// not a Null.
Value::Value(const char* s) : type_(Type::String), s_(s ? s : "") {}
Value::Value(std::string s) : type_(Type::String), s_(std::move(s)) {}
Value::Value(ValueMap m) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(m))) {}
Value::Value(ValueVector v) : type_(Type::Vector), vec_(std::make_unique<ValueVector>(std::move(v))) {}

Value::Value(const Value& o) { copyFrom(o); }

Value::Value(Value&& o) noexcept
    : type_(o.type_), b_(o.b_), i_(o.i_), d_(o.d_), s_(std::move(o.s_)), map_(std::move(o.map_)),
      vec_(std::move(o.vec_)) {
    // The source's plain members keep their old contents, but with the tag at Null the accessors
    // no longer read them.
    o.type_ = Type::Null;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The copy is complete before the old contents go, so v = v["child"] works although the
        // child lives inside v. If copying throws, this value is unchanged.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this == &o) return *this;
    type_ = o.type_;
    b_ = o.b_;
    i_ = o.i_;
    d_ = o.d_;
    s_ = std::move(o.s_);
    map_ = std::move(o.map_);
    vec_ = std::move(o.vec_);
    o.type_ = Type::Null;
    return *this;
}

Value::~Value() = default;

void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    b_ = o.b_;
    i_ = o.i_;
    d_ = o.d_;
    s_ = o.s_;
    map_ = o.map_ ? std::make_unique<ValueMap>(*o.map_) : nullptr;
    vec_ = o.vec_ ? std::make_unique<ValueVector>(*o.vec_) : nullptr;
}

void Value::clear() {
    type_ = Type::Null;
    b_ = false;
    i_ = 0;
    d_ = 0;
    s_.clear();
    map_.reset();
    vec_.reset();
}

std::string Value::asString() const {
    switch (type_) {
        case Type::String: return s_;
        case Type::Int: return std::to_string(i_);
        case Type::Bool: return b_ ? "true" : "false";
        case Type::Float: {
            char buf[64];
            // to_chars writes the shortest text that reads back as the same double: 0.1 gives
            // "0.1" and 2.0 gives "2".
            auto r = std::to_chars(buf, buf + sizeof buf, d_);
            return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
        }
        default: return {};
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Int: return i_;
        case Type::Bool: return b_ ? 1 : 0;
        case Type::Float: return clampToInt(d_);
        case Type::String: return clampToInt(parseLeadingNumber(s_));
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Int: return i_;
        case Type::Bool: return b_ ? 1.0 : 0.0;
        case Type::Float: return d_;
        case Type::String: return parseLeadingNumber(s_);
        default: return 0.0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return b_;
        case Type::Int: return i_ != 0;
        case Type::Float: return d_ != 0.0;
        case Type::String: {
            std::string lower;
            // Only ASCII letters are lowered, whatever the locale. The match is on the whole text,
            // so "NO" is false but "0.0" is true.
            for (char c : s_) lower += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
            return !(lower.empty() || lower == "0" || lower == "false" || lower == "no");
        }
        default: return false;
    }
}

const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }
const ValueVector& Value::asValueVector() const { return vec_ ? *vec_ : kEmptyVector; }

// Overload choice follows constness: on a non-const Value even a plain read lands here, and a
// value of another kind loses its contents. Read through a const reference to avoid that.
ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) {
        clear();
        type_ = Type::Map;
        map_ = std::make_unique<ValueMap>();
    }
    return *map_;
}

ValueVector& Value::asValueVector() {
    if (type_ != Type::Vector) {
        clear();
        type_ = Type::Vector;
        vec_ = std::make_unique<ValueVector>();
    }
    return *vec_;
}

const Value& Value::operator[](const std::string& key) const {
    if (!map_) return Null;
    auto it = map_->find(key);
    return it == map_->end() ? Null : it->second;
}

// Kinds must match before contents are compared, so Int 1 differs from Float 1.0. Maps and vectors
// compare member by member through this same operator.
bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return b_ == o.b_;
        case Type::Int: return i_ == o.i_;
        case Type::Float: return d_ == o.d_;
        case Type::String: return s_ == o.s_;
        case Type::Map: return asValueMap() == o.asValueMap();
        case Type::Vector: return asValueVector() == o.asValueVector();
    }
    return false;
}

const char* valueTypeName(Value::Type t) {
    switch (t) {
        case Value::Type::Null: return "null";
        case Value::Type::Bool: return "bool";
        case Value::Type::Int: return "integer";
        case Value::Type::Float: return "real";
        case Value::Type::String: return "string";
        case Value::Type::Map: return "dictionary";
        case Value::Type::Vector: return "array";
    }
    return "?";
}

}  // namespace tw
