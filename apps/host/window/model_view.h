#pragma once

#include <QVTKOpenGLNativeWidget.h>
#include <vtkNew.h>
#include <vtkRenderer.h>

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <optional>

#include "apps/host/window/model_actors.h"

class QShortcut;

namespace app {

// The 3-D view of a document, to orbit and to pick in.
class ModelView : public QVTKOpenGLNativeWidget {
 public:
  explicit ModelView(QWidget* parent);

  // Frames all that the view shows. Its document must stay open until the next call.
  void setView(std::shared_ptr<const Host::View> view);
  // Follows changes to the document, and leaves the camera where it is.
  void refresh();

  // Waits, with the window alive, for a click on a face. Nothing after Esc or cancelPick.
  std::optional<Host::Reference> pick();
  void cancelPick();

 private:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

  std::optional<Host::Reference> faceAt(QPointF position) const;
  void redraw();

  vtkNew<vtkRenderer> renderer_;
  ModelActors actors_;
  std::shared_ptr<const Host::View> view_;
  // Folds the moves that come during one slow frame into the next.
  QTimer redrawTimer_;

  QPoint lastPosition_;
  bool dragging_ = false;

  QShortcut* escape_;
  QEventLoop pickLoop_;
  std::optional<Host::Reference> picked_;
};

}  // namespace app
