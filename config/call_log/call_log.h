#pragma once

#include <ctime>
#include <string>

#include "config/call_log/builder.h"

namespace cordana {

// One document of requested parameters. It starts with its header in place and its root level
// open for the sections.
class CallLog {
 public:
  CallLog(const std::string& language, std::time_t created);
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  json5::builder* builder() { return &builder_; }

  // Nothing is recorded afterwards.
  void finish() { builder_.closeAll(); }
  // The finished document as JSON5.
  std::string text() const;

 private:
  json5::document document_;
  json5::builder builder_{document_};
};

}  // namespace cordana
