#pragma once

#include <string>

class QLineEdit;

// A text box for a latitude or a longitude. Its number has a decimal point under every locale.
namespace Lumivar {

// Only digits, one point after them and one leading minus can be typed into it.
QLineEdit* createCoordinateBox();

// Throws std::invalid_argument, naming the coordinate, unless the box holds a number whose size is
// at most `limitDegrees`.
double readCoordinate(const QLineEdit& box, const std::string& name, int limitDegrees);
void writeCoordinate(QLineEdit& box, double degrees);

}  // namespace Lumivar
