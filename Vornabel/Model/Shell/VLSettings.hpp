// The settings that follow the user: the explorer selected last, mirrored in
// the cloud key-value store under "Settings.lastSelectedProfileID".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Values/Uuid.hpp"

namespace vornabel {

class VLSettings {
public:
    static constexpr const char* kLastSelectedProfileKey = "Settings.lastSelectedProfileID";

    // Reads the store, writes the value back through the setter, starts observing
    // external changes (handled on the executor when one is given) and synchronises.
    explicit VLSettings(quorin::KeyValueStore& store, quorin::MainExecutor* executor = nullptr);
    ~VLSettings();
    VLSettings(const VLSettings&) = delete;
    VLSettings& operator=(const VLSettings&) = delete;

    [[nodiscard]] const std::optional<quorin::Uuid>& lastSelectedProfileID() const { return lastSelectedProfileID_; }
    // Announces only a real change, but always writes and synchronises.
    void setLastSelectedProfileID(std::optional<quorin::Uuid> id);

    void saveToStore();
    void reloadFromStore();

    // Called after each announced change.
    void onChange(std::function<void()> observer) { observers_.push_back(std::move(observer)); }

private:
    [[nodiscard]] std::optional<quorin::Uuid> readStore() const;

    quorin::KeyValueStore& store_;
    std::optional<quorin::Uuid> lastSelectedProfileID_;
    std::vector<std::function<void()>> observers_;
    // The external-change registration outlives us and finds nothing once this is gone.
    std::shared_ptr<VLSettings*> self_;
};

}  // namespace vornabel
