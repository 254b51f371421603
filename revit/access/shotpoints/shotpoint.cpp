/*
 * Ties the options of a shot point to a marker element in the document. Create takes options
 * alone, and Build then adds the element, with its shape and with the options stored in its
 * entity. Init goes the opposite way, from an existing element back to options. Later changes go
 * through the options object, which is shared with whoever passed it in, and reach the document
 * only where the entity is set again.
 */
#include "revit/access/shotpoints/shotpoint.h"

#include "model/base/camera.h"
#include "platform/base/number_text.h"
#include "revit/access/export/scene_creator.h"
#include "revit/access/shotpoints/custom_graphics_styles.h"
#include "revit/access/shotpoints/marker_entity.h"
#include "revit/access/shotpoints/marker_shape.h"
#include "revit/access/storage/entity_schema_manager.h"
#include "revit/access/storage/json_text.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

using ExtensibleStorage::entitySchema;
using ExtensibleStorage::Json;

bool exists(const std::shared_ptr<const Host::Element>& element) {
  return element && element->IsValidObject();
}

// An invalid entity stands both for a missing element and for one that is no marker, so callers
// need a single check.
Host::Entity entityOf(const std::shared_ptr<Host::DirectShape>& element) {
  return exists(element) ? element->GetEntity(entitySchema()) : Host::Entity();
}

// With up to four decimals.
std::string toMetresText(double feet) {
  // One foot, for example, becomes 0.3048.
  const double metres = Host::UnitUtils::ConvertFromInternalUnits(feet, Host::UnitTypeId::Meters);
  return platform::formatTrimmed(metres, 4);
}

Json toJson(const Host::XYZ& point) { return Json::array({point.X, point.Y, point.Z}); }

void assign(const Host::XYZ& from, SnapshotLib::Geometry::Point3d& to) {
  to = {from.X, from.Y, from.Z};
}

// The revision of the document as the last build left it, with the ids that markers name reserved
// and the styles made and remembered. A marker that is added changes neither, so that a build
// into that very revision need not look through the document for them again.
uint64_t preparedRevision = 0;

void prepare(Host::Document& document) {
  if (document.revision() == preparedRevision) return;
  // Reserving comes first: creating styles and a material uses up new ids, which could otherwise
  // be that of a marker's lost parent.
  reserveParentIds(document);
  Utils::CustomGraphicsStyles::UpdateGraphicsStyles(document);
}

}  // namespace

std::exception_ptr ShotpointCreationExceptions::InvalidViewException() {
  // Made once, on the first call; later calls return the same exception object.
  static const auto error = std::make_exception_ptr(std::runtime_error("Invalid parent view"));
  return error;
}

ShotpointCreationExceptions::ShotpointCreationExceptions(const ShotpointCreationExceptions&) {
  throw Host::InvalidOperationException("cannot be copy-constructed");
}

// Throws std::runtime_error when the options or their view are missing. No element is made yet.
std::shared_ptr<Shotpoint> Shotpoint::Create(std::shared_ptr<ShotpointCreationOptions> options) {
  if (!options || !exists(options->View())) {
    std::rethrow_exception(ShotpointCreationExceptions::InvalidViewException());
  }
  return std::shared_ptr<Shotpoint>(new Shotpoint(std::move(options)));
}

// Null means that the element is no marker or that its view is gone. A parent that exists but is
// no view makes readOptions throw instead.
std::shared_ptr<Shotpoint> Shotpoint::Init(const std::shared_ptr<Host::DirectShape>& element) {
  const Host::Entity entity = entityOf(element);
  if (!entity.IsValid()) return nullptr;
  auto options = std::make_shared<ShotpointCreationOptions>(readOptions(entity, *element));
  // Checked here because Create would throw for a missing view.
  if (!exists(options->View())) return nullptr;
  auto shotpoint = Create(std::move(options));
  shotpoint->SetElement(element);
  return shotpoint;
}

// Looks only at the entity, not at the parent view, so Init may still return null for an element
// accepted here.
bool Shotpoint::IsShotpoint(const std::shared_ptr<Host::DirectShape>& element) {
  return entityOf(element).IsValid();
}

Host::ElementId Shotpoint::Id() const {
  return element_ ? element_->Id() : Host::ElementId::InvalidElementId;
}

bool Shotpoint::IsValid() const { return exists(element_) && options_ && exists(options_->View()); }

bool Shotpoint::Build() {
  // The options are shared, and may have lost their view since Create.
  if (!options_ || !options_->View()) {
    std::rethrow_exception(ShotpointCreationExceptions::InvalidViewException());
  }
  Host::Document& document = options_->View()->Document();
  // Must precede markerShape, which puts the remembered style ids into the curves.
  prepare(document);
  // Made before the element, so that vectors that span no frame throw without leaving an empty
  // marker behind.
  Host::GeometryElement shape = markerShape(*options_);

  element_ = Host::DirectShape::CreateElement(document, Host::BuiltInCategory::GenericModels);
  // The name contains the element's own id, which exists only now: "Front" with id 512 becomes
  // "Front_512".
  element_->SetName(options_->Name() + '_' + std::to_string(Id().IntegerValue()));
  element_->SetShape(std::move(shape));
  // Moving the element would not change the position in its stored options; pinning guards against
  // such a mismatch.
  element_->SetPinned(true);

  if (Host::Entity entity(entitySchema()); entity.IsValid()) {
    writeOptions(*options_, entity);
    element_->SetEntity(std::move(entity));
  }
  // Read after the last change made here, so that a following build into the unchanged document
  // can skip prepare.
  preparedRevision = document.revision();
  return true;
}

void Shotpoint::SetContextFilepath(const std::string& contextFilepath) {
  Host::Entity entity = entityOf(element_);
  if (!entity.IsValid()) return;
  writeContext(contextFilepath, entity);
  // Keeps the options in memory in step with the entity.
  options_->SetContext(contextFilepath);
  element_->SetEntity(std::move(entity));
}

// Copies the element's comment into the options only, without rewriting the entity. An absent or
// empty comment leaves the options as they are.
void Shotpoint::SetCommentProperty() {
  if (!exists(element_)) return;
  const auto comments = element_->GetParameter(Host::BuiltInParameter::InstanceComments);
  if (comments && !comments->empty()) options_->SetComment(*comments);
}

std::string Shotpoint::ToString() const {
  const auto& [x, y, z] = options_->Position();
  return '(' + toMetresText(x) + ", " + toMetresText(y) + ", " + toMetresText(z) + ')';
}

// The coordinates stay in the host's internal feet, whereas ToString converts them to metres.
std::string Shotpoint::ToJsonString() const {
  return ExtensibleStorage::toIndentedText({{"name", options_->Name()},
                                            {"position", toJson(options_->Position())},
                                            {"direction", toJson(options_->Direction())}});
}

bool Shotpoint::MakeShot(const SceneCreator* sceneCreator) const {
  if (!sceneCreator || !sceneCreator->getScene()) return false;
  const SnapshotLib::Base::Camera camera;
  assign(options_->Position(), *camera.getPosition());
  assign(options_->Direction(), *camera.getDirection());
  assign(options_->ViewUp(), *camera.getViewUp());
  return true;
}

}  // namespace Vantel::Revit::OmbrixAPI
