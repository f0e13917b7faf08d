/*
 * Tests ShopViewModel itself through a ShopModel fixture that wires the test catalog, a sequential
 * UUID source for purchase ids and a recorder for played sounds, and counts change notifications.
 * The model is not loaded at construction, so tests call load to read the store, and the focus is
 * applied during load. A purchase takes two steps: performPrimaryAction opens a pending purchase,
 * and confirmPurchase books it. The tests check focus and shelf rules, item states and price
 * tiers, the preview look, wishes, wearing, and how refused or failed saves are logged and leave
 * the store unchanged.
 */
#include "Vornabel/Model/Shop/VLShopViewModel.hpp"

#include <gtest/gtest.h>

#include "tests/Vornabel/Model/Shop/ShopFixture.hpp"

namespace vornabel::test {
namespace {

using Selection = ShopViewModel::Selection;
using Status = ShopViewModel::SelectionStatus;
using SK = Status::Kind;
using ShopViewModelState = ShopKeeper::ItemState;

class ShopModel : public ShopStoreTest {
protected:
    // Unlike the text tests, this builds the model without loading it, so a test can select or
    // fail a fetch before the first load.
    std::unique_ptr<ShopViewModel> model(const Profile& p, ShopShelf shelf = ShopShelf::explorer,
                                         std::optional<std::string> focus = std::nullopt) {
        ShopServices services;
        services.catalog = &catalog;
        services.uuids = &purchaseIDs;
        // Sounds are recorded in order, so a test can check that an action played exactly one
        // purchase or equip sound, or none.
        services.playSound = [this](Sound s) { sounds.push_back(s); };
        auto m = std::make_unique<ShopViewModel>(p, shelf, std::move(focus), services);
        m->setOnChange([this] { ++changes; });
        return m;
    }
    Selection pick(std::string_view id) { return Selection::forItem(item(id)); }

    // Scans the logger's 500 most recent entries and keeps those at the given level.
    static std::vector<quorin::QuorinLogger::Entry> logged(quorin::QuorinLogger::Level level) {
        std::vector<quorin::QuorinLogger::Entry> out;
        for (const auto& e : quorin::QuorinLogger::recentEntries(500))
            if (e.level == level) out.push_back(e);
        return out;
    }

