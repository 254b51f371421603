#pragma once

#include <memory>

#include "config/json5_section.h"

class CfgParserImpl;

// A JSON5 configuration file, read section by section.
//
// Problems go to an error log: the file's path up to its last dot, then "_errorLog.txt". Most are
// answered with defaults. A fatal one (the file is missing, empty or not valid JSON5, a parameter
// is requested twice) also shows a message box and throws a std::string.
//
// A parser and its sections are for one thread at a time.
class CfgParser {
 public:
  // `language` ends the comment keys of the call log; "RU" also makes its header Russian.
  CfgParser(const wchar_t* file, const wchar_t* language);
  ~CfgParser();

  // A new section, which the caller deletes before the parser. An empty `subsection` means the
  // section itself. A missing one is logged and answers every request with its default; one that is
  // neither an object nor null throws json::exception.
  //
  // The two flags matter only for subsections: to have them nested in the call log, pass
  // `openSection` with the first of a section and `closeSection` with the last.
  [[nodiscard]] JSON5Section* Section(const wchar_t* name, bool openSection, bool closeSection,
                                      const wchar_t* subsection);

  // Writes the parameters requested so far, with their defaults and comments, as a template for a
  // configuration file. `which` is 0 for the regular requests, 1 for the constants and 2 for all;
  // any other number writes nothing. Delete every section first: the first call ends the recording.
  void saveCfgParamsToJson5(const wchar_t* path, int which);

 private:
  std::unique_ptr<CfgParserImpl> impl_;
};
