#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/host/ui/external_event.h"

namespace Host {

// The external events of the process that were raised and have not run yet. Thread-safe.
class EventQueue {
 public:
  static EventQueue& instance();

  void push(const std::shared_ptr<ExternalEvent>& event);
  // Null when none is pending.
  std::shared_ptr<ExternalEvent> pop();
  // Once this returns, the callback it replaces is not running and will not run again.
  void setWakeUp(std::function<void()> wakeUp);

 private:
  std::mutex mutex_;
  std::deque<std::weak_ptr<ExternalEvent>> pending_;
  std::function<void()> wakeUp_;
};

}  // namespace Host
