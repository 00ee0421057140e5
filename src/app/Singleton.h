#pragma once
// The base of every service: one object of T in static storage, built at the first getInstance()
// and destroyed at process exit. onCreate() runs once, right after construction.
template <class T>
class Singleton {
public:
    virtual void onCreate() {}

    static T* getInstance() {
        // Local statics: construction is thread-safe; destruction runs in reverse order at exit.
        static T instance;
        static bool firstrun = true;
        if (firstrun) {
            firstrun = false;
            instance.onCreate();
        }
        return &instance;
    }

protected:
    Singleton() = default;
    // Not virtual: a service is never deleted through this base (it is never on the heap).
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};
