/*
 * Maps the fun expendables between their kinds, raw names and "fun."-prefixed item ids. It keeps
 * the armed choice as comma-joined text in the loadout's equipped map under armedKey. armedKinds
 * reads that text and writeArmed writes it. armed, toggleArmed and disarmUsed fetch the loadout
 * record and go through those two, and the last two save only when the set changes. useEntries
 * builds a mission's used wallet entries from a wallet alone, without reading or writing the
 * store.
 */
#include "Vornabel/Model/Shop/VLExpendables.hpp"

#include <algorithm>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Rules/VLKeyText.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel::Expendables {
namespace {

// Indexed by the Kind's underlying value, so the order must match the enum: rawValue(Kind::shield)
// is "shield".
constexpr std::array<std::string_view, 5> kRaw{"popper", "meteors", "shield", "golden", "postcard"};

// Date.distantPast: the stamp of a loadout that was never saved.
constexpr quorin::Date kDistantPast = -63114076800.0;

const quorin::QuorinLogger& expendablesLog() {
    // A function-local static, so one logger is built on first use and then reused.
    static const quorin::QuorinLogger logger("shop");
    return logger;
}

bool isArmable(std::string_view id) { return std::find(armableIDs.begin(), armableIDs.end(), id) != armableIDs.end(); }

}  // namespace

// at() throws for a value outside the five kinds rather than reading past the array.
std::string_view rawValue(Kind kind) { return kRaw.at(static_cast<std::size_t>(kind)); }

std::optional<Kind> kindFromRaw(std::string_view raw) {
    for (auto kind : allKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

std::string itemID(Kind kind) { return "fun." + std::string(rawValue(kind)); }

// Builds each kind's id and compares it, so "fun.shield" gives Kind::shield and an id from another
// shelf gives none.
std::optional<Kind> kindFromItemID(std::string_view id) {
    for (auto kind : allKinds)
        if (itemID(kind) == id) return kind;
    return std::nullopt;
}

std::set<std::string> armedKinds(const Loadout& loadout) {
    std::set<std::string> ids;
    const auto it = loadout.equipped.find(std::string(armedKey));
    if (it == loadout.equipped.end()) return ids;
    // The stored text is split on commas into a set, so repeated ids in the text collapse into
    // one.
    for (auto& piece : keytext::split(it->second, ',')) ids.insert(std::move(piece));
    return ids;
}

void writeArmed(const std::set<std::string>& ids, Loadout& loadout) {
    // An empty choice removes the key instead of storing empty text.
    if (ids.empty()) {
        loadout.equipped.erase(std::string(armedKey));
        return;
    }
    std::vector<std::string> sorted(ids.begin(), ids.end());
    // Sorted with keytext::textLess rather than the set's own order, so the stored text follows
    // that comparison.
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return keytext::textLess(a, b); });
    std::string joined;
    for (const auto& id : sorted) {
        if (!joined.empty()) joined += ',';
        joined += id;
    }
    loadout.equipped[std::string(armedKey)] = joined;
}

bool isArmableInStock(std::string_view itemID, const Wallet& wallet) {
    return isArmable(itemID) && wallet.held(itemID) >= 1;
}

std::set<std::string> armed(const quorin::Uuid& profileID, StoreContext& context) {
    try {
        const auto record = LoadoutRecord::fetch(profileID, context);
        const Wallet wallet(WalletEntry::entries(profileID, context));
        std::set<std::string> out;
        // With no record nothing counts as armed. The wallet is built before this check, so a
        // wallet read error also lands in the catch below.
        if (!record) return out;
        for (const auto& id : armedKinds(record->loadout()))
            if (isArmableInStock(id, wallet)) out.insert(id);
        return out;
    } catch (const std::exception& error) {
        expendablesLog().error("Failed to read what is armed for profile " + profileID.uuidString(), error);
        return {};
    }
}

bool toggleArmed(std::string_view itemID, bool arm, const quorin::Uuid& profileID, StoreContext& context) {
    if (!isArmable(itemID)) return false;
    // Only arming checks stock, so an item can still be disarmed after its stock runs out.
    if (arm && Wallet(WalletEntry::entries(profileID, context)).held(itemID) < 1) return false;
    Loadout loadout;
    if (const auto record = LoadoutRecord::fetch(profileID, context)) {
        loadout = record->loadout();
    } else {
        // A loadout with no record gets a fresh id, the profile and the never-saved stamp before
        // its first save.
        loadout.id = context.uuids().make();
        loadout.profileId = profileID;
        loadout.modified = kDistantPast;
    }
    const auto before = armedKinds(loadout);
    auto ids = before;
    if (arm) ids.insert(std::string(itemID));
    else ids.erase(std::string(itemID));
    // Returns true without saving when the item is already in the requested state.
    if (ids == before) return true;
    writeArmed(ids, loadout);
    loadout.save(context, true);
    return true;
}

std::vector<WalletEntry> useEntries(const std::vector<std::string>& itemIDs, const Wallet& wallet,
                                    const quorin::Uuid& profileID, const quorin::Uuid& missionID, quorin::Date date,
                                    quorin::UuidSource& ids) {
    std::vector<WalletEntry> out;
    std::set<std::string> seen;
    for (const auto& itemID : itemIDs) {
        // insert(...).second is false for a repeated id, so each id books at most one use; ids no
        // longer held are skipped.
        if (!seen.insert(itemID).second || wallet.held(itemID) < 1) continue;
        WalletEntry entry;
        entry.id = ids.make();
        entry.profileId = profileID;
        entry.missionId = missionID;
        entry.kind = WalletEntry::Kind::used;
        entry.itemID = itemID;
        // A used entry moves no coins, only one unit of the item.
        entry.coins = 0;
        entry.quantity = 1;
        entry.timestamp = date;
        out.push_back(std::move(entry));
    }
    return out;
}

void disarmUsed(const std::vector<std::string>& itemIDs, const quorin::Uuid& profileID, StoreContext& context) {
    if (itemIDs.empty()) return;
    const auto record = LoadoutRecord::fetch(profileID, context);
    if (!record) return;
    Loadout loadout = record->loadout();
    const auto before = armedKinds(loadout);
    auto remaining = before;
    for (const auto& id : itemIDs) remaining.erase(id);
    // Nothing is saved when none of the used items was armed.
    if (remaining == before) return;
    writeArmed(remaining, loadout);
    loadout.save(context, true);
}

}  // namespace vornabel::Expendables
