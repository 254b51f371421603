/*
 * Shows a scene and a shot in two windows, or renders a shot off screen to PNG bytes. In each case
 * a Window is made, gets its actors from ViewBuilder and then has its camera set. makeShotWindow
 * leaves the camera unfinished for its caller: frameShot completes it for the screen,
 * placeAboveLayers for a picture. The projection axes are added after that.
 */
#include "engine/viewer/viewer.h"

#include <vtkCamera.h>
#include <vtkPNGWriter.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "engine/projection/shot_creator.h"
#include "engine/viewer/view_builder.h"
#include "engine/viewer/window.h"
#include "model/io/data_reader.h"
#include "platform/base/files.h"

namespace SnapshotLib::View {
namespace {

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 500;
// The scene window starts at 0 and is 600 wide, so 615 puts the shot beside it with 15 pixels
// between them.
constexpr int kShotWindowX = 615;

// Sets no focal point. The camera keeps looking at the centre of the actors, where ResetCamera
// aimed it. Both the eye position and the up direction must be present in the orientation.
void placeAtEye(vtkCamera& camera, const Base::ViewOrientation3D& orientation) {
  camera.SetPosition(orientation.getEyePosition()->toVector().data());
  camera.SetViewUp(orientation.getUpDirection()->toVector().data());
  camera.SetViewAngle(90);
}

std::unique_ptr<Window> makeSceneWindow(Scene::Scene3D* scene, const Base::View* view) {
  auto window = std::make_unique<Window>(Window::Content::Scene, kWindowWidth, kWindowHeight, 0);
  vtkRenderer* renderer = window->renderer();
  window->addActors(ViewBuilder::createSceneView(scene));
  // Has to come before placeAtEye, because a reset moves the camera and would undo the eye
  // position.
  renderer->ResetCamera();
  if (view && view->getOrientation()) {
    placeAtEye(*renderer->GetActiveCamera(), *view->getOrientation());
  }
  // The eye may have moved since the reset, and with the old range near or far parts of the scene
  // could be cut off.
  renderer->ResetCameraClippingRange();
  return window;
}

// Looks down the z axis at the layers of the shot.
std::unique_ptr<Window> makeShotWindow(Shot::Shot2d* shot, int width, int height, bool offScreen) {
  auto window =
      std::make_unique<Window>(Window::Content::Picture, width, height, kShotWindowX, offScreen);
  window->addActors(ViewBuilder::createShotView(shot));
  vtkCamera* camera = window->renderer()->GetActiveCamera();
  camera->SetViewUp(0, 1, 0);
  camera->SetFocalPoint(0, 0, 0);
  // Without perspective a higher layer covers a lower one but looks no larger for being nearer.
  camera->ParallelProjectionOn();
  return window;
}

// With three regions the eye is at 4 kLayer and sees distances from 0.5 to 5 kLayer, which is z
// from 3.5 down to -1 kLayer. The added 1 keeps the eye off the focal point at z = 0 when there
// are no regions.
void placeAboveLayers(vtkRenderer& renderer, const Shot::Shot2d& shot) {
  constexpr double kLayer = Algorithm::ShotCreator::depthShift;
  const double height = ((shot.getRegions() ? shot.getRegions()->size() : 0) + 1) * kLayer;
  renderer.GetActiveCamera()->SetPosition(0, 0, height);
  renderer.GetActiveCamera()->SetClippingRange(kLayer / 2, height + kLayer);
}

// A reset fits the whole stack of layers, which shrinks a shot of many regions to a dot.
void frameShot(vtkRenderer& renderer) {
  // The parallel scale is half the height of the view in world units, so at most 3 units are
  // visible from top to bottom. A smaller shot keeps its tighter fit.
  constexpr double kWidestScale = 1.5;
  renderer.ResetCamera();
  vtkCamera& camera = *renderer.GetActiveCamera();
  camera.SetParallelScale(std::min(camera.GetParallelScale(), kWidestScale));
}

std::vector<unsigned char> capturePng(vtkRenderWindow* window, int scale, int compressionLevel) {
  vtkNew<vtkWindowToImageFilter> capture;
  capture->SetInput(window);
  // A 600 by 500 window with a scale of 2 gives a picture of 1200 by 1000.
  capture->SetScale(scale);
  // Reads the back buffer, so that other windows on the screen can't end up in the picture.
  capture->ReadFrontBufferOff();
  vtkNew<vtkPNGWriter> writer;
  writer->SetInputConnection(capture->GetOutputPort());
  if (compressionLevel >= 0 && compressionLevel <= 9) writer->SetCompressionLevel(compressionLevel);
  writer->WriteToMemoryOn();
  writer->Write();
  vtkUnsignedCharArray* png = writer->GetResult();
  if (!png) throw std::runtime_error("the picture of the shot could not be made");
  // The array belongs to the writer, which goes away on return, so the bytes are copied out.
  return {png->Begin(), png->End()};
}

}  // namespace

void Viewer::createSceneAndShotView(std::string sceneFile, std::string shotFile) {
  std::cout << "Scene and shot views creating\n\n";
  if (sceneFile.empty() || shotFile.empty()) return;
  const std::unique_ptr<Scene::Scene3D> scene(IO::DataReader::readSceneFile(sceneFile));
  if (!scene) throw std::runtime_error(sceneFile + ": not a valid scene");
  const std::unique_ptr<Shot::Shot2d> shot(IO::DataReader::readShotFile(shotFile));
  if (!shot) throw std::runtime_error(shotFile + ": not a valid shot");
  // The documents are owned here and live until this call returns, after the windows have been
  // closed.
  createSceneAndShotView(scene.get(), shot.get());
}

void Viewer::createSceneAndShotView(Scene::Scene3D* scene, Shot::Shot2d* shot) {
  std::cout << "Rendering\n\n" << std::flush;
  std::unique_ptr<Window> sceneWindow;
  std::unique_ptr<Window> shotWindow;
  if (scene) sceneWindow = makeSceneWindow(scene, shot ? shot->getView() : nullptr);
  if (shot) {
    shotWindow = makeShotWindow(shot, kWindowWidth, kWindowHeight, false);
    frameShot(*shotWindow->renderer());
    createProjectionAxes(shotWindow->renderer(), *shot);
  }
  // Both windows are drawn before the first interact, which blocks. Otherwise the shot would
  // appear only after the scene had been closed.
  if (sceneWindow) sceneWindow->show("Сцена 3d");
  if (shotWindow) shotWindow->show("Снимок 2d");
  if (sceneWindow) sceneWindow->interact();
  if (shotWindow) shotWindow->interact();
}

std::vector<unsigned char> Viewer::createImageFromShot(Shot::Shot2d* shot, std::string fileName,
                                                       int width, int height, int, int scale,
                                                       int compressionLevel, bool toFile) {
  std::vector<unsigned char> png;
  if (shot) {
    const auto window = makeShotWindow(shot, width, height, true);
    placeAboveLayers(*window->renderer(), *shot);
    createProjectionAxes(window->renderer(), *shot);
    // Also switches on the orientation marker, which the capture alone would not do.
    window->render();
    png = capturePng(window->renderWindow(), scale, compressionLevel);
  } else {
    // Declared before the render window so that it is destroyed after it, the same order as the
    // members of Window.
    const DisplayConnection display;
    vtkNew<vtkRenderWindow> empty;
    empty->OffScreenRenderingOn();
    empty->Render();
    png = capturePng(empty, scale, compressionLevel);
  }
  if (!toFile) return png;
  // The string is built from a range, so zero bytes inside the PNG are kept.
  platform::writeFile(fileName, std::string(png.begin(), png.end()));
  return {};
}

}  // namespace SnapshotLib::View
