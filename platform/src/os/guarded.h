#pragma once

#include <exception>
#include <mutex>

namespace tarnwick {

/// A value that threads share, reachable only through its lock.
///
/// An exception that escapes while the lock is held may leave the value half changed. It is then
/// poisoned for good, and every later `Access` tests false.
template <typename T>
class Guarded {
 public:
  class Access {
   public:
    explicit Access(Guarded& owner) : owner_(owner), lock_(owner.mutex_) {}
    ~Access() { owner_.poisoned_ |= std::uncaught_exceptions() > exceptions_at_entry_; }

    explicit operator bool() const { return !owner_.poisoned_; }
    T& operator*() const { return owner_.value_; }
    T* operator->() const { return &owner_.value_; }

   private:
    Guarded& owner_;
    std::lock_guard<std::mutex> lock_;
    int exceptions_at_entry_ = std::uncaught_exceptions();
  };

  [[nodiscard]] Access lock() { return Access(*this); }

 private:
  std::mutex mutex_;
  bool poisoned_ = false;
  T value_{};
};

}  // namespace tarnwick
