/*
 * Keeps a document's elements in a list for order and in a map for lookup by id. Deleting an
 * element or undoing its addition only clears its document pointer; both entries stay until
 * forgetInvalidElements drops them. Changes to elements go through recordUndo, which refuses them
 * outside a transaction, stores the step back and renews the revision, so it has to run before the
 * change itself.
 */
#include "platform/host/document/document.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "platform/base/failure.h"
#include "platform/base/files.h"
#include "platform/host/file/document_file.h"

namespace Host {
namespace {

std::string toText(ElementId id) { return std::to_string(id.IntegerValue()); }

// Documents are made and changed on the API thread alone.
uint64_t nextRevision() {
  // One counter serves every document, so two documents never share a revision.
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

std::shared_ptr<Document> Document::open(const std::filesystem::path& path) {
  auto document = readDocument(path);
  document->path_ = std::filesystem::absolute(path);
  return document;
}

std::shared_ptr<Document> Document::parse(std::string_view json, const std::string& name) {
  return readDocument(json, name);
}

Document::Document(std::string title, ProjectLocation location)
    : title_(std::move(title)), location_(std::move(location)), revision_(nextRevision()) {}

// Callers may hold elements longer than the document lives. Clearing the pointer makes
// IsValidObject false and Document() throw, where otherwise it would dangle.
Document::~Document() {
  for (const auto& element : elements_) element->document_ = nullptr;
}

std::shared_ptr<Element> Document::GetElement(ElementId id) const {
  const auto found = elementsById_.find(id);
  // An element deleted in the running transaction is still in the map, but counts as absent.
  return found != elementsById_.end() && found->second->IsValidObject() ? found->second : nullptr;
}

void Document::Delete(const std::vector<ElementId>& ids) {
  // All ids are checked before the first element is touched, so a bad one leaves the document
  // unchanged. An id given twice passes, since its element is still valid during this loop.
  std::vector<std::shared_ptr<Element>> doomed;
  for (const ElementId id : ids) {
    if (id == activeViewId_) throw ArgumentException("The active view cannot be deleted");
    doomed.push_back(GetElement(id));
    if (!doomed.back()) throw ArgumentException("No element has the id " + toText(id));
  }
  recordUndo([this, doomed] {
    for (const auto& element : doomed) element->document_ = this;
  });
  for (const auto& element : doomed) element->document_ = nullptr;
  mayHoldInvalidElements_ = true;
}

void Document::save(const std::filesystem::path& path) {
  if (!journal_.openScopes.empty()) {
    throw InvalidOperationException("A document cannot be saved while a transaction is open");
  }
  try {
    platform::writeFile(path, writeDocument(*this));
  } catch (const std::bad_alloc&) {
    // A shortage in its own words would not say that the document was not saved.
    throw platform::writeError(path, platform::kNotEnoughMemory);
  }
  // Reached only when the write succeeded, so a failed save keeps the old path.
  path_ = std::filesystem::absolute(path);
}

void Document::reserveIdsUpTo(int id) { highestId_ = std::max(highestId_, id); }

void Document::setActiveView(ElementId viewId) {
  if (!GetElement<View>(viewId)) throw ArgumentException("No view has the id " + toText(viewId));
  activeViewId_ = viewId;
}

void Document::adopt(const std::shared_ptr<Element>& element, std::optional<ElementId> wantedId) {
  const ElementId id = wantedId ? *wantedId : freshId();
  if (id.IntegerValue() <= 0) throw ArgumentException("An id must be positive");
  // The map still holds elements deleted in this transaction, so their ids count as taken and a
  // rollback cannot bring back a second element with the same id.
  if (elementsById_.contains(id)) throw ArgumentException("The id " + toText(id) + " is taken");

  recordUndo([this, added = element.get()] {
    added->document_ = nullptr;
    mayHoldInvalidElements_ = true;
  });
  element->document_ = this;
  element->id_ = id;
  elements_.push_back(element);
  elementsById_.emplace(id, element);
  // Undoing the addition does not lower this mark again.
  reserveIdsUpTo(id.IntegerValue());
}

ElementId Document::freshId() const {
  // With highestId_ at 41 the fresh id is 42. Once the largest int has been reserved, adding 1
  // would overflow, so the lowest number from 1 up that the map lacks is taken.
  if (highestId_ < std::numeric_limits<int>::max()) return ElementId(highestId_ + 1);
  int gap = 1;
  while (elementsById_.contains(ElementId(gap))) ++gap;
  return ElementId(gap);
}

void Document::recordUndo(std::function<void()> undo) {
  if (journal_.openScopes.empty()) {
    throw InvalidOperationException("The document cannot be changed outside a transaction");
  }
  journal_.undoSteps.push_back(std::move(undo));
  noteChange();
}

void Document::noteChange() { revision_ = nextRevision(); }

void Document::forgetInvalidElements() {
  // Reads the flag and resets it in one step; without a possible invalid element the scan is
  // skipped.
  if (!std::exchange(mayHoldInvalidElements_, false)) return;
  std::erase_if(elements_, [this](const auto& element) {
    // The short circuit keeps valid elements in the map. For an invalid one the erase returns 1,
    // which removes it from the list as well.
    return !element->IsValidObject() && elementsById_.erase(element->Id()) > 0;
  });
}

}  // namespace Host
