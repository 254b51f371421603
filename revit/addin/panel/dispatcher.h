#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace Lumivar {

// Runs work from any thread on the interface thread, which is the one that creates it.
class Dispatcher : public QObject {
  Q_OBJECT

 public:
  Dispatcher();

  // Returns when the work has run, or as soon as the dispatcher is closed. What the work throws is
  // thrown here, as is a failure to hand it over, in which case it has not run. The work must hold
  // copies of the caller's values, since closing can release the caller in its midst.
  void run(std::function<void()> work);

  // Releases every waiting thread and drops all further work, so that the interface thread can
  // wait for the others without waiting for itself.
  void close();
  bool isClosed() const;

 private:
  struct Task;
  struct State;

  Q_INVOKABLE void runNext();

  // Shared with the work in progress, during whose event loop the dispatcher may be destroyed.
  std::shared_ptr<State> state_;
};

}  // namespace Lumivar
