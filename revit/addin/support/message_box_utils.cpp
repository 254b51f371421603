/*
 * Shows messages under the application's name and pairs failures with a log entry. The overloads
 * with a code or without buttons end in the platform's box, and just a real choice of buttons
 * opens a Qt box here.
 */
#include "revit/addin/support/message_box_utils.h"

#include <QApplication>

#include "platform/base/message_box.h"
#include "revit/addin/support/logger.h"
#include "revit/addin/texts/string_constants.h"

namespace VantelPlugins::Utils {

QMessageBox::StandardButton MessageBoxUtils::ShowMessageBox(const std::string& text,
                                                            const std::string& code) {
  return ShowMessageBox(code + ". " + text);
}

QMessageBox::StandardButton MessageBoxUtils::ShowMessageBox(const std::string& text) {
  platform::showMessageBox(StringConstants::APPLICATION_NAME, text);
  return QMessageBox::Ok;
}

QMessageBox::StandardButton MessageBoxUtils::ShowMessageBox(const std::string& text,
                                                            QMessageBox::StandardButtons buttons) {
  // Ok alone is no choice, so it takes the same way as a plain message.
  if (buttons == QMessageBox::Ok) return ShowMessageBox(text);
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(StringConstants::APPLICATION_NAME),
                  QString::fromStdString(text), buttons, QApplication::activeWindow());
  // Otherwise Qt may take text with tags in it for markup.
  box.setTextFormat(Qt::PlainText);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void reportFailure(const std::string& message, const std::string& code) {
  // Logged first, so that the entry is there while the box still waits.
  Wendrel::Halvane::Logger::Instance().Print(message, code);
  MessageBoxUtils::ShowMessageBox(message, code);
}

}  // namespace VantelPlugins::Utils
