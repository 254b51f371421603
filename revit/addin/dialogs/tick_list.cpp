#include "revit/addin/dialogs/tick_list.h"

#include <QMouseEvent>

namespace Lumivar {

void TickList::addEntry(const QString& text, bool ticked) {
  addItem(text);
  setTicked(count() - 1, ticked);
}

void TickList::setTicked(int row, bool ticked) {
  item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

int TickList::highlightedRow() const {
  const QModelIndexList highlighted = selectedIndexes();
  return highlighted.isEmpty() ? -1 : highlighted.front().row();
}

void TickList::mousePressEvent(QMouseEvent* event) {
  rowHighlightedBeforeClick_ = highlightedRow();
  QListWidget::mousePressEvent(event);
}

// Two quick clicks are two clicks.
void TickList::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TickList::mouseReleaseEvent(QMouseEvent* event) {
  const int row = indexAt(event->pos()).row();
  const bool toggles =
      event->button() == Qt::LeftButton && row >= 0 && row == rowHighlightedBeforeClick_;
  // Read first: the list toggles the entry by itself when the click is on its box.
  const bool wasTicked = toggles && isTicked(row);
  QListWidget::mouseReleaseEvent(event);
  if (toggles) setTicked(row, !wasTicked);
}

}  // namespace Lumivar
