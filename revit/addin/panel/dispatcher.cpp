#include "revit/addin/panel/dispatcher.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <queue>
#include <thread>

namespace Lumivar {

struct Dispatcher::Task {
  std::function<void()> work;
  bool done = false;
  std::exception_ptr failure = nullptr;
};

struct Dispatcher::State {
  const std::thread::id interfaceThread = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  // One call of runNext is posted for each, or one more when posting succeeded and queueing did
  // not.
  std::queue<std::shared_ptr<Task>> waiting;
  bool closed = false;
};

Dispatcher::Dispatcher() : state_(std::make_shared<State>()) {}

void Dispatcher::run(std::function<void()> work) {
  if (std::this_thread::get_id() == state_->interfaceThread) return work();

  const auto task = std::make_shared<Task>(Task{std::move(work)});
  std::unique_lock lock(state_->mutex);
  if (state_->closed) return;
  // Either may fail for want of memory. runNext cannot start before the lock is released.
  QMetaObject::invokeMethod(this, "runNext", Qt::QueuedConnection);
  state_->waiting.push(task);
  state_->changed.wait(lock, [&] { return task->done || state_->closed; });
  if (task->done && task->failure) std::rethrow_exception(task->failure);
}

void Dispatcher::close() {
  const std::lock_guard lock(state_->mutex);
  state_->closed = true;
  state_->changed.notify_all();
}

bool Dispatcher::isClosed() const {
  const std::lock_guard lock(state_->mutex);
  return state_->closed;
}

void Dispatcher::runNext() {
  const std::shared_ptr<State> state = state_;
  std::unique_lock lock(state->mutex);
  if (state->closed || state->waiting.empty()) return;
  const std::shared_ptr<Task> task = std::move(state->waiting.front());
  state->waiting.pop();

  lock.unlock();
  try {
    task->work();
  } catch (...) {
    // It must not reach the event loop. The caller has it instead.
    task->failure = std::current_exception();
  }
  lock.lock();
  task->done = true;
  state->changed.notify_all();
}

}  // namespace Lumivar
