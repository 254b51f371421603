/*
 * Turns polygon data into coloured VTK actors and merges several pieces into one data set, so that
 * a single actor can draw them.
 */
#include "engine/viewer/actors.h"

#include <vtkAppendPolyData.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

namespace SnapshotLib::View {

vtkSmartPointer<vtkActor> makeActor(vtkPolyData* data, const Rgba& color) {
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputData(data);
  vtkNew<vtkActor> actor;
  actor->SetMapper(mapper);
  // VTK expects fractions of 1. A colour with fewer than four numbers makes at() throw
  // std::out_of_range.
  actor->GetProperty()->SetColor(color.at(0) / 255.0, color.at(1) / 255.0, color.at(2) / 255.0);
  actor->GetProperty()->SetOpacity(color.at(3) / 255.0);
  return actor;
}

vtkSmartPointer<vtkPolyData> appendAll(const std::vector<vtkSmartPointer<vtkPolyData>>& pieces) {
  vtkNew<vtkAppendPolyData> filter;
  for (const auto& piece : pieces) filter->AddInputData(piece);
  filter->Update();
  return filter->GetOutput();
}

}  // namespace SnapshotLib::View
