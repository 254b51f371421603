#pragma once

#include <string>
#include <vector>

#include "config/call_log/document.h"

namespace json5 {

// Builds a document from the bottom up on a stack of open levels. Once the outermost level has been
// closed the document is final, and further calls change nothing.
class builder {
 public:
  explicit builder(document& target) : document_(target) {}

  // `key` is what the level is stored under if closeAll finds it still open.
  void openObject(std::string key = {});
  void openArray(std::string key = {});

  // The innermost level must be an object for the first, an array for the second.
  void addMember(std::string key, value content);
  void addElement(value content);

  // Ends the innermost level and yields it. The outermost level becomes the document's root.
  value close();
  // Ends the innermost level and adds it to the one around it. Leaves the outermost level open.
  void closeInto(std::string key);
  void closeAll();

 private:
  void open(member level);

  document& document_;
  std::vector<member> levels_;
  bool final_ = false;
};

}  // namespace json5
