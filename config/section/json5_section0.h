#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_set>

#include "config/call_log/builder.h"
#include "config/error_log_writer.h"
#include "config/json/value.h"
#include "config/palette_param.h"

// What stands behind a JSON5Section, where the getters are described. While it lives it keeps its
// level of the call logs open. The error log and the builders are the parser's.
class JSON5Section0 {
 public:
  using Text = const wchar_t*;

  // Over the member of `parent` that is named by the subsection or, without one, by the section.
  JSON5Section0(json::value parent, Text section, Text subsection, bool openSection,
                bool closeSection, ErrorLogWriter* errorLog, Text language, json5::builder* all,
                json5::builder* constants, json5::builder* regular);
  // An empty section, to which every request is a constant.
  JSON5Section0(Text section, Text subsection, bool openSection, bool closeSection,
                ErrorLogWriter* errorLog, Text language, json5::builder* all,
                json5::builder* constants, json5::builder* regular);
  ~JSON5Section0();
  JSON5Section0(const JSON5Section0&) = delete;
  JSON5Section0& operator=(const JSON5Section0&) = delete;

  // 0 for all requests, 1 for the constants, 2 for the regular ones; otherwise null.
  json5::builder* getBuilder(int index) const;

  int ParamInt(Text key, int fallback, Text comment, bool constant);
  double ParamDouble(Text key, double fallback, Text comment, bool constant);
  const wchar_t* ParamString(Text key, const wchar_t* fallback, Text comment, bool constant);
  const wchar_t* ParamDate(Text key, const wchar_t* fallback, Text comment, bool constant);
  const wchar_t* ParamTime(Text key, const wchar_t* fallback, Text comment, bool constant);
  const int* ParamColor(Text key, const int* fallback, Text comment, bool constant);
  ColorParam ParamColor2(Text key, ColorParam fallback, Text comment, bool constant);
  const int* ParamIntArray(Text key, int& count, const int* fallback, int fallbackCount,
                           Text comment, bool constant);
  const double* ParamDoubleArray(Text key, int& count, const double* fallback, int fallbackCount,
                                 Text comment, bool constant);
  const wchar_t* const* ParamStringArray(Text key, int& count, const wchar_t* const* fallback,
                                         int fallbackCount, Text comment, bool constant);
  const int* const* ParamColorArray(Text key, int& count, const int* const* fallback,
                                    int fallbackCount, Text comment, bool constant);
  const ColorParam* ParamColorArray2(Text key, int& count, const ColorParam* fallback,
                                     int fallbackCount, Text comment, bool constant);
  const int* ParamLI(Text key, int& count, const int* fallback, int fallbackCount, Text comment,
                     bool constant);
  const double* ParamLR(Text key, int& count, const double* fallback, int fallbackCount,
                        Text comment, bool constant);
  const wchar_t* const* ParamLS(Text key, int& count, const wchar_t* const* fallback,
                                int fallbackCount, Text comment, bool constant);
  const wchar_t* const* ParamLX(Text key, int& count, const wchar_t* const* fallback,
                                int fallbackCount, Text comment, bool constant);
  const PaletteParam* getPalette(Text key, const PaletteParam* fallback, Text comment,
                                 bool constant);
  const PaletteParam* const* getPaletteArray(Text key, int& count,
                                             const PaletteParam* const* fallback, int fallbackCount,
                                             Text comment, bool constant);

 private:
  class Conversion;
  template <class Read>
  using Converter = std::optional<Read> (Conversion::*)() const;

  enum BuilderIndex { kAll, kConstants, kRegular };
  using Builders = std::array<json5::builder*, 3>;

  struct Request {
    std::string key;
    std::string prefix;
    std::string comment;
    bool constant;
  };

  JSON5Section0(std::optional<json::object> members, Text section, Text subsection,
                bool openSection, bool closeSection, ErrorLogWriter* errorLog, Text language,
                Builders builders);

  // A getter's steps: make the request, record it, look the value up and convert it.
  Request request(Text key, const char* prefix, Text comment, bool constant) const;
  template <class T, class Read>
  T getValue(const Request& request, T fallback, Converter<Read> convert);
  template <class T, class Read>
  const T* getArray(const Request& request, int& count, const T* fallback, int fallbackCount,
                    Converter<Read> convert);
  template <class Read>
  std::optional<Read> read(const Request& request, const json::value* found,
                           Converter<Read> convert) const;
  const json::value* lookUp(const Request& request) const;

  bool verifyRepeat(const std::string& key) const;
  static std::string prefixConstant(bool constant);
  template <class T>
  void pushForConstantValue(const Request& request, const T& fallback);
  template <class T>
  void pushForConstantArrayValue(const Request& request, const T* fallback, int count);
  void record(const Request& request, const json5::value& fallback);

  void Message2(const std::string& key, const std::string& prefix) const;  // Wrong prefix.
  void Message3(const std::string& key) const;                             // No such value.
  void Message4(const std::string& key) const;                             // No such key.
  void Message5(const std::string& key) const;                             // Not a colour.
  void Message6(const std::string& key, const std::string& prefix) const;  // Wrong type.
  [[noreturn]] void Message7(const std::string& key) const;                // Requested twice.
  void Message8(const std::string& key) const;                             // Not a palette.
  void Message9(const std::string& key) const;                             // Not palettes.

  std::optional<json::object> members_;  // None in an empty section.
  std::unordered_set<std::string> requestedKeys_;
  Builders builders_;
  std::string section_;
  std::string subsection_;
  ErrorLogWriter* errorLog_;
  std::string language_;
  bool closeSection_;
};
