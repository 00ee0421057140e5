/*
 * Lists the words that nodes draw, each with its letter size in world points. drawnWords walks a
 * tree in drawing order and joins the ownDrawnWords results. ownDrawnWords picks a branch by the
 * node's class: a label reports its own lines, while sprites and widgets hand their pictures to a
 * Collector, which appends painted labels and captions to the caller's vector. Nothing is kept
 * between calls, so the sizes hold for the transforms, language and widget states of the moment.
 */
#include "engine/ui/DrawnWords.h"

#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/platform/RenderSettings.h"
#include "engine/platform/SdlRendererArt.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DrawnRect.h"
#include "engine/ui/ImageView.h"

namespace tw {

namespace {

// Points of the world one upright point of the text spans: the letters' height, whatever the
// turn (the renderer and captions scale letters by the same length).
float upScale(const AffineTransform& m) { return std::hypot(m.c, m.d); }

bool seen(const Rect& r) {
    const Size screen = Director::getInstance()->getWinSize();
    return paints(r) && overlaps(r, Rect{{0, 0}, screen}, 0);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// Holds a reference to the result vector, so it must not outlive the function that owns that
// vector.
struct Collector {
    const Node* node;
    std::vector<DrawnWords>& out;

    // The label a picture with no file has painted into it, `part` of the texture stretched over
    // `quad` through `m`.
    void painted(const Texture* t, const Rect& part, const Rect& quad, const AffineTransform& m) {
        // The look first: a picture file not decoded yet has none, and is not decoded for this.
        if (!t || !t->placeholder() || t->hasPixels() || part.size.height <= 0) return;
        const std::string& text = t->placeholder()->textFor(RenderSettings::language());
        if (text.empty()) return;
        // The fit uses the texture's full pixel size, not the size on screen; the stretch to the
        // screen is applied to the result below.
        const FittedText fit = fitPlaceholderText(
            *t->placeholder(), Size(static_cast<float>(t->pixelsWide()), static_cast<float>(t->pixelsHigh())), text);
        if (fit.lines.empty()) return;
        // Fitted size goes from texture to node to world: letters of 40 in a part 200 high, shown
        // on a quad 100 high with upScale 1, come out as 40 * 100 / 200 = 20. The guard at the top
        // keeps the divisor above zero.
        out.push_back({node, DrawnWords::Source::Picture, joined(fit.lines), t->name(),
                       fit.size * quad.size.height / part.size.height * upScale(m), t->placeholder()->letterFloor});
    }

    // Here m maps picture points to the world, so any stretch of the picture must already be in
    // it. pictureHeight only serves captions without a size of their own: a picture 50 high gives
    // 0.4 * 50 = 20.
    void caption(const PictureCaption& c, const std::string& picture, float pictureHeight, const AffineTransform& m,
                 const Rect& drawn) {
        const std::string& text = c.textFor(RenderSettings::language());
        if (text.empty() || !seen(drawn)) return;
        const float size = c.size > 0 ? c.size : 0.4f * pictureHeight;
        out.push_back({node, DrawnWords::Source::Caption, text, picture, size * upScale(m), kWordFloor});
    }

    // The caption gets the picture's own height, not the quad's, because toWorld already carries
    // the stretch. A picture 50 high on a quad 100 high gives 20 * 2 = 40; with scale9 the caption
    // keeps its size and gives 20.
    void widgetPicture(const ui::Picture& p, const Rect& quad, const AffineTransform& m, bool scale9) {
        if (p.empty()) return;
        painted(p.texture(), Rect{{0, 0}, p.size()}, quad, m);
        AffineTransform toWorld;
        if (p.texture()->caption() && p.captionTransform(quad, m, scale9, toWorld))
            caption(*p.texture()->caption(), p.name(), p.size().height, toWorld, captionRect(node));
    }
};

}  // namespace

std::vector<DrawnWords> ownDrawnWords(const Node* node) {
    std::vector<DrawnWords> out;
    if (!isShown(node)) return out;
    Collector c{node, out};
    const AffineTransform m = node->getNodeToWorldTransform();
    const Rect quad{{0, 0}, node->getContentSize()};
    const bool pictureSeen = seen(ownDrawnRect(node));
    if (auto* l = dynamic_cast<const Label*>(node)) {
        if (!l->getString().empty() && pictureSeen)
            out.push_back({node, DrawnWords::Source::Text, joined(l->getLines()), "", l->getDrawnFontSize() * upScale(m),
                           l->getLetterFloor()});
    } else if (auto* s = dynamic_cast<const Sprite*>(node)) {
        if (pictureSeen) c.painted(s->getTexture(), s->getTextureRect(), quad, m);
        // Not tied to pictureSeen: the caption has its own rectangle, which caption() tests.
        if (s->getCaption() && s->isCaptionShown())
            c.caption(*s->getCaption(), s->getPictureName(), quad.size.height, m, captionRect(node));
    } else if (auto* v = dynamic_cast<const ui::ImageView*>(node)) {
        if (pictureSeen) c.widgetPicture(v->getPicture(), quad, m, v->isScale9Enabled());
    } else if (auto* b = dynamic_cast<const ui::Button*>(node)) {
        if (pictureSeen) c.widgetPicture(b->getShownPicture(), quad, m, b->isScale9Enabled());
    } else if (auto* x = dynamic_cast<const ui::CheckBox*>(node)) {
        if (pictureSeen) {
            // The cross lies over the background on the same quad, so a selected box can report
            // words from both pictures.
            c.widgetPicture(x->getShownBackground(), quad, m, false);
            if (x->isSelected()) c.widgetPicture(x->getShownCross(), quad, m, false);
        }
    }
    return out;
}

// A null node gives an empty list. ownDrawnWords checks isShown again for each visited node, so a
// hidden child adds nothing.
std::vector<DrawnWords> drawnWords(Node* node) {
    std::vector<DrawnWords> out;
    if (!node || !isShown(node)) return out;
    node->forEachInDrawOrder([&](Node* n) {
        std::vector<DrawnWords> own = ownDrawnWords(n);
        out.insert(out.end(), own.begin(), own.end());
    });
    return out;
}

// The result points into the given vector, so it is valid only while that vector lives unchanged.
// On a tie the first wins: sizes 20, 14, 14 give the second entry.
const DrawnWords* smallestWords(const std::vector<DrawnWords>& words) {
    const DrawnWords* smallest = nullptr;
    for (const DrawnWords& w : words)
        if (!smallest || w.size < smallest->size) smallest = &w;
    return smallest;
}

}  // namespace tw
