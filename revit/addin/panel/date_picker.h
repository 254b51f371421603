#pragma once

#include <QComboBox>
#include <QDate>

namespace Lumivar {

// A date, typed as day.month.year or chosen from a calendar. Unlike QDateEdit it may be left empty.
class DatePicker : public QComboBox {
 public:
  explicit DatePicker(QDate date);

  // Null while the box is empty. A text that is no date stands for the date before it.
  QDate date() const;
  void setDate(QDate date);

  void showPopup() override;

 private:
  QDate accepted_;
};

}  // namespace Lumivar
