/*
 * Turns a JSON description of a widget tree into live nodes, or into one error that says where the
 * description is wrong. The text passes a size and a nesting check and is parsed; build then walks
 * it from the root. For each node, create reads the keys of its type, applyCommon sets the shared
 * properties, and the children follow by recursion. A value reader that fails records the error
 * and returns false, which travels up as null, so one bad value yields no tree. A picture that
 * does not exist is merely logged and left blank.
 */
#include "engine/ui/LayoutReader.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace tw::ui {

namespace {

using json = nlohmann::json;

// Shared by both entry points: empty after a success, the message after a failure. The next call
// overwrites it.
std::string g_lastError;

// JSON nesting allowed before parsing. A widget level costs two (its object and its children), so
// this leaves room for the clearer widget-depth error to be the one reported.
constexpr int kMaxJsonDepth = 4 * LayoutReader::kMaxDepth;

enum class Kind { Layout, Button, CheckBox, ImageView, Text, TextBMFont, ListView, Sprite, Node };

// One row per type a layout may name. A new type needs a Kind, a row in kKinds and a case in
// create; build rejects a key that is neither in the row nor among the common ones.
struct KindInfo {
    const char* name;
    Kind kind;
    std::initializer_list<std::string_view> keys;  // besides the common ones
};

// Allowed on every type. A key added here must also be read in build or applyCommon, or it would
// be accepted and do nothing.
constexpr std::string_view kNodeKeys[] = {"type",     "name",    "tag",    "position", "anchor", "size", "scale",
                                          "rotation", "visible", "opacity", "zOrder",  "color",  "children"};
// Allowed on widget kinds besides the node keys. applyCommon depends on this split: it applies
// these through a Widget pointer that is null for a Sprite or a Node.
constexpr std::string_view kWidgetKeys[] = {"touchEnabled", "enabled", "bright"};

const KindInfo kKinds[] = {
    {"Layout", Kind::Layout, {"backgroundColor", "backgroundOpacity", "clipping"}},
    {"Button", Kind::Button, {"normal", "pressed", "disabled", "scale9", "capInsets", "text", "font", "fontSize", "textColor", "pressedZoom"}},
    {"CheckBox", Kind::CheckBox, {"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled", "selected"}},
    {"ImageView", Kind::ImageView, {"picture", "scale9", "capInsets"}},
    {"Text", Kind::Text, {"text", "font", "fontSize", "textColor", "hAlign", "vAlign"}},
    {"TextBMFont", Kind::TextBMFont, {"text", "font"}},
    {"ListView", Kind::ListView, {"direction", "bounce", "scrollBar", "scrollBarWidth", "itemsMargin", "backgroundColor", "backgroundOpacity"}},
    {"Sprite", Kind::Sprite, {"picture", "flipX", "flipY"}},
    {"Node", Kind::Node, {}},
};

// A new kind counts as a widget unless it is excluded here. A plain node let through by mistake
// would be allowed "enabled", and applyCommon would then call through a null pointer.
bool isWidgetKind(Kind k) { return k != Kind::Sprite && k != Kind::Node; }

// Deepest bracket nesting outside strings; stops counting once past the limit.
int nestingDepth(const std::string& text) {
    // A plain scan that does not match brackets in pairs, because json::parse rejects unbalanced
    // text afterwards. For {"root": {"size": [1, 2]}} the depth climbs 1, 2, 3 and the result is
    // 3.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so \" does not end the string and a bracket after
            // it still counts as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > deepest) deepest = depth;
            if (deepest > kMaxJsonDepth) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Reads one document. The error and the node count build up over the whole tree and nothing resets
// them, so each document needs a Reader of its own.
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    // The two limits are tested first, so oversized or overly deep text never reaches the parser.
    // A null result means failure, with the reason in error().
    Widget* read(const std::string& text) {
        if (text.size() > LayoutReader::kMaxFileSize)
            return fail("", formatString("file larger than %zu bytes", LayoutReader::kMaxFileSize));
        if (nestingDepth(text) > kMaxJsonDepth)
            return fail("", formatString("nested deeper than %d levels", kMaxJsonDepth));
        json doc;
        try {
            doc = json::parse(text);
        } catch (const json::exception& e) {
            // Drop nlohmann's "[json.exception.parse_error.101] " prefix: the rest says where.
            std::string what = e.what();
            if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
            return fail("", "not valid JSON: " + what);
        }
        if (!doc.is_object()) return fail("", "expected an object {\"version\": 1, \"root\": {...}}");
        for (const auto& item : doc.items())
            if (item.key() != "version" && item.key() != "root")
                return fail("/" + item.key(), "unknown key (expected \"version\" and \"root\")");
        auto version = doc.find("version");
        if (version == doc.end()) return fail("", "missing \"version\"");
        // The integer test matters: json compares numbers by value, so without it a version
        // written with a decimal point could pass as equal.
        if (!version->is_number_integer() || *version != LayoutReader::kVersion)
            return fail("/version", formatString("expected %d", LayoutReader::kVersion));
        auto root = doc.find("root");
        if (root == doc.end()) return fail("", "missing \"root\"");
        Node* node = build(*root, "/root", 0);
        if (!node) return nullptr;
        // The type of the root is judged after the whole tree is built, so a mistake deeper in the
        // document is reported ahead of an unsuitable root.
        auto* widget = dynamic_cast<Widget*>(node);
        if (!widget) return fail("/root/type", "the root must be a widget, not a Sprite or a Node");
        return widget;
    }

    const std::string& error() const { return error_; }

private:
    // Keeps the first message and ignores later ones, so the report names the place where reading
    // stopped. The nullptr_t result lets read and build return it directly as their own pointer
    // type. A message looks like: layout "menu": /root/size: expected [width, height].
    std::nullptr_t fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = "layout \"" + name_ + "\": " + (path.empty() ? "" : path + ": ") + what;
        return nullptr;
    }

