#pragma once

#include "platform/host/core/errors.h"

namespace Vantel::Revit {

// The base of a class with one object per process, made at first use from whichever thread. The
// class keeps its constructor private and names this base a friend.
template <class Class>
class Singleton {
 public:
  static Class& Instance() {
    static Class instance;
    return instance;
  }

  Singleton(const Singleton&) {
    throw Host::InvalidOperationException("singleton cannot be copy-constructed");
  }
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
};

}  // namespace Vantel::Revit
