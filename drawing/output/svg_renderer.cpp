#include "drawing/output/svg_renderer.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "drawing/graphic/base64.h"
#include "drawing/output/canvas.h"
#include "drawing/output/svg_utils.h"
#include "platform/base/bounded_reading.h"
#include "platform/base/number_text.h"
#include "platform/base/text.h"
#include "platform/pdf/picture.h"

// librsvg hands every picture that an SVG embeds to gdk-pixbuf, which allocates the pixels that a
// header states, inflates a compressed SVG whole, makes up the pixels of a file cut short and
// reports nothing. These two stand in for gdk-pixbuf's own: they hold the bytes back until the
// picture is whole, and a picture that the same picture given alone would not show (for more
// pixels than a bitmap may have, for pixels that it lacks, or for what it is), or a compressed SVG
// that inflates to more than a picture may have, is refused before gdk-pixbuf sees its bytes. A
// nested SVG is refused so for the size that it states. Either is left out and named like any
// other picture not loaded.
namespace {

constexpr const char* kBytesKey = "wendrel-bytes";
constexpr const char* kInflatedKey = "wendrel-inflated";
constexpr std::string_view kGzipSignature = "\x1F\x8B";
using platform::kLargestPictureBytes;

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

std::string inflationExcess() {
  return "it inflates to more than the " +
         std::to_string(SnapshotLib::Utils::kLargestPictureMebibytes) +
         " MiB that a picture may have";
}

std::optional<std::string> findInflationExcess(std::string_view bytes) {
  if (inflate(bytes) <= kLargestPictureBytes) return std::nullopt;
  return inflationExcess();
}

// What `find` tells of the bytes, or why it could not tell.
std::optional<std::string> reasonFrom(const auto& find, const std::string& bytes) {
  try {
    return find(bytes);
  } catch (const std::exception& error) {
    return error.what();
  }
}

auto* const realWrite = original<decltype(gdk_pixbuf_loader_write)>("gdk_pixbuf_loader_write");
auto* const realClose = original<decltype(gdk_pixbuf_loader_close)>("gdk_pixbuf_loader_close");

using Size = std::optional<std::pair<int, int>>;

void noteSize(GdkPixbufLoader* loader, int width, int height, gpointer size) {
  *static_cast<Size*>(size) = {width, height};
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// The size that a picture of another kind states, as gdk-pixbuf reads it before it allocates the
// pixels, or draws a nested SVG; nothing when gdk-pixbuf tells none. Its loader is stopped there.
Size statedSize(const std::string& bytes) {
  const platform::Handle<GdkPixbufLoader, g_object_unref> loader(gdk_pixbuf_loader_new());
  Size size;
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(noteSize), &size);
  if (realWrite(loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(),
                nullptr)) {
    realClose(loader.get(), nullptr);
  }
  return size;
}

// For a picture that the memory this process may have leaves no room for, which is less than what
// each picture may take alone: so many pictures together may take more.
std::string memoryShortage() {
  const rlim_t least = SnapshotLib::Utils::leastMemoryLimit();
  const std::string shortage = platform::PictureBeyondMemory().what();
  if (least == RLIM_INFINITY) return shortage;
  return shortage + " within the " + std::to_string(least >> 20) +
         " MiB that the SVG renderer may have";
}

// Why the picture is not to be drawn inside an SVG.
std::optional<std::string> findDefect(const std::string& bytes) {
  if (bytes.starts_with(platform::kPngSignature) || bytes.starts_with(platform::kJpegSignature)) {
    if (auto excess = platform::findExcessPixels(bytes)) return excess;
    try {
      static_cast<void>(platform::decodePicture(bytes));  // as on a page of its own
    } catch (const platform::PictureBeyondMemory&) {
      return memoryShortage();
    } catch (const platform::UnreadablePicture& defect) {
      return defect.what();
    }
    return std::nullopt;
  }
  std::string text;
  if (inflate(bytes, &text) > kLargestPictureBytes) return inflationExcess();
  const auto size = statedSize(text.empty() ? bytes : text);  // gdk-pixbuf knows no gzip alone
  if (!size || platform::fitsBitmap(size->first, size->second)) return std::nullopt;
  return std::to_string(size->first) + " x " + std::to_string(size->second) +
         " pixels are too many";
}

}  // namespace

extern "C" gboolean gdk_pixbuf_loader_write(GdkPixbufLoader* loader, const guchar* bytes,
                                            gsize count, GError**) {
  auto* kept = static_cast<std::string*>(g_object_get_data(G_OBJECT(loader), kBytesKey));
  if (!kept) {
    kept = new std::string;
    g_object_set_data_full(G_OBJECT(loader), kBytesKey, kept,
                           [](void* owned) { delete static_cast<std::string*>(owned); });
  }
  kept->append(reinterpret_cast<const char*>(bytes), count);
  return TRUE;
}

