#include "drawing/output/svg_renderer.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "drawing/graphic/base64.h"
#include "drawing/output/canvas.h"
#include "drawing/output/svg_utils.h"
#include "platform/base/files.h"
#include "platform/base/number_text.h"
#include "platform/pdf/picture.h"

// librsvg hands every picture that an SVG embeds to gdk-pixbuf, which allocates the pixels that a
// header states, inflates a compressed SVG whole, makes up the pixels of a file cut short and
// reports nothing. These two stand in for gdk-pixbuf's own: a picture that states more than the
// same picture given alone may have is refused before gdk-pixbuf sees its bytes, and a PNG or JPEG
// file that lacks pixels fails to load. Either is left out and named like any other picture not
// loaded.
namespace {

constexpr const char* kBytesKey = "wendrel-bytes";
constexpr std::string_view kGzipSignature = "\x1F\x8B";
constexpr std::uintmax_t kLargestPictureBytes = SnapshotLib::Utils::kLargestPictureMebibytes << 20;

template <typename Function>
Function* original(const char* name) {
  static_assert(std::is_function_v<Function>);
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// The length of the text that gzip bytes inflate to, up to one byte past the bound; 0 for bytes of
// any other kind. The text is added to `text` when there is one. Damaged bytes are measured as far
// as they go, and left to their reader.
std::uintmax_t inflate(std::string_view bytes, std::string* text = nullptr) {
  if (!bytes.starts_with(kGzipSignature)) return 0;
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return 0;  // gzip alone
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(std::min<size_t>(bytes.size(), UINT32_MAX));
  std::array<char, 1 << 16> piece;
  std::uintmax_t length = 0;
  for (int status = Z_OK; status == Z_OK && length <= kLargestPictureBytes;) {
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = piece.size();
    status = ::inflate(&stream, Z_NO_FLUSH);
    const size_t made = piece.size() - stream.avail_out;
    if (text) text->append(piece.data(), made);
    length += made;
  }
  inflateEnd(&stream);
  return length;
}

std::optional<std::string> findInflationExcess(std::string_view bytes) {
  if (inflate(bytes) <= kLargestPictureBytes) return std::nullopt;
  return "it inflates to more than the " +
         std::to_string(SnapshotLib::Utils::kLargestPictureMebibytes) +
         " MiB that a picture may have";
}

// What `find` tells of the bytes, or why it could not tell.
std::optional<std::string> reasonFrom(const auto& find, const std::string& bytes) {
  try {
    return find(bytes);
  } catch (const std::exception& error) {
    return error.what();
  }
}

// librsvg writes a picture in one piece, so that each is inflated once at most.
std::optional<std::string> findExcess(const std::string& bytes) {
  if (auto excess = platform::findExcessPixels(bytes)) return excess;
  return findInflationExcess(bytes);
}

gboolean realClose(GdkPixbufLoader* loader, GError** error) {
  static auto* const close = original<decltype(gdk_pixbuf_loader_close)>("gdk_pixbuf_loader_close");
  return close(loader, error);
}

}  // namespace

extern "C" gboolean gdk_pixbuf_loader_write(GdkPixbufLoader* loader, const guchar* bytes,
                                            gsize count, GError** error) {
  static auto* const write = original<decltype(gdk_pixbuf_loader_write)>(__func__);
  auto* kept = static_cast<std::string*>(g_object_get_data(G_OBJECT(loader), kBytesKey));
  if (!kept) {
    kept = new std::string;
    g_object_set_data_full(G_OBJECT(loader), kBytesKey, kept,
                           [](void* owned) { delete static_cast<std::string*>(owned); });
  }
  kept->append(reinterpret_cast<const char*>(bytes), count);
  const std::optional<std::string> excess = reasonFrom(findExcess, *kept);
  if (!excess) return write(loader, bytes, count, error);
  realClose(loader, nullptr);  // as gdk-pixbuf's own write does when it fails
  g_object_set_data(G_OBJECT(loader), kBytesKey, nullptr);
  g_set_error_literal(error, GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY,
                      excess->c_str());
  return FALSE;
}

extern "C" gboolean gdk_pixbuf_loader_close(GdkPixbufLoader* loader, GError** error) {
  if (!realClose(loader, error)) return FALSE;
  const auto* kept =
      static_cast<const std::string*>(g_object_get_data(G_OBJECT(loader), kBytesKey));
  const std::optional<std::string> lost =
      kept ? reasonFrom(platform::findLostPixels, *kept) : std::nullopt;
  g_object_set_data(G_OBJECT(loader), kBytesKey, nullptr);
  if (!lost) return TRUE;
  g_set_error_literal(error, GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, lost->c_str());
  return FALSE;
}

namespace {

using namespace SnapshotLib;

// The XML parser reports an element beyond its limit as a syntax error.
constexpr size_t kLargestElementBytes = 10'000'000;
constexpr const char* kSizeHint = "it may hold an element of over 10 MB, such as a photograph. ";

// A picture may name a great many; the first ones tell the user what is wrong.
constexpr size_t kMostNamed = 10;
constexpr size_t kLongestName = 60;  // bytes; a data URL is cut
constexpr std::string_view kOutside = "only what the picture holds itself is read";
constexpr std::string_view kWrapping = "I/O error: ";  // librsvg's, before a decoder's reason
constexpr std::string_view kFailedFilterImage = "(filter primitive feImage returned an error";

// The name without its namespace prefix.
std::string_view localName(std::string_view name) { return name.substr(name.find(':') + 1); }

int fail(const std::string& reason, int status = EXIT_FAILURE) {
  std::cerr << reason << '\n';
  return status;
}

std::string shortName(std::string_view reference) {
  std::string name(reference.substr(0, kLongestName));
  for (char& byte : name) {
    if (static_cast<unsigned char>(byte) < ' ') byte = ' ';
  }
  if (name.size() < reference.size()) {
    while (!name.empty() && (name.back() & 0xC0) == 0x80) name.pop_back();  // a whole character
    if (!name.empty()) name.pop_back();
    name += "…";
  }
  return '"' + name + '"';
}

// librsvg tells what it leaves out only in its debugging log. Each line that does so becomes the
// name of what is missing, with the reason. References within the picture that lead nowhere are
// the picture's own affair, and not told.
std::optional<std::string> leftOutIn(std::string_view line) {
  const struct {
    std::string_view opening;
    std::string_view what;
    bool hasReason;
  } kinds[] = {{"could not load image \"", "the image ", true},
               {"could not acquire \"", "the included file ", true},
               {"could not resolve paint server \"", "the paint ", false},
               {"references nonexistent \"", "the element ", false}};
  for (const auto& [opening, what, hasReason] : kinds) {
    const size_t start = line.find(opening);
    if (start == std::string_view::npos) continue;
    std::string_view rest = line.substr(start + opening.size());
    const size_t end = hasReason ? rest.find("\": ") : rest.find('"');
    if (end == std::string_view::npos) continue;
    const std::string_view reference = rest.substr(0, end);
    if (reference.starts_with('#')) return std::nullopt;
    const bool isData = reference.starts_with("data:");
    std::string_view reason = hasReason && isData ? rest.substr(end + 3) : kOutside;
    if (reason.starts_with(kWrapping)) reason.remove_prefix(kWrapping.size());
    return std::string(what) + shortName(reference) + ": " + std::string(reason);
  }
  return std::nullopt;
}

// Reads what librsvg writes to standard output while a step runs, and keeps what it left out.
class LeftOutCollector {
 public:
  void collectDuring(const std::function<void()>& step) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
    std::thread reader([this, in = fdopen(ends[0], "r")] { collect(in); });
    const auto restore = [&] {
      std::fflush(stdout);
      dup2(saved, STDOUT_FILENO);
      close(saved);
      reader.join();
    };
    try {
      step();
    } catch (...) {
      restore();
      throw;
    }
    restore();
  }

