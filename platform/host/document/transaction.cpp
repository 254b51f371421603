/*
 * Groups changes to a document so that they are kept or undone together. Open scopes share the
 * document's journal: a scope notes at its start how many undo steps exist, and a rollback runs
 * the newer ones from last to first. Only the end of the outer transaction clears the steps and
 * calls the listener.
 */
#include "platform/host/document/transaction.h"

#include <algorithm>

#include "platform/host/document/document.h"

namespace Host {

TransactionScope::~TransactionScope() {
  if (isOpen()) undoAndClose();
}

void TransactionScope::Start() {
  Journal& journal = document_.journal_;
  if (nested_ && journal.openScopes.empty()) {
    throw InvalidOperationException("A sub-transaction needs an open transaction");
  }
  if (isOpen() || (!nested_ && !journal.openScopes.empty())) {
    throw InvalidOperationException("A transaction is open already");
  }
  // With 5 steps on record at the start, a rollback pops steps until 5 remain.
  firstUndoStep_ = journal.undoSteps.size();
  journal.openScopes.push_back(this);
}

void TransactionScope::Commit() {
  requireOpen();
  if (document_.journal_.openScopes.back() != this) {
    throw InvalidOperationException("A sub-transaction is still open");
  }
  close(true);
}

void TransactionScope::RollBack() {
  requireOpen();
  undoAndClose();
}

bool TransactionScope::isOpen() const {
  return std::ranges::count(document_.journal_.openScopes, this) > 0;
}

void TransactionScope::requireOpen() const {
  if (!isOpen()) throw InvalidOperationException("The transaction is not open");
}

void TransactionScope::undoAndClose() {
  auto& steps = document_.journal_.undoSteps;
  for (; steps.size() > firstUndoStep_; steps.pop_back()) {
    steps.back()();
    document_.noteChange();
  }
  close(false);
}

void TransactionScope::close(bool committed) {
  Journal& journal = document_.journal_;
  // Erases to the end of the list, so sub-transactions still open inside this scope count as
  // closed too.
  journal.openScopes.erase(std::ranges::find(journal.openScopes, this), journal.openScopes.end());
  // Steps of a committed sub-transaction stay on record, since the outer transaction may yet undo
  // them.
  if (nested_) return;
  journal.undoSteps.clear();
  journal.undoSteps.shrink_to_fit();
  document_.forgetInvalidElements();
  if (journal.listener) journal.listener(name_, committed);
}

}  // namespace Host
