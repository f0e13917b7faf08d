// What a screen is built with in a test: a real store file in a test folder, a
// manual clock, the router and the screen context over both, and the records a
// test puts in the store first (explorers, their progress and wallet entries).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {

class ScreenFixture {
public:
    struct Options {
        quorin::Date now = 800000000;  // where the clock starts
        // New ids count up from here; without it they are random.
        std::optional<std::uint64_t> firstId = std::nullopt;
        // The store makes its records' defaults with the clock and the ids above;
        // off, with the system clock and random ids, as the application does.
        bool storeOnFixture = true;
    };

    ScreenFixture() : ScreenFixture(Options{}) {}
    explicit ScreenFixture(Options options);
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    [[nodiscard]] StoreContext& store() { return container.mainContext(); }
    // The next of the counted ids, or a random one.
    [[nodiscard]] quorin::Uuid newId();

    // A stored explorer, with a new id unless one is given.
    Profile explorer(const std::string& name, const std::string& avatar, std::int64_t maxFactor = 8,
                     std::optional<quorin::Uuid> id = std::nullopt);
    // Mia the lion, under the same id in every test that shows her.
    Profile mia(std::int64_t maxFactor);
    // A stored progress record of the explorer, with a new id.
    Progress saveProgress(const Profile& explorer, std::int64_t missions, std::int64_t problems, double accuracy);

    // Stores the explorer's entry as it is given, with a new id when it has none.
    void bank(const Profile& explorer, WalletEntry entry);
    // Stores the entry stamped now, then moves the clock a second on so entries keep their order.
    void book(const Profile& explorer, WalletEntry entry);
    // Coins earned, or a quantity of an item bought (fun items are used up), stamped as above.
    void book(const Profile& explorer, WalletEntry::Kind kind, const std::string& item, std::int64_t coins,
              std::int64_t quantity = 1);

    TempDir dir;
    quorin::ManualClock clock;
    quorin::SequentialUuidSource ids;
    ModelContainer container;
    quorin::DefaultsStore defaults;
    AppRouter router;
    ScreenContext context;

private:
    bool countedIds_;
};

}  // namespace vornabel::test
