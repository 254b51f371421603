/*
 * Builds a collapsible section: a header with a title and an arrow above a body that holds the
 * content stack. The expander watches its header through an event filter, and a released left
 * button toggles the body and the arrow together. Whether it is expanded is stored nowhere but in
 * the body's hidden state.
 */
#include "revit/addin/panel/expander.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "platform/base/failure.h"
#include "revit/addin/panel/pane_helpers.h"
#include "revit/addin/support/message_box_utils.h"
#include "revit/addin/support/qt_text.h"

namespace VantelPlugins::DockablePaneHelpers {
namespace {

constexpr int kHeaderHeight = 27;
constexpr int kHeaderMargin = 4;
constexpr QSize kArrowSize(12, 18);
const QColor kHeaderColor(211, 211, 211);

bool isLeftButtonRelease(const QEvent& event) {
  return event.type() == QEvent::MouseButtonRelease &&
         static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
}

}  // namespace

RevitStyleExpander::RevitStyleExpander(const std::string& title, const QImage& up,
                                       const QImage& down)
    : upPicture_(fitPicture(up, kArrowSize)),
      downPicture_(fitPicture(down, kArrowSize)),
      title_(new QLabel),
      arrow_(new QLabel),
      content_(createStack(new QWidget)) {
  // The title and arrow labels must exist before createHeader lays them out. The layouts give the
  // widgets their parents, which then own them.
  QVBoxLayout* stack = createStack(this);
  stack->addWidget(createHeader());
  stack->addWidget(content_->parentWidget());
  SetTitle(title);
  ChangeHeaderImage(true);
}

void RevitStyleExpander::SetTitle(const std::string& title) {
  title_->setText(Lumivar::toQt(title));
}

void RevitStyleExpander::ChangeHeaderImage(bool up) {
  arrow_->setPixmap(up ? upPicture_ : downPicture_);
}

bool RevitStyleExpander::eventFilter(QObject* header, QEvent* event) {
  if (isLeftButtonRelease(*event)) onHeaderReleased();
  // The base class lets the event go on to the header.
  return QWidget::eventFilter(header, event);
}

QWidget* RevitStyleExpander::createHeader() {
  auto* header = new QWidget;
  header->setObjectName("header");
  // A font that needs more than the 27 pixels makes the header taller.
  header->setFixedHeight(std::max(kHeaderHeight, title_->sizeHint().height()));
  header->installEventFilter(this);
  fillBackground(header, kHeaderColor);
  // Markup characters in a title are shown as they are.
  title_->setTextFormat(Qt::PlainText);

  auto* columns = new QHBoxLayout(header);
  columns->setContentsMargins(kHeaderMargin, 0, kHeaderMargin, 0);
  columns->addWidget(title_, 1);
  columns->addWidget(arrow_);
  return header;
}

void RevitStyleExpander::onHeaderReleased() {
  try {
    QWidget* body = content_->parentWidget();
    // isHidden tells whether the body itself was hidden. isVisible would also be false while the
    // whole panel is out of sight. On the first click isHidden is false, so the body collapses and
    // the arrow points to the down picture.
    const bool expand = body->isHidden();
    body->setVisible(expand);
    ChangeHeaderImage(expand);
  } catch (const std::exception& error) {
    Utils::reportFailure(platform::describeFailure(error), "P100");
  }
}

QVBoxLayout* createStack(QWidget* widget) {
  // The layout is installed on the widget, which is why content_->parentWidget() finds the body.
  auto* stack = new QVBoxLayout(widget);
  stack->setContentsMargins({});
  stack->setSpacing(0);
  return stack;
}

}  // namespace VantelPlugins::DockablePaneHelpers