    // The same as fail, for readers that answer with a bool.
    bool bad(const std::string& path, const std::string& what) {
        fail(path, what);
        return false;
    }

    // --- value readers: false (after fail) when the value is there but wrong -------------------

    bool number(const json& v, const std::string& path, float lo, float hi, float& out, const char* expected) {
        if (!v.is_number()) return bad(path, std::string("expected ") + expected);
        double d = v.get<double>();
        // The range is tested on the double before narrowing, so a value too large for the
        // caller's range is refused before the cast to float. On failure out keeps what the caller
        // put there. Whole numbers pass as well as fractions.
        if (!std::isfinite(d) || d < lo || d > hi)
            return bad(path, formatString("%s out of range %g..%g", expected, double(lo), double(hi)));
        out = static_cast<float>(d);
        return true;
    }

    // A value with a decimal point is refused even when it is whole, such as 3.0. The bounds are
    // inclusive.
    bool integer(const json& v, const std::string& path, long lo, long hi, int& out, const char* expected) {
        bool ok = v.is_number_integer();
        long value = 0;
        // json::parse stores non-negative integers as unsigned. They are compared as unsigned
        // because a huge one, such as 18446744073709551615, would turn into -1 as a long long. The
        // lower bound is not tested on this branch, so lo has to be 0 or less, as it is in the
        // calls here.
        if (ok && v.is_number_unsigned()) {
            ok = v.get<unsigned long long>() <= static_cast<unsigned long long>(hi);
            if (ok) value = static_cast<long>(v.get<unsigned long long>());
        } else if (ok) {
            long long ll = v.get<long long>();
            ok = ll >= lo && ll <= hi;
            value = static_cast<long>(ll);
        }
        if (!ok) return bad(path, formatString("expected %s (an integer %ld..%ld)", expected, lo, hi));
        out = static_cast<int>(value);
        return true;
    }

    bool boolean(const json& v, const std::string& path, bool& out) {
        if (!v.is_boolean()) return bad(path, "expected true or false");
        out = v.get<bool>();
        return true;
    }

    // The limit counts bytes, so accented or non-Latin text in UTF-8 reaches it with fewer
    // characters. On failure out is left alone.
    bool string(const json& v, const std::string& path, std::string& out, std::size_t maxBytes = 1024) {
        if (!v.is_string()) return bad(path, "expected a string");
        const auto& s = v.get_ref<const std::string&>();
        if (s.size() > maxBytes) return bad(path, formatString("string longer than %zu bytes", maxBytes));
        out = s;
        return true;
    }

