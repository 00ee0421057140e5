#include "engine/scene/TextFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/scene/FontCache.h"

namespace tw {

namespace {

std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return out;
        start = nl + 1;
    }
}

// One paragraph broken at blanks into lines no wider than `width`; false when a word alone is wider.
bool wrapWords(const std::string& para, const FitRequest& r, float size, std::vector<std::string>& out) {
    FontCache* fonts = FontCache::getInstance();
    const float width = r.box.width;
    if (fonts->lineWidth(para, r.font, size) <= width) {
        out.push_back(para);
        return true;
    }
    if (!r.wrap) return false;
    std::string line;
    for (std::size_t i = 0; i <= para.size();) {
        std::size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        const std::string word = para.substr(i, sp - i);
        i = sp + 1;
        if (word.empty()) continue;
        if (fonts->lineWidth(word, r.font, size) > width) return false;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (fonts->lineWidth(candidate, r.font, size) <= width) {
            line = std::move(candidate);
        } else {
            out.push_back(line);
            line = word;
        }
    }
    out.push_back(line);
    return true;
}

bool layoutAt(const FitRequest& r, const std::vector<std::string>& paras, float size, std::vector<std::string>& lines) {
    lines.clear();
    for (const std::string& p : paras)
        if (!wrapWords(p, r, size, lines)) return false;
    if (r.box.height <= 0) return true;
    const float tall = FontCache::getInstance()->lineHeight(r.font, size) * static_cast<float>(lines.size());
    return tall <= r.box.height * r.heightSlack;
}

// The largest whole size in [lo, hi] at which the text fits, given that it fits at lo and not
// above hi. Wider sizes never fit where a smaller one does not, give or take the rounding of a
// glyph, so halving the range finds it in a few measures.
FittedText largestFitting(const FitRequest& r, const std::vector<std::string>& paras, int lo, int hi,
                          std::vector<std::string> loLines) {
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        std::vector<std::string> lines;
        if (layoutAt(r, paras, static_cast<float>(mid), lines)) {
            lo = mid;
            loLines = std::move(lines);
        } else {
            hi = mid - 1;
        }
    }
    return {std::move(loLines), static_cast<float>(lo), true};
}

// The lines of each paragraph that wrapped, broken again at the narrowest width that keeps their
// count, so the last line is not a lone word under long ones.
void balanceLines(const FitRequest& r, const std::vector<std::string>& paras, FittedText& f) {
    std::vector<std::string> out;
    FitRequest narrow = r;
    narrow.box.height = 0;
    for (const std::string& p : paras) {
        std::vector<std::string> lines;
        wrapWords(p, r, f.size, lines);
        if (lines.size() > 1) {
            float lo = 1, hi = r.box.width;
            while (hi - lo > 1) {
                narrow.box.width = (lo + hi) / 2;
                std::vector<std::string> tried;
                if (wrapWords(p, narrow, f.size, tried) && tried.size() <= lines.size()) hi = narrow.box.width;
                else lo = narrow.box.width;
            }
            narrow.box.width = hi;
            lines.clear();
            wrapWords(p, narrow, f.size, lines);
        }
        out.insert(out.end(), lines.begin(), lines.end());
    }
    f.lines = std::move(out);
}

FittedText fitUnbalanced(const FitRequest& r) {
    const std::vector<std::string> paras = paragraphs(r.text);
    const float largest = std::isfinite(r.largest) && r.largest >= 1
                              ? std::min(r.largest, static_cast<float>(FontCache::kMaxPointSize))
                              : kWordFloor;
    const int top = static_cast<int>(std::floor(largest));
    // The floor keeps a text from shrinking; it never makes one larger than it was authored.
    const int floor = std::clamp(static_cast<int>(std::ceil(std::isfinite(r.floor) ? r.floor - 0.01f : 1.f)),
                                 FontCache::kMinPointSize, top);
    std::vector<std::string> lines;
    if (r.box.width <= 0) return {paras, largest, true};
    // A text that fits keeps the size it was given, a fraction included.
    if (layoutAt(r, paras, largest, lines)) return {lines, largest, true};
    if (top < largest && layoutAt(r, paras, static_cast<float>(top), lines)) return {lines, static_cast<float>(top), true};
    if (layoutAt(r, paras, static_cast<float>(floor), lines)) return largestFitting(r, paras, floor, top - 1, lines);
    if (r.belowFloor) {
        if (floor > 1 && layoutAt(r, paras, 1, lines)) return largestFitting(r, paras, 1, floor - 1, lines);
        return {paras, 1, false};
    }
    // Drawn at the floor all the same, spilling out of the box; only a word too long for a line
    // is cut between its characters.
    FittedText spill{FontCache::getInstance()->wrap(r.text, r.font, static_cast<float>(floor), r.box.width),
                     static_cast<float>(floor), false};
    if (!r.wrap) spill.lines = paras;
    return spill;
}

FittedText fit(const FitRequest& r) {
    FittedText f = fitUnbalanced(r);
    if (r.balance && r.wrap && f.fits && r.box.width > 0) balanceLines(r, paragraphs(r.text), f);
    return f;
}

}  // namespace

FittedText fitText(const FitRequest& r) {
    // Labels fit again at every change of text and pictures at every paint, mostly to the same
    // answer; the measures behind one fit take far longer than a lookup.
    static std::map<std::string, FittedText> fitted;
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, "|%g|%g|%g|%g|%g|%d%d%d", r.largest, r.floor, r.box.width, r.box.height,
                  r.heightSlack, r.wrap ? 1 : 0, r.belowFloor ? 1 : 0, r.balance ? 1 : 0);
    std::string key = r.text;
    key.append(1, '\0').append(r.font).append(numbers);
    if (auto it = fitted.find(key); it != fitted.end()) return it->second;
    if (fitted.size() >= 4096) fitted.clear();
    return fitted.emplace(std::move(key), fit(r)).first->second;
}

}  // namespace tw
