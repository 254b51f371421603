/*
 * Sends standard output into a pipe while a drawing step runs, and turns the log lines that
 * librsvg writes there into names with reasons. A thread reads the lines during the step, and
 * repeats are dropped. References to data URLs in which librsvg found nothing wait until that
 * thread has ended; then their documents are read to learn the reason. Pictures that filters name
 * can be drawn in a further step as plain images, so that the log names those as well.
 */
#include "drawing/output/svg_renderer/left_out.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <thread>

#include "drawing/output/canvas.h"
#include "drawing/output/svg_renderer/data_urls.h"
#include "drawing/output/svg_renderer/inflation.h"
#include "drawing/output/svg_renderer/stand_ins.h"
#include "platform/base/text.h"
#include "platform/pdf/handles.h"

namespace SnapshotLib::SvgRenderer {
namespace {

// A picture may name a great many; the first ones tell the user what is wrong.
constexpr size_t kMostNamed = 10;
constexpr size_t kLongestName = 60;  // bytes; a data URL is cut
constexpr std::string_view kOutside = "only what the picture holds itself is read";
constexpr std::string_view kWrapping = "I/O error: ";  // librsvg's, before a decoder's reason
constexpr std::string_view kPixbufOutOfMemory = "out of memory";  // gdk-pixbuf's
constexpr std::string_view kFailedFilterImage = "(filter primitive feImage returned an error";

// The name without its namespace prefix.
std::string_view localName(std::string_view name) { return name.substr(name.find(':') + 1); }

std::string cutName(std::string_view reference) {
  std::string name = platform::shortened(reference, kLongestName);
  for (char& byte : name) {
    // Line breaks and other control characters become spaces, so that a name can't break the line
    // it is told on.
    if (static_cast<unsigned char>(byte) < ' ') byte = ' ';
  }
  return name;
}

std::string shortName(std::string_view reference) { return '"' + cutName(reference) + '"'; }

}  // namespace

// Walks the reason in runs: a closed pair of quotes is cut as one name, and anything else is taken
// up to the next space or quote. A quote that is never closed counts as the start of an ordinary
// word.
std::string withShortNames(std::string_view reason) {
  std::string cut;
  for (size_t at = 0; at < reason.size();) {
    const size_t closing = reason[at] == '"' ? reason.find('"', at + 1) : std::string_view::npos;
    if (closing != std::string_view::npos) {
      cut += shortName(reason.substr(at + 1, closing - at - 1));
      at = closing + 1;
      continue;
    }
    // The search starts one byte on, so each round moves forward even when it begins at a space.
    // That space stays at the head of the word after it, which keeps the spacing as it was.
    const size_t end = std::min(reason.find_first_of(" \"", at + 1), reason.size());
    const std::string_view word = reason.substr(at, end - at);
    cut += word.size() > kLongestName ? cutName(word) : std::string(word);
    at = end;
  }
  return cut;
}

namespace {

// librsvg tells what it leaves out only in its debugging log. Each line that does so becomes the
// name of what is missing, with the reason. References within the picture that lead nowhere are
// the picture's own affair, and not told.
std::optional<LeftOutCollector::Named> leftOutIn(std::string_view line) {
  // The texts by which a log line is known, each ending in the quote that opens the reference. The
  // first kind that fits decides, and a line that fits none is passed over.
  const struct {
    std::string_view opening;
    std::string_view what;
    bool hasReason;
    std::string_view unsuitable = {};  // when a data URL holds what is named
  } kinds[] = {{"could not load image \"", "the image ", true},
               {"could not acquire \"", "the included file ", true},
               {"could not resolve paint server \"", "the paint ", false,
                "its element of that id is no gradient or pattern"},
               {"references nonexistent \"", "the element ", false,
                "its element of that id is not one that can be used"}};
  for (const auto& [opening, what, hasReason, unsuitable] : kinds) {
    const size_t start = line.find(opening);
    if (start == std::string_view::npos) continue;
    std::string_view rest = line.substr(start + opening.size());
    // A reason follows the closing quote after a colon and a space, so all three characters are
    // sought together, and a quote within the reference doesn't end it early. The 3 added to the
    // end further down skips them.
    const size_t end = hasReason ? rest.find("\": ") : rest.find('"');
    if (end == std::string_view::npos) continue;
    const std::string_view reference = rest.substr(0, end);
    if (reference.starts_with('#')) return std::nullopt;
    // The fragment is cut off before decoding, as it names an element and is no part of the data.
    // Without a # the whole reference is taken.
    const std::optional<std::string> data = dataIn(reference.substr(0, reference.rfind('#')));
    const std::string named = std::string(what) + shortName(reference) + ": ";
    // librsvg tells no reason for a document that it could not read or that lacks the element.
    if (!hasReason && data) {
      return LeftOutCollector::Named{named, std::string(reference), unsuitable};
    }
    std::string reason(hasReason && data ? rest.substr(end + 3) : kOutside);
    // The wrapping goes first, so that the next test sees the decoder's own words: "I/O error: out
    // of memory" becomes "out of memory", which is then replaced by the fuller text.
    if (reason.starts_with(kWrapping)) reason.erase(0, kWrapping.size());
    if (reason.starts_with(kPixbufOutOfMemory)) reason = memoryShortage();
    return LeftOutCollector::Named{named + withShortNames(reason), {}, {}};
  }
  return std::nullopt;
}

}  // namespace

// A document that failed is kept with its reason too, so it isn't tried again. The reference
// returned stays valid as more are read, because a std::map doesn't move its entries.
const DataDocuments::Document& DataDocuments::read(std::string_view address,
                                                   const std::string& data) {
  if (const auto found = read_.find(address); found != read_.end()) return found->second;
  Document document;
  // The length is checked before librsvg gets the data, so a small compressed document can't make
  // it inflate a huge one.
  if (auto excess = findInflationExcess(data)) {
    document.failure = std::move(*excess);
  } else {
    GError* error = nullptr;
    document.handle.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()),
                                                    data.size(), &error));
    if (error) document.failure = error->message;
    g_clear_error(&error);
  }
  return read_.emplace(address, std::move(document)).first->second;
}

