/*
 * Builds the fixture's store, clock, ids and screen context, and writes test records into the
 * store's main context. Each record gets an id from newId(), which counts up from firstId when one
 * was given and is random otherwise. book() stamps wallet entries with the manual clock and then
 * advances it, so entries booked in sequence have distinct, increasing times.
 */
#include "support/quick/ScreenFixture.hpp"

#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

namespace vornabel::test {

// Members are built in declaration order, so dir exists before the store file inside it is opened.
// The store gets the counted ids only when firstId is set, and the fixture's clock and ids only
// when storeOnFixture is on.
ScreenFixture::ScreenFixture(Options options)
    : clock(options.now),
      ids(options.firstId.value_or(1)),
      container(dir / "default.store",
                options.storeOnFixture ? StoreOptions{&clock, options.firstId ? &ids : nullptr} : StoreOptions{}),
      defaults(dir / "defaults.json"),
      context{&router, &container.mainContext(), nullptr},
      countedIds_(options.firstId.has_value()) {}

quorin::Uuid ScreenFixture::newId() { return countedIds_ ? ids.make() : quorin::Uuid::random(); }

Profile ScreenFixture::explorer(const std::string& name, const std::string& avatar, std::int64_t maxFactor,
                                std::optional<quorin::Uuid> id) {
    Profile p;
    p.id = id ? *id : newId();
    p.name = name;
    p.avatarSymbolName = avatar;
    p.maxFactor = maxFactor;
    p.save(store());
    return p;
}

Profile ScreenFixture::mia(std::int64_t maxFactor) {
    // The fixed id lets tests that show Mia find the same record.
    return explorer("Mia", "lion", maxFactor, quorin::Uuid::parse("11111111-2222-4333-8444-555555555555"));
}

Progress ScreenFixture::saveProgress(const Profile& explorer, std::int64_t missions, std::int64_t problems,
                                     double accuracy) {
    Progress pr;
    pr.id = newId();
    pr.profileId = explorer.id;
    pr.missions = missions;
    pr.problems = problems;
    pr.accuracy = accuracy;
    pr.save(store());
    return pr;
}

void ScreenFixture::bank(const Profile& explorer, WalletEntry entry) {
    // A default-constructed Uuid counts as no id.
    if (entry.id == quorin::Uuid()) entry.id = newId();
    entry.profileId = explorer.id;
    (void)entry.insert(store());
    // The insert result is ignored; the save writes the store's changes to the file.
    store().save();
}

void ScreenFixture::book(const Profile& explorer, WalletEntry entry) {
    entry.timestamp = clock.now();
    bank(explorer, std::move(entry));
    // For example, from 800000000 two calls stamp 800000000 and 800000001.
    clock.advance(1);
}

void ScreenFixture::book(const Profile& explorer, WalletEntry::Kind kind, const std::string& item,
                         std::int64_t coins, std::int64_t quantity) {
    WalletEntry e;
    e.kind = kind;
    e.itemID = item;
    e.coins = coins;
    e.quantity = quantity;
    // Only bought items whose id starts with "fun." are marked as consumable.
    if (kind == WalletEntry::Kind::bought && item.starts_with("fun.")) e.detail.consumable = true;
    book(explorer, std::move(e));
}

}  // namespace vornabel::test
