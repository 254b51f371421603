/*
 * Holds a colour as four ints and derives brushes and pens from it, each with an owning list. A
 * brush adds only a type of its own, while a pen adds a width and with it a longer JSON form.
 */
#pragma once

#include "model/base/lists.h"

namespace SnapshotLib::Base {

// Components run from 0 to 255. The setters throw std::out_of_range for anything else; the
// constructors do not check.
class Color : public BaseLibClass {
 public:
  Color() = default;
  Color(int red, int green, int blue, int alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

  int getRed() const { return red_; }
  int getGreen() const { return green_; }
  int getBlue() const { return blue_; }
  int getAlpha() const { return alpha_; }
  void setRed(int red);
  void setGreen(int green);
  void setBlue(int blue);
  void setAlpha(int alpha);

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 protected:
  // Expects a node whose length the caller has checked: Color asks for four entries and Pen for
  // five, and both read the first four here.
  void readComponents(const JsonDoc::Node& node);

 private:
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
  int alpha_ = 255;
};

// The inherited constructors bring their lack of a range check with them.
class Brush : public Color {
 public:
  using Color::Color;
};

class Pen : public Color {
 public:
  Pen() = default;
  // The width is stored as given; setWidth is where a negative one is refused.
  Pen(int red, int green, int blue, int alpha, double width)
      : Color(red, green, blue, alpha), width_(width) {}

  double getWidth() const { return width_; }
  // Throws std::runtime_error for a negative width.
  void setWidth(double width);

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  double width_ = 1.0;
};

class Brushes : public OwningList<Brush> {
 public:
  // removeBrush with an int takes out one position, with a pointer every entry equal to it.
  // Neither deletes the brush.
  OMBRIX_OWNING_LIST_OPERATIONS(Brush, Brushes)
};

class Pens : public OwningList<Pen> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Pen, Pens)
};

}  // namespace SnapshotLib::Base
