#pragma once
// The layout rules every screen keeps, judged on the running scene as drawn:
//  - every shown text lies inside the 1280 x 800 screen, and the words a picture carries (its
//    caption) inside their picture as well; a caption counts as a text for the rules below;
//  - no shown text lies over another shown text, a result panel, the help picture or a piece the
//    player touches, unless it is drawn inside it on purpose (a label on its button);
//  - no touchable piece lies under the button bar, the timer or another touchable piece, and no
//    board the player taps on lies under the button bar;
//  - a clue (a picture the player reads: a house number, the mark on the box that was light)
//    lies under nothing and over no text, the result included;
//  - every shown word is drawn at its floor or larger (DrawnWords): 18 points for any word, 22
//    for the help picture, the answer and every text that is read through (a label's or a
//    picture's own floor says so).
// Overlaps a player does not mind are listed with their reason in allowList() below; faults that
// another change is mending, in awaitingTheirFix().
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/scene/TextFit.h"
#include "engine/ui/DrawnRect.h"
#include "engine/ui/DrawnWords.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace layoutcheck {

enum class Role {
    Text,       // a Label with text
    Result,     // the win and loss pictures and Next: drawn over the finished board
    Panel,      // the help picture, the answer card: what they cover cannot be read
    Bar,        // the button bar and the timer
    Touchable,  // a piece or button the player taps
    Clue,       // a picture the player reads to solve the puzzle or to learn its answer
    Board,      // a board the screen hit-tests by its squares: the pieces on it are meant to lie there
};

struct Element {
    tw::Node* node = nullptr;
    Role role = Role::Text;
    tw::Rect rect;
    std::string handle;  // how a report and the allow-list name it
    int order = 0;       // drawing order: later is drawn over earlier
    bool caption = false;  // the words drawn over the node's picture, not the node itself
};

struct Options {
    std::string screen;                  // the screen class, for the allow-list
    std::vector<tw::Node*> pieces;       // touchable pieces the screen hit-tests itself
    std::vector<tw::Node*> boards;       // boards the screen hit-tests by their squares
    std::vector<tw::Node*> panels;       // the help picture and the like, besides the result pictures
    std::vector<tw::Node*> clues;        // pictures the player reads
    std::vector<tw::Node*> reading;      // the help picture and the like: their words at kReadingFloor
    tw::Rect bounds{0, 0, 1280, 800};
    bool useAllowList = true;
    bool ended = false;  // won or lost: the board takes no more taps
};

struct Allowance {
    const char* screen;  // screen class, or "*"
    const char* a;       // a handle (or its start) of one element
    const char* b;       // the other one's; "" for a text or piece off the screen edge
    const char* reason;
};

// Overlaps a player does not mind, each with its reason.
inline const std::vector<Allowance>& allowList() {
    static const std::vector<Allowance> list = {
        {"*", "text:LbTime", "bar:bg_time", "the clock's number is drawn on its own plate"},
        {"*", "panel:LbDapAnPlate", "text:", "the answer card is opaque and drawn over the whole board while the "
                                             "player reads it; the same switch puts it away"},
        {"*", "text:LbDapAn", "text:", "the answer's text lies on its opaque card, over the board's texts"},
        {"*", "text:LbDapAn", "piece:", "the answer's text lies on its opaque card, over the board's pieces"},
        {"*", "text:LbDapAn", "bar:bgtime", "the answer's text lies on its opaque card, over the counter's plate"},
        {"Game15", "text:g15_tf_pie", "piece:g15_bt_pie", "each pie's count is printed on the pie"},
        {"Game25", "text:'", "piece:g25_dongho_bg", "the minutes are printed on their hourglass"},
        {"Game26", "text:'", "piece:g25_dongho_bg", "the minutes are printed on their hourglass"},
        {"Game28", "clue:g28_box_false", "text:'", "once the game is over the light box's mark is drawn over "
                                                   "its count, which no longer matters"},
        {"Timduong_XungDot", "piece:house", "piece:person", "a man stands on the place he is at; each man is "
                                                            "picked with his own button, not by a tap on him"},
        {"Timduong_XungDot", "piece:person", "piece:person", "two men start at the same house; each is picked "
                                                             "with his own button"},
        {"Timduong_XungDot", "text:caption of person", "piece:house", "a man's number is printed on him, and he "
                                                                      "stands on the place he is at"},
        {"Timduong_XungDot", "text:caption of person", "piece:person", "two men start at the same house, the one "
                                                                       "in front over the other's number; each man's "
                                                                       "number is on his own button too"},
        {"Timduong_XungDot", "text:caption of person", "text:caption of person", "two men at one house, as above"},
    };
    return list;
}

