// The stored record of one wallet entry. Entries are only ever inserted; callers
// that must take entries back delete the records they were given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {

struct WalletEntryRecord {
    static constexpr RecordKind kKind = RecordKind::walletEntry;

    // A new record holds the declared defaults.
    WalletEntryRecord() = default;
    // A record about to be filled from the store: skips making defaults it would overwrite.
    explicit WalletEntryRecord(FromStore) : id(), profileId(), timestamp(0) {}

    std::int64_t rowId = 0;
    quorin::Uuid id = quorin::Uuid::random();
    quorin::Uuid profileId = quorin::Uuid::random();
    std::optional<quorin::Uuid> missionId;
    std::string kind = "earned";
    std::string itemID;
    std::int64_t coins = 0;
    std::int64_t quantity = 1;
    quorin::Date timestamp = quorin::systemNow();
    std::string detail;  // WalletEntry::Detail as compact sorted JSON; empty = the default detail

    // Every record of the explorer, oldest first.
    [[nodiscard]] static std::vector<WalletEntryRecord> fetch(const quorin::Uuid& profileID, StoreContext& context);
    // Every record of every explorer whose kind text is `kind`, in store order (the chooser's list).
    [[nodiscard]] static std::vector<WalletEntryRecord> fetchKind(std::string_view kind, StoreContext& context);
    // The earliest "earned" record of the mission, if any.
    [[nodiscard]] static std::optional<WalletEntryRecord> earnedEntry(const quorin::Uuid& missionID,
                                                                      StoreContext& context);

    [[nodiscard]] static const std::vector<PropertyDescription>& schemaMetadata() { return vornabel::schemaMetadata(kKind); }
};

}  // namespace vornabel
