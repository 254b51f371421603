#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Host {

class Document;
class TransactionScope;

using TransactionListener = std::function<void(const std::string& name, bool committed)>;

// A document's record of its open transaction.
struct Journal {
  // The transaction first, then its sub-transactions from the outside in.
  std::vector<TransactionScope*> openScopes;
  std::vector<std::function<void()>> undoSteps;
  TransactionListener listener;
};

// Changes that are kept or undone together. A scope that is destroyed while open rolls back; the
// document must outlive it. Calls out of order throw InvalidOperationException.
class TransactionScope {
 public:
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;

  void Start();
  // The sub-transactions within must have ended.
  void Commit();
  // Takes open sub-transactions with it.
  void RollBack();

 protected:
  TransactionScope(Document& document, std::string name, bool nested)
      : document_(document), name_(std::move(name)), nested_(nested) {}
  ~TransactionScope();

 private:
  bool isOpen() const;
  void requireOpen() const;
  void undoAndClose();
  void close(bool committed);

  Document& document_;
  std::string name_;
  bool nested_;
  size_t firstUndoStep_ = 0;
};

// A document has at most one open at a time.
class Transaction : public TransactionScope {
 public:
  Transaction(Document& document, std::string name)
      : TransactionScope(document, std::move(name), false) {}
};

// Nests in a transaction or in another sub-transaction, and is undone when that one is.
class SubTransaction : public TransactionScope {
 public:
  explicit SubTransaction(Document& document) : TransactionScope(document, {}, true) {}
};

}  // namespace Host
