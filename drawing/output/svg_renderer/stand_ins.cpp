#include "drawing/output/svg_renderer/stand_ins.h"

#include <dlfcn.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "drawing/output/svg_renderer/inflation.h"
#include "drawing/output/svg_renderer/protocol.h"
#include "drawing/output/svg_renderer/shortages.h"
#include "platform/base/bounded_reading.h"
#include "platform/pdf/handles.h"
#include "platform/pdf/picture.h"

// librsvg hands every picture that an SVG embeds to gdk-pixbuf, which allocates the pixels that a
// header states, inflates a compressed SVG whole, makes up the pixels of a file cut short and
// reports nothing. These two stand in for gdk-pixbuf's own: they hold the bytes back until the
// picture is whole, and a picture that the same picture given alone would not show (for more
// pixels than a bitmap may have, for pixels that it lacks, or for what it is), or a compressed SVG
// that inflates to more than a picture may have, is refused before gdk-pixbuf sees its bytes. A
// nested SVG is refused so for the size that it states. Either is left out and named like any
// other picture not loaded.
namespace SnapshotLib::SvgRenderer {
namespace {

constexpr const char* kBytesKey = "wendrel-bytes";
constexpr const char* kInflatedKey = "wendrel-inflated";
using platform::kLargestPictureBytes;

template <typename Function>
Function* original(const char* name) {
  static_assert(std::is_function_v<Function>);
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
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

}  // namespace

std::string memoryShortage() {
  const rlim_t least = Utils::leastMemoryLimit();
  const std::string shortage = platform::PictureBeyondMemory().what();
  if (least == RLIM_INFINITY) return shortage;
  return shortage + " within the " + std::to_string(least >> 20) +
         " MiB that the SVG renderer may have";
}

namespace {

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

// The pictures that were refused, by their bytes' hash, with the error. Once the SVG is drawn,
// the pictures that its filters name are loaded again to name those that it lacks: then those are
// refused again at no cost, and any other is not tried, since it was drawn or belongs to a filter
// that nothing uses, which might take longer to load than any drawing.
std::mutex refusalsGuard;
std::unordered_map<size_t, platform::Handle<GError, g_error_free>> refusals;
bool naming = false;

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

void nameRefusedPicturesOnly() { naming = true; }

}  // namespace SnapshotLib::SvgRenderer

using namespace SnapshotLib::SvgRenderer;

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
  const std::uint64_t failedBefore = failedAllocations();
  if (!realWrite(loader, reinterpret_cast<const guchar*>(kept->data()), kept->size(), &failure)) {
    realClose(loader, nullptr);
  } else if (realClose(loader, &failure)) {
    return TRUE;
  }
  if (!failure) return FALSE;  // gdk-pixbuf tells why, but for a fault of its own use
  // A loader may say no more than that it failed, as the one of SVG does.
  if (failedAllocations() != failedBefore) {
    g_error_free(failure);
    failure = g_error_new_literal(GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY,
                                  memoryShortage().c_str());
  }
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
