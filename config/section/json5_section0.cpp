#include "config/section/json5_section0.h"

#include <utility>

#include "config/text.h"

using cordana::inQuotes;
using cordana::narrow;

namespace {

json::object takeMembers(json::value& parent, const std::string& section,
                         const std::string& subsection) {
  return std::move(parent[subsection.empty() ? section : subsection].asObject());
}

}  // namespace

JSON5Section0::JSON5Section0(json::value parent, Text section, Text subsection, bool openSection,
                             bool closeSection, ErrorLogWriter* errorLog, Text language,
                             json5::builder* all, json5::builder* constants,
                             json5::builder* regular)
    : JSON5Section0(takeMembers(parent, narrow(section), narrow(subsection)), section, subsection,
                    openSection, closeSection, errorLog, language, {all, constants, regular}) {}

JSON5Section0::JSON5Section0(Text section, Text subsection, bool openSection, bool closeSection,
                             ErrorLogWriter* errorLog, Text language, json5::builder* all,
                             json5::builder* constants, json5::builder* regular)
    : JSON5Section0(std::nullopt, section, subsection, openSection, closeSection, errorLog,
                    language, {all, constants, regular}) {}

JSON5Section0::JSON5Section0(std::optional<json::object> members, Text section, Text subsection,
                             bool openSection, bool closeSection, ErrorLogWriter* errorLog,
                             Text language, Builders builders)
    : members_(std::move(members)),
      builders_(builders),
      section_(narrow(section)),
      subsection_(narrow(subsection)),
      errorLog_(errorLog),
      language_(narrow(language)),
      closeSection_(closeSection) {
  for (json5::builder* builder : builders_) {
    if (subsection_.empty() || openSection) builder->openObject(section_);
    if (!subsection_.empty()) builder->openObject(subsection_);
  }
}

JSON5Section0::~JSON5Section0() {
  for (json5::builder* builder : builders_) {
    if (!subsection_.empty()) builder->closeInto(subsection_);
    if (subsection_.empty() || closeSection_) builder->closeInto(section_);
  }
}

json5::builder* JSON5Section0::getBuilder(int index) const {
  return index >= 0 && index < std::ssize(builders_) ? builders_[index] : nullptr;
}

JSON5Section0::Request JSON5Section0::request(Text key, const char* prefix, Text comment,
                                              bool constant) const {
  Request request{narrow(key), prefix, narrow(comment), constant || !members_};
  if (verifyRepeat(request.key)) Message7(request.key);
  return request;
}

// Null when the fallback is to be used.
const json::value* JSON5Section0::lookUp(const Request& request) const {
  if (request.constant) return nullptr;
  if (!request.key.starts_with(request.prefix)) {
    Message2(request.key, request.prefix);
    return nullptr;
  }
  const auto member = members_->find(request.key);
  if (member != members_->end()) return &member->second;
  Message3(request.key);
  return nullptr;
}

bool JSON5Section0::verifyRepeat(const std::string& key) const {
  return requestedKeys_.contains(key);
}

std::string JSON5Section0::prefixConstant(bool constant) { return constant ? "CONSTANT_" : ""; }

void JSON5Section0::record(const Request& request, const json5::value& fallback) {
  const std::string commentKey =
      prefixConstant(request.constant) + request.key + "_comment_" + language_;
  for (const BuilderIndex log : {request.constant ? kConstants : kRegular, kAll}) {
    getBuilder(log)->addMember(request.key, fallback);
    getBuilder(log)->addMember(commentKey, {request.comment});
  }
  requestedKeys_.insert(request.key);
}

void JSON5Section0::Message2(const std::string& key, const std::string& prefix) const {
  errorLog_->write("Parameter prefix " + key +
                   " specified for this function type is incorrect : not contains " + prefix);
}

void JSON5Section0::Message3(const std::string& key) const {
  errorLog_->write("JSON does not contain a value by key " + inQuotes(key));
}

void JSON5Section0::Message4(const std::string& key) const {
  errorLog_->write("JSON does not contain key " + inQuotes(key));
}

void JSON5Section0::Message5(const std::string& key) const {
  errorLog_->write("Value is not color for key " + inQuotes(key));
}

void JSON5Section0::Message6(const std::string& key, const std::string& prefix) const {
  errorLog_->write("Value does not match the requested type " + prefix + " for key " +
                   inQuotes(key));
}

void JSON5Section0::Message7(const std::string& key) const {
  const std::string message = "Re-requesting a parameter " + inQuotes(key);
  errorLog_->fail(message, message);
}

void JSON5Section0::Message8(const std::string& key) const {
  errorLog_->write("Value is not palette for key " + inQuotes(key));
}

void JSON5Section0::Message9(const std::string& key) const {
  errorLog_->write("Value is not array of palette for key " + inQuotes(key));
}
