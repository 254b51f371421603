#pragma once

#include <QListWidget>

namespace Lumivar {

// A list in which a click highlights an entry, and a click on the highlighted entry ticks or
// unticks it, as a click on its box and the space bar do.
class TickList : public QListWidget {
 public:
  void addEntry(const QString& text, bool ticked);
  bool isTicked(int row) const { return item(row)->checkState() == Qt::Checked; }
  void setTicked(int row, bool ticked);
  // Negative while no entry is highlighted.
  int highlightedRow() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int rowHighlightedBeforeClick_ = -1;
};

}  // namespace Lumivar
