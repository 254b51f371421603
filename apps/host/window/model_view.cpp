#include "apps/host/window/model_view.h"

#include <vtkCamera.h>
#include <vtkMapper.h>
#include <vtkRenderWindow.h>

#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>
#include <algorithm>
#include <utility>

#include "apps/host/window/camera_moves.h"
#include "platform/host/ui/display.h"

namespace app {
namespace {

// Edges and markers lie in faces, and must win over them. VTK counts their lead in steps of the
// depth range, so it is worked out for each frame: about a pixel's worth at the focal point.
void liftLinesOffFaces(vtkCamera& camera) {
  constexpr double kDepthSteps = 65000;
  constexpr double kLeadPerDistance = 0.001;
  const double* range = camera.GetClippingRange();
  const double distance = std::max(camera.GetDistance(), range[0]);
  const double lead = kLeadPerDistance * range[0] * range[1] / (range[1] - range[0]) / distance;
  vtkMapper::SetResolveCoincidentTopologyToPolygonOffset();
  vtkMapper::SetResolveCoincidentTopologyLineOffsetParameters(0, -lead * kDepthSteps);
}

}  // namespace

ModelView::ModelView(QWidget* parent)
    : QVTKOpenGLNativeWidget(parent), escape_(new QShortcut(Qt::Key_Escape, this)) {
  renderer_->GradientBackgroundOn();
  renderer_->SetBackground(0.97, 0.97, 0.96);
  renderer_->SetBackground2(0.78, 0.86, 0.94);
  renderWindow()->AddRenderer(renderer_);
  // The mouse is handled here, and VTK's keys are not wanted.
  interactor()->SetInteractorStyle(nullptr);

  redrawTimer_.setSingleShot(true);
  connect(&redrawTimer_, &QTimer::timeout, this, &ModelView::redraw);
  // The focus is on the panel when a pick begins, and the panel may float.
  escape_->setContext(Qt::ApplicationShortcut);
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, &ModelView::cancelPick);
}

void ModelView::setView(std::shared_ptr<const Host::View> view) {
  view_ = std::move(view);
  refresh();
  frameModel(*renderer_);
}

void ModelView::refresh() {
  actors_.update(*view_, *renderer_);
  redrawTimer_.start();
}

std::optional<Host::Reference> ModelView::pick() {
  setCursor(Qt::CrossCursor);
  escape_->setEnabled(true);
  pickLoop_.exec();
  escape_->setEnabled(false);
  unsetCursor();
  return std::exchange(picked_, std::nullopt);
}

void ModelView::cancelPick() { pickLoop_.quit(); }

void ModelView::mousePressEvent(QMouseEvent* event) {
  lastPosition_ = event->pos();
  dragging_ = false;
}

void ModelView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint step = event->pos() - lastPosition_;
  const bool isTremor = !dragging_ && step.manhattanLength() < QApplication::startDragDistance();
  if (event->buttons() == Qt::NoButton || isTremor) return;
  dragging_ = true;
  lastPosition_ = event->pos();
  const auto move = event->buttons() == Qt::LeftButton ? orbit : pan;
  move(*renderer_, QPointF(step) / height());
  redrawTimer_.start();
}

void ModelView::mouseReleaseEvent(QMouseEvent* event) {
  if (!pickLoop_.isRunning() || dragging_ || event->button() != Qt::LeftButton) return;
  picked_ = faceAt(event->localPos());
  if (picked_) pickLoop_.quit();
}

void ModelView::wheelEvent(QWheelEvent* event) {
  constexpr double kAnglePerStep = 120;
  zoom(*renderer_, event->angleDelta().y() / kAnglePerStep);
  redrawTimer_.start();
}

std::optional<Host::Reference> ModelView::faceAt(QPointF position) const {
  const QPointF pixel = QPointF(position.x(), height() - position.y()) * devicePixelRatioF();
  const auto face = actors_.pick(*renderer_, pixel.x(), pixel.y());
  // The host puts the point exactly into the face, which a ray through triangles does not.
  return face ? Host::pickOnFace(view_->Document(), *face, face->GlobalPoint) : std::nullopt;
}

void ModelView::redraw() {
  renderer_->ResetCameraClippingRange();
  liftLinesOffFaces(*renderer_->GetActiveCamera());
  if (isValid()) renderWindow()->Render();
}

}  // namespace app
