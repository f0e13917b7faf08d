// What an explorer wears: worn items by slot (plus the "armed" expendables the
// game rules keep there), the wished-for item and when it last changed.
#pragma once

#include <map>
#include <string>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLHash.hpp"

namespace vornabel {

class StoreContext;

struct Loadout {
    quorin::Uuid id;
    quorin::Uuid profileId;
    std::map<std::string, std::string> equipped;  // sorted by key
    std::string wishItemID;                       // "" means no wish
    quorin::Date modified = 0;

    // All five keys, "equipped" as an object of strings.
    [[nodiscard]] quorin::json::Json toJson() const;
    // All five keys required.
    [[nodiscard]] static Loadout fromJson(const quorin::json::Json& json);

    // ---- stored records (VLRecords+Loadout) ----
    // Writes into the explorer's record (after reducing duplicates) or inserts
    // one, with the current time when `touch`, else this value's `modified`; then saves.
    void save(StoreContext& context, bool touch) const;

    friend bool operator==(const Loadout&, const Loadout&) = default;
    [[nodiscard]] std::size_t hash() const;
};

}  // namespace vornabel

VORNABEL_STD_HASH(vornabel::Loadout)
