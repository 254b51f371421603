#pragma once

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <vector>

namespace SnapshotLib::View {

// Red, green, blue and alpha, each from 0 to 255.
using Rgba = std::vector<int>;

vtkSmartPointer<vtkActor> makeActor(vtkPolyData* data, const Rgba& color);

vtkSmartPointer<vtkPolyData> appendAll(const std::vector<vtkSmartPointer<vtkPolyData>>& pieces);

}  // namespace SnapshotLib::View
