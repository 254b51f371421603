/*
 * Implements an editable combo box whose drop-down is a calendar. Typed text and chosen days both
 * end in setDate, which stores the date and rewrites the text; date() reads the text afresh and
 * falls back on the stored date.
 */
#include "revit/addin/panel/date_picker.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

namespace Lumivar {
namespace {

QCalendarWidget* addCalendar(QMenu* popup) {
  auto* calendar = new QCalendarWidget;
  calendar->setFirstDayOfWeek(Qt::Monday);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // The action takes over the calendar and belongs to the menu, so all three are destroyed
  // together.
  auto* holder = new QWidgetAction(popup);
  holder->setDefaultWidget(calendar);
  popup->addAction(holder);
  popup->setContentsMargins(1, 1, 1, 1);  // Leaves its frame in sight.
  return calendar;
}

}  // namespace

DatePicker::DatePicker(QDate date) {
  // This creates the line edit that the connection below needs.
  setEditable(true);
  setInsertPolicy(NoInsert);
  setFrame(false);
  setDate(date);
  // When editing ends, "5.3.2024" becomes "05.03.2024", and a text that is no date gives way to
  // the accepted one.
  connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { setDate(this->date()); });
}

QDate DatePicker::date() const {
  const QString text = currentText().trimmed();
  if (text.isEmpty()) return {};
  // Single letters accept one or two digits, so the text that setDate writes can be read back.
  const QDate typed = QLocale::c().toDate(text, "d.M.yyyy");
  return typed.isValid() ? typed : accepted_;
}

void DatePicker::setDate(QDate date) {
  accepted_ = date;
  // A null date gives an empty text, which date() reads as null again.
  setEditText(QLocale::c().toString(date, "dd.MM.yyyy"));
}

void DatePicker::showPopup() {
  auto* popup = new QMenu(this);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  QCalendarWidget* calendar = addCalendar(popup);
  calendar->setSelectedDate(date());

  const auto choose = [this, popup](QDate chosen) {
    setDate(chosen);
    popup->close();
  };
  connect(calendar, &QCalendarWidget::clicked, this, choose);
  connect(calendar, &QCalendarWidget::activated, this, choose);
  connect(popup, &QMenu::aboutToHide, this, &QComboBox::hidePopup);
  popup->popup(mapToGlobal(rect().bottomLeft()));
  calendar->setFocus();
}

}  // namespace Lumivar
