/*
 * Writes a property as the pair of its number and name, and finds properties in their list by
 * number, name or address. The lookups share findIndex, which passes over null entries, so their
 * predicates can take a reference.
 */
#include "model/base/property.h"

#include "model/io/members.h"

namespace SnapshotLib::Base {

JsonDoc::Node Property::serialize() const { return IO::arrayOf(number_, name_); }

BaseLibClass* Property::deserialize(JsonDoc::Node node) {
  if (!IO::isArrayOf(2, node)) return this;
  IO::read(node.get(0), number_);
  IO::read(node.get(1), name_);
  return this;
}

Property* Properties::getProperty(int number) const {
  const int index = findIndex([&](const Property& p) { return p.getNumber() == number; });
  return index < 0 ? nullptr : elements_.get(index);
}

Property* Properties::getProperty(const std::string& name) const {
  const int index = findIndex([&](const Property& p) { return p.getName() == name; });
  return index < 0 ? nullptr : elements_.get(index);
}

bool Properties::exists(const Property* property) const {
  return findIndex([&](const Property& p) { return &p == property; }) >= 0;
}

// Only the address counts as a duplicate. Two properties numbered 5 can both be added, and
// getProperty(5) then returns the earlier one.
void Properties::addProperty(Property* property) {
  if (property && !exists(property)) elements_.add(property);
}

void Properties::removeProperty(Property* property) {
  // A lookup that finds nothing hands null to this method, and removeAll would then take out the
  // null entries.
  if (property) elements_.removeAll(property);
}

void Properties::setProperties(std::vector<Property*>* properties) {
  // Without this return, passing the vector already held would free it below while the list still
  // used it.
  if (properties == getProperties()) return;
  const std::unique_ptr<std::vector<Property*>> old(getProperties());
  elements_.setVector(properties);
}

}  // namespace SnapshotLib::Base
