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
// header states, inflates a compressed SVG without bound, makes up the pixels of a file cut short
// and reports nothing. These two stand in for gdk-pixbuf's own: they hold the bytes back until the
// picture is whole, and a PNG or JPEG that the same picture given alone would not show (for more
// pixels than a bitmap may have, for pixels that it lacks, or for what it is) is refused before
// gdk-pixbuf sees its bytes. A picture of another kind, a nested SVG among them, is stopped by its
// loader for the size that it states, before its pixels are allocated or drawn, and a compressed
// SVG as soon as what it inflates passes the bound (g_input_stream_read, below). Either is left out
// and named like any other picture not loaded.
namespace SnapshotLib::SvgRenderer {
namespace {

constexpr const char* kBytesKey = "wendrel-bytes";
constexpr const char* kInflatedKey = "wendrel-inflated";
constexpr const char* kExcessKey = "wendrel-excess";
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

// Stops a loader of another kind that states more pixels than a bitmap may have, as gdk-pixbuf
// reads the size before it allocates the pixels or draws a nested SVG, and keeps the reason on it.
void judgeStatedSize(GdkPixbufLoader* loader, int width, int height, gpointer) {
  if (platform::fitsBitmap(width, height)) return;
  const std::string excess =
      std::to_string(width) + " x " + std::to_string(height) + " pixels are too many";
  g_object_set_data_full(G_OBJECT(loader), kExcessKey, g_strdup(excess.c_str()), g_free);
  gdk_pixbuf_loader_set_size(loader, 0, 0);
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

bool isPhotograph(const std::string& bytes) {
  return bytes.starts_with(platform::kPngSignature) || bytes.starts_with(platform::kJpegSignature);
}

// Why the picture is not to be drawn inside an SVG.
std::optional<std::string> findDefect(const std::string& bytes) {
  // Another kind is judged by its loader, as it reads the size (judgeStatedSize).
  if (!isPhotograph(bytes)) return std::nullopt;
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

const char* excessOf(GdkPixbufLoader* loader) {
  return static_cast<const char*>(g_object_get_data(G_OBJECT(loader), kExcessKey));
}

// Hands the bytes to gdk-pixbuf's own loader, which stops for the size that a picture of another
// kind states.
bool load(GdkPixbufLoader* loader, const std::string& bytes, GError** failure) {
  if (!isPhotograph(bytes)) {
    g_signal_connect(loader, "size-prepared", G_CALLBACK(judgeStatedSize), nullptr);
  }
  const bool written =
      realWrite(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), failure);
  // A loader stopped while it was written to may fail to close without telling why.
  if (written && !excessOf(loader)) return realClose(loader, failure);
  realClose(loader, nullptr);
  return false;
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
  const bool loaded = load(loader, *kept, &failure);
  if (const char* excess = excessOf(loader)) {
    g_clear_error(&failure);
    failure = g_error_new_literal(GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, excess);
  } else if (loaded) {
    return TRUE;
  } else if (failure && failedAllocations() != failedBefore) {
    // A loader may say no more than that it failed, as the one of SVG does.
    g_error_free(failure);
    failure = g_error_new_literal(GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY,
                                  memoryShortage().c_str());
  }
  if (!failure) return FALSE;  // gdk-pixbuf tells why, but for a fault of its own use
  return refuse(*kept, failure, error);
}

// librsvg reads an SVG that it reaches by a reference, such as `use`, or that gdk-pixbuf loads as a
// picture, through GIO, which inflates a compressed one as it is read. What it inflates is counted,
// and refused past the bound.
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