  // librsvg names no picture that a filter lacks, and tells only that one is lacking.
  bool lacksFilterImage() const { return lacksFilterImage_; }

  // Lines, first come first.
  std::vector<std::string> lines() const {
    std::vector<std::string> lines = named_;
    if (unnamed_ > 0) lines.push_back("and " + std::to_string(unnamed_) + " more");
    return lines;
  }

 private:
  void collect(FILE* in) {
    char* line = nullptr;
    size_t capacity = 0;
    for (ssize_t length; (length = getline(&line, &capacity, in)) > 0;) {
      const std::string_view text(line, static_cast<size_t>(length - 1));
      lacksFilterImage_ |= text.find(kFailedFilterImage) != std::string_view::npos;
      std::optional<std::string> leftOut = leftOutIn(text);
      if (!leftOut || !seen_.insert(*leftOut).second) continue;
      if (named_.size() < kMostNamed) {
        named_.push_back(std::move(*leftOut));
      } else {
        ++unnamed_;
      }
    }
    std::free(line);
    std::fclose(in);
  }

  std::set<std::string> seen_;
  std::vector<std::string> named_;
  size_t unnamed_ = 0;
  bool lacksFilterImage_ = false;
};

// The text of an SVG file, inflated when it is compressed.
std::string textOf(const std::string& svg) {
  std::string text;
  if (inflate(svg, &text) == 0) return svg;
  return text;
}

// The pictures outside the document that its filters name: where they lead, as librsvg reads it.
// XML that GLib's parser does not read, such as an entity of the document's own, ends the search.
std::set<std::string> filterImagesIn(const std::string& text) {
  static const GMarkupParser kParser{
      [](GMarkupParseContext*, const gchar* element, const gchar** names, const gchar** values,
         gpointer found, GError**) {
        if (localName(element) != "feImage") return;
        std::optional<std::string_view> reference;
        for (; *names; ++names, ++values) {
          // A plain href counts before the XLink one.
          if (std::string_view(*names) == "href") reference = *values;
          if (!reference && localName(*names) == "href") reference = *values;
        }
        if (reference && !reference->starts_with('#')) {
          static_cast<std::set<std::string>*>(found)->emplace(*reference);
        }
      },
      nullptr, nullptr, nullptr, nullptr};
  std::set<std::string> found;
  const platform::Handle<GMarkupParseContext, g_markup_parse_context_free> context(
      g_markup_parse_context_new(&kParser, G_MARKUP_PREFIX_ERROR_POSITION, &found, nullptr));
  g_markup_parse_context_parse(context.get(), text.data(), std::ssize(text), nullptr);
  return found;
}

// librsvg loads a filter's picture as it loads an image, and names an image that it cannot load. So
// once one filter lacks its picture, each filter picture that cannot be drawn is named, though it
// may be one of a filter that nothing uses.
void showAsImages(const std::set<std::string>& references, double dpi) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg">)";
  for (const std::string& reference : references) {
    const platform::Handle<gchar, g_free> escaped(
        g_markup_escape_text(reference.data(), std::ssize(reference)));
    svg += R"(<image width="1" height="1" href=")" + std::string(escaped.get()) + "\"/>";
  }
  // What it draws is dropped, and what it cannot draw goes to the log.
  static_cast<void>(Utils::Canvas(1, 1, dpi, "").paint(svg + "</svg>", Utils::SvgSource::Foreign));
}

