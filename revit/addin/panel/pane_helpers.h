#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <iosfwd>
#include <string>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// Sizes are in pixels of a 96-dpi screen. A control grows where its font would be cut off.
namespace VantelPlugins::DockablePaneHelpers {

// New controls for a property grid, which takes them over.
QLineEdit* CreateTextbox();
QComboBox* CreateCombobox();

// Shows the text as it is, even when it looks like markup.
QString CreateButtonTooltipInstance(const std::string& text);

// Both throw std::runtime_error when there is no picture to be read.
QImage CreateBitmapImageInstance(std::istream& stream);
QImage GetBitmapImage(const std::string& pathBelowAddInFolder);

// 22 by 22.
QPixmap CreateButtonImageInstance(const QImage& bitmap);
// 32 by 32.
QPixmap GetImage(const std::string& pathBelowAddInFolder);

// Appends a row of a label and a control to a grid made by createPropertyGrid.
void AddPropertyToGrid(QGridLayout* grid, const std::string& label, QWidget* control);

// An empty grid; its parent widget is new, and the caller's.
QGridLayout* createPropertyGrid();
// Gives a control the look and the height of a grid's cell.
void styleAsCell(QWidget* control);
void fillBackground(QWidget* widget, const QColor& color);
// The bitmap fitted into that size and centred, as sharp as the screen allows.
QPixmap fitPicture(const QImage& bitmap, QSize size);

}  // namespace VantelPlugins::DockablePaneHelpers
