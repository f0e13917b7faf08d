// The trophy case as rebuilt from an explorer's wallet, and the award videos of
// its theater with the caption that tells how to unlock each one.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/Uuid.hpp"

namespace vornabel {

class Wallet;
class StoreContext;

struct TrophyCase {
    std::map<std::string, quorin::Date> recorded;  // not repeatable: the earliest time earned
    std::map<std::string, std::int64_t> counts;    // repeatable: always perfect, comeback, marathon, five-days
    std::set<std::string> seenVideos;              // "video." + file name

    TrophyCase();
    explicit TrophyCase(const Wallet& wallet);
    // The case of an empty wallet.
    [[nodiscard]] static const TrophyCase& empty();

    // Recorded trophies with a catalogue entry (weekly ids left out) plus all counts.
    [[nodiscard]] std::int64_t totalCount() const;
    // Planet factors recorded at each table size.
    [[nodiscard]] std::map<std::int64_t, std::set<std::int64_t>> planetsBySize() const;
    [[nodiscard]] bool isRecorded(std::string_view id) const;

    // Books a "seen" entry for an award video ("video." + file name) unless the
    // wallet already has one; true when it wrote. Throws the store's errors.
    static bool markVideoSeen(const std::string& itemID, const quorin::Uuid& profileID, StoreContext& context);

    friend bool operator==(const TrophyCase&, const TrophyCase&) = default;
};

// One award video of the theater.
struct TheaterVideo {
    std::string explorerKey;
    std::string fileName;
    std::string fileUrl;
    std::int64_t percent = 0;  // 100: a perfect mission; below 1: any mission

    // How to unlock it ("Score 80% or more as the Lion").
    [[nodiscard]] std::string requirement() const;

    friend bool operator==(const TheaterVideo&, const TheaterVideo&) = default;
};

}  // namespace vornabel
