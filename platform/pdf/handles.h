#pragma once

#include <cairo.h>
#include <glib-object.h>

#include <memory>
#include <new>
#include <stdexcept>

// Owning pointers for the objects of cairo and GLib.
namespace platform {

template <auto Release>
struct ReleaseWith {
  void operator()(auto* object) const { Release(object); }
};

template <class Object, auto Release>
using Handle = std::unique_ptr<Object, ReleaseWith<Release>>;

using CairoSurface = Handle<cairo_surface_t, cairo_surface_destroy>;
using CairoContext = Handle<cairo_t, cairo_destroy>;
template <class Object>
using GObjectHandle = Handle<Object, g_object_unref>;

// Throws std::bad_alloc when cairo has run out of memory, and std::runtime_error with cairo's
// reason for any other failure.
inline void checkCairo(cairo_status_t status) {
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

}  // namespace platform
