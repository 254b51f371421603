#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/document/document.h"

// The file form of a document, as docs/document-format.md describes it.
namespace Host {

// Both throw FileException, and then leave no schema behind.
std::shared_ptr<Document> readDocument(const std::filesystem::path& path);
std::shared_ptr<Document> readDocument(std::string_view json, const std::string& name);

std::string writeDocument(const Document& document);

// In the order of ValueType and of SpecTypeId.
inline constexpr std::array<std::string_view, 4> kValueTypeNames{"bool", "int", "string", "double"};
inline constexpr std::array<std::string_view, 1> kSpecNames{"custom"};

}  // namespace Host