    // Ids are drawn in sequence from this seed, so every pending purchase gets a new, predictable
    // id.
    quorin::SequentialUuidSource purchaseIDs{0x9000};
    std::vector<Sound> sounds;
    int changes = 0;
};

TEST_F(ShopModel, FocusSelectsTheShineOrACatalogueItemOnItsShelf) {
    const Profile p = explorer("Mira");
    struct Case {
        const char* focus;
        ShopShelf given;
        ShopShelf shelf;
        std::optional<Selection> selection;
    };
    // "shine.lion" selects Shine, while an unknown Shine or catalogue id leaves the selection
    // empty and the given shelf unchanged. A catalogue item moves the view to its own shelf, for
    // example trail-style.zig to trails.
    const Case cases[] = {
        {"shine.lion", ShopShelf::cheers, ShopShelf::cheers, Selection::shine()},
        {"shine.notAnAvatar", ShopShelf::cheers, ShopShelf::cheers, std::nullopt},
        {"nothing.like.this", ShopShelf::bursts, ShopShelf::bursts, std::nullopt},
        {"trail-style.zig", ShopShelf::explorer, ShopShelf::trails, pick("trail-style.zig")},
        {"ring.neon", ShopShelf::backdrops, ShopShelf::explorer, pick("ring.neon")},
    };
    for (const auto& c : cases) {
        auto m = model(p, c.given, std::string(c.focus));
        m->load(ctx());
        EXPECT_EQ(m->shelf(), c.shelf) << c.focus;
        EXPECT_EQ(m->selection(), c.selection) << c.focus;
        // A selection made by the focus does not count as a user selection.
        EXPECT_EQ(m->selectionCount(), 0) << c.focus;
    }
    // The focus applies while nothing is selected, so it never overrides a choice.
    auto m = model(p, ShopShelf::explorer, std::string("ring.neon"));
    // Selecting before the first load means something is already chosen when the focus would
    // apply.
    m->select(Selection::forExplorer(AvatarKind::lion));
    m->load(ctx());
    EXPECT_EQ(m->selection(), Selection::forExplorer(AvatarKind::lion));
}

TEST_F(ShopModel, AnUnlistedOrUnknownShelfOpensTheExplorerShelfAndShelvesChangeOnlyToListedOnes) {
    const Profile p = explorer("Mira");
    // 42 is not a listed shelf, so the model opens the explorer shelf.
    auto m = model(p, static_cast<ShopShelf>(42));
    EXPECT_EQ(m->shelf(), ShopShelf::explorer);
    m->select(pick("fun.popper"));
    m->showShelf(ShopShelf::fun);
    EXPECT_EQ(m->shelf(), ShopShelf::fun);
    EXPECT_EQ(m->selection(), pick("fun.popper")) << "the selection survives a shelf change";
    const int before = changes;
    m->showShelf(ShopShelf::fun);
    // Showing the current shelf again sends no change notification.
    EXPECT_EQ(changes, before) << "the same shelf again tells no one";
}

TEST_F(ShopModel, AnAvatarTextThatNamesNoAvatarStandsForTheAstronaut) {
    Profile p = explorer("Mira");
    // A symbol name that matches no avatar is treated as the astronaut, which also gives the Shine
    // offer the astronaut's kind.
    p.avatarSymbolName = "unicorn-ish";
    p.save(ctx());
    answers(p, 400);
    earn(p, 100);
    loadout(p, {}, "shine.astronaut");
    auto m = model(p);
    m->load(ctx());
    EXPECT_EQ(m->wornExplorer(), AvatarKind::astronaut);
    EXPECT_EQ(m->shineOffer(), ShopKeeper::Offer::forShine(AvatarKind::astronaut, 1));
    m->select(Selection::shine());
    // Shine level 1 costs 300, so saving for it with 100 coins shows 200 still needed.
    EXPECT_EQ(m->selectionStatus(), (Status{SK::saving, 200}));
    m->select(Selection::forExplorer(AvatarKind::astronaut));
    EXPECT_EQ(m->selectionStatus().kind, SK::wearing);
}

TEST_F(ShopModel, ItemStatesFollowTheirOwnOrderForLooksAndExpendables) {
    const Profile p = explorer("Mira");
    earn(p, 500);
    buy(p, "fun.popper", 9, 40);  // 9 held
    buy(p, "fun.golden", 9, 90);  // 9 held, but gated at level 3
    buy(p, "ring.neon", 1, 100);
    loadout(p, {{"ring", "ring.neon"}});
    auto m = model(p);
    m->load(ctx());
    const std::int64_t balance = m->wallet().balance();
    ASSERT_GT(balance, 0);
    struct Case {
        const char* id;
        ShopViewModelState state;
    };
    // A level lock outranks a full stack, as fun.golden shows, and worn outranks owned. A free
    // item shows price 0 rather than an owned state, and need-more uses the balance read back from
    // the wallet.
    const Case cases[] = {
        {"fun.popper", ShopViewModelState::full(9)},
        {"fun.golden", ShopViewModelState::locked(3)},
        {"ring.neon", ShopViewModelState::wearing()},
        {"ring.default", ShopViewModelState::owned()},
        {"title.default", ShopViewModelState::wearing()},
        {"ring.gated", ShopViewModelState::locked(3)},
        {"backdrop.free", ShopViewModelState::price(0)},
        {"title.ace", ShopViewModelState::needMore(700 - balance)},
    };
    for (const auto& c : cases) EXPECT_EQ(m->itemState(item(c.id)), c.state) << c.id;
    // Without answers the Shine is locked until level 2.
    EXPECT_EQ(m->shineState(), ShopViewModelState::locked(2));
}

TEST_F(ShopModel, AFreeItemCanBeBoughtWithAnEmptyWallet) {
    const Profile p = explorer("Mira");
    auto m = model(p);
    m->load(ctx());
    m->select(pick("backdrop.free"));
    // A zero price counts as affordable even with a balance of 0, so the status is price, not
    // needMore.
    EXPECT_EQ(m->selectionStatus(), (Status{SK::price, 0}));
}

TEST_F(ShopModel, PreviewTriesTheSelectionOnAndPicksTheStageSlot) {
    const Profile p = explorer("Mira");  // a kitten
    answers(p, 400);
    earn(p, 2000);
    buyShine(p, AvatarKind::lion, 1, 300);
    auto m = model(p, ShopShelf::trails);
    m->load(ctx());
    // With nothing selected the preview equals the worn look, and the trails shelf puts the trail
    // colour on the stage.
    EXPECT_EQ(m->previewLook(), m->look());
    EXPECT_EQ(m->previewSlot(), ShopSlot::trailColor);
    m->showShelf(ShopShelf::explorer);
    EXPECT_EQ(m->previewSlot(), std::nullopt);

    m->select(Selection::forExplorer(AvatarKind::lion));
    EXPECT_EQ(m->previewLook().explorer, AvatarKind::lion);
    // A Shine bought for the lion shows when the lion is tried on.
    EXPECT_EQ(m->previewLook().shineLevel, 1) << "the lion's own Shine";
    EXPECT_EQ(m->previewSlot(), std::nullopt);

    m->select(Selection::shine());
    EXPECT_EQ(m->previewLook().explorer, AvatarKind::kitten);
    // Selecting Shine keeps the worn kitten and previews the next level, 1.
    EXPECT_EQ(m->previewLook().shineLevel, 1);

    m->select(pick("ring.neon"));
    EXPECT_EQ(m->previewLook().worn.at(ShopSlot::ring).id, "ring.neon");
    // Trying an item on changes only the preview look; the worn look keeps ring.default.
    EXPECT_EQ(m->look().worn.at(ShopSlot::ring).id, "ring.default");
    EXPECT_EQ(m->previewSlot(), std::nullopt) << "a ring shows on the ring itself";

    m->select(pick("cheers.loud"));
    EXPECT_EQ(m->previewSlot(), ShopSlot::cheers);
    EXPECT_EQ(m->selectionTier(), ShopPriceTier::superTier);
    m->select(pick("title.ace"));
    EXPECT_EQ(m->selectionTier(), ShopPriceTier::special);
    m->select(pick("ring.default"));
    // Default and free items have no price tier, and Shine is everyday.
    EXPECT_EQ(m->selectionTier(), std::nullopt);
    m->select(pick("backdrop.free"));
    EXPECT_EQ(m->selectionTier(), std::nullopt);
    m->select(Selection::shine());
    EXPECT_EQ(m->selectionTier(), ShopPriceTier::everyday);
    // A held count exists only for expendable items: none for Shine, and 0 for an unheld popper.
    EXPECT_EQ(m->selectionHeld(), std::nullopt);
    m->select(pick("fun.popper"));
    EXPECT_EQ(m->selectionHeld(), 0);
}

TEST_F(ShopModel, SavingForAnItemTogglesWithTheMainButton) {
    const Profile p = explorer("Mira");
    earn(p, 100);
    auto m = model(p);
    m->load(ctx());
    m->select(pick("title.ace"));
    // title.ace costs 700, so 100 coins leave 600 to go.
    EXPECT_EQ(m->selectionStatus(), (Status{SK::needMore, 600}));
    m->performPrimaryAction(ctx());
    // The first press stores title.ace as the wish, and the second press clears it to an empty id.
    EXPECT_EQ(m->loadout()->wishItemID, "title.ace");
    EXPECT_EQ(m->selectionStatus(), (Status{SK::saving, 600}));
    m->performPrimaryAction(ctx());
    EXPECT_EQ(m->loadout()->wishItemID, "");
    EXPECT_EQ(m->selectionStatus(), (Status{SK::needMore, 600}));
    EXPECT_TRUE(sounds.empty()) << "wishes play no sound";
}

TEST_F(ShopModel, APurchaseWaitsForItsConfirmationAndBooksOnce) {
    const Profile p = explorer("Mira");
    earn(p, 500);
    auto m = model(p);
    m->load(ctx());
    m->select(pick("ring.neon"));
    EXPECT_EQ(m->selectionStatus(), (Status{SK::price, 100}));
    m->performPrimaryAction(ctx());
    ASSERT_TRUE(m->pendingPurchase());
    EXPECT_TRUE(m->isConfirmingPurchase());
    EXPECT_EQ(m->pendingPurchase()->price, 100);
    EXPECT_EQ(m->pendingPurchase()->offer, ShopKeeper::Offer::forItem(item("ring.neon")));
    // The single row is the earning; nothing is booked until the confirmation.
    EXPECT_EQ(rowsOf(p.id, "WalletEntryRecord"), 1) << "nothing is booked before the confirmation";
    const quorin::Uuid purchaseID = m->pendingPurchase()->id;

    m->confirmPurchase(ctx());
    EXPECT_FALSE(m->pendingPurchase());
    EXPECT_EQ(m->purchaseCount(), 1);
    EXPECT_EQ(sounds, std::vector<Sound>{Sound::purchase});
    EXPECT_EQ(m->selection(), pick("ring.neon")) << "a bought item stays selected";
    EXPECT_EQ(m->selectionStatus().kind, SK::wearing) << "and is worn at once";
    EXPECT_EQ(m->recentPurchase(), std::nullopt);
    EXPECT_EQ(m->wallet().balance(), 400);
    // The booked wallet entry takes the id drawn when the confirmation opened.
    EXPECT_EQ(m->wallet().entries().back().id, purchaseID);

    // With no pending purchase left, a second confirmation books nothing more.
    m->confirmPurchase(ctx());
    EXPECT_EQ(m->purchaseCount(), 1);
    EXPECT_EQ(rowsOf(p.id, "WalletEntryRecord"), 2);
}

TEST_F(ShopModel, EveryConfirmationGetsAFreshPurchaseId) {
    const Profile p = explorer("Mira");
    earn(p, 500);
    auto m = model(p);
    m->load(ctx());
    m->select(pick("fun.popper"));
    m->performPrimaryAction(ctx());
    const auto first = m->pendingPurchase()->id;
    // Clearing the pending purchase stands for cancelling; reopening it draws the next id from the
    // sequence.
    m->setPendingPurchase(std::nullopt);  // "Cancel"
    m->performPrimaryAction(ctx());
    EXPECT_NE(m->pendingPurchase()->id, first);
}

TEST_F(ShopModel, BuyingShineClearsTheSelectionAndSaysSoUntilTheNextTap) {
    const Profile p = explorer("Mira");
    answers(p, 400);
    earn(p, 1000);
    auto m = model(p);
    m->load(ctx());
    m->select(Selection::shine());
    m->performPrimaryAction(ctx());
    EXPECT_EQ(m->pendingPurchase()->offer, ShopKeeper::Offer::forShine(AvatarKind::kitten, 1));
    m->confirmPurchase(ctx());
    EXPECT_EQ(m->selection(), std::nullopt);
    // Buying Shine clears the selection and leaves a message, which disappears on the next
    // selection.
    EXPECT_EQ(m->recentPurchase(), "Shine ★ 1 is yours!");
    EXPECT_EQ(m->look().shineLevel, 1);
    EXPECT_EQ(m->shineOffer().level, 2);
    m->select(pick("ring.neon"));
    EXPECT_EQ(m->recentPurchase(), std::nullopt);
}

TEST_F(ShopModel, RefusedAndFailedPurchasesAreLoggedAndChangeNothing) {
    const Profile p = explorer("Mira");
    earn(p, 150);
    auto m = model(p);
    m->load(ctx());
    m->select(pick("ring.neon"));
    m->performPrimaryAction(ctx());
    // This purchase goes straight to the store behind the model, so 150 - 100 = 50 cannot pay the
    // 100 still pending.
    buy(p, "title.ace", 1, 100);  // the balance drops behind the open confirmation
    m->confirmPurchase(ctx());
    EXPECT_EQ(m->purchaseCount(), 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(linesContaining("Purchase of ring.neon refused: notEnoughCoins").size(), 1u);
    // After the refusal the model reloads and shows the store's 50.
    EXPECT_EQ(m->wallet().balance(), 50) << "reloaded";

    earn(p, 500);
    m->load(ctx());
    // The selection is still ring.neon, so the main button opens its purchase again.
    m->performPrimaryAction(ctx());
    ASSERT_TRUE(m->pendingPurchase());
    // Makes the next save fail, so confirming logs one error and leaves the ring unowned and no
    // unsaved changes in the context.
    ctx().failSave(1);
    m->confirmPurchase(ctx());
    EXPECT_EQ(m->purchaseCount(), 0);
    ASSERT_EQ(logged(quorin::QuorinLogger::Level::error).size(), 1u);
    EXPECT_NE(logged(quorin::QuorinLogger::Level::error)[0].message.find("Failed to buy ring.neon StoreError"),
              std::string::npos)
        << logged(quorin::QuorinLogger::Level::error)[0].message;
    EXPECT_FALSE(m->wallet().owns("ring.neon"));
    EXPECT_FALSE(ctx().hasChanges());
}

TEST_F(ShopModel, WearingAnExplorerOrAnItemCountsPlaysAndReloadsEvenAfterAFailure) {
    const Profile p = explorer("Mira");
    buy(p, "ring.neon", 1, 0);
    auto m = model(p);
    m->load(ctx());

    m->select(Selection::shine());
    m->wearSelection(ctx());
    // Shine cannot be worn, so nothing is counted and no sound plays.
    EXPECT_EQ(m->wearCount(), 0);
    EXPECT_TRUE(sounds.empty()) << "Shine is not worn";

    m->select(Selection::forExplorer(AvatarKind::lion));
    // Explorers are free, so the lion is owned without a purchase, and the main button wears it by
    // saving the profile's avatar name.
    EXPECT_EQ(m->selectionStatus().kind, SK::owned);
    m->performPrimaryAction(ctx());
    EXPECT_EQ(ProfileRecord::fetch(p.id, ctx())->avatarSymbolName, "lion");
    EXPECT_EQ(m->selectionStatus().kind, SK::wearing);

    m->select(pick("ring.neon"));
    m->performPrimaryAction(ctx());
    EXPECT_EQ(m->look().worn.at(ShopSlot::ring).id, "ring.neon");
    // The lion and the ring are each counted once and each play an equip sound.
    EXPECT_EQ(m->wearCount(), 2);
    EXPECT_EQ(sounds, (std::vector<Sound>{Sound::equip, Sound::equip}));

    m->select(Selection::forExplorer(AvatarKind::kitten));
    ctx().failSave(1);
    // A failed save is still counted and logged. The model then reloads, so the profile keeps the
    // stored lion.
    m->wearSelection(ctx());
    EXPECT_EQ(linesContaining("Failed to save the explorer").size(), 1u);
    EXPECT_EQ(m->wearCount(), 3);
    EXPECT_EQ(m->profile().avatarSymbolName, "lion") << "reloaded from the store";

    m->select(pick("ring.default"));
    ctx().failSave(1);
    m->wearSelection(ctx());
    EXPECT_EQ(linesContaining("Failed to wear ring.default").size(), 1u);
    EXPECT_EQ(m->wearCount(), 4);
    // The failed wear keeps ring.neon on, as read back from the store.
    EXPECT_EQ(m->look().worn.at(ShopSlot::ring).id, "ring.neon");
}

TEST_F(ShopModel, ARefusedWishIsLoggedAndNothingIsStored) {
    const Profile p = explorer("Mira");
    auto m = model(p);
    m->load(ctx());
    m->select(Selection::shine());
    // Without answers the Shine is locked at level 2, so the main button opens no purchase.
    EXPECT_EQ(m->selectionStatus(), (Status{SK::locked, 2}));
    m->performPrimaryAction(ctx());
    EXPECT_FALSE(m->pendingPurchase()) << "a locked selection has no action";
    m->setWish(std::string("shine.kitten"), ctx());
    EXPECT_EQ(linesContaining("Wish for shine.kitten refused: its shelf is not open yet").size(), 1u);
    // A refused wish creates no loadout.
    EXPECT_FALSE(m->loadout());
    ctx().failSave(1);
    // Clearing the wish while the save fails logs the failure and leaves no pending changes in the
    // context.
    m->setWish(std::nullopt, ctx());
    EXPECT_EQ(linesContaining("Failed to save the wish").size(), 1u);
    EXPECT_FALSE(ctx().hasChanges());
}

TEST_F(ShopModel, AFailedLoadKeepsWhatWasLoadedAndStillFocuses) {
    const Profile p = explorer("Mira");
    earn(p, 300);
    auto m = model(p, ShopShelf::explorer, std::string("fun.popper"));
    // The second fetch is the wallet's, so this load fails after reading the profile.
    ctx().failFetch(2);  // the wallet
    m->load(ctx());
    EXPECT_EQ(linesContaining("Failed to load the shop for profile " + p.id.uuidString()).size(), 1u);
    EXPECT_EQ(m->wallet().balance(), 0);
    EXPECT_EQ(m->selection(), pick("fun.popper"));
    // The focus still applies after the failed load: the popper is selected and the fun shelf is
    // shown.
    EXPECT_EQ(m->shelf(), ShopShelf::fun);
    m->load(ctx());
    EXPECT_EQ(m->wallet().balance(), 300);
}

TEST_F(ShopModel, OnlyRealChangesNotifyButCountersAlwaysDo) {
    const Profile p = explorer("Mira");
    earn(p, 300);
    auto m = model(p);
    m->load(ctx());
    const int afterLoad = changes;
    EXPECT_GT(afterLoad, 0);
    m->load(ctx());
    // Loading the same data again sends no notification.
    EXPECT_EQ(changes, afterLoad);
    m->select(pick("ring.neon"));
    m->select(pick("ring.neon"));
    // Both selections notify and are both counted, even though the second one picks the same item.
    EXPECT_EQ(changes, afterLoad + 2);
    EXPECT_EQ(m->selectionCount(), 2);
}

}  // namespace
}  // namespace vornabel::test
