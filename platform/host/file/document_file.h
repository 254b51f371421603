#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/document/document.h"

// The file form of a document, as docs/document-format.md describes it.
namespace Host {

// The most that a document file may hold, in MiB: five times the largest generated city, whose
// 95 MiB take the host 0.4 GB to open. The densest text of this size, a list of small numbers,
// takes 4.8 GB.
inline constexpr std::uintmax_t kLargestDocumentMebibytes = 512;

// Both throw FileException, and then leave no schema behind.
std::shared_ptr<Document> readDocument(const std::filesystem::path& path);
std::shared_ptr<Document> readDocument(std::string_view json, const std::string& name);

std::string writeDocument(const Document& document);

// In the order of ValueType and of SpecTypeId.
inline constexpr std::array<std::string_view, 4> kValueTypeNames{"bool", "int", "string", "double"};
inline constexpr std::array<std::string_view, 1> kSpecNames{"custom"};

}  // namespace Host
