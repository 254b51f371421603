#pragma once

#include <string>

#include "drawing/image/image.h"

namespace SnapshotLib::Images {

// The size of the output and its file. The path is used as it is: no extension is added.
class WriteOptions {
 public:
  int getDPI() const { return dpi_; }
  void setDPI(int dpi) { dpi_ = dpi; }
  int getWidth() const { return width_; }
  void setWidth(int width) { width_ = width; }
  int getHeight() const { return height_; }
  void setHeight(int height) { height_ = height; }
  std::string getPath() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }

 private:
  int dpi_ = 72;
  int width_ = 100;
  int height_ = 100;
  std::string path_;
};

// Sizes are in pixels.
class SVGWriteOptions : public WriteOptions {};

// Sizes are in millimetres. The drawing lies at the lower left of a page that is 30 wider and 20
// taller.
class PDFWriteOptions : public WriteOptions {};

// Sizes are in pixels. The file holds PNG data on a transparent ground, whatever its extension.
class JPGWriteOptions : public WriteOptions {
 public:
  // A TrueType font for all text. When there is none, the system's fonts are used.
  std::string getFontFilePath() const { return fontFilePath_; }
  void setFontFilePath(std::string path) { fontFilePath_ = std::move(path); }

 private:
  std::string fontFilePath_;
};

// Writes an image, whose width and height must be positive, to a file. Different images may be
// written on different threads at once.
//
// Writing changes the image: its primitives are scaled to the size in the options, and for a PDF
// they are flipped as well. So write the PDF last.
//
// A file that cannot be written raises std::runtime_error with the path and the reason, and stays
// as it was.
class ImageWriter {
 public:
  void write(Image* image, const SVGWriteOptions& options) const;
  void write(Image* image, const PDFWriteOptions& options) const;
  void write(Image* image, const JPGWriteOptions& options) const;

 private:
  static void writeSvg(const Image& image, const WriteOptions& options, const std::string& path);
  static void drawPdf(const Image& image, const PDFWriteOptions& options);
  static std::string renderPng(const Image& image, const JPGWriteOptions& options);
};

}  // namespace SnapshotLib::Images
