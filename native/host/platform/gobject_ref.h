#pragma once
// Owning references to GObjects for the network services.

#include <glib-object.h>

#include <memory>

namespace host::platform {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

template <class T>
using GRef = std::unique_ptr<T, GObjectUnref>;

// Takes over a reference the caller already holds.
template <class T>
GRef<T> adopt(T* object) {
  return GRef<T>(object);
}

// Adds a reference of its own.
template <class T>
GRef<T> share(T* object) {
  return GRef<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

}  // namespace host::platform
