#pragma once

#include <string>

#include "revit/access/shotpoints/shotpoint_creation_options.h"

// How the entity of a marker holds its options. Saved documents depend on every key.
namespace Vantel::Revit::OmbrixAPI {

// The options must have a view.
void writeOptions(const ShotpointCreationOptions& options, Host::Entity& entity);
void writeContext(const std::string& contextFilepath, Host::Entity& entity);

// What the entity lacks keeps its default, and so does a parent view that is gone. Throws
// Host::InvalidCastException for a parent that is no view.
ShotpointCreationOptions readOptions(const Host::Entity& entity, const Host::Element& marker);

// Keeps new elements from taking the id of a marker's parent that is gone.
void reserveParentIds(Host::Document& document);

}  // namespace Vantel::Revit::OmbrixAPI
