/*
 * Reads an input script, keeps it in a compact form and plays it against the running scene frame
 * by frame. parseScript checks the lines through parseLine and keeps the trimmed text of those
 * that hold a command; Script::command parses that text again when the player reaches it, so
 * mistakes in syntax show before play begins. ScriptPlayer::beforeFrame turns the current command
 * into a queue of small steps (start), carries them out (runOp) and returns when a frame has to
 * pass. Expectations search the scene tree afresh at the moment they are checked. One that fails
 * is reported and counted, and the script goes on.
 */
#include "tools/runner/Script.h"

#include <cerrno>
#include <climits>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DrawnRect.h"
#include "engine/ui/DrawnWords.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace tw::runner {

namespace {

// '\r' counts as a blank, so a script with CRLF line ends reads the same as one with LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A word of the line as an error shows it.
std::string q(const std::string& word) { return quoteForError(word, 40); }
// A name, key or file from the script in a failure line: the same escaping as the line itself.
std::string quoted(const std::string& word) { return "'" + q(word) + "'"; }

// Words are split at the same blanks that trim() removes, so a line that is not blank has a
// first word (a vertical tab or form feed is part of a word, not a blank).
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// A text of blanks alone gives "": b runs up to e, and the second loop has nothing left to do.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Accepts what strtod reads to the very end of the text, "1e3" included. out keeps its old value
// on failure.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan" without setting errno; isfinite keeps them out of times
    // and coordinates.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A coordinate: a number a float holds (converting a larger one would be undefined).
bool parseCoordinate(const std::string& s, float& out) {
    double v = 0;
    if (!parseNumber(s, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

// The same contract for whole numbers. The result is a long long, so callers check the narrower
// range they need before they cast.
bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// "\n" and "\\" in expected texts, so a multi-line label can be named on one line.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Other pairs stay as they are: "\t" remains two characters, and so does a backslash at
        // the end. Skipping the second character of a pair keeps it from opening another one:
        // backslash, backslash, n gives a backslash and an n, not a line break.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The reverse of unescape, so a failure shows line breaks and backslashes the way a script line
// writes them.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

// Parses the words of a target starting at words[i]: "X Y", "name=N", "picture=F", each
// optionally followed by "#K". Advances i past it.
bool parseTarget(const std::vector<std::string>& words, std::size_t& i, Target& t, std::string& why,
                 bool allowPoint = true) {
    if (i >= words.size()) {
        // `expect apart` looks for the word "needs" at the start of this message and the ones
        // below to put its own in their place; keep that beginning.
        why = "needs a target (X Y, name=NAME or picture=FILE)";
        return false;
    }
    const std::string& w = words[i];
    if (w.rfind("name=", 0) == 0 || w.rfind("picture=", 0) == 0) {
        // The first letter is enough to tell the two accepted prefixes apart. They are 5 and 8
        // characters long.
        bool isName = w[0] == 'n';
        t.kind = isName ? Target::Kind::Name : Target::Kind::Picture;
        t.value = w.substr(isName ? 5 : 8);
        if (t.value.empty()) {
            why = std::string("empty ") + (isName ? "name" : "picture") + " in '" + q(w) + "'";
            return false;
        }
        ++i;
    } else if (allowPoint) {
        float x = 0, y = 0;
        if (i + 1 >= words.size() || !parseCoordinate(words[i], x) || !parseCoordinate(words[i + 1], y)) {
            why = "needs a point X Y or name=NAME or picture=FILE (got '" + q(w) + "')";
            return false;
        }
        t.kind = Target::Kind::Point;
        t.point = {x, y};
        i += 2;
        // A point returns before the index is read, so in "tap 10 20 #1" the "#1" is left over and
        // done() refuses it.
        return true;
    } else {
        why = "needs name=NAME (got '" + q(w) + "')";
        return false;
    }
    // A word that is no index is left unread for the caller: it may be a second target, or an
    // error for done(). "#1" gets this far because stripComment leaves a '#' alone when a digit
    // follows it.
    if (i < words.size() && words[i].size() > 1 && words[i][0] == '#') {
        long long k = 0;
        if (!parseInt(words[i].substr(1), k) || k < 0 || k > INT_MAX) {
            why = "bad index '" + q(words[i]) + "' (want #0, #1, ...)";
            return false;
        }
        t.index = static_cast<int>(k);
        ++i;
    }
    return true;
}

// Does not move past the two words; callers set their own position afterwards. p is written only
// when both numbers are good.
bool parsePoint(const std::vector<std::string>& words, std::size_t i, Vec2& p) {
    float x = 0, y = 0;
    if (i + 1 >= words.size() || !parseCoordinate(words[i], x) || !parseCoordinate(words[i + 1], y)) return false;
    p = {x, y};
    return true;
}

// A node is hidden when it or an ancestor is hidden, so the whole chain up to the root is walked.
bool shownInTree(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// A clipping ancestor (a scrolled list, say) cuts the node off: the point a tap on it lands
// on, the centre of its content rectangle, lies outside the ancestor's rectangle.
bool clippedOut(Node* n) {
    // The centre decides: a row 100 wide and 40 high is judged by its local point (50, 20), so it
    // still counts as in view when its edge is cut off but that point is not.
    const Size s = n->getContentSize();
    const Vec2 centre = n->convertToWorldSpace({s.width / 2, s.height / 2});
    for (const Node* p = n->getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<const ui::Widget*>(p);
        // A parent that does not clip is passed over, but the walk goes on, since a list further
        // up may still cut the node off.
        if (!w || !w->isClippingEnabled()) continue;
        if (!p->getNodeToWorldTransform().apply(Rect{{0, 0}, p->getContentSize()}).containsPoint(centre)) return true;
    }
    return false;
}

// Shown and not clipped away: what `expect visible` and a tap count as visible.
bool inView(Node* n) { return shownInTree(n) && !clippedOut(n); }

// Null means a node of a kind that shows no picture here, and an empty name means one with no
// picture at present; neither matches a target. The string belongs to the node's side, so use it
// at once and do not keep the pointer.
const std::string* shownPicture(Node* n) {
    if (auto* s = dynamic_cast<Sprite*>(n)) return &s->getPictureName();
    if (auto* b = dynamic_cast<ui::Button*>(n)) return &b->getShownPicture().name();
    if (auto* v = dynamic_cast<ui::ImageView*>(n)) return &v->getPicture().name();
    if (auto* c = dynamic_cast<ui::CheckBox*>(n)) return &c->getShownBackground().name();
    return nullptr;
}

// With wanted "play.png" (8 characters), "ui/play.png" (11) matches: its last 8 characters agree
// and the one before them, at index 2, is '/'. "replay.png" (10) ends the same way but has 'e' at
// index 1, so it does not match.
bool pictureMatches(const std::string& shown, const std::string& wanted) {
    if (shown.empty()) return false;
    if (shown == wanted) return true;
    // The script may name the file alone where the game names it with its folder.
    return shown.size() > wanted.size() && shown.compare(shown.size() - wanted.size(), wanted.size(), wanted) == 0 &&
           shown[shown.size() - wanted.size() - 1] == '/';
}

// Every node of the tree (shown or not), in drawing order.
void walkAll(Node* n, std::vector<Node*>& out) {
    // The split below needs the children in order: the first loop stops at the first child whose
    // z-order is not negative. Children below zero are drawn before their parent, the others after
    // it.
    n->sortAllChildren();
    const auto& kids = n->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walkAll(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) walkAll(kids[i], out);
}

// Hidden nodes are included, so a failure can tell a hidden node from a missing one. With no
// running scene the list is empty.
std::vector<Node*> nodesNamed(const std::string& name) {
    std::vector<Node*> all, out;
    if (Scene* s = Director::getInstance()->getRunningScene()) walkAll(s, all);
    for (Node* n : all)
        if (n->getName() == name) out.push_back(n);
    return out;
}

// Null means the node shows no text at all; a label with an empty string gives a pointer to "" and
// can be compared.
const std::string* textOf(Node* n) {
    if (auto* l = dynamic_cast<Label*>(n)) return &l->getString();
    if (auto* t = dynamic_cast<ui::Text*>(n)) return &t->getString();
    if (auto* t = dynamic_cast<ui::TextBMFont*>(n)) return &t->getString();
    return nullptr;
}

// The shown nodes named NAME, in drawing order.
std::vector<Node*> shownNamed(const std::string& name) {
    // Goes by visibility flags alone, unlike inView: a node that a list has clipped away is still
    // in the result.
    std::vector<Node*> out;
    for (Node* n : nodesNamed(name))
        if (shownInTree(n)) out.push_back(n);
    return out;
}

// Rounds to whole units, so an edge at 1279.6 reads as 1280. snprintf cuts off very large numbers
// rather than run past the buffer.
std::string describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f) to (%.0f, %.0f)", r.minX(), r.minY(), r.maxX(), r.maxY());
    return buf;
}

// How a failure names a node: its name, a text widget's name for its label, else its class.
std::string nodeHandle(const Node* n) {
    if (!n->getName().empty()) return quoted(n->getName());
    const Node* p = n->getParent();
    // A label inside a named widget often has no name itself, so the widget's name is the one a
    // reader can find.
    if (dynamic_cast<const Label*>(n) && p && !p->getName().empty() && dynamic_cast<const ui::Widget*>(p))
        return quoted(p->getName());
    return std::string("a ") + n->className();
}

std::string runningSceneName() {
    Scene* s = Director::getInstance()->getRunningScene();
    return s ? s->screenClassName() : std::string("(none)");
}

// The line must hold a word once its comment is gone, since w[0] is read without a check;
// parseScript makes sure of that. This runs twice for a kept line, first on the raw line and later
// on c.text, so it must give the same command for both. On failure c is partly filled and why
// holds the reason.
bool parseLine(const std::string& raw, Command& c, std::string& why) {
    std::string body = trim(stripComment(raw));
    c.text = body;
    std::vector<std::string> w = splitWords(body);
    const std::string& cmd = w[0];
    std::size_t i = 1;
    using K = Command::Kind;
    // Refuses leftover words, so a typing slip at the end of a line is not ignored. i must already
    // stand after the last word used. Commands whose value is the rest of the line return without
    // calling it.
    auto done = [&]() {
        if (i < w.size()) {
            why = "unexpected '" + q(w[i]) + "' after the command";
            return false;
        }
        return true;
    };
    if (cmd == "wait") {
        c.kind = K::Wait;
        // 0 is allowed and lets no frame pass. The upper limit keeps the frame count worked out in
        // start() within reason.
        if (w.size() < 2 || !parseNumber(w[1], c.seconds) || c.seconds < 0 || c.seconds > 86400) {
            why = "wait needs seconds, 0 or more";
            return false;
        }
        i = 2;
        return done();
    }
    if (cmd == "frames") {
        c.kind = K::Frames;
        if (w.size() < 2 || !parseInt(w[1], c.frames) || c.frames < 0 || c.frames > 100000000) {
            why = "frames needs a whole number of frames, 0 or more";
            return false;
        }
        i = 2;
        return done();
    }
    if (cmd == "tap") {
        c.kind = K::Tap;
        // Moves i past the target, whether that took one, two or three words. A tap is the one
        // command that takes either a point or a node.
        if (!parseTarget(w, i, c.target, why)) return false;
        return done();
    }
    if (cmd == "down" || cmd == "move" || cmd == "up") {
        c.kind = cmd == "down" ? K::Down : cmd == "move" ? K::Move : K::Up;
        if (!parsePoint(w, 1, c.from)) {
            why = cmd + " needs a point X Y";
            return false;
        }
        i = 3;
        return done();
    }
    if (cmd == "drag") {
        c.kind = K::Drag;
        if (!parsePoint(w, 1, c.from) || !parsePoint(w, 3, c.to)) {
            why = "drag needs X1 Y1 X2 Y2 [SECONDS]";
            return false;
        }
        c.seconds = 0.25;
        i = 5;
        // "drag 10 20 30 40" is five words, so w[5] exists only when SECONDS is given; otherwise
        // the 0.25 set above stands.
        if (w.size() > 5) {
            if (!parseNumber(w[5], c.seconds) || c.seconds < 0 || c.seconds > 3600) {
                why = "drag needs its seconds as a number, 0 or more (got '" + q(w[5]) + "')";
                return false;
            }
            i = 6;
        }
        return done();
    }
    if (cmd == "key") {
        c.kind = K::Key;
        if (w.size() < 2 || w[1] != "back") {
            why = "key knows only 'back'";
            return false;
        }
        i = 2;
        return done();
    }
    if (cmd == "store") {
        c.kind = K::Store;
        // Three words at least, so the value below is never empty.
        if (w.size() < 3) {
            why = "store needs KEY VALUE";
            return false;
        }
        c.key = w[1];
        // The value is the rest of the line, so a string may hold blanks.
        std::size_t at = body.find(w[1], cmd.size()) + w[1].size();
        // The search for the key begins after the command word. In "store to 5" the key "to" also
        // occurs inside "store"; starting at 5 finds it at 6, and the value starts after 8, giving
        // "5".
        c.value = trim(body.substr(at));
        return true;
    }
    if (cmd == "screenshot") {
        c.kind = K::Screenshot;
        // The name is a single word, so a file name with a blank in it is refused.
        if (w.size() != 2) {
            why = "screenshot needs one FILE";
            return false;
        }
        c.value = w[1];
        return true;
    }
    if (cmd == "expect") {
        if (w.size() < 2) {
            why = "expect needs scene, store, visible, hidden, text, onscreen, apart or letters";
            return false;
        }
        const std::string& what = w[1];
        // The words after the expectation's own name start here; parseTarget reads from this
        // position.
        i = 2;
        if (what == "scene") {
            c.kind = K::ExpectScene;
            if (w.size() != 3) {
                why = "expect scene needs one CLASS";
                return false;
            }
            c.value = w[2];
            return true;
        }
        if (what == "store") {
            c.kind = K::ExpectStore;
            if (w.size() < 4) {
                why = "expect store needs KEY VALUE";
                return false;
            }
            c.key = w[2];
            // Starts after the word "store", so a key such as "ex" is not found inside "expect".
            std::size_t at = body.find(w[2], body.find("store") + 5) + w[2].size();
            c.value = trim(body.substr(at));
            return true;
        }
        if (what == "visible" || what == "hidden") {
            c.kind = what == "visible" ? K::ExpectVisible : K::ExpectHidden;
            // Points are not allowed here, because a point names no node whose state could be
            // judged.
            if (!parseTarget(w, i, c.target, why, false)) return false;
            return done();
        }
        if (what == "text") {
            c.kind = K::ExpectText;
            // A size of 5 is a bare "name=". No index is read: in "name=a #1" the "#1" is the
            // expected text.
            if (w.size() < 3 || w[2].rfind("name=", 0) != 0 || w[2].size() == 5) {
                why = "expect text needs name=NAME then the text";
                return false;
            }
            c.target.kind = Target::Kind::Name;
            c.target.value = w[2].substr(5);
            // The text is the rest of the line after the name, blanks inside kept.
            std::size_t at = body.find(w[2]) + w[2].size();
            std::string rest = body.substr(at);
            // One blank separates the name from the text, and further ones belong to it: two
            // blanks before "Hi" expect " Hi". Blanks at the end of the line are already trimmed,
            // and nothing after the name expects an empty text.
            if (!rest.empty() && isBlank(rest[0])) rest.erase(0, 1);
            c.value = unescape(rest);
            return true;
        }
        if (what == "onscreen") {
            c.kind = K::ExpectOnscreen;
            if (!parseTarget(w, i, c.target, why, false)) return false;
            return done();
        }
        if (what == "apart") {
            c.kind = K::ExpectApart;
            // i carries on from the first target to the second, so the order of the two calls is
            // the order on the line.
            if (!parseTarget(w, i, c.target, why, false) || !parseTarget(w, i, c.other, why, false)) {
                if (why.rfind("needs", 0) == 0) why = "expect apart needs name=A name=B";
                return false;
            }
            if (c.target.index != 0 || c.other.index != 0) {
                why = "expect apart takes no #K: it compares the first shown node of each name";
                return false;
            }
            return done();
        }
        if (what == "letters") {
            c.kind = K::ExpectLetters;
            if (w.size() < 3 || !parseNumber(w[2], c.letters) || c.letters <= 0 || c.letters > 512) {
                why = "expect letters needs a size in points, above 0 and at most 512";
                return false;
            }
            // checkLetters takes a target still of kind Point to mean that none was given.
            // parseTarget cannot produce that kind here, since points are not allowed in its call.
            i = 3;
            // Without a target every shown word of the scene is judged.
            if (i < w.size() && !parseTarget(w, i, c.target, why, false)) return false;
            return done();
        }
        why = "unknown expectation '" + q(what) + "' (want scene, store, visible, hidden, text, onscreen, apart or "
              "letters)";
        return false;
    }
    why = "unknown command '" + q(cmd) + "'";
    return false;
}

// Whatever is not a name is treated as a picture, so a Point target must not come here.
// findTargets turns those away, and nodesMatching is not called with one.
bool matches(Node* n, const Target& t) {
    if (t.kind == Target::Kind::Name) return n->getName() == t.value;
    const std::string* p = shownPicture(n);
    return p && pictureMatches(*p, t.value);
}

// Every node of the running scene (shown or not) that the target names, in drawing order.
std::vector<Node*> nodesMatching(const Target& t) {
    // Clipped and hidden nodes stay in; the caller decides which of them count, and can report how
    // many there were.
    std::vector<Node*> all, out;
    if (Scene* s = Director::getInstance()->getRunningScene()) walkAll(s, all);
    for (Node* n : all)
        if (matches(n, t)) out.push_back(n);
    return out;
}

}  // namespace

// A '#' starts a comment when nothing but blanks stands before it, or when it has a blank before
// it and a blank or the line's end after it. So "tap 10 20 # go" loses its tail, while "tap name=a
// #1" and "store colour #ff0000" stay whole.
std::string stripComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        bool atStart = true;
        for (std::size_t j = 0; j < i; ++j)
            if (!isBlank(line[j])) atStart = false;
        if (atStart) return std::string();
        // i is at least 1 here: a '#' at index 0 counts as atStart and has returned, so line[i -
        // 1] exists.
        bool afterBlank = isBlank(line[i - 1]);
        bool beforeBlank = i + 1 == line.size() || isBlank(line[i + 1]);
        if (afterBlank && beforeBlank) return line.substr(0, i);
    }
    return line;
}

