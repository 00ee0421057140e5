#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

namespace tw {

namespace {
std::atomic<long> g_live{0};
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::retain() {
    assert(refs_ > 0);
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

long Ref::liveCount() { return g_live.load(); }

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    // Releasing may autorelease more objects (a destructor creating something); those wait for the
    // next drain rather than invalidating the loop. The two vectors keep their capacity, so a steady
    // frame allocates nothing here.
    while (!pending_.empty()) {
        draining_.swap(pending_);
        for (Ref* r : draining_) r->release();
        draining_.clear();
    }
}

}  // namespace tw
