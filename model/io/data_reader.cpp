/*
 * Loads scenes and shots from JSON text or files: a file is joined into one string, parsed into a
 * node tree, and a new document fills itself from the root.
 */
#include "model/io/data_reader.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "model/json/parser.h"
#include "platform/base/files.h"

namespace SnapshotLib::IO {
namespace {

constexpr const char* kReadingEnd = "Reading end\n\n";

template <class Document>
Document* readString(const std::string& json, const char* kind) {
  const JsonDoc::Node root = JsonDoc::Parser().parseString(json);
  if (!root) {
    std::cout << "\n! Error: " << kind << " JSON invalid\n" << kReadingEnd;
    return nullptr;
  }
  // Held by a unique_ptr until it is filled, so a throw from deserialize does not leak it.
  auto document = std::make_unique<Document>();
  document->deserialize(root);
  return document.release();
}

// The function pointer settles the document type, so the callers name none.
template <class Document>
Document* readFile(const std::string& path, Document* (*readText)(const std::string&)) {
  std::cout << "Reading: " << path << '\n';
  Document* document = readText(DataReader::readFileIntoString(path));
  // On invalid text readText has printed the end line already.
  if (document) std::cout << kReadingEnd;
  return document;
}

}  // namespace

std::string DataReader::readFileIntoString(const std::string& path) {
  std::optional<std::string> bytes = platform::readFile(path);
  if (!bytes) {
    std::cerr << "Could not open the file - '" << path << "'" << std::endl;
    std::exit(1);
  }
  std::istringstream lines(std::move(*bytes));
  std::string text;
  // getline drops the \n and the body a \r before it, and lines join with nothing between:
  // "{\r\n}" becomes "{}".
  for (std::string line; std::getline(lines, line); text += line) {
    if (line.ends_with('\r')) line.pop_back();
  }
  return text;
}

Scene::Scene3D* DataReader::readSceneFile(const std::string& path) {
  return readFile(path, readSceneString);
}

Shot::Shot2d* DataReader::readShotFile(const std::string& path) {
  return readFile(path, readShotString);
}

Scene::Scene3D* DataReader::readSceneString(const std::string& json) {
  return readString<Scene::Scene3D>(json, "scene");
}

Shot::Shot2d* DataReader::readShotString(const std::string& json) {
  return readString<Shot::Shot2d>(json, "shot");
}

}  // namespace SnapshotLib::IO
