/*
 * Pins down the geometry, colour and reference counting rules that the scene code builds on:
 * closed rectangle edges, transform order and inversion, byte and float colour conversion, and the
 * release pool's drain. The ownership tests count destructor calls through a shared int, so they
 * see exactly when an object dies.
 */
#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

using namespace tw;

TEST(Rect, ContainsPointIsInclusiveOnEveryEdge) {
    const Rect r{10, 20, 30, 40};
    struct Case { Vec2 p; bool inside; } cases[] = {
        {{10, 20}, true},   {{40, 60}, true},   {{10, 60}, true},  {{25, 40}, true},
        {{9.99f, 30}, false}, {{40.01f, 30}, false}, {{20, 19.99f}, false}, {{20, 60.01f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, IntersectionAndTouchingEdges) {
    struct Case { Rect a, b; bool meets; Rect overlap; } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, true, {10, 0, 0, 5}},    // sharing an edge counts
        {{0, 0, 10, 10}, {11, 0, 5, 5}, false, {}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true, {2, 2, 3, 3}},       // nested
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersectsRect(c.b), c.meets);
        EXPECT_EQ(c.a.intersection(c.b), c.overlap);
    }
}

TEST(AffineTransform, ConcatInverseRoundTrip) {
    AffineTransform t{0.8f, -0.6f, 0.6f, 0.8f, 12, -7};  // a rotation plus a translation
    AffineTransform s = AffineTransform::scaling(2, 0.5f);
    AffineTransform m = t.concat(s);
    Vec2 p{3, 4};
    // Shows the order concat stands for: s acts first, then t. Scaling takes (3,4) to (6,2), and
    // only then come the rotation and the translation.
    Vec2 direct = t.apply(s.apply(p));
    EXPECT_TRUE(m.apply(p).fuzzyEquals(direct, 1e-4f));
    EXPECT_TRUE(m.inverse().apply(m.apply(p)).fuzzyEquals(p, 1e-4f));
    // A collapsed transform has no inverse; callers still get finite numbers.
    AffineTransform flat = AffineTransform::scaling(0, 1);
    Vec2 q = flat.inverse().apply({5, 5});
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

TEST(Color, ByteAndFloatConvertBothWays) {
    Color4B b{255, 128, 0, 64};
    Color4F f(b);
    EXPECT_NEAR(f.g, 128 / 255.f, 1e-6);
    EXPECT_EQ(Color4B(f), b);
    // 0.5 * 255 is 127.5 and has to come out as 128, so the conversion rounds instead of
    // truncating.
    EXPECT_EQ(Color4B(Color4F{2.f, -1.f, 0.5f, 1.f}), (Color4B{255, 0, 128, 255}));  // clamped
}

namespace {
struct Probe : Ref {
    explicit Probe(int* d) : deaths(d) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};
}  // namespace

TEST(ReleasePool, DrainDropsOnlyTheAutoreleasedReference) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    // A new object counts 1 and autorelease leaves that reference with the pool. This retain makes
    // 2, the drain takes one back, and kept survives with 1 while dropped falls to 0.
    kept->retain();
    ReleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(ReleasePool, ObjectAutoreleasedDuringDrainIsDrainedToo) {
    int deaths = 0;
    struct Spawner : Ref {
        explicit Spawner(int* d) : deaths(d) {}
        ~Spawner() override { (new Probe(deaths))->autorelease(); }
        int* deaths;
    };
    (new Spawner(&deaths))->autorelease();
    // Spawner's destructor puts a Probe into the pool while the pool is being emptied. One drain
    // has to pick up that late entry as well, so the probe is dead and the pool empty afterwards.
    ReleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
}