// Faults of the letter floors and the board rule on screens another engineer is mending, each
// with who mends it: the owner deletes the line when the fix lands. Nothing else belongs here
// (overlaps a player does not mind go in allowList()).
struct AwaitingFix {
    const char* screen;  // screen class
    const char* a;       // a handle (or its start): words as letterFaults() names them, or an element
    const char* b;       // the other element of an overlap; "" for words under their floor
    const char* owner;   // who is mending it, and what
};

inline const std::vector<AwaitingFix>& awaitingTheirFix() {
    static const std::vector<AwaitingFix> list = {};
    return list;
}

inline const char* roleName(Role r) {
    switch (r) {
        case Role::Text: return "text";
        case Role::Panel: return "panel";
        case Role::Result: return "result";
        case Role::Bar: return "bar";
        case Role::Touchable: return "piece";
        case Role::Clue: return "clue";
        case Role::Board: return "board";
    }
    return "?";
}

inline bool isBarName(const std::string& n) {
    static const char* const names[] = {"BT_Back", "BT_DapAn", "BT_Help", "BT_Sound", "BT_Share", "BT_Reset"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* b) { return n == b; });
}

inline std::string pictureOf(const tw::Node* n) {
    if (auto* s = dynamic_cast<const tw::Sprite*>(n)) return s->getPictureName();
    if (auto* v = dynamic_cast<const tw::ui::ImageView*>(n)) return v->getPicture().name();
    return "";
}

