#pragma once

#include <string>
#include <vector>

namespace app {

// What a batch run prints. Until it is released standard output carries the paths printed here
// and nothing else: what the libraries write there is dropped.
class Console {
 public:
  Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console();

  // One line each. A shot's file stays once its line is whole, also should the process end
  // while the reader is slow. When a line cannot be written, the process ends with status 1.
  void printPaths(const std::vector<std::string>& paths);
  void printWarning(const std::string& text);
  void printError(const std::string& text);
  // One line that rewrites itself, and only when standard error is a terminal.
  void showProgress(const std::string& status, int percent);

  // Gives standard output back to the process.
  void releaseOutput();

  int errorCount() const { return errorCount_; }

 private:
  void replaceProgressLine(const std::string& line);

  int output_;   // The descriptor that standard output had.
  int listing_;  // Where the paths go: the same file.
  bool isTerminal_;
  std::string progressLine_;
  int errorCount_ = 0;
};

}  // namespace app
