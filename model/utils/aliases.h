/*
 * Keeps the key strings in one stateless struct, so that code that reads or writes a member can
 * name it through a shared constant, and a misspelt constant fails to compile instead of missing
 * the member at run time.
 */
#pragma once

namespace SnapshotLib::Utils {

// The member names of scene and shot documents.
struct Aliases {
  // These are plain pointers: == between one and another const char* compares addresses, so
  // compare the text, for instance through std::string_view.
  static constexpr const char* INTERIOR_COLOR = "InteriorColor";
  static constexpr const char* POSITION = "Position";
  static constexpr const char* DIRECTION = "Direction";
  static constexpr const char* VIEW_UP = "ViewUp";
  static constexpr const char* D1 = "D1";
  static constexpr const char* D2 = "D2";
  // Plural and singular are separate keys, here and for pens, faces and objects, and a mix-up
  // still compiles.
  static constexpr const char* BRUSHES = "Brushes";
  static constexpr const char* BRUSH = "Brush";
  static constexpr const char* PENS = "Pens";
  static constexpr const char* PEN = "Pen";
  static constexpr const char* POINTS = "Points";
  static constexpr const char* CAMERA = "Camera";
  static constexpr const char* OBJECTS = "Objects";
  static constexpr const char* PROPERTIES = "Properties";
  static constexpr const char* NORMAL = "Normal";
  static constexpr const char* VALUES = "Values";
  static constexpr const char* ID = "Id";
  static constexpr const char* PARTS_COUNT = "PartsCount";
  static constexpr const char* PARTS = "Parts";
  static constexpr const char* FACES = "Faces";
  static constexpr const char* FACE = "Face";
  static constexpr const char* OVERLAYS = "Overlays";
  static constexpr const char* DOCKING_EDGES = "DockingEdges";
  static constexpr const char* SCALES = "Scales";
  static constexpr const char* ITEMS = "Items";
  static constexpr const char* NAME = "Name";
  static constexpr const char* OBJECT = "Object";
  static constexpr const char* REGIONS = "Regions";
  static constexpr const char* SOURCE_REGION = "SourceRegion";
};

}  // namespace SnapshotLib::Utils
