#pragma once

#include <cairo.h>
#include <glib-object.h>

#include <memory>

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

}  // namespace platform
