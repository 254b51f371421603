/*
 * Creates external events and raises them by queueing.
 */
#include "platform/host/ui/external_event.h"

#include "platform/host/ui/event_queue.h"

namespace Host {

std::shared_ptr<ExternalEvent> ExternalEvent::Create(IExternalEventHandler& handler) {
  // The constructor is private, which std::make_shared could not reach.
  return std::shared_ptr<ExternalEvent>(new ExternalEvent(handler));
}

void ExternalEvent::Raise() { EventQueue::instance().push(shared_from_this()); }

}  // namespace Host