namespace {

// The length of the UTF-8 character at s[i], or 0 when the bytes there are not one.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // A character cut off by the end of the text is not accepted, which also keeps the loop below
    // inside the string.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

// Makes text fit for one line of an error: control bytes and broken UTF-8 become escapes, and
// whole UTF-8 characters pass unchanged. Backslashes are not doubled.
std::string quoteForError(const std::string& text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Tested before a character is added, so no character or escape is split and the result
        // may run a little over. With a limit of 40, a 4-byte character added at 39 bytes gives
        // 43, and then "..." follows.
        if (out.size() >= maxBytes) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t' || c == '\r' || c == '\n') {
            out += c == '\t' ? "\\t" : c == '\r' ? "\\r" : "\\n";
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            out += formatString("\\x%02X", c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (std::size_t n = utf8Length(text, i)) {
            out.append(text, i, n);
            i += n;
        } else {
            // Moves on by one byte, so a good character right after a bad byte is still
            // recognised.
            out += formatString("\\x%02X", c);
            ++i;
        }
    }
    return out;
}

// i must be below size(). The kept lines lie end to end with no separator, so a line ends where
// the next one starts: "wait 1" and "key back" have offsets 0 and 6, and the first is the 6 bytes
// from 0. The last one runs to the end of the text.
Command Script::command(std::size_t i) const {
    const Line& l = lines_[i];
    const std::size_t end = i + 1 < lines_.size() ? lines_[i + 1].offset : text_.size();
    Command c;
    c.line = l.line;
    std::string why;
    // The text passed this same parser when it was read, so the result and why are not looked at.
    parseLine(text_.substr(l.offset, end - l.offset), c, why);
    return c;
}

// Kept beside the offset so that the player can look at what comes next without parsing the line.
Command::Kind Script::kind(std::size_t i) const { return lines_[i].kind; }

void Script::clear() {
    text_.clear();
    lines_.clear();
}

void Script::add(const std::string& text, int line, Command::Kind kind) {
    // The offset must be taken before the text is appended. It has 32 bits; the limits on line
    // count and line length in parseScript are what bound it.
    lines_.push_back({static_cast<std::uint32_t>(text_.size()), line, kind});
    text_ += text;
}

// Stops at the first bad line with a message that begins "FILE:LINE:". out then holds the lines
// before it, so a script that failed to parse should not be played.
bool parseScript(std::istream& in, const std::string& fileName, Script& out, std::string& error) {
    out.file = fileName;
    out.clear();
    // The text kept is at most the stream's size: room for it is taken at once when the stream
    // tells its size (a file does), so a large script is never copied while it grows.
    if (const std::streampos start = in.tellg(); start >= 0 && in.seekg(0, std::ios::end)) {
        const std::streampos end = in.tellg();
        // Back to where the stream stood when it was handed in, which need not be its beginning.
        in.seekg(start);
        if (end > start) out.reserve(static_cast<std::size_t>(end - start));
    }
    // A stream that cannot seek has failbit set by the attempt, and reading would then stop before
    // the first line. The other state bits are kept, so a real read error is not wiped out.
    in.clear(in.rdstate() & ~std::ios::failbit);
    // One byte more than a line may hold, so a longer line is told apart without reading it all.
    std::string buffer(kMaxScriptLineBytes + 1, '\0');
    int line = 0;
    for (;;) {
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // gcount includes the line break that getline took: "wait 1" followed by a break counts 7,
        // and the same text at the end of the file counts 6.
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        const bool sawEnd = in.eof();
        // Nothing was read and the stream is at its end: the break that closes the last line does
        // not open another one. An empty script passes and holds no commands.
        if (got == 0 && sawEnd) break;
        // Blank lines and comments are counted too, so the numbers in messages match those of an
        // editor.
        if (++line > kMaxScriptLines) {
            error = fileName + ":" + std::to_string(line) + ": a script holds at most " +
                    std::to_string(kMaxScriptLines) + " lines";
            return false;
        }
        // getline fails without reaching the end when the buffer is full and no line break has
        // come. A line of exactly kMaxScriptLineBytes still passes.
        if (in.fail() && !sawEnd) {
            error = fileName + ":" + std::to_string(line) + ": " +
                    quoteForError(std::string(buffer.data(), got)) +
                    ": the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes";
            return false;
        }
        if (in.bad()) {
            error = fileName + ":" + std::to_string(line) + ": cannot read the script";
            return false;
        }
        // The delimiter was taken from the stream but not stored.
        std::string raw(buffer.data(), sawEnd ? got : got - 1);
        // A UTF-8 byte order mark, which some editors write at the start of a file, would
        // otherwise become part of the first word.
        if (line == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        // The number parsers take a NUL for the end of the text, so whatever followed one inside a
        // word would go unnoticed.
        if (raw.find('\0') != std::string::npos) {
            error = fileName + ":" + std::to_string(line) + ": the line holds a NUL byte";
            return false;
        }
        // parseLine needs at least one word; this test provides it and skips blank and comment
        // lines.
        if (!trim(stripComment(raw)).empty()) {
            Command c;
            c.line = line;
            std::string why;
            if (!parseLine(raw, c, why)) {
                error = fileName + ":" + std::to_string(line) + ": " + quoteForError(trim(stripComment(raw))) + ": " +
                        why;
                return false;
            }
            out.add(c.text, line, c.kind);
        }
        if (sawEnd) break;
    }
    return true;
}

bool parseScript(const std::string& text, const std::string& fileName, Script& out, std::string& error) {
    std::istringstream in(text);
    return parseScript(in, fileName, out, error);
}

bool loadScript(const std::string& path, Script& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    return parseScript(f, path, out, error);
}

// The look of the value picks the type: "12" is stored as an integer, "true" as a bool, and the
// rest as strings. "3000000000" does not fit an int and becomes a string, while "007" becomes the
// integer 7.
void writeStoreValue(const std::string& key, const std::string& value) {
    KeyValueStore* store = KeyValueStore::getInstance();
    long long n = 0;
    if (parseInt(value, n) && n >= INT_MIN && n <= INT_MAX) {
        store->setIntegerForKey(key, static_cast<int>(n));
    } else if (value == "true" || value == "false") {
        store->setBoolForKey(key, value == "true");
    } else {
        store->setStringForKey(key, value);
    }
}

// Gives the value back as text in the spelling writeStoreValue takes, so an expectation can
// compare it with the script's own word. A missing key gives nullopt, which is not the same as a
// stored empty string.
std::optional<std::string> readStoreValue(const std::string& key) {
    KeyValueStore* store = KeyValueStore::getInstance();
    if (!store->hasKey(key)) return std::nullopt;
    // The store keeps a type per key and each getter sees only its own type: a getter that
    // answers the same whatever its default has found the value.
    int a = store->getIntegerForKey(key, 0), b = store->getIntegerForKey(key, 1);
    // A stored 5 answers 5 to both calls. A key of another type answers with the defaults, 0 and
    // 1, which differ, and the next type is tried.
    if (a == b) return std::to_string(a);
    bool x = store->getBoolForKey(key, false), y = store->getBoolForKey(key, true);
    if (x == y) return std::string(x ? "true" : "false");
    return store->getStringForKey(key, "");
}

std::vector<Node*> findTargets(const Target& t) {
    std::vector<Node*> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || t.kind == Target::Kind::Point) return out;
    // Clipped nodes are left out, so the #K of a tap counts nodes whose centre is not cut off.
    scene->forEachInDrawOrder([&](Node* n) {
        if (matches(n, t) && !clippedOut(n)) out.push_back(n);
    });
    return out;
}

// --- player ---------------------------------------------------------------------------------

ScriptPlayer::ScriptPlayer(Script script, Io io) : script_(std::move(script)), io_(std::move(io)) {}

// Has to run before the game starts, so that the game finds these values at launch. next_ moves
// past them and beforeFrame does not write them again; a store line after another command waits
// for its turn.
void ScriptPlayer::applyLeadingStores() {
    while (next_ < script_.size() && script_.kind(next_) == Command::Kind::Store) {
        const Command c = script_.command(next_++);
        writeStoreValue(c.key, c.value);
    }
}

// Counts the failure even when nobody listens to reports. It does not stop the script: the next
// command still runs.
void ScriptPlayer::fail(const Command& c, const std::string& found) {
    ++failures_;
    std::string line = script_.file + ":" + std::to_string(c.line) + ": " + quoteForError(c.text) + ": " + found;
    if (io_.report) io_.report(line);
}

// True asks the caller to run one frame and then call again; false means the script is over. For
// "frames 2", start queues one step, runOp sets pending_ to 2, two calls return true and the third
// goes on to the next command. Work that needs no frame is done within a single call.
bool ScriptPlayer::beforeFrame() {
    for (;;) {
        if (pending_ > 0) {
            --pending_;
            return true;
        }
        if (!ops_.empty()) {
            runOp();
            continue;
        }
        // Reached only when no frames or steps are left, so the last command is played out in
        // full.
        if (next_ >= script_.size()) return false;
        // Held in a member because its steps run over several calls and still need its target and
        // text.
        current_ = script_.command(next_++);
        start(current_);
    }
}

void ScriptPlayer::start(const Command& c) {
    // The allowance for settling is counted afresh for each command.
    settled_ = 0;
    using K = Command::Kind;
    using P = TouchPhase;
    auto frames = [](long long n) { return Op{Op::Kind::Frames, P::Began, {}, false, false, n}; };
    auto touch = [](P phase, Vec2 p) { return Op{Op::Kind::Touch, phase, p, false, false, 0}; };
    // The position is not known while the queue is built; the Resolve step before it fills
    // resolved_.
    auto touchResolved = [](P phase) { return Op{Op::Kind::Touch, phase, {}, true, false, 0}; };
    const Op settle{Op::Kind::Settle, P::Began, {}, false, false, 0};
    const double interval = Director::getInstance()->getAnimationInterval();
    switch (c.kind) {
        case K::Wait:
            // At an interval of 1/60 second, "wait 0.5" gives 30 frames, and "wait 0.005" rounds
            // to none.
            ops_.push_back(frames(std::llround(c.seconds / interval)));
            break;
        case K::Frames:
            ops_.push_back(frames(c.frames));
            break;
        case K::Tap:
            // The node is looked up only after settling, so it is found in the scene the player
            // would see. The frame between press and release lets the game handle them one after
            // the other, and the last frame lets it act on the tap.
            ops_ = {settle, Op{Op::Kind::Resolve, P::Began, {}, false, false, 0}, touchResolved(P::Began), frames(1),
                    touchResolved(P::Ended), frames(1)};
            break;
        case K::Down:
            ops_ = {settle, touch(P::Began, c.from), frames(1)};
            break;
        case K::Move:
            // No settling here or for up: the touch moves on in the next step even while a scene
            // change is waiting.
            ops_ = {touch(P::Moved, c.from), frames(1)};
            break;
        case K::Up:
            ops_ = {touch(P::Ended, c.from), frames(1)};
            break;
        case K::Drag: {
            ops_ = {settle, touch(P::Began, c.from), frames(1)};
            // At least one step, so a drag of 0 seconds still sends a move to its end point. At
            // 1/60 second the default of 0.25 gives 15 steps.
            long long steps = std::max(1ll, std::llround(c.seconds / interval));
            for (long long s = 1; s <= steps; ++s) {
                // Runs up to exactly 1 on the last step. Dragging from x 100 to 400 in 15 steps,
                // step 5 has f = 1/3 and lies at about 200.
                float f = static_cast<float>(s) / static_cast<float>(steps);
                ops_.push_back(touch(P::Moved, c.from + (c.to - c.from) * f));
                ops_.push_back(frames(1));
            }
            ops_.push_back(touch(P::Ended, c.to));
            ops_.push_back(frames(1));
            break;
        }
        case K::Key:
            // The two Key steps differ in one flag, pressed and then released, with a frame after
            // each.
            ops_ = {settle, Op{Op::Kind::Key, P::Began, {}, false, true, 0}, frames(1),
                    Op{Op::Kind::Key, P::Began, {}, false, false, 0}, frames(1)};
            break;
        case K::Store:
            // Queues nothing, so no frame passes and the next command follows in the same call.
            writeStoreValue(c.key, c.value);
            break;
        case K::ExpectScene:
        case K::ExpectVisible:
        case K::ExpectHidden:
        case K::ExpectText:
        case K::ExpectOnscreen:
        case K::ExpectApart:
        case K::ExpectLetters:
            // Checked once the scene has settled (see runOp's Resolve).
            ops_ = {settle, Op{Op::Kind::Resolve, P::Began, {}, false, false, 0}};
            break;
        case K::ExpectStore:
        case K::Screenshot:
            // Done at once, without settling: a screenshot asked for during a transition shows the
            // transition.
            check(c);
            break;
    }
}

void ScriptPlayer::runOp() {
    // Copied, because pop_front destroys the element.
    Op op = ops_.front();
    ops_.pop_front();
    Director* d = Director::getInstance();
    const Command& c = current_;
    switch (op.kind) {
        case Op::Kind::Settle:
            // A scene change asked for in the last frame, or a transition, is let finish first:
            // input would be blocked, and names would be looked up in the scene being left.
            if ((d->hasPendingScene() || d->isInTransition()) && settled_ < kSettleFrames && !d->hasEnded()) {
                // Puts itself back in front and lets one frame pass, then asks again. After
                // kSettleFrames tries the command goes ahead all the same, so a scene that never
                // settles cannot hold the script for ever.
                ++settled_;
                ops_.push_front(op);
                pending_ = 1;
            }
            break;
        case Op::Kind::Resolve:
            if (c.kind != Command::Kind::Tap) {
                check(c);
                break;
            }
            if (c.target.kind == Target::Kind::Point) {
                // Used as given; no node has to lie there.
                resolved_ = c.target.point;
                break;
            } else {
                std::vector<Node*> found = findTargets(c.target);
                if (static_cast<std::size_t>(c.target.index) >= found.size()) {
                    const char* what = c.target.kind == Target::Kind::Name ? "named" : "showing";
                    fail(c, found.empty() ? "no visible node " + std::string(what) + " " + quoted(c.target.value) +
                                                " in scene " + runningSceneName()
                                          : std::to_string(found.size()) + " visible node(s) " + what + " " +
                                                quoted(c.target.value) + ", no #" + std::to_string(c.target.index));
                    // Drops the rest of the tap, or its touches would go to the point left by an
                    // earlier one.
                    ops_.clear();
                    break;
                }
                Node* n = found[static_cast<std::size_t>(c.target.index)];
                Size s = n->getContentSize();
                // The centre of the content rectangle in world coordinates, the same point
                // clippedOut tests. The point is kept rather than the node, so the release lands
                // where the press did even if the node has moved or gone.
                resolved_ = n->convertToWorldSpace({s.width / 2, s.height / 2});
            }
            break;
        case Op::Kind::Touch:
            if (io_.touch) io_.touch(op.phase, op.useResolved ? resolved_ : op.point);
            break;
        case Op::Kind::Key:
            if (io_.backKey) io_.backKey(op.pressed);
            break;
        case Op::Kind::Frames:
            // The frames themselves are counted off in beforeFrame; 0 lets the script go straight
            // on.
            pending_ = op.frames;
            break;
    }
}

// Judges one expectation, or takes a screenshot, and reports at most one failure. A check that
// passes leaves no trace.
void ScriptPlayer::check(const Command& c) {
    using K = Command::Kind;
    switch (c.kind) {
        case K::ExpectScene: {
            std::string found = runningSceneName();
            if (found != c.value) fail(c, "running scene is " + found);
            break;
        }
        case K::ExpectStore: {
            // Compared as text, so the integer 5 meets the script's "5".
            std::optional<std::string> v = readStoreValue(c.key);
            if (!v) fail(c, "no value stored under " + quoted(c.key));
            else if (*v != c.value) fail(c, "stored value is '" + quoteForError(*v) + "'");
            break;
        }
        case K::ExpectVisible:
        case K::ExpectHidden: {
            // Takes in hidden nodes as well, so the message can tell "no node" from "3 node(s), 0
            // shown".
            std::vector<Node*> named = nodesMatching(c.target);
            int shown = 0;
            for (Node* n : named)
                if (inView(n)) ++shown;
            const bool wantShown = c.kind == K::ExpectVisible;
            const std::string what = c.target.kind == Target::Kind::Name ? "named" : "showing";
            std::string where = " in scene " + runningSceneName();
            // An index needs that many nodes in view and one more: #2 passes with three shown and
            // fails with two.
            if (wantShown && static_cast<std::size_t>(c.target.index) >= static_cast<std::size_t>(shown)) {
                fail(c, named.empty() ? "no node " + what + " " + quoted(c.target.value) + where
                                      : std::to_string(named.size()) + " node(s) " + what + " " +
                                            quoted(c.target.value) + ", " + std::to_string(shown) + " shown" + where);
            } else if (!wantShown && shown > 0) {
                // One match in view is enough to fail; having no such node at all counts as
                // hidden.
                fail(c, std::to_string(shown) + " node(s) " + what + " " + quoted(c.target.value) + " shown" + where);
            }
            break;
        }
        case K::ExpectText: {
            // Several nodes may share the name: those that show no text are passed over, and the
            // first with a text, hidden or not, is the one compared.
            std::vector<Node*> named = nodesNamed(c.target.value);
            const std::string* text = nullptr;
            for (Node* n : named)
                if ((text = textOf(n))) break;
            if (!text) {
                fail(c, named.empty() ? "no node named " + quoted(c.target.value) + " in scene " + runningSceneName()
                                      : "node " + quoted(c.target.value) + " is a " + named.front()->className() +
                                            ", which shows no text");
            } else if (*text != c.value) {
                fail(c, "text is '" + quoteForError(escape(*text)) + "'");
            }
            break;
        }
        case K::ExpectOnscreen: {
            std::vector<Node*> shown = shownNamed(c.target.value);
            const auto k = static_cast<std::size_t>(c.target.index);
            if (k >= shown.size()) {
                fail(c, std::to_string(shown.size()) + " shown node(s) named " + quoted(c.target.value) + ", no #" +
                            std::to_string(c.target.index) + " in scene " + runningSceneName());
                break;
            }
            const Rect r = drawnRect(shown[k]);
            const Size design = Director::getInstance()->getWinSize();
            const Rect screen{{0, 0}, design};
            // A node that paints nothing passes, since there is nothing to fall outside the
            // screen.
            if (paints(r) && !inside(r, screen, 0))
                fail(c, "drawn from " + describe(r) + ", outside the " + std::to_string(static_cast<int>(design.width)) +
                            " x " + std::to_string(static_cast<int>(design.height)) + " screen");
            break;
        }
        case K::ExpectApart: {
            std::vector<Node*> a = shownNamed(c.target.value), b = shownNamed(c.other.value);
            // A name that is not there fails, or a misspelt one would pass as being apart from
            // everything.
            if (a.empty() || b.empty()) {
                fail(c, "no shown node named " + quoted(a.empty() ? c.target.value : c.other.value) + " in scene " +
                            runningSceneName());
                break;
            }
            const Rect ra = drawnRect(a.front()), rb = drawnRect(b.front());
            if (paints(ra) && paints(rb) && overlaps(ra, rb, 0))
                fail(c, quoted(c.target.value) + " drawn from " + describe(ra) + " overlaps " + quoted(c.other.value) +
                            " drawn from " + describe(rb));
            break;
        }
        case K::ExpectLetters:
            checkLetters(c);
            break;
        case K::Screenshot:
            // A player without a screenshot callback counts as a failure too, so the missing file
            // does not go unnoticed.
            if (!io_.screenshot || !io_.screenshot(c.value)) fail(c, "cannot write the screenshot " + quoted(c.value));
            break;
        default:
            break;
    }
}

// Finds the smallest words drawn by the target, or by the whole scene when none was given, and
// reports that one alone with a count of the others that are too small.
void ScriptPlayer::checkLetters(const Command& c) {
    std::vector<DrawnWords> words;
    // No target was given. A scene that draws no words then passes.
    if (c.target.kind == Target::Kind::Point) {
        if (Scene* s = Director::getInstance()->getRunningScene()) words = drawnWords(s);
    } else {
        std::vector<Node*> shown;
        for (Node* n : nodesMatching(c.target))
            if (isShown(n)) shown.push_back(n);
        const auto k = static_cast<std::size_t>(c.target.index);
        const std::string what = c.target.kind == Target::Kind::Name ? "named" : "showing";
        if (k >= shown.size()) {
            fail(c, std::to_string(shown.size()) + " shown node(s) " + what + " " + quoted(c.target.value) + ", no #" +
                        std::to_string(c.target.index) + " in scene " + runningSceneName());
            return;
        }
        words = drawnWords(shown[k]);
        // A node that was asked for must draw words; an empty list would otherwise pass below
        // without judging anything.
        if (words.empty()) {
            fail(c, "the node " + what + " " + quoted(c.target.value) + " draws no words");
            return;
        }
    }
    const DrawnWords* smallest = smallestWords(words);
    // The small slack absorbs rounding in sizes worked out as floats: with a limit of 12, a size
    // of 11.996 passes and 11.99 fails.
    if (!smallest || smallest->size >= static_cast<float>(c.letters) - 0.005f) return;
    // Counted with the same slack as the test above, so it is at least 1 whenever a failure is
    // reported.
    std::size_t under = 0;
    for (const DrawnWords& w : words)
        if (w.size < static_cast<float>(c.letters) - 0.005f) ++under;
    const std::string on = nodeHandle(smallest->node);
    // Words may come from a text node or from a picture; for a picture the message names it as
    // well as the node that shows it.
    const std::string of = smallest->source == DrawnWords::Source::Text ? "text " + on
                           : std::string(smallest->source == DrawnWords::Source::Caption ? "caption of " : "words of ") +
                                 quoted(smallest->picture) + " on " + on;
    fail(c, quoted(smallest->words) + " (" + of + ") drawn at " + formatString("%.1f", smallest->size) +
                " points, " + std::to_string(under) + " of " + std::to_string(words.size()) + " text(s) under " +
                formatString("%g", c.letters));
}

}  // namespace tw::runner