    // Takes exactly count numbers. A wrong shape is reported on the array as a whole, a value out
    // of range on its own index, such as /root/size/1. Elements before a failing one have already
    // been written to out, so callers must not use it after false.
    bool numbers(const json& v, const std::string& path, std::size_t count, float lo, float hi, float* out,
                 const char* expected) {
        if (!v.is_array() || v.size() != count) return bad(path, std::string("expected ") + expected);
        for (std::size_t i = 0; i < count; ++i) {
            if (!v[i].is_number()) return bad(path, std::string("expected ") + expected);
            if (!number(v[i], path + "/" + std::to_string(i), lo, hi, out[i], "a number")) return false;
        }
        return true;
    }

    bool color(const json& v, const std::string& path, Color4B& out) {
        static const char* expected = "a colour \"#rrggbb\" or \"#rrggbbaa\"";
        if (!v.is_string()) return bad(path, std::string("expected ") + expected);
        const auto& s = v.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return bad(path, std::string("expected ") + expected);
        // Alpha starts at 255, which is what the seven-character form keeps.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 1; i < s.size(); ++i) {
            char c = s[i];
            int nibble = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (nibble < 0) return bad(path, std::string("expected ") + expected);
            uint8_t& b = bytes[(i - 1) / 2];
            // The odd position is the high digit and replaces the byte, the even one shifts it up
            // and adds the low digit. For "80" the byte becomes 8, then 8 * 16 + 0 = 128.
            // Replacing on the odd step also clears the preset alpha before the digits of
            // "#rrggbbaa" go in.
            b = static_cast<uint8_t>((i % 2 == 1 ? 0 : b << 4) | nibble);
        }
        out = Color4B{bytes[0], bytes[1], bytes[2], bytes[3]};
        return true;
    }

    // A picture that is missing is reported with its place and left out; the widget stays.
    bool picture(const json& obj, const char* key, const std::string& path, std::string& out) {
        // Takes the whole object rather than the value. An absent key, an empty string and a
        // missing file all end as an empty out with true, so callers need to cope with an empty
        // name. A value that is not a string, or is too long, is an error.
        out.clear();
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!string(*it, path + "/" + key, out)) return false;
        if (!out.empty() && !Picture::exists(out)) {
            TW_LOGE("ui", "layout \"%s\": %s/%s: missing picture \"%s\"", name_.c_str(), path.c_str(), key, out.c_str());
            out.clear();
        }
        return true;
    }

    // --- widgets ------------------------------------------------------------------------------

    Node* build(const json& v, const std::string& path, int depth) {
        // The root is at depth 0, so kMaxDepth levels fit and the next one fails. This bounds the
        // recursion, while the count below bounds the total over all branches.
        if (depth >= LayoutReader::kMaxDepth)
            return fail(path, formatString("widgets nested deeper than %d", LayoutReader::kMaxDepth));
        if (!v.is_object()) return fail(path, "expected a widget object");
        if (++count_ > LayoutReader::kMaxWidgets)
            return fail(path, formatString("more than %d widgets", LayoutReader::kMaxWidgets));
        auto typeIt = v.find("type");
        if (typeIt == v.end()) return fail(path, "missing \"type\"");
        if (!typeIt->is_string()) return fail(path + "/type", "expected a string");
        const KindInfo* info = nullptr;
        for (const auto& k : kKinds)
            if (*typeIt == k.name) info = &k;
        if (!info) return fail(path + "/type", "unknown widget type \"" + typeIt->get<std::string>() + "\"");
        // Runs before the node is made, so a misspelt key is an error with its path instead of a
        // setting that quietly does nothing. "enabled" on a Sprite, for example, gives "unknown
        // key for a Sprite".
        for (const auto& item : v.items()) {
            std::string_view key = item.key();
            bool known = false;
            for (auto k : kNodeKeys) known = known || k == key;
            if (isWidgetKind(info->kind))
                for (auto k : kWidgetKeys) known = known || k == key;
            for (auto k : info->keys) known = known || k == key;
            if (!known) return fail(path + "/" + item.key(), std::string("unknown key for a ") + info->name);
        }

        // The order matters: create loads the pictures and applyCommon sets "size" afterwards, so
        // an explicit size replaces the one an ImageView takes from its picture.
        Node* node = create(*info, v, path);
        if (!node) return nullptr;
        if (!applyCommon(node, v, path)) return nullptr;

        auto children = v.find("children");
        if (children != v.end()) {
            std::string cpath = path + "/children";
            if (!children->is_array()) return fail(cpath, "expected an array of widgets");
            // A list takes its children as items through its own call, which needs widgets; other
            // nodes take any child.
            auto* list = dynamic_cast<ListView*>(node);
            for (std::size_t i = 0; i < children->size(); ++i) {
                std::string ipath = cpath + "/" + std::to_string(i);
                Node* child = build((*children)[i], ipath, depth + 1);
                if (!child) return nullptr;
                if (list) {
                    auto* item = dynamic_cast<Widget*>(child);
                    if (!item) return fail(ipath + "/type", "a ListView holds only widgets");
                    list->pushBackCustomItem(item);
                } else {
                    // The child's applyCommon has already stored its "zOrder", and passing it on
                    // here keeps it when the child is attached.
                    node->addChild(child, child->getLocalZOrder());
                }
            }
        }
        return node;
    }

    // Runs read on the value of key when it is there. An absent key counts as success and leaves
    // the caller's default in place. An explicit null is present, so it reaches the reader and
    // fails there as a wrong type.
    template <class T>
    bool optional(const json& v, const char* key, const std::string& path, T&& read) {
        auto it = v.find(key);
        if (it == v.end()) return true;
        return read(*it, path + "/" + key);
    }

    // Shared by the types that carry words. hasSize tells a given "fontSize" from the caller's
    // default, even when the two are equal; the button uses that to decide whether it has a title.
    // The text has its own byte limit, the font name the default one of string.
    bool readText(const json& v, const std::string& path, std::string& text, std::string& font, float& fontSize,
                  bool& hasSize) {
        hasSize = false;
        return optional(v, "text", path, [&](const json& x, const std::string& p) { return string(x, p, text, LayoutReader::kMaxTextBytes); }) &&
               optional(v, "font", path, [&](const json& x, const std::string& p) { return string(x, p, font); }) &&
               optional(v, "fontSize", path, [&](const json& x, const std::string& p) {
                   hasSize = true;
                   return number(x, p, 1, FontCache::kMaxPointSize, fontSize, "a font size");
               });
    }

    // Without "capInsets" the rectangle stays zero, which stands for the middle third. insets is
    // written even when reading failed, so the result has to be checked first.
    bool readScale9(const json& v, const std::string& path, bool& scale9, Rect& insets) {
        float r[4] = {0, 0, 0, 0};
        bool ok = optional(v, "scale9", path, [&](const json& x, const std::string& p) { return boolean(x, p, scale9); }) &&
                  optional(v, "capInsets", path, [&](const json& x, const std::string& p) {
                      return numbers(x, p, 4, 0, LayoutReader::kMaxExtent, r, "[x, y, width, height]");
                  });
        insets = Rect(r[0], r[1], r[2], r[3]);
        return ok;
    }

    // Builds the node for one type and reads the keys listed in its row; the common keys are left
    // to applyCommon. Each chain of readers stops at the first failure, and null then means the
    // error is already recorded.
    Node* create(const KindInfo& info, const json& v, const std::string& path) {
        switch (info.kind) {
            case Kind::Layout: {
                Layout* l = Layout::create();
                if (!readBackground(l, v, path)) return nullptr;
                bool clip = false;
                if (!optional(v, "clipping", path, [&](const json& x, const std::string& p) { return boolean(x, p, clip); }))
                    return nullptr;
                l->setClippingEnabled(clip);
                return l;
            }
            case Kind::Button: {
                std::string normal, pressed, disabled, text, font;
                float fontSize = Label::kDefaultFontSize;
                bool hasFontSize = false, scale9 = false, zoom = false;
                Rect insets;
                Color4B textColor{255, 255, 255, 255};
                bool hasTextColor = false;
                if (!picture(v, "normal", path, normal) || !picture(v, "pressed", path, pressed) ||
                    !picture(v, "disabled", path, disabled) || !readScale9(v, path, scale9, insets) ||
                    !readText(v, path, text, font, fontSize, hasFontSize) ||
                    !optional(v, "textColor", path, [&](const json& x, const std::string& p) {
                        hasTextColor = true;
                        return color(x, p, textColor);
                    }) ||
                    !optional(v, "pressedZoom", path, [&](const json& x, const std::string& p) { return boolean(x, p, zoom); }))
                    return nullptr;
                Button* b = Button::create();
                b->setScale9Enabled(scale9);
                b->setCapInsets(insets);
                b->loadTextures(normal, pressed, disabled);
                b->setPressedActionEnabled(zoom);
                // A button described by pictures alone gets no title calls. One title key is
                // enough to apply them all, so text without a "fontSize" is set at the default
                // size.
                if (!text.empty() || !font.empty() || hasFontSize || hasTextColor) {
                    if (!font.empty()) b->setTitleFontName(font);
                    b->setTitleFontSize(fontSize);
                    // A title colour has no alpha here: the last two digits of "#rrggbbaa" are
                    // checked and then dropped. The Text type below keeps them.
                    b->setTitleColor(Color3B(textColor.r, textColor.g, textColor.b));
                    b->setTitleText(text);
                }
                return b;
            }
            case Kind::CheckBox: {
                std::string bg, bgSel, cross, bgDis, crossDis;
                bool selected = false;
                if (!picture(v, "background", path, bg) || !picture(v, "backgroundSelected", path, bgSel) ||
                    !picture(v, "cross", path, cross) || !picture(v, "backgroundDisabled", path, bgDis) ||
                    !picture(v, "crossDisabled", path, crossDis) ||
                    !optional(v, "selected", path, [&](const json& x, const std::string& p) { return boolean(x, p, selected); }))
                    return nullptr;
                CheckBox* c = CheckBox::create(bg, bgSel, cross, bgDis, crossDis);
                c->setSelected(selected);
                return c;
            }
            case Kind::ImageView: {
                std::string pic;
                bool scale9 = false;
                Rect insets;
                if (!picture(v, "picture", path, pic) || !readScale9(v, path, scale9, insets)) return nullptr;
                // An empty name leaves the view without a size of its own, so its size then comes
                // from the "size" key, if there is one.
                ImageView* iv = ImageView::create(pic);
                iv->setScale9Enabled(scale9);
                iv->setCapInsets(insets);
                return iv;
            }
            case Kind::Text: {
                std::string text, font, h, vAlign;
                float fontSize = Label::kDefaultFontSize;
                bool hasFontSize = false;
                Color4B textColor{255, 255, 255, 255};
                if (!readText(v, path, text, font, fontSize, hasFontSize) ||
                    !optional(v, "textColor", path, [&](const json& x, const std::string& p) { return color(x, p, textColor); }) ||
                    !optional(v, "hAlign", path, [&](const json& x, const std::string& p) { return oneOf(x, p, {"left", "center", "right"}, h); }) ||
                    !optional(v, "vAlign", path, [&](const json& x, const std::string& p) { return oneOf(x, p, {"top", "center", "bottom"}, vAlign); }))
                    return nullptr;
                Text* t = Text::create(text, font, fontSize);
                t->setTextColor(textColor);
                // An alignment that was not given is still an empty string and falls through both
                // tests to left, and likewise to top in the next line.
                t->setTextHorizontalAlignment(h == "center" ? TextHAlignment::Center : h == "right" ? TextHAlignment::Right : TextHAlignment::Left);
                t->setTextVerticalAlignment(vAlign == "center" ? TextVAlignment::Center : vAlign == "bottom" ? TextVAlignment::Bottom : TextVAlignment::Top);
                return t;
            }
            case Kind::TextBMFont: {
                std::string text, font;
                // Filler for readText. "fontSize" is not in this type's row, so build has refused
                // it before this point.
                float unused = 0;
                bool hasSize = false;
                if (!readText(v, path, text, font, unused, hasSize)) return nullptr;
                return TextBMFont::create(text, font);
            }
            case Kind::ListView: {
                // These defaults are passed to the setters even when the keys are absent, so they
                // override whatever the list starts with.
                std::string dir = "vertical";
                bool bounce = false, bar = true;
                float barWidth = 4, margin = 0;
                ListView* l = ListView::create();
                if (!readBackground(l, v, path) ||
                    !optional(v, "direction", path, [&](const json& x, const std::string& p) { return oneOf(x, p, {"horizontal", "vertical"}, dir); }) ||
                    !optional(v, "bounce", path, [&](const json& x, const std::string& p) { return boolean(x, p, bounce); }) ||
                    !optional(v, "scrollBar", path, [&](const json& x, const std::string& p) { return boolean(x, p, bar); }) ||
                    !optional(v, "scrollBarWidth", path, [&](const json& x, const std::string& p) { return number(x, p, 0, 100, barWidth, "a width"); }) ||
                    !optional(v, "itemsMargin", path, [&](const json& x, const std::string& p) {
                        // A negative margin is allowed and is handed to the list as it stands.
                        return number(x, p, -LayoutReader::kMaxExtent, LayoutReader::kMaxExtent, margin, "a margin");
                    }))
                    return nullptr;
                l->setDirection(dir == "horizontal" ? ListView::Direction::HORIZONTAL : ListView::Direction::VERTICAL);
                l->setBounceEnabled(bounce);
                l->setScrollBarEnabled(bar);
                l->setScrollBarWidth(barWidth);
                l->setItemsMargin(margin);
                return l;
            }
            case Kind::Sprite: {
                std::string pic;
                bool fx = false, fy = false;
                if (!picture(v, "picture", path, pic) ||
                    !optional(v, "flipX", path, [&](const json& x, const std::string& p) { return boolean(x, p, fx); }) ||
                    !optional(v, "flipY", path, [&](const json& x, const std::string& p) { return boolean(x, p, fy); }))
                    return nullptr;
                Sprite* s = pic.empty() ? Sprite::create() : Sprite::create(pic);
                // If the picture gives no sprite, a blank one takes its place, so the node keeps
                // its name, position and children.
                if (!s) s = Sprite::create();
                s->setFlippedX(fx);
                s->setFlippedY(fy);
                return s;
            }
            case Kind::Node:
                return Node::create();
        }
        // Each kind above returns from its own case. A new Kind without a case would end here, and
        // build would return null with no error recorded.
        return nullptr;
    }

    // Accepts one of a fixed set of words, matched exactly, case included. The message is built
    // from the same list, for example: expected "left" or "center" or "right".
    bool oneOf(const json& v, const std::string& path, std::initializer_list<const char*> choices, std::string& out) {
        std::string expected;
        for (const char* c : choices) expected += std::string(expected.empty() ? "" : " or ") + "\"" + c + "\"";
        if (v.is_string())
            for (const char* c : choices)
                if (v == c) {
                    out = c;
                    return true;
                }
        return bad(path, "expected " + expected);
    }

    // Works for a ListView too, which is also a Layout. The colour is what switches the background
    // on: "backgroundOpacity" alone is checked and has no effect.
    bool readBackground(Layout* l, const json& v, const std::string& path) {
        Color4B bg;
        int opacity = 255;
        bool hasColor = false;
        if (!optional(v, "backgroundColor", path, [&](const json& x, const std::string& p) {
                hasColor = true;
                return color(x, p, bg);
            }) ||
            !optional(v, "backgroundOpacity", path, [&](const json& x, const std::string& p) { return integer(x, p, 0, 255, opacity, "an opacity"); }))
            return false;
        if (hasColor) {
            l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
            l->setBackGroundColor(Color3B(bg.r, bg.g, bg.b));
            // The alpha of the colour and the separate opacity multiply: "#00000080" has alpha
            // 128, and with an opacity of 128 the result is 128 * 128 / 255 = 64.
            l->setBackGroundColorOpacity(static_cast<uint8_t>(bg.a * opacity / 255));
        }
        return true;
    }

    // Applies the keys shared by all types, in the fixed order below and not in the order of the
    // document. The first bad value ends the chain.
    bool applyCommon(Node* node, const json& v, const std::string& path) {
        auto* widget = dynamic_cast<Widget*>(node);
        const float C = LayoutReader::kMaxCoordinate, E = LayoutReader::kMaxExtent;
        // Scratch space shared by the lambdas below. Each fills its variable and hands it to a
        // setter before the next one runs.
        float xy[2];
        std::string s;
        int i = 0;
        bool b = false;
        float f = 0;
        Color4B c;
        auto with = [&](const char* key, auto&& fn) { return optional(v, key, path, fn); };
        // In each step the setter runs after its reader succeeds, and the comma expression turns
        // its result into true so that the chain goes on. An absent key skips the setter and
        // leaves the node's own default.
        return with("name", [&](const json& x, const std::string& p) { return string(x, p, s) && (node->setName(s), true); }) &&
               with("tag", [&](const json& x, const std::string& p) { return integer(x, p, INT_MIN, INT_MAX, i, "a tag") && (node->setTag(i), true); }) &&
               with("size", [&](const json& x, const std::string& p) {
                   if (!numbers(x, p, 2, 0, E, xy, "[width, height]")) return false;
                   // For a Text the size is the area its lines are laid out in, so it goes through
                   // the text's own setter rather than the general one.
                   if (auto* t = dynamic_cast<Text*>(node)) t->setTextAreaSize(Size(xy[0], xy[1]));
                   else node->setContentSize(Size(xy[0], xy[1]));
                   return true;
               }) &&
               with("anchor", [&](const json& x, const std::string& p) {
                   return numbers(x, p, 2, -16, 16, xy, "[ax, ay]") && (node->setAnchorPoint({xy[0], xy[1]}), true);
               }) &&
               with("position", [&](const json& x, const std::string& p) {
                   return numbers(x, p, 2, -C, C, xy, "[x, y]") && (node->setPosition(xy[0], xy[1]), true);
               }) &&
               with("scale", [&](const json& x, const std::string& p) {
                   // One number scales both axes, a pair scales them separately. Negative factors
                   // are allowed.
                   if (x.is_number()) return number(x, p, -1000, 1000, f, "a scale") && (node->setScale(f), true);
                   if (!x.is_array()) return bad(p, "expected a number or [sx, sy]");
                   return numbers(x, p, 2, -1000, 1000, xy, "a number or [sx, sy]") && (node->setScale(xy[0], xy[1]), true);
               }) &&
               with("rotation", [&](const json& x, const std::string& p) { return number(x, p, -C, C, f, "degrees") && (node->setRotation(f), true); }) &&
               with("visible", [&](const json& x, const std::string& p) { return boolean(x, p, b) && (node->setVisible(b), true); }) &&
               with("opacity", [&](const json& x, const std::string& p) {
                   return integer(x, p, 0, 255, i, "an opacity") && (node->setOpacity(static_cast<uint8_t>(i)), true);
               }) &&
               with("zOrder", [&](const json& x, const std::string& p) { return integer(x, p, -1000000, 1000000, i, "a z order") && (node->setLocalZOrder(i), true); }) &&
               with("color", [&](const json& x, const std::string& p) { return color(x, p, c) && (node->setColor(Color3B(c.r, c.g, c.b)), true); }) &&
               with("touchEnabled", [&](const json& x, const std::string& p) { return boolean(x, p, b) && (widget->setTouchEnabled(b), true); }) &&
               with("enabled", [&](const json& x, const std::string& p) { return boolean(x, p, b) && (widget->setEnabled(b), true); }) &&
               with("bright", [&](const json& x, const std::string& p) { return boolean(x, p, b) && (widget->setBright(b), true); });
    }

    std::string name_;
    std::string error_;
    int count_ = 0;
};

