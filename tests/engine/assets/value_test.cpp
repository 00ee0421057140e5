/*
 * Pins down how Value converts between kinds and how nested values behave when copied, moved or
 * looked up. A conversion with no sensible reading gives empty text, zero or false rather than an
 * error.
 */
#include <gtest/gtest.h>

#include "engine/assets/Value.h"

using namespace tw;

TEST(Value, ConversionsBetweenKindsUseSensibleDefaults) {
    struct Case {
        const char* what;
        Value v;
        std::string s;
        int i;
        float f;
        bool b;
    };
    // A string yields its leading number, so "12.5px" is 12.5 as a float and 12 as an int. Its
    // truth is judged apart from that: "abc" is true though its number is 0. A float beyond the
    // int range stops at 2147483647.
    const std::vector<Case> cases = {
        {"null", Value(), "", 0, 0.f, false},
        {"int", Value(42), "42", 42, 42.f, true},
        {"negative float truncates toward zero", Value(-2.75), "-2.75", -2, -2.75f, true},
        {"huge float clamps", Value(1e30), "1e+30", 2147483647, 1e30f, true},
        {"bool true", Value(true), "true", 1, 1.f, true},
        {"numeric string", Value("12.5px"), "12.5px", 12, 12.5f, true},
        {"word string", Value("abc"), "abc", 0, 0.f, true},
        {"string false", Value("False"), "False", 0, 0.f, false},
        {"string zero", Value("0"), "0", 0, 0.f, false},
        {"empty string", Value(""), "", 0, 0.f, false},
        {"map", Value(ValueMap{{"a", Value(1)}}), "", 0, 0.f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.v.asString(), c.s);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_FLOAT_EQ(c.v.asFloat(), c.f);
        EXPECT_EQ(c.v.asBool(), c.b);
    }
}

TEST(Value, NestedCopiesAreDeepAndLookupsOfWrongKindsAreEmpty) {
    ValueMap inner{{"n", Value(1)}};
    Value a(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value("x"), Value(2.5)})}});
    Value b = a;
    // asValueMap returns a reference into the value, so this writes to b itself, two levels down.
    b.asValueMap()["inner"].asValueMap()["n"] = Value(2);
    EXPECT_EQ(a["inner"]["n"].asInt(), 1);
    EXPECT_EQ(b["inner"]["n"].asInt(), 2);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a["list"].asValueVector().size(), 2u);

    // Looking into the wrong kind gives shared empties, never a crash.
    EXPECT_TRUE(a["missing"]["deeper"].isNull());
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(Value("s").asValueVector().empty());

    Value moved = std::move(b);
    EXPECT_EQ(moved["inner"]["n"].asInt(), 2);
}