int render(const char* path, Utils::Canvas& canvas, double dpi) {
  const std::optional<std::string> svg = platform::readFile(path);
  if (!svg) return fail(std::strerror(errno));
  if (const auto excess = findInflationExcess(*svg)) return fail(*excess);
  LeftOutCollector collector;
  std::optional<std::string> error;
  collector.collectDuring([&] { error = canvas.paint(*svg, Utils::SvgSource::Foreign); });
  if (error) return fail(svg->size() > kLargestElementBytes ? kSizeHint + *error : *error);
  if (collector.lacksFilterImage()) {
    collector.collectDuring([&] { showAsImages(filterImagesIn(textOf(*svg)), dpi); });
  }
  std::cout << Drawing::base64Encode(canvas.toPng());
  for (const std::string& line : collector.lines()) std::cout << '\n' << line;
  std::cout << std::flush;
  return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}

// One of the renderer's own ends that another process sends is told apart from the renderer's own
// doing. The same signal, raised again, ends a renderer that sent it itself or met its fault.
void endBy(int signal, siginfo_t* sender, void*) {
  if (sender->si_code <= 0 && sender->si_pid != getpid()) {
    const char* name = sigabbrev_np(signal);
    const auto say = [](std::string_view text) {
      static_cast<void>(write(STDERR_FILENO, text.data(), text.size()));
    };
    say("SIG");
    say(name ? name : "?");
    _exit(Utils::kRendererEndedFromOutside);
  }
  raise(signal);  // by the default action, restored when this was called
}

void tellEndsFromOutside() {
  struct sigaction action {};
  action.sa_sigaction = endBy;
  action.sa_flags = SA_SIGINFO | SA_RESETHAND;
  for (const int signal : Utils::kRenderersOwnEnds) sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  tellEndsFromOutside();
  if (argc != 6) return fail("Usage: svg-renderer SVG FONT WIDTH HEIGHT DPI");
  setenv("RSVG_LOG", "1", 1);
  const auto number = [&](int index) { return platform::parseLeadingDouble(argv[index]); };
  try {
    Utils::Canvas canvas(number(3), number(4), number(5), argv[2]);
    // Pango's threads may still be at work, and must not see the libraries shut down.
    std::_Exit(render(argv[1], canvas, number(5)));
  } catch (const std::system_error& error) {
    return fail(std::string("creating thread: ") + error.what());  // the only one it raises
  } catch (const std::runtime_error& error) {
    return fail(error.what(), Utils::kRendererHasNoCanvas);
  }
}
