// The souvenir of one finished mission, kept in the detail of a wallet entry.
// Reading never rejects a postcard for a missing key; numbers are brought back
// into their ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLHash.hpp"

namespace vornabel {

struct WalletEntry;
struct Look;
class ShopCatalog;

struct Postcard {
    std::optional<quorin::Uuid> missionId;
    quorin::Date date = 0;
    quorin::Date taken = 0;
    std::int64_t stars = 0;
    std::int64_t coins = 0;
    std::int64_t questions = 0;
    std::string explorer;
    std::int64_t shineLevel = 0;
    std::optional<std::string> ring;
    std::optional<std::string> title;
    std::optional<std::string> backdrop;

    // Throws quorin::json::JsonEncodeError when a date is not finite.
    [[nodiscard]] quorin::json::Json toJson() const;
    // Throws quorin::json::JsonError on a value of the wrong JSON type.
    [[nodiscard]] static Postcard fromJson(const quorin::json::Json& json);

    // The look the card shows: the explorer, its Shine and the ring, title and
    // backdrop worn, each only when the catalogue has it in that slot.
    [[nodiscard]] Look look(const ShopCatalog& catalog) const;

    friend bool operator==(const Postcard&, const Postcard&) = default;
    [[nodiscard]] std::size_t hash() const;
};

// One postcard of the album, identified by the wallet entry that holds it.
struct AlbumPostcard {
    quorin::Uuid id;
    Postcard postcard;

    // The postcards of the used postcard cameras among the entries, newest first.
    [[nodiscard]] static std::vector<AlbumPostcard> album(const std::vector<WalletEntry>& entries);
    // Whether the album already holds a postcard of the mission.
    [[nodiscard]] static bool forMission(const quorin::Uuid& missionID, const std::vector<WalletEntry>& entries);

    friend bool operator==(const AlbumPostcard&, const AlbumPostcard&) = default;
    [[nodiscard]] std::size_t hash() const;
};

}  // namespace vornabel

VORNABEL_STD_HASH(vornabel::Postcard)
VORNABEL_STD_HASH(vornabel::AlbumPostcard)
