/*
 * Gives dialogs a common caption and first size, and makes buttons that fit their text.
 */
#include "revit/addin/dialogs/dialog_parts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

#include "revit/addin/support/qt_text.h"
#include "revit/addin/texts/string_constants.h"

namespace Lumivar {

void finishDialog(QDialog& dialog, const std::string& title, QSize clientSize) {
  dialog.setWindowTitle(toQt(StringConstants::APPLICATION_NAME + " - " + title));
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The size hint comes from the layout, so an unfilled dialog would get clientSize even if its
  // contents need more.
  dialog.setMinimumSize(clientSize.expandedTo(dialog.minimumSizeHint()));
  dialog.resize(dialog.minimumSize());
}

QPushButton* addButton(QBoxLayout* bar, const char* name, const std::string& text, QSize size,
                       std::function<void()> onClick) {
  auto* button = new QPushButton(toQt(text));
  button->setObjectName(name);
  // Otherwise Enter could press whichever button has the focus.
  button->setAutoDefault(false);
  const QSize textSize = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
  // The text gets 8 pixels at each side and 3 above and below: a 90 x 15 text in a 75 x 23 button
  // makes it 106 x 23.
  button->setFixedSize(size.expandedTo(textSize.grownBy({8, 3, 8, 3})));
  QObject::connect(button, &QPushButton::clicked, button, std::move(onClick));
  bar->addWidget(button, 0, Qt::AlignBottom);
  return button;
}

}  // namespace Lumivar
