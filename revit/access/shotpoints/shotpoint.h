#pragma once

#include <exception>
#include <memory>
#include <string>

#include "revit/access/shotpoints/shotpoint_creation_options.h"

namespace Vantel::Revit::OmbrixAPI {

class SceneCreator;

class ShotpointCreationExceptions {
 public:
  // The one std::runtime_error "Invalid parent view" of the process.
  static std::exception_ptr InvalidViewException();

  ShotpointCreationExceptions() = default;
  // Throws Host::InvalidOperationException.
  ShotpointCreationExceptions(const ShotpointCreationExceptions&);
  ShotpointCreationExceptions& operator=(const ShotpointCreationExceptions&) = delete;
};

// A place to shoot from, shown in the model as a camera marker that stores its options. Everything
// here is for the API thread, and what changes the document needs the caller's open transaction.
class Shotpoint {
 public:
  // A point that has no marker yet. Throws InvalidViewException unless the options' view is valid.
  static std::shared_ptr<Shotpoint> Create(std::shared_ptr<ShotpointCreationOptions> options);
  // Reads a marker back; null without an entity or a valid parent view. Throws
  // Host::InvalidCastException when the parent is an element of another kind.
  static std::shared_ptr<Shotpoint> Init(const std::shared_ptr<Host::DirectShape>& element);
  // Whether the element carries an entity of our schema, whatever is in it.
  static bool IsShotpoint(const std::shared_ptr<Host::DirectShape>& element);

  const std::shared_ptr<ShotpointCreationOptions>& Options() const { return options_; }
  void SetOptions(std::shared_ptr<ShotpointCreationOptions> options) {
    options_ = std::move(options);
  }
  const std::shared_ptr<Host::DirectShape>& Element() const { return element_; }
  void SetElement(std::shared_ptr<Host::DirectShape> element) { element_ = std::move(element); }
  // The invalid id while there is no element.
  Host::ElementId Id() const;
  // Whether both the marker and its parent view exist.
  bool IsValid() const;

  // Creates the marker and returns true. The host throws for a direction and a view-up that span
  // no frame.
  bool Build();
  // Stores the path in the marker and in the options; without a marker's entity, in neither.
  void SetContextFilepath(const std::string& contextFilepath);
  // Takes the marker's comments parameter, unless it is empty, into the options alone.
  void SetCommentProperty();

  // The position in metres, such as "(1.5, 0, -0.3048)".
  std::string ToString() const;
  // The name, and the position and direction in feet.
  std::string ToJsonString() const;
  // Assembles the point's camera, but shoots nothing. False unless the creator holds a scene.
  bool MakeShot(const SceneCreator* sceneCreator) const;

 private:
  explicit Shotpoint(std::shared_ptr<ShotpointCreationOptions> options)
      : options_(std::move(options)) {}

  std::shared_ptr<ShotpointCreationOptions> options_;
  std::shared_ptr<Host::DirectShape> element_;
};

}  // namespace Vantel::Revit::OmbrixAPI
