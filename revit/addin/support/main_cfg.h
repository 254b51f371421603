#pragma once

#include <string>
#include <utility>

#include "revit/access/singleton.h"

namespace Vantel::Revit::Wendrel {

// The add-in's folders, and the settings of its "cfg.txt". Only the interface thread changes them.
class MainCfg : public Singleton<MainCfg> {
 public:
  // Creates the log folder and reads "cfg.txt" afresh. What the configuration library throws for a
  // broken file passes through. Another thread may read the font's path meanwhile.
  void Init();

  const std::string& getAssemblyFolder() const { return assemblyFolder_; }
  void setAssemblyFolder(std::string path) { assemblyFolder_ = std::move(path); }
  const std::string& getLogFolder() const { return logFolder_; }
  void setLogFolder(std::string path) { logFolder_ = std::move(path); }
  const std::string& getFontsFolder() const { return fontsFolder_; }
  void setFontsFolder(std::string path) { fontsFolder_ = std::move(path); }
  // The file need not exist.
  const std::string& getDefaultFontFilepath() const { return defaultFontFilepath_; }
  void setDefaultFontFilepath(std::string path);

  // How far a new shot point is moved off the picked surface, in feet.
  double getShotpointOffset() const { return shotpointOffset_; }
  void setShotpointOffset(double feet) { shotpointOffset_ = feet; }
  // Up to this angle from the vertical a new shot point looks straight up or down, in radians.
  double getFaceAngle() const { return faceAngle_; }
  void setFaceAngle(double radians) { faceAngle_ = radians; }

 private:
  friend Singleton;
  MainCfg() { Init(); }

  void initFolders();
  void readSettings();

  std::string assemblyFolder_;
  std::string logFolder_;
  std::string fontsFolder_;
  std::string defaultFontFilepath_;
  double shotpointOffset_ = 0;
  double faceAngle_ = 0;
};

}  // namespace Vantel::Revit::Wendrel
