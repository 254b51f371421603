/*
 * Creates, reads and writes text boxes for coordinates in degrees. A filter that belongs to the
 * box swallows unsuitable characters while they are typed, but a half-typed number such as "-"
 * must pass it, so readCoordinate judges the whole text again.
 */
#include "revit/addin/panel/coordinate_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <stdexcept>

#include "platform/base/number_text.h"
#include "revit/addin/panel/pane_helpers.h"
#include "revit/addin/support/qt_text.h"

namespace Lumivar {
namespace {

// Few enough to hide the rounding of the way from degrees to radians and back.
constexpr int kSignificantDigits = 15;

// Events without text, such as arrow keys or focus changes, give an empty string and pass the
// filter.
QString typedText(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
      return static_cast<const QKeyEvent&>(event).text();
    case QEvent::InputMethod:
      return static_cast<const QInputMethodEvent&>(event).commitString();
    default:
      return {};
  }
}

// Typing replaces the selection, so only the text that remains counts. In "-12" a minus is refused
// at the start, but accepted when "-1" or everything is selected.
bool acceptsMinus(const QLineEdit& box) {
  const int position = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
  return position == 0 && !box.text().mid(box.selectionLength()).startsWith('-');
}

bool accepts(const QLineEdit& box, QChar typed) {
  if (typed == '-') return acceptsMinus(box);
  if (typed == '.') return !box.text().isEmpty() && !box.text().contains('.');
  // Control characters are the text of keys such as Backspace and Enter, which the box must still
  // get.
  return typed.isDigit() || typed.category() == QChar::Other_Control;
}

class NumberFilter : public QObject {
 public:
  using QObject::QObject;

  // Returning true stops the event. The cast requires that the filter is installed on a QLineEdit
  // only.
  bool eventFilter(QObject* box, QEvent* event) override {
    const QString typed = typedText(*event);
    return !typed.isEmpty() && !accepts(*static_cast<QLineEdit*>(box), typed.front());
  }
};

}  // namespace

QLineEdit* createCoordinateBox() {
  QLineEdit* box = VantelPlugins::DockablePaneHelpers::CreateTextbox();
  box->installEventFilter(new NumberFilter(box));
  return box;
}

double readCoordinate(const QLineEdit& box, const std::string& name, int limitDegrees) {
  const std::string text = box.text().trimmed().toStdString();
  const std::optional<double> degrees = platform::parseDouble(text);
  // The limits themselves are allowed: with 90, both -90 and 90 pass.
  if (degrees && std::abs(*degrees) <= limitDegrees) return *degrees;

  const std::string limit = std::to_string(limitDegrees);
  throw std::invalid_argument(name + " must be a number from -" + limit + " to " + limit +
                              (text.empty() ? ", but is empty." : ", but is \"" + text + "\"."));
}

void writeCoordinate(QLineEdit& box, double degrees) {
  box.setText(toQt(platform::formatGeneral(degrees, kSignificantDigits)).toUpper());
  // setText leaves the cursor at the end, where a long number would show its last digits instead
  // of its first.
  box.setCursorPosition(0);
}

}  // namespace Lumivar
