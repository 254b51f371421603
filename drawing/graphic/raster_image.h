#pragma once

#include "drawing/graphic/primitives.h"

namespace SnapshotLib::Drawing {

// A PNG or JPEG picture, centred undistorted in the box whose top-left corner is the position. It
// lies as its pixels are stored, whatever its EXIF data say. One without data draws nothing.
class GraphicRasterImage : public BoxPrimitive<IGraphicPrimitive> {
 public:
  using BoxPrimitive::BoxPrimitive;

  // False when the file is missing, unreadable, no regular file, or holds more than a picture may
  // (kLargestPictureMebibytes). An empty file leaves the picture as it was.
  bool loadFromFile(std::string path);
  // False, with nothing changed, when there are no bytes.
  bool loadFromBytes(const std::vector<unsigned char>& bytes);
  std::vector<unsigned char> toBytes() const;
  // Why the data are no whole picture. What such data draw differs from one output to the next.
  std::optional<std::string> findDefect() const;

  // A picture is never read back: this is always false.
  bool parse(const JsonDoc::Node& node) override;
  JsonDoc::Node toJson() const override;

 private:
  std::unique_ptr<svg::Shape> toSvg() const override;
  void toPdf(int& brushCounter, int& penCounter, int& fontCounter) const override;
  void addCopyTo(Graphic& graphic) const override;

  bool load(std::string_view bytes);

  std::string data_;  // the file's bytes as Base64 text
};

}  // namespace SnapshotLib::Drawing
