#pragma once

#include <librsvg/rsvg.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/handles.h"

// librsvg tells what it leaves out of a picture only in its debugging log, which it writes to
// standard output. What it left out is read from there and named, each with the reason.
namespace SnapshotLib::SvgRenderer {

// The reason with each name in it cut as the names of what is left out are: a quoted one, and any
// other word longer than a name may be, such as one that the XML parser quotes as it stands.
std::string withShortNames(std::string_view reason);

// The documents that data URLs hold, each read once however often it is named, as librsvg reads one
// that an element names.
class DataDocuments {
 public:
  // Why librsvg found nothing for a reference to a data URL, whose data is given: its document
  // could not be read, or it holds no element of that id. Nothing when it holds one.
  std::optional<std::string> whyNotFound(std::string_view reference, const std::string& data);

 private:
  struct Document {
    platform::GObjectHandle<RsvgHandle> handle;
    std::string failure;  // when there is no handle
  };

  const Document& read(std::string_view address, const std::string& data);

  std::map<std::string, Document, std::less<>> read_;
};

// Reads what librsvg writes to standard output while a step runs, and keeps what it left out.
class LeftOutCollector {
 public:
  void collectDuring(const std::function<void()>& step);

  // librsvg names no picture that a filter lacks, and tells only that one is lacking.
  bool lacksFilterImage() const { return lacksFilterImage_; }

  // Names each of the stylesheets outside the picture that it names.
  void nameStylesheets(const std::vector<std::string>& addresses);

  // Lines, first come first.
  std::vector<std::string> lines() const;

  // What is left out, and why; a reference to a data URL in which librsvg found nothing is judged
  // once the step has ended, since reading its document writes to librsvg's log.
  struct Named {
    std::string text;
    std::string lacking;          // the reference, when its reason is to follow the text
    std::string_view unsuitable;  // that reason when the data holds the element
  };

 private:
  void collect(FILE* in);
  void add(Named leftOut);
  void judgeLacking();

  DataDocuments documents_;
  std::set<std::string> seen_;
  std::vector<Named> named_;
  size_t unnamed_ = 0;
  bool lacksFilterImage_ = false;
};

// The pictures outside the document that its filters name: where they lead, as librsvg reads it.
// XML that GLib's parser does not read, such as an entity of the document's own, ends the search.
std::vector<std::string> filterImagesIn(const std::string& text);

// librsvg loads a filter's picture as it loads an image, and names an image that it cannot load. So
// once one filter lacks its picture, the pictures that were refused while drawing are named, and
// each file named, though it may be of a filter that nothing uses.
void showAsImages(const std::vector<std::string>& references, double dpi);

}  // namespace SnapshotLib::SvgRenderer