namespace {

// The pictures that were refused, by their bytes' hash, with the error. Once the SVG is drawn,
// the pictures that its filters name are loaded again to name those that it lacks: then those are
// refused again at no cost, and any other is not tried, since it was drawn or belongs to a filter
// that nothing uses, which might take longer to load than any drawing.
std::mutex refusalsGuard;
std::unordered_map<size_t, platform::Handle<GError, g_error_free>> refusals;
bool naming = false;
constexpr std::string_view kNotTried = "wendrel: not tried";

size_t keyOf(const std::string& bytes) { return std::hash<std::string>()(bytes); }

// Sets `error` when naming, and tells whether it did.
bool refuseAgain(const std::string& bytes, GError** error) {
  if (!naming) return false;
  const std::scoped_lock lock(refusalsGuard);
  const auto found = refusals.find(keyOf(bytes));
  g_propagate_error(
      error, found == refusals.end()
                 ? g_error_new_literal(GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_FAILED, kNotTried.data())
                 : g_error_copy(found->second.get()));
  return true;
}

gboolean refuse(const std::string& bytes, GError* failure, GError** error) {
  {
    const size_t key = keyOf(bytes);
    const std::scoped_lock lock(refusalsGuard);
    if (!refusals.contains(key)) refusals.emplace(key, g_error_copy(failure));
  }
  g_propagate_error(error, failure);
  return FALSE;
}

}  // namespace

extern "C" gboolean gdk_pixbuf_loader_close(GdkPixbufLoader* loader, GError** error) {
  const std::unique_ptr<std::string> kept(
      static_cast<std::string*>(g_object_steal_data(G_OBJECT(loader), kBytesKey)));
  if (!kept) return realClose(loader, error);
  if (refuseAgain(*kept, error)) {
    realClose(loader, nullptr);
    return FALSE;
  }
  if (const std::optional<std::string> defect = reasonFrom(findDefect, *kept)) {
    realClose(loader, nullptr);
    return refuse(
        *kept,
        g_error_new_literal(GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, defect->c_str()),
        error);
  }
  GError* failure = nullptr;
  if (!realWrite(loader, reinterpret_cast<const guchar*>(kept->data()), kept->size(), &failure)) {
    realClose(loader, nullptr);
  } else if (realClose(loader, &failure)) {
    return TRUE;
  }
  if (!failure) return FALSE;  // gdk-pixbuf tells why, but for a fault of its own use
  return refuse(*kept, failure, error);
}

// librsvg reads an SVG that it reaches by a reference, such as `use`, through GIO, which inflates
// a compressed one as it is read. What it inflates is counted, and refused past the bound.
extern "C" gssize g_input_stream_read(GInputStream* stream, void* buffer, gsize count,
                                      GCancellable* cancellable, GError** error) {
  static auto* const read = original<decltype(g_input_stream_read)>(__func__);
  const gssize made = read(stream, buffer, count, cancellable, error);
  if (made <= 0 || !G_IS_CONVERTER_INPUT_STREAM(stream)) return made;
  const auto inflated =
      reinterpret_cast<std::uintptr_t>(g_object_get_data(G_OBJECT(stream), kInflatedKey)) +
      static_cast<std::uintptr_t>(made);
  g_object_set_data(G_OBJECT(stream), kInflatedKey, reinterpret_cast<void*>(inflated));
  if (inflated <= kLargestPictureBytes) return made;
  g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_FAILED, inflationExcess().c_str());
  return -1;
}