std::optional<std::string> DataDocuments::whyNotFound(std::string_view reference,
                                                      const std::string& data) {
  const size_t hash = reference.rfind('#');
  const auto& [handle, failure] = read(reference.substr(0, hash), data);
  if (!handle) return failure;
  const std::string id(hash == std::string_view::npos ? "" : reference.substr(hash + 1));
  if (rsvg_handle_has_sub(handle.get(), ('#' + id).c_str())) return std::nullopt;
  return "it holds no element with the id \"" + id + '"';
}

// The log is read on a thread of its own while the step runs; a pipe holds only so much, and with
// nobody reading it a step that logs a lot would block for ever.
void LeftOutCollector::collectDuring(const std::function<void()>& step) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) throw std::runtime_error(std::strerror(errno));
  // What is already buffered belongs to the real standard output, and would go into the pipe if it
  // were flushed after the switch.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  dup2(ends[1], STDOUT_FILENO);
  // Standard output must be the only writing end left, since the reader meets the end of the file
  // only when the last one is closed.
  close(ends[1]);
  std::thread reader([this, in = fdopen(ends[0], "r")] { collect(in); });
  // librsvg's log goes nowhere while the data URLs are judged.
  const auto restore = [&] {
    // The order matters. The flush sends the rest of the log into the pipe, and replacing standard
    // output closes its last writing end, so that the join can return. Only then may the names be
    // judged, as the reader fills the same list without a lock. The second flush drops what the
    // judging logged before the real output is back.
    std::fflush(stdout);
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
    reader.join();
    judgeLacking();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
  };
  // The output is restored and the thread joined on an exception as well; a std::thread destroyed
  // while joinable would end the program.
  try {
    step();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void LeftOutCollector::add(Named leftOut) {
  // The reference is part of the key because two long data URLs can be cut to the same short name.
  // Repeats are dropped before counting, so 12 different entries give ten names and "and 2 more",
  // however often each was logged.
  if (!seen_.insert(leftOut.text + '\n' + leftOut.lacking).second) return;
  if (named_.size() < kMostNamed) {
    named_.push_back(std::move(leftOut));
  } else {
    ++unnamed_;
  }
}

void LeftOutCollector::nameStylesheets(const std::vector<std::string>& addresses) {
  for (const std::string& address : addresses) {
    add({"the stylesheet " + shortName(address) + ": " + std::string(kOutside), {}, {}});
  }
}

void LeftOutCollector::judgeLacking() {
  for (Named& named : named_) {
    if (named.lacking.empty()) continue;
    // The value is there, since a reference is kept as lacking only after its data was decoded.
    const std::string data = dataIn(named.lacking.substr(0, named.lacking.rfind('#'))).value();
    // When the document does hold the element, whyNotFound gives nothing, and the reason is that
    // the element is of the wrong kind.
    named.text += withShortNames(
        documents_.whyNotFound(named.lacking, data).value_or(std::string(named.unsuitable)));
    // Emptied so that judging after a later step doesn't add the reason a second time.
    named.lacking.clear();
  }
}

std::vector<std::string> LeftOutCollector::lines() const {
  std::vector<std::string> lines;
  for (const Named& named : named_) lines.push_back(named.text);
  if (unnamed_ > 0) lines.push_back("and " + std::to_string(unnamed_) + " more");
  return lines;
}

void LeftOutCollector::collect(FILE* in) {
  char* line = nullptr;
  size_t capacity = 0;
  for (ssize_t length; (length = getline(&line, &capacity, in)) > 0;) {
    // getline keeps the newline, which is left out here.
    const std::string_view text(line, static_cast<size_t>(length - 1));
    // Gathered with |= so that a later line, or a later step, doesn't clear what an earlier one
    // found.
    lacksFilterImage_ |= text.find(kFailedFilterImage) != std::string_view::npos;
    // These pictures were turned down without a try while naming, so they tell nothing about what
    // the drawing lacks.
    if (text.find(kNotTried) != std::string_view::npos) continue;
    if (std::optional<Named> leftOut = leftOutIn(text)) add(std::move(*leftOut));
  }
  std::free(line);
  std::fclose(in);
}

std::vector<std::string> filterImagesIn(const std::string& text) {
  // In the order of the document, each once however often it is named.
  struct References {
    std::vector<std::string> inOrder;
    std::set<std::string, std::less<>> seen;
  };
  // GLib calls the first function for each opening tag, with names and values as parallel arrays
  // that end in null. It uses no state but the References passed as user data.
  static const GMarkupParser kParser{
      [](GMarkupParseContext*, const gchar* element, const gchar** names, const gchar** values,
         gpointer found, GError**) {
        if (localName(element) != "feImage") return;
        std::optional<std::string_view> reference;
        for (; *names; ++names, ++values) {
          // A plain href counts before the XLink one.
          if (std::string_view(*names) == "href") reference = *values;
          // A prefixed href counts only while nothing has been found, whereas a plain one above
          // replaces it, so the order of the attributes doesn't matter.
          if (!reference && localName(*names) == "href") reference = *values;
        }
        auto& references = *static_cast<References*>(found);
        if (reference && !reference->starts_with('#') &&
            references.seen.emplace(*reference).second) {
          references.inOrder.emplace_back(*reference);
        }
      },
      nullptr, nullptr, nullptr, nullptr};
  References found;
  const platform::Handle<GMarkupParseContext, g_markup_parse_context_free> context(
      g_markup_parse_context_new(&kParser, G_MARKUP_PREFIX_ERROR_POSITION, &found, nullptr));
  // The error is dropped on purpose: what was found before the parser stopped is still returned.
  g_markup_parse_context_parse(context.get(), text.data(), std::ssize(text), nullptr);
  return std::move(found.inOrder);
}

void showAsImages(const std::vector<std::string>& references, double dpi) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg">)";
  for (const std::string& reference : references) {
    const platform::Handle<gchar, g_free> escaped(
        g_markup_escape_text(reference.data(), std::ssize(reference)));
    // Escaping keeps a quote or an ampersand in the reference from ending the attribute or
    // breaking the XML.
    svg += R"(<image width="1" height="1" href=")" + std::string(escaped.get()) + "\"/>";
  }
  // What it draws is dropped, and what it cannot draw goes to the log.
  nameRefusedPicturesOnly();
  // Naming is switched on just before this and not off again, so the real picture must have been
  // drawn by then.
  static_cast<void>(Utils::Canvas(1, 1, dpi, "").paint(svg + "</svg>", Utils::SvgSource::Foreign));
}

}  // namespace SnapshotLib::SvgRenderer
