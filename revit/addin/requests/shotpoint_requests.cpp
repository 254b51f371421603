// The requests that place, remove, show and hide shot points.

#include "revit/addin/panel/manage_panel.h"
#include "revit/addin/requests/active_document.h"
#include "revit/addin/requests/camera_frame.h"
#include "revit/addin/requests/request_handler.h"
#include "revit/addin/support/main_cfg.h"

namespace VantelPlugins::Wendrel {
namespace {

using Handler = DockableManagePaneRequestHandler;
using Lumivar::activeDocument;
using Lumivar::activeViewShotpoints;
using Lumivar::transact;
using Vantel::Revit::OmbrixAPI::ShotpointCreationOptions;
using Vantel::Revit::OmbrixAPI::ShotpointsManager;
using Vantel::Revit::Wendrel::MainCfg;

// Nothing when the user cancels.
std::optional<Host::Reference> pick(const Host::Selection& selection) {
  // PickObject reports a cancel by throwing. Only that exception is turned into an empty result;
  // other failures go on to the caller.
  try {
    return selection.PickObject(Host::ObjectType::PointOnModel, "Choose point for more details");
  } catch (const Host::OperationCanceledException&) {
    return std::nullopt;
  }
}

// Nothing when what was picked is no face.
std::optional<Host::XYZ> surfaceNormal(const Host::Document& document,
                                       const Host::Reference& reference) {
  if (reference.ElementReferenceType != Host::ElementReferenceType::Surface) return std::nullopt;
  const auto element = document.GetElement(reference.ElementId);
  const auto face = element ? element->GetGeometryObjectFromReference(reference) : std::nullopt;
  if (!face) return std::nullopt;
  // The normal is taken at the picked spot, so on a curved face it differs from place to place.
  return face->ComputeNormal(reference.UVPoint);
}

std::shared_ptr<ShotpointCreationOptions> optionsOfNextPoint(const Host::Document& document,
                                                             size_t number,
                                                             const Host::XYZ& position,
                                                             const Lumivar::CameraFrame& frame) {
  auto options = std::make_shared<ShotpointCreationOptions>();
  options->SetView(document.ActiveView());
  options->SetPosition(position);
  options->SetProjection(ShotpointCreationOptions::kCircularProjection);
  options->SetName(StringConstants::SHOTPOINT_NAME_PREFIX + "-" + std::to_string(number));
  options->SetDirection(frame.direction);
  options->SetViewUp(frame.viewUp);
  return options;
}

// Opens no transaction of its own. Both callers run it inside transact, so that placePoint can
// delete and create in a single one.
void deleteViewShotpoints(Host::Document& document) {
  ShotpointsManager::Instance().DeleteShotpoints(&document,
                                                 Lumivar::idsOf(activeViewShotpoints(document)));
}

}  // namespace

void Handler::ClearShotpoints(Host::UIApplication* uiapp) {
  Host::Document& document = activeDocument(uiapp);
  transact(document, StringConstants::TRANSACTION_SHOTPOINT_DELETE,
           [&] { deleteViewShotpoints(document); });
}

// Hidden points are shown meanwhile, so that the user sees where there are some already.
void Handler::placeShotpoints(Host::UIApplication* uiapp, bool single) {
  // Comes first because placePoint reads the offset and the face angle from this same instance.
  MainCfg::Instance().Init();
  if (!m_Parent2->IsShotpointsVisible()) SetShotpointsVisability(uiapp, true);
  // A single point ends the loop after one pick, cancelled or not. Otherwise picking goes on until
  // the user cancels.
  for (bool goOn = true; goOn;) goOn = SetShotpoint(uiapp, single) && !single;
  // The panel is asked again instead of using the earlier answer, so a change made during the
  // picking counts.
  if (!m_Parent2->IsShotpointsVisible()) SetShotpointsVisability(uiapp, false);
}

bool Handler::SetShotpoint(Host::UIApplication* uiapp, bool single) {
  // The pick comes before any change to the document. A cancel therefore leaves the existing
  // points alone, even when a single new one was to replace them.
  const std::optional<Host::Reference> reference = pick(uiapp->ActiveUIDocument()->Selection());
  if (!reference) return false;
  placePoint(uiapp, *reference, /*replaceOthers=*/single);
  return true;
}

void Handler::PickPoint(Host::UIApplication* uiapp, const Host::Reference& reference) {
  placePoint(uiapp, reference, /*replaceOthers=*/false);
}

void Handler::placePoint(Host::UIApplication* uiapp, const Host::Reference& reference,
                         bool replaceOthers) {
  Host::Document& document = activeDocument(uiapp);
  const MainCfg& settings = MainCfg::Instance();
  Host::XYZ position = reference.GlobalPoint;
  // Straight up is the direction for a pick that is not on a face, and the position then stays
  // exactly where it was picked.
  Host::XYZ direction{0, 0, 1};
  if (const std::optional<Host::XYZ> normal = surfaceNormal(document, reference)) {
    if (m_Parent2->GetCameraDirection() != Panel::kDirectionUp) direction = *normal;
    // Moves the point off the face along the direction chosen above. With an offset of 0.5, a pick
    // at (1, 2, 3) on a wall with the normal (1, 0, 0) goes to (1.5, 2, 3), or to (1, 2, 3.5) when
    // the panel's direction is up.
    position = position + direction * settings.getShotpointOffset();
  }
  // Follows the shift, so that a normal close to the vertical is straightened for the camera only
  // and the offset still goes along the real normal.
  const auto frame = Lumivar::cameraFrameAlong(direction, settings.getFaceAngle());
  size_t count = 0;
  std::shared_ptr<Shotpoint> placed;
  transact(document, StringConstants::TRANSACTION_SHOTPOINT_CREATION, [&] {
    // Deleting comes before counting, so that the points being replaced do not add to the number
    // in the new name. With 4 points kept, the new one gets number 5.
    if (replaceOthers) deleteViewShotpoints(document);
    count = countViewShotpoints(document);
    placed = Shotpoint::Create(optionsOfNextPoint(document, count + 1, position, frame));
    placed->Build();
  });
  // The new point counts as soon as it reads back as one of the view's.
  const auto listed = Shotpoint::Init(placed->Element());
  const Host::ElementId view = document.ActiveView()->Id();
  // Reads the revision after the transaction, which has changed the document. The count is then
  // valid for the next point of the same run: after 4 points and one more, it finds 5 without
  // gathering them again.
  pointCount_ = {document.revision(), view,
                 count + (listed && listed->Options()->View()->Id() == view ? 1 : 0)};
}

size_t Handler::countViewShotpoints(const Host::Document& document) {
  const Host::ElementId view = document.ActiveView()->Id();
  // Both must match, since another view has its own points even at the same revision.
  if (pointCount_.revision != document.revision() || pointCount_.view != view) {
    pointCount_ = {document.revision(), view, activeViewShotpoints(document).size()};
  }
  return pointCount_.count;
}

void Handler::SetShotpointsVisability(Host::UIApplication* uiapp, bool isVisible) {
  Host::Document& document = activeDocument(uiapp);
  Host::View& view = *document.ActiveView();
  ShotpointList points = activeViewShotpoints(document);
  // Leaves only the points whose state has to change: the hidden ones when showing, the visible
  // ones when hiding. Points without a marker, or with one that this view cannot hide, drop out
  // too.
  std::erase_if(points, [&](const auto& point) {
    const auto& marker = point->Element();
    return !marker || !marker->CanBeHidden(view) || marker->IsHidden(view) != isVisible;
  });
  // With nothing to change, no transaction is made.
  if (points.empty()) return;

  const std::vector<Host::ElementId> ids = Lumivar::idsOf(points);
  if (isVisible) {
    transact(document, StringConstants::TRANSACTION_SHOTPOINT_SHOW,
             [&] { view.UnhideElements(ids); });
  } else {
    transact(document, StringConstants::TRANSACTION_SHOTPOINT_HIDE,
             [&] { view.HideElements(ids); });
  }
}

}  // namespace VantelPlugins::Wendrel