// Publishes the outcome of a read. A success clears the previous message, so an empty
// getLastError() after a call means it worked.
Widget* finish(Reader& reader, Widget* root) {
    g_lastError = root ? std::string() : reader.error();
    if (!root) TW_LOGE("ui", "%s", g_lastError.c_str());
    return root;
}

}  // namespace

Widget* LayoutReader::createFromString(const std::string& text, const std::string& nameForErrors) {
    Reader reader(nameForErrors);
    // finish takes the reader by reference and looks at its error after read has returned,
    // whatever order the arguments are evaluated in.
    return finish(reader, reader.read(text));
}

Widget* LayoutReader::createFromFile(const std::string& file) {
    Reader reader(file);
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    // Failures to find or read the file happen before the reader has anything to report, so they
    // set the shared message and log it themselves.
    if (path.empty()) {
        g_lastError = "layout \"" + file + "\": file not found";
        TW_LOGE("ui", "%s", g_lastError.c_str());
        return nullptr;
    }
    bool found = false;
    std::string text = files->getStringFromFile(path, &found);
    // The flag decides, not the length of the text: an empty file that was found goes on to read
    // and fails there as invalid JSON.
    if (!found) {
        g_lastError = "layout \"" + file + "\": cannot read \"" + path + "\"";
        TW_LOGE("ui", "%s", g_lastError.c_str());
        return nullptr;
    }
    return finish(reader, reader.read(text));
}

// Returns a reference to the shared string, so its content changes with the next create call. Copy
// it to keep it.
const std::string& LayoutReader::getLastError() { return g_lastError; }

}  // namespace tw::ui
