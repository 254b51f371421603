/*
 * Makes the cells, grids and pictures from which the panel's sections are put together. A grid
 * starts empty from createPropertyGrid and grows by a label and a control with each call of
 * AddPropertyToGrid, while styleAsCell gives the cells one colour and height. Pictures are read at
 * full size and then pass through fitPicture, which needs a running QApplication for the pixel
 * ratio.
 */
#include "revit/addin/panel/pane_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTextDocument>
#include <istream>
#include <iterator>
#include <stdexcept>

#include "revit/addin/support/folders.h"
#include "revit/addin/support/pictures.h"
#include "revit/addin/support/qt_text.h"

namespace VantelPlugins::DockablePaneHelpers {
namespace {

using Lumivar::toQt;

// A row is a cell and the line below it.
constexpr int kCellHeight = 20;
constexpr int kGridLineWidth = 1;
constexpr int kTextPadding = 2;
const QColor kGridLineColor(225, 225, 225);

// The label is a text box, so that it looks like the cells beside it. It takes neither focus nor
// mouse, which keeps it from acting like one.
QLineEdit* createLabelBox(const std::string& label, int row) {
  QLineEdit* box = CreateTextbox();
  box->setObjectName(QString("Row%1").arg(row));
  box->setText(toQt(label));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->text()) + 6 * kTextPadding);

  QPalette palette = box->palette();
  palette.setColor(QPalette::Highlight, Qt::white);
  box->setPalette(palette);
  return box;
}

}  // namespace

QLineEdit* CreateTextbox() {
  auto* box = new QLineEdit;
  box->setFrame(false);
  box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  box->setTextMargins(kTextPadding, 0, 0, 0);
  styleAsCell(box);
  return box;
}

QComboBox* CreateCombobox() {
  auto* list = new QComboBox;
  list->setFrame(false);
  styleAsCell(list);
  return list;
}

QString CreateButtonTooltipInstance(const std::string& text) {
  const QString tip = toQt(text);
  // Qt applies the same test to a tooltip, so only a text that it would take for markup needs
  // escaping.
  return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip;
}

QImage CreateBitmapImageInstance(std::istream& stream) {
  QImage bitmap = Lumivar::decodePicture(std::string(std::istreambuf_iterator<char>(stream), {}));
  if (bitmap.isNull()) throw std::runtime_error("The stream holds no picture");
  return bitmap;
}

QImage GetBitmapImage(const std::string& pathBelowAddInFolder) {
  return Lumivar::readPicture(Lumivar::addInFolder() / pathBelowAddInFolder);
}

QPixmap CreateButtonImageInstance(const QImage& bitmap) { return fitPicture(bitmap, {22, 22}); }

QPixmap GetImage(const std::string& pathBelowAddInFolder) {
  return fitPicture(GetBitmapImage(pathBelowAddInFolder), {32, 32});
}

void AddPropertyToGrid(QGridLayout* grid, const std::string& label, QWidget* control) {
  // An empty QGridLayout already reports one row, so rowCount() alone would put the first property
  // in row 1. With one property in place it is right again and gives row 1 for the second.
  const int row = grid->count() == 0 ? 0 : grid->rowCount();
  grid->addWidget(createLabelBox(label, row), row, 0);
  grid->addWidget(control, row, 1);
  control->setAccessibleName(toQt(label));
}

QGridLayout* createPropertyGrid() {
  auto* grid = new QGridLayout(new QWidget);
  // The lines of the grid are its background, seen between the cells.
  fillBackground(grid->parentWidget(), kGridLineColor);
  // The gaps of one pixel are the lines between cells. The bottom margin adds the line under the
  // last row.
  grid->setSpacing(kGridLineWidth);
  grid->setContentsMargins(0, 0, 0, kGridLineWidth);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return grid;
}

void styleAsCell(QWidget* control) {
  QPalette palette = control->palette();
  for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
    palette.setColor(role, Qt::white);
  }
  control->setPalette(palette);
  control->setAutoFillBackground(true);
  // A font 15 high leaves the cell at 20, while one 24 high makes it 26.
  control->setFixedHeight(std::max(kCellHeight, control->fontMetrics().height() + kTextPadding));
}

void fillBackground(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QPixmap fitPicture(const QImage& bitmap, QSize size) {
  // At a ratio of 1.5, a size of 32 by 32 gives a pixmap of 48 by 48 device pixels.
  const qreal pixelRatio = qApp->devicePixelRatio();
  QPixmap picture(size * pixelRatio);
  picture.fill(Qt::transparent);
  const QImage fitted =
      bitmap.scaled(picture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // Drawn before the ratio is set, so the coordinates are device pixels. A 64 by 32 bitmap becomes
  // 48 by 24 here and is drawn 12 down. The temporary painter ends with this statement, before the
  // pixmap is changed again.
  QPainter(&picture).drawImage(picture.rect().center() - fitted.rect().center(), fitted);
  picture.setDevicePixelRatio(pixelRatio);
  return picture;
}

}  // namespace VantelPlugins::DockablePaneHelpers
