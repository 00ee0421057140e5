#pragma once
// Where a node paints, in world (design) space. Layout checks and script expectations ask the
// same question, so the answer lives here once: a text counts where its lines are drawn (which
// may spill out of a fixed box), a shape node where its shapes are, a picture its content
// rectangle, and a clipping container cuts what lies under it.
#include "engine/base/Math.h"

namespace tw {

class Node;
struct PictureCaption;

// The node and every ancestor visible, and the node not fully transparent.
bool isShown(const Node* node);

// What the node paints by itself (children not included), clipped by its clipping ancestors.
// A zero rectangle when it paints nothing of its own (a plain node, a layer, an empty text, a
// text widget whose label child does the painting) or when the clip hides it all.
Rect ownDrawnRect(const Node* node);

// The node together with its shown descendants: the union of their own drawn rectangles.
// A zero rectangle when nothing of it is painted.
Rect drawnRect(const Node* node);

// Where the words a picture carries (its manifest caption) are drawn over a sprite, an image
// view or a button, in the language shown: upright letters centred on the caption's point. A
// zero rectangle when the node shows no caption (none, hidden, or a card seen from behind).
// drawnRect includes it; ownDrawnRect does not (it is the picture alone).
Rect captionRect(const Node* node);

// The same for a caption over a picture of `size` points drawn through `nodeToWorld` with the
// picture's own flips: what drawPictureCaption paints.
Rect pictureCaptionRect(const PictureCaption& caption, Size size, bool flipX, bool flipY,
                        const AffineTransform& nodeToWorld);

// True when the rectangle paints something (both sides above zero).
inline bool paints(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

// The two rectangles share more than an edge: an overlap of more than `slack` points both ways.
bool overlaps(const Rect& a, const Rect& b, float slack = 0.5f);

// `inner` lies inside `outer`, give or take `slack` points.
bool inside(const Rect& inner, const Rect& outer, float slack = 0.5f);

}  // namespace tw
