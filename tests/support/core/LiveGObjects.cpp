#include "support/core/LiveGObjects.hpp"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace vornabel::test {
namespace {

struct Counted {
    void (*constructed)(GObject*) = nullptr;
    void (*finalize)(GObject*) = nullptr;
    std::atomic<int> alive{0};
};

std::mutex& liveObjectsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Never erased, so a pointer into it stays good without the lock.
std::map<GType, std::unique_ptr<Counted>>& countedTypes() {
    static std::map<GType, std::unique_ptr<Counted>> types;
    return types;
}

// The counted type the object is of, the nearest one up from its own.
Counted* countedFor(GObject* object) {
    const std::lock_guard lock(liveObjectsMutex());
    for (GType type = G_OBJECT_TYPE(object); type; type = g_type_parent(type))
        if (const auto it = countedTypes().find(type); it != countedTypes().end()) return it->second.get();
    return nullptr;
}

void countedConstructed(GObject* object) {
    Counted* counted = countedFor(object);
    if (counted->constructed) counted->constructed(object);
    ++counted->alive;
}

void countedFinalize(GObject* object) {
    Counted* counted = countedFor(object);
    --counted->alive;
    counted->finalize(object);
}

}  // namespace

void countLiveObjects(GType type) {
    const std::lock_guard lock(liveObjectsMutex());
    if (countedTypes().count(type)) return;
    // Kept for the life of the process, as the wrapped functions must be.
    auto* klass = G_OBJECT_CLASS(g_type_class_ref(type));
    auto counted = std::make_unique<Counted>();
    counted->constructed = klass->constructed;
    counted->finalize = klass->finalize;
    klass->constructed = &countedConstructed;
    klass->finalize = &countedFinalize;
    countedTypes().emplace(type, std::move(counted));
}

int liveObjects(GType type) {
    const std::lock_guard lock(liveObjectsMutex());
    const auto it = countedTypes().find(type);
    return it == countedTypes().end() ? 0 : it->second->alive.load();
}

}  // namespace vornabel::test