namespace {

using namespace SnapshotLib;

// The XML parser holds no more than this much of the text at once, and reports more as a syntax
// error. It lets go of what it has read at a short element; long ones, such as photographs, that
// come one after another fill it.
constexpr size_t kLargestHeldBytes = 10'000'000;
constexpr const char* kSizeHint =
    "its XML reader holds at most 10 MB at once, and the long elements in it, such as "
    "photographs, may fill that when they follow one another. ";

// A picture may name a great many; the first ones tell the user what is wrong.
constexpr size_t kMostNamed = 10;
constexpr size_t kLongestName = 60;  // bytes; a data URL is cut
constexpr std::string_view kOutside = "only what the picture holds itself is read";
constexpr std::string_view kWrapping = "I/O error: ";  // librsvg's, before a decoder's reason
constexpr std::string_view kPixbufOutOfMemory = "out of memory";  // gdk-pixbuf's
constexpr std::string_view kFailedFilterImage = "(filter primitive feImage returned an error";

// The name without its namespace prefix.
std::string_view localName(std::string_view name) { return name.substr(name.find(':') + 1); }

int fail(const std::string& reason, int status = EXIT_FAILURE) {
  std::cerr << reason << '\n';
  return status;
}

std::string cutName(std::string_view reference) {
  std::string name = platform::shortened(reference, kLongestName);
  for (char& byte : name) {
    if (static_cast<unsigned char>(byte) < ' ') byte = ' ';
  }
  return name;
}

std::string shortName(std::string_view reference) { return '"' + cutName(reference) + '"'; }

// The bytes that a data URL holds, read as librsvg reads them: its escapes undone, then Base64 with
// any white space in it, as in the lines that many write it in. None where they can't be read, and
// nothing for a reference of any other kind.
std::optional<std::string> dataIn(std::string_view reference) {
  const size_t comma = reference.find(',');
  std::string header(reference.substr(0, comma));  // of any case
  std::ranges::transform(header, header.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!header.starts_with("data:") || comma == std::string_view::npos) return std::nullopt;
  std::string data;
  for (size_t at = comma + 1; at < reference.size(); ++at) {
    const auto isDigit = [&](size_t index) {
      return index < reference.size() &&
             std::isxdigit(static_cast<unsigned char>(reference[index]));
    };
    if (reference[at] == '%' && isDigit(at + 1) && isDigit(at + 2)) {
      data += static_cast<char>(std::stoi(std::string(reference.substr(at + 1, 2)), nullptr, 16));
      at += 2;
    } else {
      data += reference[at];
    }
  }
  if (!header.ends_with(";base64")) return data;
  std::erase_if(data, [](char byte) { return std::strchr(" \t\n\f\r", byte) && byte; });
  try {
    return Drawing::base64Decode(data);
  } catch (const std::exception&) {
    return std::string();
  }
}

// Each name in a reason, cut as the names of what is left out are: a quoted one, and any other
// word longer than a name may be, such as one that the XML parser quotes as it stands.
std::string withShortNames(std::string_view reason) {
  std::string cut;
  for (size_t at = 0; at < reason.size();) {
    const size_t closing = reason[at] == '"' ? reason.find('"', at + 1) : std::string_view::npos;
    if (closing != std::string_view::npos) {
      cut += shortName(reason.substr(at + 1, closing - at - 1));
      at = closing + 1;
      continue;
    }
    const size_t end = std::min(reason.find_first_of(" \"", at + 1), reason.size());
    const std::string_view word = reason.substr(at, end - at);
    cut += word.size() > kLongestName ? cutName(word) : std::string(word);
    at = end;
  }
  return cut;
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
    const std::optional<std::string> data = dataIn(reference.substr(0, reference.rfind('#')));
    std::string reason(hasReason && data ? rest.substr(end + 3) : kOutside);
    if (reason.starts_with(kWrapping)) reason.erase(0, kWrapping.size());
    if (reason.starts_with(kPixbufOutOfMemory)) reason = memoryShortage();
    // librsvg tells no reason for a document that it could not read.
    if (!hasReason && data) reason = findInflationExcess(*data).value_or(reason);
    return std::string(what) + shortName(reference) + ": " + withShortNames(reason);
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
      if (text.find(kNotTried) != std::string_view::npos) continue;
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
std::vector<std::string> filterImagesIn(const std::string& text) {
  // In the order of the document, each once however often it is named.
  struct References {
    std::vector<std::string> inOrder;
    std::set<std::string, std::less<>> seen;
  };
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
  g_markup_parse_context_parse(context.get(), text.data(), std::ssize(text), nullptr);
  return std::move(found.inOrder);
}

// librsvg loads a filter's picture as it loads an image, and names an image that it cannot load. So
// once one filter lacks its picture, the pictures that were refused while drawing are named, and
// each file named, though it may be of a filter that nothing uses.
void showAsImages(const std::vector<std::string>& references, double dpi) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg">)";
  for (const std::string& reference : references) {
    const platform::Handle<gchar, g_free> escaped(
        g_markup_escape_text(reference.data(), std::ssize(reference)));
    svg += R"(<image width="1" height="1" href=")" + std::string(escaped.get()) + "\"/>";
  }
  // What it draws is dropped, and what it cannot draw goes to the log.
  naming = true;
  static_cast<void>(Utils::Canvas(1, 1, dpi, "").paint(svg + "</svg>", Utils::SvgSource::Foreign));
}

// The file's bytes, read from the open file up to one byte past the bound, so that a file that
// grows meanwhile is refused. A FIFO or a device could make the reading wait for ever.
std::string readPicture(const char* path) {
  platform::RegularFile file(path);
  std::string bytes;
  if (!file.read(bytes, kLargestPictureBytes + 1)) throw std::runtime_error(*file.failure());
  if (bytes.size() <= kLargestPictureBytes) return bytes;
  throw std::runtime_error("it has more than the " +
                           std::to_string(Utils::kLargestPictureMebibytes) +
                           " MiB that a picture may have");
}

int render(const char* path, Utils::Canvas& canvas, double dpi) {
  std::string svg;
  try {
    svg = readPicture(path);
  } catch (const std::runtime_error& error) {
    return fail(error.what());
  }
  if (const auto excess = findInflationExcess(svg)) return fail(*excess);
  LeftOutCollector collector;
  std::optional<std::string> error;
  collector.collectDuring([&] { error = canvas.paint(svg, Utils::SvgSource::Foreign); });
  if (error) {
    const std::string text = textOf(svg);
    return fail(withShortNames(text.size() > kLargestHeldBytes ? kSizeHint + *error : *error));
  }
  if (collector.lacksFilterImage()) {
    collector.collectDuring([&] { showAsImages(filterImagesIn(textOf(svg)), dpi); });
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
