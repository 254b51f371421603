/*
 * Builds the ribbon once, in the constructor: each tab becomes a page, and each panel a column
 * with its buttons over a caption. Every button is also kept in buttons_ with its data, and
 * updateAvailability goes through that list to enable or disable them. Until its first call the
 * buttons are all enabled.
 */
#include "apps/host/window/ribbon_bar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace app {
namespace {

constexpr QSize kLargeIconSize(32, 32);

QIcon iconOf(const Host::PushButtonData& button) {
  QIcon icon;
  // The pointer form of any_cast gives null instead of throwing, so a picture that is empty or not
  // a QImage is skipped. With neither present the icon stays empty and the button shows its text.
  for (const std::any* picture : {&button.Image, &button.LargeImage}) {
    if (const auto* image = std::any_cast<QImage>(picture)) {
      icon.addPixmap(QPixmap::fromImage(*image));
    }
  }
  return icon;
}

QWidget* makeCaption(const std::string& text) {
  auto* caption = new QLabel(QString::fromStdString(text));
  caption->setAlignment(Qt::AlignCenter);
  caption->setStyleSheet("color: #606060; font-size: 8pt");
  return caption;
}

QWidget* makeDivider() {
  auto* divider = new QFrame;
  divider->setFrameStyle(int{QFrame::VLine} | QFrame::Sunken);
  return divider;
}

}  // namespace

RibbonBar::RibbonBar(Host::Application& host, QWidget* parent) : QTabWidget(parent), host_(host) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  for (const Host::RibbonTab& tab : host.ribbonTabs()) {
    addTab(makeTab(tab), QString::fromStdString(tab.name));
  }
}

void RibbonBar::updateAvailability() {
  for (const auto& [button, data] : buttons_) button->setEnabled(host_.isAvailable(data));
}

QWidget* RibbonBar::makeTab(const Host::RibbonTab& tab) {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(8, 3, 8, 3);
  for (const auto& panel : tab.panels) {
    // The page's layout takes ownership of what is added to it, so nothing built here is deleted
    // by hand.
    row->addLayout(makePanel(*panel));
    row->addWidget(makeDivider());
  }
  // Takes up the spare width, which keeps the panels together at the left.
  row->addStretch();
  return page;
}

QLayout* RibbonBar::makePanel(const Host::RibbonPanel& panel) {
  auto* buttons = new QHBoxLayout;
  for (const Host::PushButtonData& button : panel.buttons()) buttons->addWidget(makeButton(button));
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addLayout(buttons);
  column->addWidget(makeCaption(panel.Name()));
  return column;
}

QWidget* RibbonBar::makeButton(const Host::PushButtonData& data) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromStdString(data.Name));
  button->setText(QString::fromStdString(data.Text));
  button->setToolTip(QString::fromStdString(data.ToolTip));
  button->setIcon(iconOf(data));
  button->setIconSize(kLargeIconSize);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  // The lambda holds its own copy of data, so a click does not depend on the reference passed in.
  connect(button, &QToolButton::clicked, this, [this, data] { host_.execute(data); });
  buttons_.emplace_back(button, data);
  return button;
}

}  // namespace app
