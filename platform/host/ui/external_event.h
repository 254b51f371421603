#pragma once

#include <memory>
#include <string>

namespace Host {

class UIApplication;

class IExternalEventHandler {
 public:
  virtual ~IExternalEventHandler() = default;
  // Runs on the API thread, also while no document is open.
  virtual void Execute(UIApplication* application) = 0;
  virtual std::string GetName() const = 0;
};

// Asks the host to call a handler later, on the API thread.
class ExternalEvent : public std::enable_shared_from_this<ExternalEvent> {
 public:
  // The handler must outlive the event. An event that is destroyed while pending does not run.
  static std::shared_ptr<ExternalEvent> Create(IExternalEventHandler& handler);

  // From any thread; it never runs the handler itself. Raising an event that is still pending adds
  // nothing; raising it from within its handler runs the handler once more.
  void Raise();

  IExternalEventHandler& handler() const { return handler_; }

 private:
  explicit ExternalEvent(IExternalEventHandler& handler) : handler_(handler) {}

  IExternalEventHandler& handler_;
};

}  // namespace Host
