#include "model/io/data_writer.h"

#include <iostream>

#include "model/json/writer.h"
#include "platform/base/files.h"

namespace SnapshotLib::IO {
namespace {

std::string writeString(const Base::BaseLibClass& document) {
  const JsonDoc::Writer writer(
      {.newline = true, .spacing = true, .useTabs = true, .indentSize = 1});
  std::string text;
  writer.writeString(document.serialize(), text);
  return text;
}

void writeFile(const Base::BaseLibClass& document, const std::string& path) {
  std::cout << "Writing: " << path << '\n';
  platform::writeFile(path, writeString(document));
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
