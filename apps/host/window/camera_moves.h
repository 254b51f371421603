#pragma once

#include <QPointF>

class vtkRenderer;

// Moves of a camera that keeps the model upright. A drag is in heights of the view, with y down.
namespace app {

// All of the model, from above and from the south-south-east.
void frameModel(vtkRenderer& renderer);
void orbit(vtkRenderer& renderer, QPointF drag);
void pan(vtkRenderer& renderer, QPointF drag);
// Positive steps lead closer.
void zoom(vtkRenderer& renderer, double steps);

}  // namespace app
