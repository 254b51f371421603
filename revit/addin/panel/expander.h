#pragma once

#include <QPixmap>
#include <QWidget>
#include <string>

class QLabel;
class QVBoxLayout;

namespace VantelPlugins::DockablePaneHelpers {

// A section of the panel, which a click on its header collapses and expands. It starts expanded.
class RevitStyleExpander : public QWidget {
 public:
  RevitStyleExpander(const std::string& title, const QImage& up, const QImage& down);

  void SetTitle(const std::string& title);
  void ChangeHeaderImage(bool up);

  // The stack below the header.
  QVBoxLayout* content() const { return content_; }

 protected:
  bool eventFilter(QObject* header, QEvent* event) override;

 private:
  QWidget* createHeader();
  void onHeaderReleased();

  QPixmap upPicture_;
  QPixmap downPicture_;
  QLabel* title_;
  QLabel* arrow_;
  QVBoxLayout* content_;
};

// A vertical stack without gaps or margins that lays out the widget.
QVBoxLayout* createStack(QWidget* widget);

}  // namespace VantelPlugins::DockablePaneHelpers
