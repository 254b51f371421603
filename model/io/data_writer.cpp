/*
 * Turns a scene or shot into indented JSON text, for the caller or for a file, after a search of
 * the node tree for numbers that JSON has no form for.
 */
#include "model/io/data_writer.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "model/json/writer.h"
#include "platform/base/files.h"
#include "platform/base/number_text.h"

namespace SnapshotLib::IO {
namespace {

// Where the first number that JSON cannot hold lies, and what it is: "/Points/2/0 is inf".
std::optional<std::string> findNonFinite(const JsonDoc::Node& node) {
  if (node.isNumber() && !platform::parseDouble(node.toString())) return " is " + node.toString();
  for (const JsonDoc::Node::NamedNode& child : node) {
    if (const auto found = findNonFinite(child.second)) {
      // The path grows from the inside out: " is inf" becomes "/0 is inf", then "/2/0 is inf". An
      // array's step is the child's offset from begin().
      return '/' + (node.isArray() ? std::to_string(&child - node.begin()) : child.first) + *found;
    }
  }
  return std::nullopt;
}

std::string writeString(const Base::BaseLibClass& document) {
  const JsonDoc::Node root = document.serialize();
  // Runs on the finished tree, before a character of text is made.
  if (const auto found = findNonFinite(root)) {
    throw std::range_error("the value at " + *found + ", which JSON cannot hold");
  }
  const JsonDoc::Writer writer(
      {.newline = true, .spacing = true, .useTabs = true, .indentSize = 1});
  std::string text;
  writer.writeString(root, text);
  return text;
}

void writeFile(const Base::BaseLibClass& document, const std::string& path) {
  std::cout << "Writing: " << path << '\n';
  try {
    // writeString runs first, as the argument; its range_error does not name the file, so it is
    // raised again with the path.
    platform::writeFile(path, writeString(document));
  } catch (const std::range_error& error) {
    throw platform::writeError(path, error.what());
  }
  std::cout << "Writing end\n\n";
}

}  // namespace

std::string DataWriter::writeSceneString(const Scene::Scene3D* scene) {
  return writeString(*scene);
}

std::string DataWriter::writeShotString(const Shot::Shot2d* shot) { return writeString(*shot); }

void DataWriter::writeSceneFile(const Scene::Scene3D* scene, const std::string& path) {
  writeFile(*scene, path);
}

void DataWriter::writeShotFile(const Shot::Shot2d* shot, const std::string& path) {
  writeFile(*shot, path);
}

}  // namespace SnapshotLib::IO
