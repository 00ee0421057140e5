#pragma once
// A loosely typed value: what dictionary (property-list) files, tile-map properties and the
// engine's dictionary objects hold. Conversions never throw; a value of the wrong kind converts
// to a sensible default (0, false, "", an empty map).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { Null, Bool, Int, Float, String, Map, Vector };

    Value() = default;
    Value(bool b);
    Value(int i);
    Value(double d);
    Value(float f) : Value(static_cast<double>(f)) {}
    Value(const char* s);
    Value(std::string s);
    Value(ValueMap m);
    Value(ValueVector v);
    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    static const Value Null;

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // String: itself; numbers: their decimal form; Bool: "true"/"false"; others: "".
    std::string asString() const;
    // Numbers truncate toward zero and clamp to int; strings parse a leading number; Bool: 0/1.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Numbers: non-zero; strings: anything but "", "0", "false", "no" (any case).
    bool asBool() const;
    // The map or vector held; a shared empty one for other kinds.
    const ValueMap& asValueMap() const;
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();      // turns a non-map into an empty map first
    ValueVector& asValueVector();

    // Map member or Null when this is not a map or has no such key.
    const Value& operator[](const std::string& key) const;

    bool operator==(const Value& o) const;

private:
    void clear();
    void copyFrom(const Value& o);

    Type type_ = Type::Null;
    bool b_ = false;
    int i_ = 0;
    double d_ = 0;
    std::string s_;
    std::unique_ptr<ValueMap> map_;
    std::unique_ptr<ValueVector> vec_;
};

const char* valueTypeName(Value::Type t);

}  // namespace tw
