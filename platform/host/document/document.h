#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host/core/errors.h"
#include "platform/host/document/transaction.h"
#include "platform/host/document/view.h"

namespace Host {

struct SiteLocation {
  static constexpr double kRadiansPerDegree = 0.017453292519943295;

  // In radians, positive to the north and to the east.
  double Latitude() const { return latitudeDegrees * kRadiansPerDegree; }
  double Longitude() const { return longitudeDegrees * kRadiansPerDegree; }
  const std::string& PlaceName() const { return name; }

  std::string name;
  double latitudeDegrees = 0;
  double longitudeDegrees = 0;
};

struct ProjectLocation {
  // Null when the project has no site.
  const SiteLocation* GetSiteLocation() const { return site ? &*site : nullptr; }

  std::optional<SiteLocation> site;
};

// A building model. It is used on the API thread only.
class Document {
 public:
  // Reads the form of docs/document-format.md. Throws FileException.
  static std::shared_ptr<Document> open(const std::filesystem::path& path);
  // The same from text, for a document that has no file yet. Errors begin with `name`.
  static std::shared_ptr<Document> parse(std::string_view json,
                                         const std::string& name = "Untitled");

  // Without elements, and so without an active view.
  explicit Document(std::string title, ProjectLocation location = {});
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document();

  const std::string& Title() const { return title_; }
  // The absolute path of the file it was opened from or last saved to; empty without one.
  std::string PathName() const { return path_.string(); }
  const ProjectLocation& ActiveProjectLocation() const { return location_; }
  // Never null in a document that was opened or parsed.
  std::shared_ptr<View> ActiveView() const { return GetElement<View>(activeViewId_); }

  // In constant time. Null when there is no such element, or it is not of that class.
  std::shared_ptr<Element> GetElement(ElementId id) const;
  template <class Class>
  std::shared_ptr<Class> GetElement(ElementId id) const {
    return std::dynamic_pointer_cast<Class>(GetElement(id));
  }

  // Needs an open transaction. Throws ArgumentException, and deletes nothing, when an id names no
  // element or the active view.
  void Delete(const std::vector<ElementId>& ids);
  void Delete(ElementId id) { Delete(std::vector{id}); }

  // Replaces the file atomically and makes it the document's own. Throws std::runtime_error when it
  // cannot be written, and InvalidOperationException while a transaction is open.
  void save(const std::filesystem::path& path);

  // Takes in a new element, under the given id or else a fresh one. Needs an open transaction.
  // Throws ArgumentException for an id that is taken or not positive.
  template <class Class>
  std::shared_ptr<Class> add(std::shared_ptr<Class> element, std::optional<ElementId> id = {}) {
    adopt(element, id);
    return element;
  }
  // Fresh ids lie above this one, so that no id that was ever in use names another element later.
  int highestId() const { return highestId_; }
  void reserveIdsUpTo(int id);

  // Throws ArgumentException when the id names no view.
  void setActiveView(ElementId viewId);
  // Changes with every change of the document, undone ones too, and no other document of the
  // process has had it: what was read of a document holds while its revision stays.
  uint64_t revision() const { return revision_; }

  // Called after each transaction; it must not throw.
  void onTransactionEnded(TransactionListener listener) { journal_.listener = std::move(listener); }

 private:
  friend class Element;
  friend class FilteredElementCollector;
  friend class TransactionScope;

  void adopt(const std::shared_ptr<Element>& element, std::optional<ElementId> wantedId);
  ElementId freshId() const;
  void recordUndo(std::function<void()> undo);
  void noteChange();
  void forgetInvalidElements();

  std::string title_;
  ProjectLocation location_;
  std::filesystem::path path_;
  ElementId activeViewId_;
  int highestId_ = 0;
  uint64_t revision_;
  // In creation order. Invalid elements stay in both until the transaction ends, so that a rollback
  // finds them in their places.
  std::vector<std::shared_ptr<Element>> elements_;
  std::unordered_map<ElementId, std::shared_ptr<Element>> elementsById_;
  // Whether an element may have turned invalid since they were last forgotten, so that a
  // transaction that only adds, as placing a point does, need not look through them all.
  bool mayHoldInvalidElements_ = false;
  Journal journal_;
};

}  // namespace Host
