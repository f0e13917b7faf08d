// One movement in an explorer's ledger of coins and items. The explorer's
// balance, holdings, trophies and postcards are computed from these entries.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Rules/VLCoinRules.hpp"
#include "Vornabel/Model/Store/VLHash.hpp"
#include "Vornabel/Model/Trophies/VLPostcard.hpp"

namespace vornabel {

class StoreContext;
struct WalletEntryRecord;

struct WalletEntry {
    enum class Kind { earned, bought, used, seen, other };

    struct TrophyAward {
        std::string id;
        std::int64_t coins = 0;

        [[nodiscard]] quorin::json::Json toJson() const;
        // Missing id gives "", missing or negative coins give 0.
        [[nodiscard]] static TrophyAward fromJson(const quorin::json::Json& json);
        friend bool operator==(const TrophyAward&, const TrophyAward&) = default;
        [[nodiscard]] std::size_t hash() const;
    };

    // The award summary of an entry. A default-made detail is the default detail.
    struct Detail {
        std::int64_t version = 1;
        std::vector<CoinRules::Line> lines;
        std::vector<std::string> knownStars;
        std::vector<std::string> knownPlanets;
        std::vector<std::string> knownTables;
        std::vector<std::string> newStars;
        std::vector<std::string> newPlanets;
        std::vector<std::string> newTables;
        std::optional<std::int64_t> level;
        std::optional<bool> consumable;
        std::vector<TrophyAward> trophies;
        std::map<std::string, std::int64_t> trophyHistory;
        std::optional<std::string> explorer;
        std::optional<std::int64_t> trophyVersion;
        std::optional<bool> trophyCaseReady;
        std::optional<Postcard> postcard;

        // "version" always; empty lists, an empty map and absent fields left out.
        // Throws quorin::json::JsonEncodeError when a postcard date is not finite.
        [[nodiscard]] quorin::json::Json toJson() const;
        // Throws quorin::json::JsonError on a wrong type; a postcard that cannot
        // be read is dropped and the rest stands.
        [[nodiscard]] static Detail fromJson(const quorin::json::Json& json);

        // The stored form: compact JSON with sorted keys at every level. Throws
        // JsonEncodeError rather than storing nothing, which would lose the detail.
        [[nodiscard]] std::string jsonData() const;
        // Stored bytes to a detail: empty or unreadable bytes give the default detail.
        [[nodiscard]] static Detail fromData(std::string_view bytes);

        friend bool operator==(const Detail&, const Detail&) = default;
        [[nodiscard]] std::size_t hash() const;
    };

    quorin::Uuid id;
    quorin::Uuid profileId;
    std::optional<quorin::Uuid> missionId;
    Kind kind = Kind::earned;
    std::string itemID;
    std::int64_t coins = 0;
    std::int64_t quantity = 1;
    quorin::Date timestamp = 0;
    Detail detail;

    [[nodiscard]] static std::string_view rawValue(Kind kind);
    // Exact match; unknown text gives nothing (readers turn it into `other`).
    [[nodiscard]] static std::optional<Kind> kindFromRaw(std::string_view raw);

    // The form used in the profile export document.
    [[nodiscard]] quorin::json::Json toJson() const;
    [[nodiscard]] static WalletEntry fromJson(const quorin::json::Json& json);

    // ---- stored records (VLRecords+WalletEntry) ----
    // Inserts a record with this value's id (negative coins stored as 0) and
    // does not save: the caller saves after its last insert. Throws
    // JsonEncodeError before inserting when the detail cannot be encoded.
    WalletEntryRecord insert(StoreContext& context) const;
    // Unknown kind text reads as `other`, negative coins as 0, unreadable detail as the default detail.
    [[nodiscard]] static WalletEntry fromRecord(const WalletEntryRecord& record);
    // Every entry of the explorer, oldest first.
    [[nodiscard]] static std::vector<WalletEntry> entries(const quorin::Uuid& profileID, StoreContext& context);

    friend bool operator==(const WalletEntry&, const WalletEntry&) = default;
    [[nodiscard]] std::size_t hash() const;
};

}  // namespace vornabel

VORNABEL_STD_HASH(vornabel::WalletEntry::TrophyAward)
VORNABEL_STD_HASH(vornabel::WalletEntry::Detail)
VORNABEL_STD_HASH(vornabel::WalletEntry)
