#pragma once

#include <map>
#include <string>

#include "model/base/color.h"

namespace SnapshotLib::Base {

// Maps the values of a face property to colours.
class Scale : public BaseLibClass {
 public:
  std::string getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::map<double, Color>* getItems() { return &items_; }
  const std::map<double, Color>* getItems() const { return &items_; }

  // The first colour given for a value stays.
  void addItem(double value, int red, int green, int blue);
  // Linear between the items and constant beyond them; (0, 0, 0, 0) for NaN or without items.
  Color getColor(double value) const;

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  std::string name_;
  std::map<double, Color> items_;
};

class Scales : public OwningList<Scale> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Scale, Scales)
};

}  // namespace SnapshotLib::Base
