#include "apps/host/toolkit.h"

#include <QVTKOpenGLNativeWidget.h>

#include <QOpenGLContext>
#include <QTextCodec>
#include <cstdlib>
#include <stdexcept>

#include "apps/host/messages.h"

namespace app {
namespace {

std::unique_ptr<QApplication> startToolkit() {
  // Qt is handed no arguments, or it would take those it knows for its own.
  static char name[] = "wendrel-host";
  static char* arguments[] = {name, nullptr};
  static int count = 1;
  // File names are UTF-8 under every locale, as they are for the libraries.
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
  return std::make_unique<QApplication>(count, arguments);
}

void printOnlyFatal(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) printError(text.toStdString());
}

void exitForLackOfDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  const std::string display = qgetenv("DISPLAY").toStdString();
  printError((display.empty() ? "There is no display" : "Cannot open the display " + display) +
             " for the window. Without --window none is needed.");
  std::_Exit(EXIT_FAILURE);
}

void requireOpenGl() {
  QOpenGLContext context;
  if (!context.create() || context.format().version() < QSurfaceFormat::defaultFormat().version()) {
    throw std::runtime_error("The display lacks OpenGL 3.2, which the window needs.");
  }
}

}  // namespace

std::unique_ptr<QApplication> startOffscreenToolkit() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A desktop's theme or style may open the display by itself.
  qunsetenv("QT_QPA_PLATFORMTHEME");
  qunsetenv("QT_STYLE_OVERRIDE");
  qInstallMessageHandler(printOnlyFatal);
  return startToolkit();
}

std::unique_ptr<QApplication> startWindowToolkit() {
  QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
  qInstallMessageHandler(exitForLackOfDisplay);
  auto toolkit = startToolkit();
  qInstallMessageHandler(printOnlyFatal);
  requireOpenGl();
  return toolkit;
}

}  // namespace app
