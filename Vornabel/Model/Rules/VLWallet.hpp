// An explorer's coins and possessions, computed on demand from the wallet
// entries: nothing about money is stored as a number. A wallet is a snapshot of
// the entries it was made from and never writes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "Vornabel/Model/Rules/VLCoinRules.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {

class Wallet {
public:
    // The answer of a purchase attempt; the shop keeper decides which.
    class PurchaseResult {
    public:
        enum class Kind { bought, locked, notEnoughCoins, alreadyOwned, outOfOrder, unavailable, full };

        [[nodiscard]] static PurchaseResult bought(WalletEntry entry) { return {Kind::bought, std::move(entry), 0}; }
        // The pilot level needed.
        [[nodiscard]] static PurchaseResult locked(std::int64_t level) { return {Kind::locked, std::nullopt, level}; }
        [[nodiscard]] static PurchaseResult notEnoughCoins() { return {Kind::notEnoughCoins, std::nullopt, 0}; }
        [[nodiscard]] static PurchaseResult alreadyOwned() { return {Kind::alreadyOwned, std::nullopt, 0}; }
        [[nodiscard]] static PurchaseResult outOfOrder() { return {Kind::outOfOrder, std::nullopt, 0}; }
        [[nodiscard]] static PurchaseResult unavailable() { return {Kind::unavailable, std::nullopt, 0}; }
        [[nodiscard]] static PurchaseResult full() { return {Kind::full, std::nullopt, 0}; }

        [[nodiscard]] Kind kind() const { return kind_; }
        // The booked entry of `bought`.
        [[nodiscard]] const std::optional<WalletEntry>& entry() const { return entry_; }
        // The level of `locked`.
        [[nodiscard]] std::int64_t lockedLevel() const { return level_; }

        friend bool operator==(const PurchaseResult& a, const PurchaseResult& b) {
            return a.kind_ == b.kind_ && a.entry_ == b.entry_ && a.level_ == b.level_;
        }

    private:
        PurchaseResult(Kind kind, std::optional<WalletEntry> entry, std::int64_t level)
            : kind_(kind), entry_(std::move(entry)), level_(level) {}
        Kind kind_;
        std::optional<WalletEntry> entry_;
        std::int64_t level_;
    };

    Wallet() = default;
    // Keeps the entries oldest first; equal timestamps by the id's text.
    explicit Wallet(std::vector<WalletEntry> entries);
    // The shared wallet without entries.
    [[nodiscard]] static const Wallet& empty();

    [[nodiscard]] const std::vector<WalletEntry>& entries() const { return entries_; }

    [[nodiscard]] std::vector<WalletEntry> earnedEntries() const;
    [[nodiscard]] std::int64_t earned() const;
    // The bought entries that count as spending, newest first: every expendable, and
    // one booking (the cheapest, then the earliest) of each look or Shine level.
    [[nodiscard]] std::vector<WalletEntry> purchases() const;
    [[nodiscard]] std::int64_t spent() const;
    // Never below 0.
    [[nodiscard]] std::int64_t balance() const;

    // How many of an expendable are in stock.
    [[nodiscard]] std::int64_t held(std::string_view itemID) const;
    // Whether a look is owned.
    [[nodiscard]] bool owns(std::string_view itemID) const;
    // The Shine level owned for "shine." + avatar; 0 when none.
    [[nodiscard]] std::int64_t shineLevel(std::string_view itemID) const;

    // The stars, planets and tables already paid for: the union over the earned entries.
    [[nodiscard]] CoinRules::Known known() const;

    // Whether coins were earned on the calendar day of `date`.
    [[nodiscard]] bool hasEarnedOnSameDayAs(quorin::Date date, const quorin::Calendar& calendar) const;
    // Coins earned in the calendar week of `date`, both ends of the week included.
    [[nodiscard]] std::int64_t earnedInWeekOf(quorin::Date date, const quorin::Calendar& calendar) const;
    // The rounded mean of the last five earned entries; none without earned entries.
    [[nodiscard]] std::optional<std::int64_t> recentAverage() const;
    // Missions still needed to afford a price: 0 when affordable, none when there is no estimate.
    [[nodiscard]] std::optional<std::int64_t> missionsToGo(std::int64_t price) const;

    // Missions that earned coins (distinct mission ids).
    [[nodiscard]] std::int64_t lifetimeMissions() const;
    // First-try answers of those missions, each mission counted once.
    [[nodiscard]] std::int64_t lifetimeAnswers() const;
    // Item ids of the "seen" entries (award videos already watched).
    [[nodiscard]] std::set<std::string> seenVideos() const;

    friend bool operator==(const Wallet&, const Wallet&) = default;

private:
    [[nodiscard]] std::vector<const WalletEntry*> countedPurchases() const;
    std::vector<WalletEntry> entries_;
};

}  // namespace vornabel
