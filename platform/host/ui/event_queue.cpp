/*
 * Holds raised events, oldest first, until pop hands them out one at a time.
 */
#include "platform/host/ui/event_queue.h"

#include <algorithm>

namespace Host {

EventQueue& EventQueue::instance() {
  static EventQueue queue;
  return queue;
}

void EventQueue::push(const std::shared_ptr<ExternalEvent>& event) {
  const std::lock_guard lock(mutex_);
  const auto isEvent = [&](const auto& pending) { return pending.lock() == event; };
  if (std::ranges::any_of(pending_, isEvent)) return;
  pending_.push_back(event);
  // Runs under the lock, so the callback must not call this queue itself.
  if (wakeUp_) wakeUp_();
}

std::shared_ptr<ExternalEvent> EventQueue::pop() {
  const std::lock_guard lock(mutex_);
  std::shared_ptr<ExternalEvent> event;
  // Steps over events destroyed while they waited; the step also removes the one returned.
  for (; !event && !pending_.empty(); pending_.pop_front()) event = pending_.front().lock();
  return event;
}

void EventQueue::setWakeUp(std::function<void()> wakeUp) {
  const std::lock_guard lock(mutex_);
  wakeUp_ = std::move(wakeUp);
  if (wakeUp_ && !pending_.empty()) wakeUp_();
}

}  // namespace Host
