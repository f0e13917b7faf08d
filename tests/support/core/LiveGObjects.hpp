// How many objects of a GObject type are alive. GLib keeps such a count only when it was
// built for debugging, so this one is kept by the type's class itself: its constructed and
// finalize are wrapped the first time the type is counted, and only objects made after that
// are counted. Counting a type costs nothing to the objects of other types.
#pragma once

#include <glib-object.h>

namespace vornabel::test {

// Starts counting the type (and the types made from it) if it is not counted yet.
void countLiveObjects(GType type);
// The objects of the type alive now among those made since it was first counted.
[[nodiscard]] int liveObjects(GType type);

}  // namespace vornabel::test
