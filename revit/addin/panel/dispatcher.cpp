#include "revit/addin/panel/dispatcher.h"

#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>

namespace Lumivar {

struct Dispatcher::Task {
  std::function<void()> work;
  bool done = false;
};

struct Dispatcher::State {
  const std::thread::id interfaceThread = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  // One call of runNext is posted for each.
  std::queue<std::shared_ptr<Task>> waiting;
  bool closed = false;
};

Dispatcher::Dispatcher() : state_(std::make_shared<State>()) {}

void Dispatcher::run(std::function<void()> work) {
  if (std::this_thread::get_id() == state_->interfaceThread) return work();

  const auto task = std::make_shared<Task>(Task{std::move(work)});
  std::unique_lock lock(state_->mutex);
  if (state_->closed) return;
  state_->waiting.push(task);
  QMetaObject::invokeMethod(this, "runNext", Qt::QueuedConnection);
  state_->changed.wait(lock, [&] { return task->done || state_->closed; });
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
  if (state->closed) return;
  const std::shared_ptr<Task> task = std::move(state->waiting.front());
  state->waiting.pop();

  lock.unlock();
  task->work();
  lock.lock();
  task->done = true;
  state->changed.notify_all();
}

}  // namespace Lumivar
