/*
 * Makes a new object on each call, from the factory registered under the name.
 */
#include "platform/host/ui/add_in.h"

namespace Host {

std::shared_ptr<AddInClass> ClassRegistry::create(const std::string& fullName) const {
  const auto found = factories_.find(fullName);
  return found == factories_.end() ? nullptr : found->second();
}

}  // namespace Host
