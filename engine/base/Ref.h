#pragma once
// Intrusive reference counting. A new object starts with one reference owned by its creator;
// create() functions hand that reference to the release pool, which drops it at the end of the
// frame unless someone retained the object meanwhile (a parent node, an action manager...).
#include <cstddef>
#include <vector>

namespace tw {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    int referenceCount() const { return refs_; }

    // Objects alive right now, for tests that check a replaced scene freed everything.
    static long liveCount();

private:
    int refs_ = 1;
};

// Holds autoreleased objects until drain() (called once per frame by the director).
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* r) { pending_.push_back(r); }
    void drain();
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
    std::vector<Ref*> draining_;
};

// Retains in the constructor and releases in the destructor; for locals that must outlive a call.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    ~RefPtr() { if (p_) p_->release(); }
    T* get() const { return p_; }
    // Reads as the plain pointer, so a list of held pieces is walked like a list of pointers.
    operator T*() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { if (p_) p_->release(); p_ = nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace tw
