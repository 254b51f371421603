/*
 * Turns the arguments into a CommandLine in one pass, and throws UsageError at the first thing
 * that does not fit. Options with a value take it through takeValue, which moves the loop's index
 * on, and what is no known option goes to setDocument. The rule that spans several options and the
 * default document wait until the loop is over, so options may come in any order.
 */
#include "apps/host/command_line.h"

#include <string>

#include "platform/base/number_text.h"

namespace app {
namespace {

std::string quote(std::string_view text) { return '"' + std::string(text) + '"'; }

Host::XYZ parsePoint(std::string_view text) {
  const size_t first = text.find(',');
  const size_t last = text.rfind(',');
  // Equal when there is one comma or none, since both searches then give the same position or
  // npos. For "1,2,3" they are 1 and 3, so y is the one character at position 2. A fourth number
  // would stay in the middle text, for parseDouble to refuse.
  if (first != last) {
    const auto x = platform::parseDouble(text.substr(0, first));
    const auto y = platform::parseDouble(text.substr(first + 1, last - first - 1));
    const auto z = platform::parseDouble(text.substr(last + 1));
    if (x && y && z) return {*x, *y, *z};
  }
  throw UsageError("--pick takes three numbers as X,Y,Z, not " + quote(text));
}

// Steps `at` from an option to its value. A value may begin with one minus, as a coordinate does.
std::string_view takeValue(const std::vector<std::string_view>& arguments, size_t& at) {
  const std::string option(arguments[at++]);
  if (at == arguments.size() || arguments[at].empty() || arguments[at].starts_with("--")) {
    throw UsageError(option + " needs a value");
  }
  return arguments[at];
}

void setDocument(CommandLine& line, std::string_view argument) {
  if (argument.empty()) throw UsageError("The document's name is empty");
  if (argument.starts_with('-')) throw UsageError("Unknown option " + quote(argument));
  // An empty path stands for "not given yet", which is why an empty argument is refused above and
  // the default is set only after the loop.
  if (!line.document.empty()) throw UsageError(quote(argument) + " is a second document");
  line.document = argument;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument == "--pick") {
      line.picks.push_back(parsePoint(takeValue(arguments, at)));
    } else if (argument == "--out") {
      line.outputFolder = takeValue(arguments, at);
    } else if (argument == "--save") {
      line.saveAs = takeValue(arguments, at);
    } else if (argument == "--window") {
      line.window = true;
    } else if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else {
      setDocument(line, argument);
    }
  }
  if (line.window && (!line.picks.empty() || line.saveAs)) {
    throw UsageError("--pick and --save do not go with --window, where you do both by hand");
  }
  if (line.document.empty()) line.document = WENDREL_SAMPLE;
  return line;
}

// The view is of a string literal, so it stays valid. The exit statuses told here are set in main.
std::string_view helpText() {
  return R"(Usage: ./run [DOCUMENT] [--pick X,Y,Z]... [--out DIR] [--save FILE] [--window]

Makes a fish-eye page with the sun's paths for every shot point of a building
model, and prints the names of the files written.

  DOCUMENT      the model (default: the courtyard in samples/)
  --pick X,Y,Z  add a shot point on the surface nearest to this place, given in
                feet with x east, y north and z up; may be repeated
  --out DIR     the output folder, created when missing (default: out)
  --save FILE   save the document with its new shot points
  --window      work by hand in a window; --out presets the panel's folder
  -h, --help    show this text

The exit status is 0 when all was written, 2 for a wrong command line, else 1.
)";
}

}  // namespace app
