#pragma once

#include <string>
#include <string_view>
#include <vector>

// librsvg applies a stylesheet that an SVG names only when a data URL holds it, and says nothing of
// one that it does not read. Those are found in the text.
namespace SnapshotLib::SvgRenderer {

// Whether text handed over in pieces may name a stylesheet: whether it holds the target of a
// processing instruction for one, or a style element and an at-rule that may be an @import, or a
// character reference that may stand for a character of one.
class StylesheetHint {
 public:
  static constexpr std::string_view kTarget = "xml-stylesheet";

  void look(std::string_view piece);
  bool found() const { return target_ || (style_ && atRule_); }

 private:
  // Of the last piece, for a word that two pieces share.
  static constexpr size_t kKept = kTarget.size() - 1;
  std::string tail_;
  bool target_ = false;
  bool style_ = false;
  bool atRule_ = false;
};

// The stylesheets that an SVG file names and that librsvg would read were they in it, first come
// first: in an xml-stylesheet processing instruction for CSS, and in an @import at the top level of
// a style element, also of a stylesheet that a data URL holds. XML that GLib's parser does not
// read, such as an entity of the document's own, ends the search. A compressed file is read as it
// is inflated.
std::vector<std::string> outsideStylesheetsIn(std::string_view svg);

}  // namespace SnapshotLib::SvgRenderer
