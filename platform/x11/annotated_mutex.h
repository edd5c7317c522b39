#pragma once

// A mutex that Clang's thread-safety analysis (-Wthread-safety) can follow: members marked
// GUARDED_BY(mutex) may only be touched while a MutexLock on it is held, functions marked
// REQUIRES(mutex) only be called so. Other compilers see plain std::mutex code.

#include <chrono>
#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define THREAD_ANNOTATION(x) __attribute__((x))
#else
#define THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) THREAD_ANNOTATION(guarded_by(x))
#define REQUIRES(...) THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) THREAD_ANNOTATION(release_capability(__VA_ARGS__))

class CAPABILITY("mutex") Mutex {
public:
    void lock() ACQUIRE() { mutex_.lock(); }
    void unlock() RELEASE() { mutex_.unlock(); }

private:
    friend class MutexLock;
    std::mutex mutex_;
};

// Holds a Mutex for its scope. Waiting on a condition variable lets go of the mutex meanwhile,
// as std::condition_variable does; the caller checks its condition again after each wait, in a
// loop of its own, so that the analysis sees every access made under the lock.
class SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) ACQUIRE(mutex)
        : lock_(mutex.mutex_) {}
    ~MutexLock() RELEASE() = default;

    void wait(std::condition_variable& changed) { changed.wait(lock_); }
    // False once `deadline` has passed.
    bool waitUntil(std::condition_variable& changed,
                   std::chrono::steady_clock::time_point deadline) {
        return changed.wait_until(lock_, deadline) == std::cv_status::no_timeout ||
               std::chrono::steady_clock::now() < deadline;
    }

private:
    std::unique_lock<std::mutex> lock_;
};
