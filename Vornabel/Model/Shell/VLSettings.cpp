/*
 * Holds the last selected profile ID in memory and mirrors it to a key-value store. The
 * constructor loads it, and every set writes it back and synchronises. External store changes
 * reload it through a weak self pointer, so a change arriving after destruction does nothing.
 */
#include "Vornabel/Model/Shell/VLSettings.hpp"

namespace vornabel {

VLSettings::VLSettings(quorin::KeyValueStore& store, quorin::MainExecutor* executor)
    : store_(store), self_(std::make_shared<VLSettings*>(this)) {
    setLastSelectedProfileID(readStore());
    std::weak_ptr<VLSettings*> weak = self_;
    store_.addExternalChangeObserver([weak, executor] {
        auto reload = [weak] {
            if (auto alive = weak.lock()) (*alive)->reloadFromStore();
        };
        if (executor) executor->post(reload);
        else reload();
    });
    store_.synchronize();
}

VLSettings::~VLSettings() = default;

std::optional<quorin::Uuid> VLSettings::readStore() const {
    const auto text = store_.string(kLastSelectedProfileKey);
    return text ? quorin::Uuid::parse(*text) : std::nullopt;
}

void VLSettings::setLastSelectedProfileID(std::optional<quorin::Uuid> id) {
    const bool changed = id != lastSelectedProfileID_;
    lastSelectedProfileID_ = id;
    if (changed)
        for (auto& observer : observers_) observer();
    saveToStore();
}

void VLSettings::saveToStore() {
    if (lastSelectedProfileID_) store_.set(kLastSelectedProfileKey, quorin::DefaultsValue::text(lastSelectedProfileID_->uuidString()));
    else store_.remove(kLastSelectedProfileKey);
    store_.synchronize();
}

void VLSettings::reloadFromStore() {
    auto fresh = readStore();
    // The setter always writes and synchronises, so returning on an equal value keeps an external
    // change from being written straight back.
    if (fresh == lastSelectedProfileID_) return;
    setLastSelectedProfileID(fresh);
}

}  // namespace vornabel
