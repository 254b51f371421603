#pragma once

#include <QMessageBox>
#include <string>

namespace VantelPlugins::Utils {

// Modal boxes captioned with the application's name, for the interface thread. Each returns the
// button chosen. A box that offers no choice goes through the host's hook, so that it does not hold
// up a host without a display.
class MessageBoxUtils {
 public:
  static QMessageBox::StandardButton ShowMessageBox(const std::string& text,
                                                    const std::string& code);
  static QMessageBox::StandardButton ShowMessageBox(const std::string& text);
  static QMessageBox::StandardButton ShowMessageBox(const std::string& text,
                                                    QMessageBox::StandardButtons buttons);
};

// Logs the failure and shows it.
void reportFailure(const std::string& message, const std::string& code);

}  // namespace VantelPlugins::Utils
