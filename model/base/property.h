#pragma once

#include <string>

#include "model/base/lists.h"

namespace SnapshotLib::Base {

// A property of faces. Its number identifies it and is not a position.
class Property : public BaseLibClass {
 public:
  Property() = default;
  Property(int number, std::string name) : number_(number), name_(std::move(name)) {}

  int getNumber() const { return number_; }
  void setNumber(int number) { number_ = number; }
  std::string getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  int number_ = -1;
  std::string name_;
};

class Properties : public OwningList<Property> {
 public:
  // The first match, or null.
  Property* getProperty(int number) const;
  Property* getProperty(const std::string& name) const;
  bool exists(const Property* property) const;

  // Ignores null and a property that is already held.
  void addProperty(Property* property);
  void removeProperty(int number) { removeProperty(getProperty(number)); }
  void removeProperty(Property* property);

  std::vector<Property*>* getProperties() const { return elements_.getVector(); }
  // Unlike the other setters this frees the old vector; the properties in it become the caller's.
  void setProperties(std::vector<Property*>* properties);
};

}  // namespace SnapshotLib::Base
