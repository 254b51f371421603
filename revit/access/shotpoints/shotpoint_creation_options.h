#pragma once

#include <memory>
#include <string>

#include "platform/host/document/view.h"

namespace Vantel::Revit::OmbrixAPI {

// What a shot point is created from and read back into. The setters check nothing.
class ShotpointCreationOptions {
 public:
  static constexpr int kCircularProjection = 1;
  static constexpr int kRectangularProjection = 2;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Comment() const { return comment_; }
  void SetComment(std::string comment) { comment_ = std::move(comment); }
  // The full path of the picture shown behind the shot; empty for none.
  const std::string& Context() const { return context_; }
  void SetContext(std::string context) { context_ = std::move(context); }
  // The shape of the marker; any other value counts as circular. Documents do not hold it.
  int Projection() const { return projection_; }
  void SetProjection(int projection) { projection_ = projection; }
  // The view in which the point was placed.
  const std::shared_ptr<Host::View>& View() const { return view_; }
  void SetView(std::shared_ptr<Host::View> view) { view_ = std::move(view); }
  // In feet.
  const Host::XYZ& Position() const { return position_; }
  void SetPosition(const Host::XYZ& position) { position_ = position; }
  const Host::XYZ& Direction() const { return direction_; }
  void SetDirection(const Host::XYZ& direction) { direction_ = direction; }
  const Host::XYZ& ViewUp() const { return viewUp_; }
  void SetViewUp(const Host::XYZ& viewUp) { viewUp_ = viewUp; }

 private:
  std::string name_ = "new_spherical_shotpoint";
  std::string comment_;
  std::string context_;
  int projection_ = kCircularProjection;
  std::shared_ptr<Host::View> view_;
  Host::XYZ position_;
  Host::XYZ direction_{0, 0, 1};
  Host::XYZ viewUp_{0, 1, 0};
};

}  // namespace Vantel::Revit::OmbrixAPI
