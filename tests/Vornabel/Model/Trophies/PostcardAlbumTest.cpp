/*
 * Tests three model pieces that share one wallet/catalog vocabulary. The postcard album keeps only
 * used postcard cameras that carry a postcard, newest first, and a mission counts as photographed
 * only through such an entry. A postcard's look resolves its stored item ids against a shop
 * catalog slot by slot, with fallbacks. Catalog colours are parsed from hex strings, with gold
 * when none parse. Small helpers build entries, postcards and catalog items from fixed uuid texts.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Trophies/VLPostcard.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {
namespace {

// The parse result is dereferenced without a check, so every text passed here must be a
// well-formed uuid.
quorin::Uuid postcardAlbumUuid(const char* text) { return *quorin::Uuid::parse(text); }

const quorin::Uuid kMissionA = postcardAlbumUuid("AAAAAAAA-0000-4000-8000-000000000001");
const quorin::Uuid kMissionB = postcardAlbumUuid("AAAAAAAA-0000-4000-8000-000000000002");

// A std::nullopt card gives an entry with no postcard in its detail, which the album test uses as
// a used camera that took nothing.
WalletEntry postcardAlbumEntry(const char* id, WalletEntry::Kind kind, const char* item, std::optional<Postcard> postcardAlbumCard) {
    WalletEntry e;
    e.id = postcardAlbumUuid(id);
    e.kind = kind;
    e.itemID = item;
    e.detail.postcard = std::move(postcardAlbumCard);
    return e;
}

// The date is set 60 before taken, so the two fields never hold the same value in these tests.
Postcard postcardAlbumCard(quorin::Date taken, std::optional<quorin::Uuid> mission = std::nullopt) {
    Postcard p;
    p.date = taken - 60;
    p.taken = taken;
    p.missionId = mission;
    return p;
}

TEST(PostcardAlbumTest, KeepsUsedCamerasWithPostcardsNewestFirst) {
    using K = WalletEntry::Kind;
    // Only entries 1, A, B and 5 should survive. Entry 2 is bought, entry 3 is a different item,
    // and entry 4 has no postcard. The survivors are taken at 100, 300, 300 and 200.
    const std::vector<WalletEntry> entries{
        postcardAlbumEntry("00000000-0000-4000-8000-000000000001", K::used, "fun.postcard", postcardAlbumCard(100, kMissionA)),
        postcardAlbumEntry("00000000-0000-4000-8000-000000000002", K::bought, "fun.postcard", postcardAlbumCard(900)),
        postcardAlbumEntry("00000000-0000-4000-8000-000000000003", K::used, "fun.popper", postcardAlbumCard(900)),
        postcardAlbumEntry("00000000-0000-4000-8000-000000000004", K::used, "fun.postcard", std::nullopt),
        postcardAlbumEntry("00000000-0000-4000-8000-00000000000A", K::used, "fun.postcard", postcardAlbumCard(300)),
        postcardAlbumEntry("00000000-0000-4000-8000-00000000000B", K::used, "fun.postcard", postcardAlbumCard(300)),
        postcardAlbumEntry("00000000-0000-4000-8000-000000000005", K::used, "fun.postcard", postcardAlbumCard(200, kMissionB)),
    };
    std::vector<std::string> ids;
    // substr(24) keeps the last 12 characters of the 36-character uuid text, which is the final
    // group that tells these ids apart.
    for (const auto& a : AlbumPostcard::album(entries)) ids.push_back(a.id.uuidString().substr(24));
    // Equal moments: the greater entry id text first.
    EXPECT_EQ(ids, (std::vector<std::string>{"00000000000B", "00000000000A", "000000000005", "000000000001"}));

    // Missions A and B are each found through a used postcard entry. The unknown mission and the
    // empty list give false.
    EXPECT_TRUE(AlbumPostcard::forMission(kMissionA, entries));
    EXPECT_TRUE(AlbumPostcard::forMission(kMissionB, entries));
    EXPECT_FALSE(AlbumPostcard::forMission(postcardAlbumUuid("AAAAAAAA-0000-4000-8000-000000000009"), entries));
    EXPECT_FALSE(AlbumPostcard::forMission(kMissionA, {}));
    // A bought camera's postcard does not count.
    EXPECT_FALSE(AlbumPostcard::forMission(kMissionA, {postcardAlbumEntry("00000000-0000-4000-8000-000000000001", K::bought,
                                                             "fun.postcard", postcardAlbumCard(1, kMissionA))}));
}

// Every item gets the same price of 100, so only id and slot matter to the look test.
ShopItem catalogItem(const char* id, ShopSlot slot) {
    ShopItem item;
    item.id = id;
    item.slot = slot;
    item.price = 100;
    return item;
}

TEST(PostcardAlbumTest, LookWearsOnlyItemsOfTheirOwnSlot) {
    // The catalog holds one item for each of the ring, title and backdrop slots.
    const ShopCatalog catalog(1, ShineRules{},
                              {catalogItem("ring.gold", ShopSlot::ring), catalogItem("title.ace", ShopSlot::title),
                               catalogItem("backdrop.nebula", ShopSlot::backdrop)});
    Postcard p;
    p.explorer = "lion";
    p.shineLevel = 3;
    p.ring = "ring.gold";
    p.title = "title.ace";
    p.backdrop = "backdrop.nebula";
    // With every id matching its own slot, all three are worn, and the lowercase explorer key maps
    // to AvatarKind::lion.
    const Look full = p.look(catalog);
    EXPECT_EQ(full.explorer, AvatarKind::lion);
    EXPECT_EQ(full.shineLevel, 3);
    ASSERT_EQ(full.worn.size(), 3u);
    EXPECT_EQ(full.worn.at(ShopSlot::ring).id, "ring.gold");
    EXPECT_EQ(full.worn.at(ShopSlot::title).id, "title.ace");
    EXPECT_EQ(full.worn.at(ShopSlot::backdrop).id, "backdrop.nebula");

    // A ring id that names a title, an unknown backdrop, no title: nothing worn.
    p.ring = "title.ace";
    p.title.reset();
    p.backdrop = "backdrop.gone";
    // The capitalised "Lion" is expected not to match, so the explorer falls back to astronaut.
    p.explorer = "Lion";
    // A negative shine level is expected to come out as 0.
    p.shineLevel = -2;
    const Look bare = p.look(catalog);
    EXPECT_TRUE(bare.worn.empty());
    EXPECT_EQ(bare.explorer, AvatarKind::astronaut);
    EXPECT_EQ(bare.shineLevel, 0);
    // With no title worn, item() is expected to give the catalog's default title item.
    EXPECT_EQ(bare.item(ShopSlot::title, catalog).id, catalog.defaultItem(ShopSlot::title).id);
}

TEST(PostcardAlbumTest, CatalogColorFallsBackToGold) {
    ShopItem meteors;
    meteors.id = "fun.meteors";
    meteors.slot = ShopSlot::fun;
    // Only the two six-digit hex entries are expected to parse, in upper or lower case. The name
    // "red" and the five-digit "#12345" are dropped.
    meteors.art.colors = std::vector<std::string>{"#FF0000", "red", "#00ff00", "#12345"};
    ShopItem plain;
    plain.id = "fun.shield";
    plain.slot = ShopSlot::fun;
    const ShopCatalog catalog(1, ShineRules{}, {meteors, plain});
    // Gold is the fallback for an item with no colours and for an id the catalog does not know.
    const ShopColor gold{1.0, 210.0 / 255.0, 74.0 / 255.0};
    EXPECT_EQ(catalog.color("fun.meteors"), (std::vector<ShopColor>{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(catalog.color("fun.shield"), std::vector<ShopColor>{gold});
    EXPECT_EQ(catalog.color("fun.nothing"), std::vector<ShopColor>{gold});
}

}  // namespace
}  // namespace vornabel