inline std::string lastPart(const std::string& path) {
    std::string s = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const auto dot = s.find_last_of('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

// A name for reports and the allow-list: the node's name, else its text, else its picture.
inline std::string nameOf(const tw::Node* n) {
    if (auto* l = dynamic_cast<const tw::Label*>(n)) {
        if (!n->getName().empty()) return n->getName();
        // A text widget's label speaks for the widget.
        if (n->getParent() && !n->getParent()->getName().empty() && dynamic_cast<const tw::ui::Widget*>(n->getParent()))
            return n->getParent()->getName();
        std::string t = l->getString();
        for (char& c : t)
            if (c == '\n') c = ' ';
        return "'" + t.substr(0, 40) + "'";
    }
    if (!n->getName().empty()) return n->getName();
    std::string p = pictureOf(n);
    if (!p.empty()) return lastPart(p);
    return n->className();
}

inline bool isDescendant(const tw::Node* n, const tw::Node* of) {
    for (const tw::Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
        if (p == of) return true;
    return false;
}

inline bool isTouchableWidget(const tw::Node* n, const tw::Rect& bounds) {
    auto* w = dynamic_cast<const tw::ui::Widget*>(n);
    if (!w) return false;
    // A button looks tappable whether or not it answers: what lies under it is hidden all the same.
    const bool looksTappable = dynamic_cast<const tw::ui::Button*>(n) || dynamic_cast<const tw::ui::CheckBox*>(n);
    if (!looksTappable && (!w->isTouchEnabled() || !w->isEnabled())) return false;
    if (dynamic_cast<const tw::ui::Layout*>(n)) return false;  // containers and lists
    // A widget as big as half the screen is a backdrop that catches stray taps, not a piece.
    const tw::Rect r = tw::ownDrawnRect(n);
    return r.size.width * r.size.height < bounds.size.width * bounds.size.height / 2;
}

inline bool isMenuItem(const tw::Node* n) {
    auto* item = dynamic_cast<const tw::MenuItem*>(n);
    return item && item->isEnabled();
}

inline void walk(tw::Node* n, std::vector<tw::Node*>& out) {
    if (!n->isVisible()) return;
    n->sortAllChildren();
    out.push_back(n);
    for (tw::Node* c : n->getChildren()) walk(c, out);
}

inline std::vector<Element> collect(tw::Node* root, const Options& o) {
    std::vector<tw::Node*> all;
    walk(root, all);
    std::vector<Element> out;
    auto orderOf = [&](tw::Node* n) { return static_cast<int>(std::find(all.begin(), all.end(), n) - all.begin()); };
    auto add = [&](tw::Node* n, Role role) {
        if (!tw::isShown(n)) return;
        tw::Rect r = tw::ownDrawnRect(n);
        if (!tw::paints(r)) r = tw::drawnRect(n);
        if (!tw::paints(r)) return;
        // Wholly off the screen is parked out of play (a piece waiting for its turn), not shown.
        if (!tw::overlaps(r, o.bounds, 0)) return;
        for (const Element& e : out)
            if (e.node == n && !e.caption) return;
        out.push_back({n, role, r, std::string(roleName(role)) + ":" + nameOf(n), orderOf(n)});
    };
    // A caption is drawn with its picture, so it takes the picture's place in the drawing order.
    auto addCaption = [&](tw::Node* n) {
        if (!tw::isShown(n)) return;
        const tw::Rect r = tw::captionRect(n);
        if (!tw::paints(r) || !tw::overlaps(r, o.bounds, 0)) return;
        out.push_back({n, Role::Text, r, "text:caption of " + nameOf(n), orderOf(n), true});
    };
    for (tw::Node* n : all) {
        if (auto* l = dynamic_cast<tw::Label*>(n)) {
            if (!l->getString().empty()) add(n, Role::Text);
        } else if (n->getName() == "IMG_GameWin" || n->getName() == "IMG_GameOver" || n->getName() == "IMG_Effect" ||
                   (o.ended && n->getName() == "BT_Next")) {
            add(n, Role::Result);
        } else if (n->getName() == "LbDapAnPlate") {
            add(n, Role::Panel);
        } else if (isBarName(n->getName()) || lastPart(pictureOf(n)) == "bg_time" ||
                   lastPart(pictureOf(n)) == "bgtime") {
            add(n, Role::Bar);
        }
    }
    for (tw::Node* n : all) addCaption(n);
    for (tw::Node* n : o.panels) add(n, Role::Panel);
    for (tw::Node* n : o.clues) add(n, Role::Clue);
    for (tw::Node* n : all)
        if (isTouchableWidget(n, o.bounds) || isMenuItem(n)) add(n, Role::Touchable);
    for (tw::Node* n : o.pieces) add(n, Role::Touchable);
    for (tw::Node* n : o.boards) add(n, Role::Board);
    return out;
}

inline bool handleMatches(const std::string& handle, const char* pattern) {
    return handle.rfind(pattern, 0) == 0;
}

inline bool awaiting(const Options& o, const std::string& a, const std::string& b) {
    if (!o.useAllowList) return false;
    return std::any_of(awaitingTheirFix().begin(), awaitingTheirFix().end(), [&](const AwaitingFix& x) {
        if (o.screen != x.screen) return false;
        if (b.empty()) return *x.b == 0 && handleMatches(a, x.a);
        return (handleMatches(a, x.a) && handleMatches(b, x.b)) || (handleMatches(b, x.a) && handleMatches(a, x.b));
    });
}

inline const Allowance* allowed(const Options& o, const std::string& a, const std::string& b) {
    if (!o.useAllowList) return nullptr;
    for (const Allowance& x : allowList()) {
        if (std::string(x.screen) != "*" && o.screen != x.screen) continue;
        if (handleMatches(a, x.a) && (b.empty() ? *x.b == 0 : handleMatches(b, x.b))) return &x;
        if (!b.empty() && handleMatches(b, x.a) && handleMatches(a, x.b)) return &x;
    }
    return nullptr;
}

inline std::string describe(const Element& e) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s (%.0f,%.0f)-(%.0f,%.0f)", e.handle.c_str(), e.rect.minX(), e.rect.minY(),
                  e.rect.maxX(), e.rect.maxY());
    return buf;
}

// One drawn inside the other on purpose: a label on its button, a number on its piece, a text on
// the plate its own widget carries.
inline bool onPurpose(const Element& a, const Element& b) {
    if (a.node == b.node) return true;  // a caption over its own picture
    if (isDescendant(a.node, b.node) || isDescendant(b.node, a.node)) return true;
    auto plateOf = [](const Element& plate, const Element& text) {
        const tw::Node* owner = plate.node->getParent();
        return plate.role == Role::Panel && text.role == Role::Text && owner &&
               (dynamic_cast<const tw::ui::TextBMFont*>(owner) || dynamic_cast<const tw::ui::Text*>(owner)) &&
               isDescendant(text.node, owner);
    };
    // A counter's number drawn wholly on its own plate (the clock, the moves left).
    auto onPlate = [](const Element& plate, const Element& text) {
        return plate.role == Role::Bar && text.role == Role::Text && !text.caption &&
               lastPart(pictureOf(plate.node)) == "bgtime" && tw::inside(text.rect, plate.rect, 0.5f);
    };
    return plateOf(a, b) || plateOf(b, a) || onPlate(a, b) || onPlate(b, a);
}

// Which overlaps the rules forbid.
inline bool pairMatters(const Element& a, const Element& b, const Options& o) {
    auto has = [&](Role x, Role y) { return (a.role == x && b.role == y) || (a.role == y && b.role == x); };
    // A square of a board under the bar cannot be tapped; whatever else lies on a board is its own.
    if (a.role == Role::Board || b.role == Role::Board) return has(Role::Board, Role::Bar);
    // The result is drawn over the finished board: only a text drawn over the result hides it.
    if (has(Role::Text, Role::Result)) {
        const Element& text = a.role == Role::Text ? a : b;
        const Element& result = a.role == Role::Text ? b : a;
        return text.order > result.order;
    }
    if (a.role == Role::Text || b.role == Role::Text) return true;  // a text over or under anything else
    // A clue stays in sight, the result over the finished board included: the mark that shows
    // the answer is read after the end. The answer card may cover it while it is read.
    if (a.role == Role::Clue || b.role == Role::Clue) {
        const Element& other = a.role == Role::Clue ? b : a;
        if (other.role == Role::Panel) return other.node->getName() != "LbDapAnPlate";
        if (other.role == Role::Touchable) return !o.ended;
        return true;
    }
    // A piece drawn over the result hides it; the help picture must leave the pieces it talks
    // about in sight.
    if (has(Role::Touchable, Role::Result)) {
        const Element& piece = a.role == Role::Touchable ? a : b;
        const Element& result = a.role == Role::Touchable ? b : a;
        return piece.order > result.order;
    }
    if (has(Role::Touchable, Role::Panel)) {
        const Element& panel = a.role == Role::Panel ? a : b;
        return panel.node->getName() != "LbDapAnPlate";
    }
    if (has(Role::Touchable, Role::Touchable)) return !o.ended;
    if (has(Role::Touchable, Role::Bar) || has(Role::Bar, Role::Bar) || has(Role::Bar, Role::Result)) return true;
    return false;  // a result or help picture may cover the board's pieces
}

// The words' handle in reports: "text:NAME", "caption:PICTURE", "picture:PICTURE".
inline std::string wordsHandle(const tw::DrawnWords& w) {
    switch (w.source) {
        case tw::DrawnWords::Source::Text: return "text:" + nameOf(w.node);
        case tw::DrawnWords::Source::Caption: return "caption:" + lastPart(w.picture);
        case tw::DrawnWords::Source::Picture: return "picture:" + lastPart(w.picture);
    }
    return "?";
}

// Read through: the answer, or the words of a node the options name (the help picture).
inline bool readThrough(const tw::Node* n, const Options& o) {
    for (const tw::Node* p = n; p; p = p->getParent()) {
        if (p->getName() == "LbDapAn") return true;
        if (std::find(o.reading.begin(), o.reading.end(), p) != o.reading.end()) return true;
    }
    return false;
}

// Every shown word at its floor: kWordFloor at least, kReadingFloor for what is read through.
inline std::vector<std::string> letterFaults(tw::Node* root, const Options& o) {
    std::vector<std::string> faults;
    for (const tw::DrawnWords& w : tw::drawnWords(root)) {
        float floor = std::max(w.floor, tw::kWordFloor);
        if (readThrough(w.node, o)) floor = std::max(floor, tw::kReadingFloor);
        if (w.size >= floor - 0.005f) continue;
        const std::string handle = wordsHandle(w);
        if (awaiting(o, handle, "")) continue;
        std::string text = w.words;
        if (text.size() > 40) {
            std::size_t cut = 40;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole letters
            text = text.substr(0, cut) + "...";
        }
        for (char& c : text)
            if (c == '\n') c = ' ';
        char buf[120];
        std::snprintf(buf, sizeof buf, " drawn at %.1f points, under its floor of %.0f", w.size, floor);
        // An unnamed text's handle is its words already.
        faults.push_back(handle + (handle.back() == '\'' ? "" : " '" + text + "'") + buf);
    }
    return faults;
}

inline std::vector<std::string> check(tw::Node* root, const Options& o) {
    std::vector<Element> els = collect(root, o);
    std::vector<std::string> faults = letterFaults(root, o);
    for (const Element& e : els) {
        if (e.role == Role::Panel || e.role == Role::Result) continue;
        if (!tw::inside(e.rect, o.bounds, 0.5f) && !allowed(o, e.handle, ""))
            faults.push_back(describe(e) + " runs off the screen");
        if (e.caption && !tw::inside(e.rect, tw::ownDrawnRect(e.node), 0.5f) && !allowed(o, e.handle, "")) {
            const tw::Rect p = tw::ownDrawnRect(e.node);
            char buf[120];
            std::snprintf(buf, sizeof buf, " runs out of its picture (%.0f,%.0f)-(%.0f,%.0f)", p.minX(), p.minY(),
                          p.maxX(), p.maxY());
            faults.push_back(describe(e) + buf);
        }
    }
    for (std::size_t i = 0; i < els.size(); ++i) {
        for (std::size_t j = i + 1; j < els.size(); ++j) {
            const Element &a = els[i], &b = els[j];
            if (!pairMatters(a, b, o)) continue;
            // Drawn inside on purpose: a label on its button, a number on its piece.
            if (onPurpose(a, b)) continue;
            if (!tw::overlaps(a.rect, b.rect, 1.0f)) continue;
            if (allowed(o, a.handle, b.handle) || awaiting(o, a.handle, b.handle)) continue;
            faults.push_back(describe(a) + " overlaps " + describe(b));
        }
    }
    return faults;
}

}  // namespace layoutcheck
