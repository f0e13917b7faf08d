// An explorer's pilot level, grown from the answers right at the first try over
// all missions, and the lifetime counters it is made from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Values/Uuid.hpp"

namespace vornabel {

struct Mission;
struct Progress;
class Wallet;
class ShopCatalog;
class StoreContext;
enum class ShopShelf;

struct PilotLevel {
    std::int64_t answers = 0;  // lifetime answers right at the first try

    [[nodiscard]] std::int64_t level() const { return levelFor(answers); }
    // How far answers has come from this level's threshold to the next, in 0...1.
    [[nodiscard]] double progress() const { return progressFor(answers); }

    [[nodiscard]] static std::int64_t levelFor(std::int64_t answers);
    [[nodiscard]] static double progressFor(std::int64_t answers);
    [[nodiscard]] static std::string title(std::int64_t level);
    // First answer count of a level, 25 × L × (L + 1), saturating at the 64-bit maximum.
    [[nodiscard]] static std::int64_t threshold(std::int64_t level);

    // Missions and first-try answers as one record states them.
    struct Counters {
        std::int64_t missions = 0;
        std::int64_t answers = 0;

        Counters() = default;
        Counters(std::int64_t missions, std::int64_t answers) : missions(missions), answers(answers) {}
        // The counters a progress record states, each floored at 0.
        explicit Counters(const Progress& progress);

        // The answers a mission counts for: its questions times its first-try
        // share (clamped to 0...1), rounded half away from zero.
        [[nodiscard]] static std::int64_t answersOf(const Mission& mission);
        [[nodiscard]] static std::int64_t firstTryAnswers(std::int64_t problems, double accuracy);

        friend bool operator==(const Counters&, const Counters&) = default;
    };

    // An explorer's lifetime counters, reconciled from the places that keep them.
    struct Lifetime {
        std::int64_t missions = 0;
        std::int64_t answers = 0;

        // The largest source per counter, never their sum.
        [[nodiscard]] static Lifetime reconciled(const std::vector<Mission>& missions,
                                                 const std::optional<Counters>& stored, const Wallet& wallet);
        // Reads the explorer's missions, progress records and (unless given) wallet.
        // Throws the store's error; nothing partial is returned.
        [[nodiscard]] static Lifetime load(const quorin::Uuid& profileID, StoreContext& context,
                                           const Wallet* wallet = nullptr);

        friend bool operator==(const Lifetime&, const Lifetime&) = default;
    };

    // The pilot level at which a shop shelf opens (0: open from the start).
    [[nodiscard]] static std::int64_t openingLevel(ShopShelf shelf, const ShopCatalog& catalog);
    // Shelves whose opening level lies in (before, after], in shelf order.
    [[nodiscard]] static std::vector<ShopShelf> shelvesOpening(std::int64_t before, std::int64_t after,
                                                               const ShopCatalog& catalog);

    friend bool operator==(const PilotLevel&, const PilotLevel&) = default;
};

}  // namespace vornabel
