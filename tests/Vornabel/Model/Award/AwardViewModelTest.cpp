/*
 * Checks the award screen's model after a mission. It loads the mission's earned coins and the
 * explorer's wished item once, and derives balances, the pilot level, trophy news and whether the
 * wish became affordable. It also loads and plays the award video, handles popper and postcard
 * uses, closes the award route on each way out, and drives the delays in AwardScreenTimeline. Most
 * tests use the AwardModelTest fixture, which holds the data context, a manual executor, and fake
 * video, player, router, sound and announcer services. Time moves only through executor.advance or
 * runDue, so each delay is tested to within a couple of milliseconds.
 */
#include "Vornabel/Model/Award/AwardErrors.hpp"
#include "Vornabel/Model/Trophies/VLTrophyCase.hpp"
#include "support/core/LogCapture.hpp"
#include "tests/Vornabel/Model/Award/AwardModelFixture.hpp"

namespace vornabel::test {
namespace {

using AwardViewModelLine = CoinRules::Line;
using AwardViewModelKind = AwardViewModelLine::Kind;

TEST_F(AwardModelTest, LoadsOnceAndASecondAppearanceReadsNothing) {
    // The bought popper makes hasFun true, and its 40 coins account for the gap between the 500
    // earned earlier and the balance before of 460.
    buy("fun.popper", 40, 2);
    earnedBefore(500, 140);
    // The firstTry line's 18 answers on top of the 140 earlier ones give the 158 answers after;
    // 150 coins lift the balance from 460 to 610.
    bank(earned(150, {AwardViewModelLine{AwardViewModelKind::firstTry, 18, 120, {}}, AwardViewModelLine{AwardViewModelKind::landing, 1, 30, {}}}));
    wishFor("ring.gold");
    auto model = makeModel();
    EXPECT_EQ(model->look().explorer, AvatarKind::lion);  // the first look comes from the profile
    model->loadCoins(ctx());
    model->loadWish(ctx());
    ASSERT_TRUE(model->coins());
    EXPECT_EQ(model->coins()->coins, 150);
    EXPECT_EQ(model->pilotAfter().answers, 158);
    EXPECT_EQ(model->pilotBefore().answers, 140);
    // 158 answers cross the level-2 mark of 150 answers, which
    // LevelLineNamesOpenedShelvesOrThePilotTitle traces.
    EXPECT_EQ(model->newLevel(), 2);
    EXPECT_EQ(model->balance(), 610);
    EXPECT_EQ(model->balanceBefore(), 460);
    ASSERT_TRUE(model->wish());
    EXPECT_EQ(model->wish()->price, 500);
    // The 500-coin ring was out of reach at 460 and is affordable at 610, so it can be bought.
    EXPECT_TRUE(model->canBuyWish());
    EXPECT_EQ(model->canBuyText(), "You can buy the ring.gold ring!");
    EXPECT_TRUE(model->hasFun());
    EXPECT_TRUE(model->hasNews());

    // Once loaded, neither call fetches again, so the fetch count taken here must stay unchanged.
    const auto fetches = ctx().fetchCount();
    model->loadCoins(ctx());
    model->loadWish(ctx());
    EXPECT_EQ(ctx().fetchCount(), fetches);
}

TEST_F(AwardModelTest, WithoutAnEarnedEntryNothingIsTold) {
    earnedBefore(300);
    auto model = makeModel();
    model->loadCoins(ctx());
    model->loadWish(ctx());
    // With no earned entry there is nothing to tell: no coins, no trophies and no announcement,
    // and the balance is the same before and after.
    EXPECT_FALSE(model->coins());
    EXPECT_TRUE(model->trophies().empty());
    EXPECT_EQ(model->announcement(), std::nullopt);
    EXPECT_FALSE(model->hasTrophyNews());
    EXPECT_EQ(model->balanceBefore(), model->balance());
    EXPECT_FALSE(model->showsCoinTally());
    // 0.3 s is the card delay when no coins are tallied;
    // TheCardsWaitForTheTallyAndTheChipAfterThem shows the longer delay.
    EXPECT_DOUBLE_EQ(model->cardsDelay(), 0.3);
    // The next appearance tries again.
    const auto fetches = ctx().fetchCount();
    model->loadCoins(ctx());
    // An empty read is not cached, so exactly one more fetch happens.
    EXPECT_EQ(ctx().fetchCount(), fetches + 1);
}

TEST_F(AwardModelTest, AFailedCoinReadIsLoggedAndRetried) {
    LogCapture log;
    bank(earned(40));
    auto model = makeModel();
    // Only the next fetch fails, so the retry below reads normally.
    ctx().failFetch(1);
    model->loadCoins(ctx());
    // A failed read leaves coins unset rather than caching an empty result.
    EXPECT_FALSE(model->coins());
    bool logged = false;
    for (const auto& line : log.lines())
        logged |= line.text.find("loadCoins → Failed to load the mission's coins ") != std::string::npos;
    EXPECT_TRUE(logged);
    // A second call after the failure loads the coins.
    model->loadCoins(ctx());
    EXPECT_TRUE(model->coins());
}

TEST_F(AwardModelTest, TrophyNewsAndAnnouncements) {
    // Each row gives the trophy awards in the earned entry, the case-ready flag, and the expected
    // announcement and trophy count.
    struct Row {
        std::vector<WalletEntry::TrophyAward> trophies;
        std::optional<bool> caseReady;
        std::optional<std::string> announcement;
        std::size_t count;
    };
    const auto first = TrophyInfo::milestones().at(0);
    const auto second = TrophyInfo::milestones().at(1);
    // Awards with a zero second value are not counted. A ready case announces itself ahead of any
    // trophies, and an unknown trophy id is dropped, so that row counts 1 and uses the singular
    // text.
    const Row rows[] = {
        {{{first.id, 0}, {second.id, 0}}, std::nullopt, std::nullopt, 0},
        {{{first.id, 0}}, true, "Your Trophy Case is ready!", 0},
        {{{first.id, 50}, {second.id, 60}}, true, "Your Trophy Case is ready!", 2},
        {{{first.id, 50}, {"no.such.trophy", 50}}, false, "New trophy: " + first.name + "!", 1},
        {{{first.id, 50}, {second.id, 60}}, std::nullopt, "New trophies: " + first.name + " and " + second.name + "!", 2},
    };
    for (const auto& row : rows) {
        // A fresh mission each round so its earned entry is the one read.
        mission.id = ids.make();
        auto model = makeModel();
        // Banking after the model is built is enough, because nothing is read until loadCoins.
        bank(earned(10, {}, row.trophies, row.caseReady));
        model->loadCoins(ctx());
        EXPECT_EQ(model->announcement(), row.announcement);
        EXPECT_EQ(model->trophies().size(), row.count);
        // hasTrophyNews mirrors whether an announcement exists, across every row.
        EXPECT_EQ(model->hasTrophyNews(), row.announcement.has_value());
    }
}

TEST_F(AwardModelTest, LevelLineNamesOpenedShelvesOrThePilotTitle) {
    // The profile stays the same across calls, so each call's answers add to those banked by
    // earlier calls; the totals in the comments below include them.
    auto lineFor = [&](std::int64_t before, std::int64_t answers) {
        mission.id = ids.make();
        mission.problems = answers;
        mission.accuracy = 1.0;
        earnedBefore(0, before);
        bank(earned(10, {AwardViewModelLine{AwardViewModelKind::firstTry, answers, 10, {}}}));
        auto model = makeModel();
        model->loadCoins(ctx());
        model->loadWish(ctx());
        // newLevel is empty when the level did not change, and levelLine then falls back to the
        // pilot title.
        return std::make_pair(model->newLevel(), model->levelLine());
    };
    // 20 → 40 answers: level 0 both times.
    EXPECT_EQ(lineFor(20, 20), std::make_pair(std::optional<std::int64_t>(), std::string("Recruit")));
    // 40 → 150 (the 40 before still count): level 0 → 2; nothing opens before level 3.
    EXPECT_EQ(lineFor(0, 110), std::make_pair(std::optional<std::int64_t>(2), std::string("Recruit")));
    // 150 → 300: level 2 → 3 opens the planets.
    EXPECT_EQ(lineFor(0, 150), std::make_pair(std::optional<std::int64_t>(3), std::string("New in the Shop: Planets!")));
}

TEST(AwardWishRule, OnlyWhatTheExplorerCannotYetHaveButMayBuy) {
    const ShopCatalog catalog = awardCatalog();
    // A wallet that already bought the gold ring, so it is no longer wished for.
    Wallet owns;
    {
        WalletEntry e;
        e.id = quorin::Uuid::random();
        e.kind = WalletEntry::Kind::bought;
        e.itemID = "ring.gold";
        e.coins = 500;
        owns = Wallet(std::vector<WalletEntry>{e});
    }
    // A wallet holding a Shine at the given level, so the wish is for the next level up.
    auto shineWallet = [](std::int64_t level) {
        WalletEntry e;
        e.id = quorin::Uuid::random();
        e.kind = WalletEntry::Kind::bought;
        e.itemID = "shine.lion";
        e.coins = 1;
        e.detail.level = level;
        return Wallet(std::vector<WalletEntry>{e});
    };
    // Wraps wishFor with a loadout that wishes for the given item id, and keeps only the name and
    // price for comparison.
    auto wish = [&](const std::string& id, const Wallet& wallet, std::int64_t level,
                    const ShopCatalog& cat) -> std::optional<std::pair<std::string, std::int64_t>> {
        Loadout l;
        l.wishItemID = id;
        auto w = AwardViewModel::wishFor(l, cat, wallet, level);
        if (!w) return std::nullopt;
        return std::make_pair(w->name, w->price);
    };
    using Result = std::optional<std::pair<std::string, std::int64_t>>;
    // An empty wish id yields no wish, even at a high level.
    EXPECT_EQ(wish("", Wallet(), 9, catalog), Result());
    EXPECT_EQ(wish("ring.gold", Wallet(), 0, catalog), Result(std::make_pair("ring.gold ring", 500)));
    EXPECT_EQ(wish("ring.gold", owns, 9, catalog), Result());           // owned
    EXPECT_EQ(wish("ring.default", Wallet(), 9, catalog), Result());    // default
    EXPECT_EQ(wish("keypad.free", Wallet(), 9, catalog), Result());     // free
    EXPECT_EQ(wish("planet.gated", Wallet(), 2, catalog), Result());    // above the pilot level
    // The gated planet is offered from pilot level 3, matching the level-3 "New in the Shop:
    // Planets!" line above.
    EXPECT_EQ(wish("planet.gated", Wallet(), 3, catalog), Result(std::make_pair("Ringed", 900)));
    EXPECT_EQ(wish("no.such.item", Wallet(), 9, catalog), Result());
    EXPECT_EQ(wish("shine.nobody", Wallet(), 9, catalog), Result());
    // The Shine wish is for the next level above the owned one; 900 for level 3 and 30000000 for
    // level 100000 both fit 300 per level in this catalog.
    EXPECT_EQ(wish("shine.lion", shineWallet(2), 2, catalog), Result(std::make_pair("Shine ★ 3 (Lion)", 900)));
    // Shine needs pilot level 2: level 1 offers nothing, level 2 does.
    EXPECT_EQ(wish("shine.lion", Wallet(), 1, catalog), Result());      // below the Shine gate
    EXPECT_EQ(wish("shine.lion", shineWallet(99999), 2, catalog), Result(std::make_pair("Shine ★ 100000 (Lion)", 30000000)));
    // Owning level 100000 leaves no next level to wish for.
    EXPECT_EQ(wish("shine.lion", shineWallet(100000), 2, catalog), Result());  // 100001 is past the last level
    ShineRules free = catalog.shine();
    free.pricePerLevel = 0;
    const ShopCatalog noPrice(1, free, catalog.items());
    // With pricePerLevel 0 the Shine is free, and free items are never wished for.
    EXPECT_EQ(wish("shine.lion", Wallet(), 9, noPrice), Result());
    ShineRules huge = catalog.shine();
    huge.pricePerLevel = std::numeric_limits<std::int64_t>::max() / 2;
    const ShopCatalog overflow(1, huge, catalog.items());
    // max/2 per level times level 3 exceeds int64, and such a price yields no wish rather than a
    // wrapped value.
    EXPECT_EQ(wish("shine.lion", shineWallet(2), 9, overflow), Result());
}

TEST_F(AwardModelTest, CanBuyOnlyWhenThisMissionClosedTheGap) {
    struct Row {
        std::int64_t before, earnedNow;
        bool canBuy;
    };
    // 600 was already affordable before the mission, and 300+100 = 400 is still short of 500.
    // 450+100 = 550 crosses the price, and 0+500 lands exactly on it, which counts. 499+0 did not
    // change.
    const Row rows[] = {{600, 100, false}, {300, 100, false}, {450, 100, true}, {0, 500, true}, {499, 0, false}};
    for (const auto& row : rows) {
        // A fresh profile each round, so balances from earlier rounds do not add up.
        profile.id = ids.make();
        mission.id = ids.make();
        earnedBefore(row.before);
        bank(earned(row.earnedNow));
        wishFor("ring.gold");
        auto model = makeModel();
        model->loadCoins(ctx());
        model->loadWish(ctx());
        EXPECT_EQ(model->canBuyWish(), row.canBuy) << row.before << " + " << row.earnedNow;
        EXPECT_EQ(model->canBuyText().has_value(), row.canBuy);
    }
}

TEST_F(AwardModelTest, StarsFollowTheFirstTryShare) {
    // 0.95 and above gives 3 stars, 0.8 up to 0.95 gives 2, and anything lower gives 1; the edges
    // 0.949 and 0.79 pin both thresholds.
    for (const auto& [accuracy, stars] : {std::pair{0.95, 3}, {0.949, 2}, {0.8, 2}, {0.79, 1}, {0.0, 1}, {1.0, 3}})
        EXPECT_EQ(AwardViewModel::starsFor(accuracy), stars) << accuracy;
}

TEST_F(AwardModelTest, TheVideoPlaysMutedAndIsBookedSeenOnce) {
    auto model = makeModel();
    model->startLoading(ctx());
    EXPECT_EQ(model->state(), AwardViewModel::LoadState::loading);
    // runDue starts the queued fetch on the fake video service.
    executor.runDue();
    model->startLoading(ctx());  // ignored while loading
    executor.runDue();
    ASSERT_EQ(videos.pending.size(), 1u);
    // The video is requested by explorer name with 0.9 as its second value.
    EXPECT_EQ(videos.asked.front(), std::make_pair(std::string("lion"), 0.9));
    videos.succeed("/cache/AwardVideos/lion-90.mp4");
    // The service's success only queues the result, so the model changes state when the main
    // executor runs it.
    EXPECT_EQ(model->state(), AwardViewModel::LoadState::loading);  // not until back on the main executor
    executor.runDue();
    EXPECT_EQ(model->state(), AwardViewModel::LoadState::loaded);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->calls, (std::vector<std::string>{"load lion-90.mp4", "mute", "play"}));
    // Playing books the video as seen, under "video." plus its file name.
    EXPECT_EQ(Wallet(WalletEntry::entries(profile.id, ctx())).seenVideos(), std::set<std::string>{"video.lion-90.mp4"});
    // Once loaded, further startLoading calls ask the service for nothing.
    model->startLoading(ctx());  // loaded is final
    executor.runDue();
    EXPECT_TRUE(videos.pending.empty());
    EXPECT_EQ(videos.asked.size(), 1u);
}

TEST_F(AwardModelTest, AFailedFetchShowsItsMessageAndTheNextAppearanceTriesAgain) {
    LogCapture log;
    auto model = makeModel();
    model->startLoading(ctx());
    executor.runDue();
    // The service fails with a coded error whose text becomes the failure message.
    videos.fail(std::make_exception_ptr(AwardServiceError(-2, "No enabled awards available")));
    executor.runDue();
    EXPECT_EQ(model->state(), AwardViewModel::LoadState::failed);
    EXPECT_EQ(model->failureMessage(), "No enabled awards available");
    // A failed load creates no player.
    EXPECT_EQ(model->player(), nullptr);
    bool logged = false;
    for (const auto& line : log.lines()) logged |= line.text.find("→ Failed NSError (code -2)") != std::string::npos;
    EXPECT_TRUE(logged);
    // Unlike loaded, failed is not final, so the next appearance fetches again.
    model->startLoading(ctx());
    executor.runDue();
    EXPECT_EQ(videos.pending.size(), 1u);
}

TEST_F(AwardModelTest, AVideoTaskOutlivingItsModelDoesNothing) {
    auto model = makeModel();
    model->startLoading(ctx());
    executor.runDue();
    // The model is released while its fetch is still pending.
    model.reset();
    videos.succeed("/cache/AwardVideos/x.mp4");
    executor.runDue();
    // The late result creates no player and books no seen video.
    EXPECT_TRUE(players.empty());
    EXPECT_TRUE(Wallet(WalletEntry::entries(profile.id, ctx())).seenVideos().empty());
}

TEST_F(AwardModelTest, APopperPopsOnceAtATime) {
    buy("fun.popper", 40, 2);
    auto model = makeModel();
    model->loadWish(ctx());
    model->pop(ctx());
    // Each pop advances popTick, plays the popper sound and spends one popper.
    EXPECT_EQ(model->popTick(), 1);
    EXPECT_TRUE(model->isPopping());
    EXPECT_EQ(sounds, std::vector<Sound>{Sound::popper});
    EXPECT_EQ(model->wallet().held("fun.popper"), 1);
    model->pop(ctx());  // still popping
    EXPECT_EQ(model->popTick(), 1);
    // Popping lasts between 2.19 and 2.21 s, and pops during it are ignored.
    executor.advance(2.19);
    EXPECT_TRUE(model->isPopping());
    executor.advance(0.02);
    EXPECT_FALSE(model->isPopping());
    model->pop(ctx());
    EXPECT_EQ(model->popTick(), 2);
    executor.advance(3);
    model->pop(ctx());  // none left: nothing, silently
    EXPECT_EQ(model->popTick(), 2);
    EXPECT_EQ(model->wallet().held("fun.popper"), 0);
    const auto confetti = model->popperCelebration();
    EXPECT_EQ(confetti.style, CelebrationLook::Style::confetti);
    // The confetti colors come from the bought popper item.
    EXPECT_EQ(confetti.colors, (std::vector<ShopColor>{hex("#FF00AA"), hex("#00FFAA")}));
}

TEST_F(AwardModelTest, AFailedUseLeavesNothingPending) {
    LogCapture log;
    buy("fun.popper", 40, 1);
    buy("fun.postcard", 60, 1);
    auto model = makeModel();
    model->loadWish(ctx());
    // The number of committed wallet rows is kept, to show below that only the later save adds
    // one.
    const int committed = committedRows("WalletEntryRecord");
    // Each failSave(1) makes just the next save fail, so both the pop and the postcard fail.
    ctx().failSave(1);
    model->pop(ctx());
    ctx().failSave(1);
    model->takePostcard(ctx());
    // A failed use is rolled back: no pending changes, no ticks, no sound and no announcement.
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(model->popTick(), 0);
    EXPECT_FALSE(model->isPopping());
    EXPECT_FALSE(model->isPostcardTaken());
    EXPECT_EQ(model->postcardTick(), 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(announcer.said.empty());
    // A later, unrelated save commits nothing of the failed uses.
    bank(earned(5));
    // The later save commits only its own earned entry, and the popper is still held.
    EXPECT_EQ(committedRows("WalletEntryRecord"), committed + 1);
    EXPECT_EQ(Wallet(WalletEntry::entries(profile.id, ctx())).held("fun.popper"), 1);
    int errors = 0;
    for (const auto& line : log.lines()) {
        errors += line.text.find("Failed to use a party popper") != std::string::npos;
        errors += line.text.find("Failed to take a postcard") != std::string::npos;
    }
    // Each failed use logs its own error line once.
    EXPECT_EQ(errors, 2);
}

TEST_F(AwardModelTest, TakingThePostcardSavesItWithTheLookAndAnnouncesIt) {
    buy("fun.postcard", 60, 1);
    // The ring is bought and not marked as fun, so only the postcard and the ring are held.
    buy("ring.gold", 500, 1, false);
    bank(earned(150, {AwardViewModelLine{AwardViewModelKind::firstTry, 18, 150, {}}}));
    Loadout l;
    l.id = ids.make();
    l.profileId = profile.id;
    l.equipped = {{"ring", "ring.gold"}, {"title", "title.ace"}};  // the title is not owned: default shows
    l.save(ctx(), true);
    auto model = makeModel();
    model->loadCoins(ctx());
    model->loadWish(ctx());
    // The clock value becomes the postcard's taken time.
    clock.set(5000);
    model->takePostcard(ctx());
    EXPECT_TRUE(model->isPostcardTaken());
    EXPECT_EQ(model->postcardTick(), 1);
    EXPECT_EQ(sounds, std::vector<Sound>{Sound::shutter});
    EXPECT_EQ(announcer.said, std::vector<std::string>{"Postcard saved to your Album."});
    const auto album = AlbumPostcard::album(WalletEntry::entries(profile.id, ctx()));
    ASSERT_EQ(album.size(), 1u);
    const Postcard& card = album[0].postcard;
    EXPECT_EQ(card.missionId, mission.id);
    EXPECT_EQ(card.date, 900);
    EXPECT_EQ(card.taken, 5000);
    // 2 stars match an accuracy from 0.8 up to 0.95; 20 questions and 150 coins come from the
    // mission and its earned entry.
    EXPECT_EQ(card.stars, 2);
    EXPECT_EQ(card.coins, 150);
    EXPECT_EQ(card.questions, 20);
    EXPECT_EQ(card.explorer, "lion");
    EXPECT_EQ(card.ring, "ring.gold");
    // The equipped but unowned title and the unequipped backdrop are both left out of the card.
    EXPECT_EQ(card.title, std::nullopt);
    EXPECT_EQ(card.backdrop, std::nullopt);
    model->takePostcard(ctx());  // once per mission
    EXPECT_EQ(model->postcardTick(), 1);

    // A new screen of the same mission finds the postcard in the album.
    auto again = makeModel();
    again->loadWish(ctx());
    // A new model of the same mission finds the postcard in the album and marks it taken, so it is
    // not taken twice.
    EXPECT_TRUE(again->isPostcardTaken());
    EXPECT_TRUE(again->hasFun());
}

TEST_F(AwardModelTest, NoCameraNoPostcardAndAPostcardWithoutCoinsShowsNone) {
    auto model = makeModel();
    // With no postcard held, taking one does nothing.
    model->takePostcard(ctx());
    EXPECT_FALSE(model->isPostcardTaken());
    // Without earned coins the card shows 0 coins, and the default Look gives the astronaut with
    // no ring.
    const auto card = AwardViewModel::postcardFor(mission, std::nullopt, Look{}, 1, catalog);
    EXPECT_EQ(card.coins, 0);
    EXPECT_EQ(card.ring, std::nullopt);
    EXPECT_EQ(card.explorer, "astronaut");
}

TEST_F(AwardModelTest, OpenWishClosesTheAwardThenOpensTheShelf) {
    // 200 earlier answers put the pilot past the Shine gate, so the Shine wish exists.
    earnedBefore(0, 200);
    wishFor("shine.lion");
    auto model = makeModel();
    model->loadWish(ctx());
    ASSERT_TRUE(model->wish());
    // The award route is removed first, then the shop opens on the explorer shelf at the wished
    // item.
    model->openWish();
    ASSERT_EQ(path().back(), AppRoute::Kind::shop);
    EXPECT_EQ(router.path().back().shelfPayload(), ShopShelf::explorer);
    EXPECT_EQ(router.path().back().itemIDPayload(), "shine.lion");
    for (auto kind : path()) EXPECT_NE(kind, AppRoute::Kind::award);
}

TEST_F(AwardModelTest, EveryWayOutClosesTheAwardFirst) {
    using K = AppRoute::Kind;
    const std::vector<K> start = path();
    ASSERT_EQ(start.back(), K::award);
    struct Row {
        std::function<void(AwardViewModel&)> press;
        std::optional<K> top;
    };
    const Row rows[] = {
        {[](AwardViewModel& m) { m.flyAgain(); }, K::math},
        {[](AwardViewModel& m) { m.showMissionReview(); }, K::missionReview},
        {[](AwardViewModel& m) { m.openTrophyCase(); }, K::trophyCase},
        {[](AwardViewModel& m) { m.finish(); }, std::nullopt},
    };
    for (const auto& row : rows) {
        // Each row starts from the same three-route path ending in the award.
        router.setPath({AppRoute::profileChooser(), AppRoute::profile(profile), AppRoute::award(profile, mission)});
        auto before = path();
        auto model = makeModel();
        row.press(*model);
        auto after = path();
        for (auto kind : after) EXPECT_NE(kind, K::award);
        // Every way out drops the award route; all but finish then push their destination.
        before.pop_back();
        if (row.top) before.push_back(*row.top);
        EXPECT_EQ(after, before);
    }
}

TEST_F(AwardModelTest, TheCardsWaitForTheTallyAndTheChipAfterThem) {
    bank(earned(150, {AwardViewModelLine{AwardViewModelKind::firstTry, 18, 100, {}}, AwardViewModelLine{AwardViewModelKind::landing, 1, 30, {}}, AwardViewModelLine{AwardViewModelKind::daily, 1, 20, {}}}));
    auto model = makeModel();
    model->loadCoins(ctx());
    // With three coin lines tallied, the cards wait 2.14 s instead of the bare 0.3 s.
    EXPECT_NEAR(model->cardsDelay(), 2.14, 1e-9);
    AwardScreenTimeline timeline(model, executor);
    int shown = 0;
    timeline.onCanBuyShown = [&] { ++shown; };
    timeline.canBuyChipAppeared(false);
    // The can-buy chip shows 1.1 s after the cards: at 3.24 s here.
    executor.advance(3.239);
    EXPECT_EQ(shown, 0);
    executor.advance(0.002);
    EXPECT_EQ(shown, 1);

    auto bare = makeModel();  // no earned entry read: 300 ms and 1.4 s
    EXPECT_DOUBLE_EQ(bare->cardsDelay(), 0.3);
    AwardScreenTimeline second(bare, executor);
    second.onCanBuyShown = [&] { ++shown; };
    second.canBuyChipAppeared(false);
    // Here the chip shows at 0.3 + 1.1 = 1.4 s.
    executor.advance(1.399);
    EXPECT_EQ(shown, 1);
    executor.advance(0.002);
    EXPECT_EQ(shown, 2);

    // Reduced motion: at once; leaving during the wait: at once too.
    AwardScreenTimeline third(bare, executor);
    third.onCanBuyShown = [&] { ++shown; };
    // With reduced motion the chip shows at once.
    third.canBuyChipAppeared(true);
    EXPECT_EQ(shown, 3);
    AwardScreenTimeline fourth(bare, executor);
    fourth.onCanBuyShown = [&] { ++shown; };
    fourth.canBuyChipAppeared(false);
    // Leaving during the wait shows the chip at once, so isCanBuyShown is true afterwards.
    fourth.disappeared();
    EXPECT_EQ(shown, 4);
    EXPECT_TRUE(fourth.isCanBuyShown());
}

TEST_F(AwardModelTest, AnEarnedEntryWithoutCoinsHidesTheTally) {
    // An earned entry exists, but with zero coins nothing is tallied.
    bank(earned(0, {AwardViewModelLine{AwardViewModelKind::firstTry, 0, 0, {}}}));
    auto model = makeModel();
    model->loadCoins(ctx());
    EXPECT_TRUE(model->coins());
    EXPECT_FALSE(model->showsCoinTally());
    // The card delay falls back to 0.3 s, as when there is no entry.
    EXPECT_DOUBLE_EQ(model->cardsDelay(), 0.3);
}

TEST_F(AwardModelTest, TheEntrancePlaysAfter350MsEvenWhenCancelled) {
    auto model = makeModel();
    {
        AwardScreenTimeline timeline(model, executor);
        timeline.appeared(false, false);
        // The entrance plays between 349 and 351 ms after appearing.
        executor.advance(0.349);
        EXPECT_EQ(model->entranceTick(), 0);
        executor.advance(0.002);
        EXPECT_EQ(model->entranceTick(), 1);
        EXPECT_TRUE(model->hasPlayedEntrance());
    }
    auto second = makeModel();
    AwardScreenTimeline timeline(second, executor);
    timeline.appeared(false, false);
    executor.advance(0.1);
    // Leaving during the 350 ms wait plays the entrance at once instead of dropping it.
    timeline.disappeared();
    EXPECT_EQ(second->entranceTick(), 1);
    // Reappearing runs playEntrance again, but the tick stays at 1.
    timeline.appeared(false, false);  // shown again: playEntrance runs but plays once only
    executor.advance(1);
    EXPECT_EQ(second->entranceTick(), 1);
    EXPECT_EQ(notified[AwardViewModel::Field::entranceTick], 2);  // once per model
}

TEST_F(AwardModelTest, CompactLayoutScrollsToTheNewsWhenThereIsNews) {
    buy("fun.popper", 40, 1);
    auto model = makeModel();
    std::vector<bool> scrolls;
    AwardScreenTimeline quiet(model, executor);
    quiet.onScrollToNews = [&](bool animated) { scrolls.push_back(animated); };
    // With no news loaded yet, the compact layout does not scroll.
    quiet.appeared(false, true);  // no news loaded yet: nothing
    executor.advance(5);
    EXPECT_TRUE(scrolls.empty());
    model->loadWish(ctx());
    ASSERT_TRUE(model->hasNews());
    // restartScroll(reducedMotion, compact) scrolls with animation after about 0.3 s when there is
    // news.
    quiet.restartScroll(false, true);
    executor.advance(0.29);
    EXPECT_TRUE(scrolls.empty());
    executor.advance(0.02);
    EXPECT_EQ(scrolls, std::vector<bool>{true});
    quiet.restartScroll(true, true);  // reduced motion: at once, not animated
    EXPECT_EQ(scrolls, (std::vector<bool>{true, false}));
    // A regular layout never scrolls; the next wait is cancelled on leaving, so only two scrolls
    // ever happen.
    quiet.restartScroll(false, false);  // regular layout never scrolls
    quiet.restartScroll(false, true);
    quiet.disappeared();  // a cancelled wait does not scroll
    executor.advance(5);
    EXPECT_EQ(scrolls.size(), 2u);
}

TEST_F(AwardModelTest, TheEntranceCelebrationFollowsTheWornItem) {
    auto model = makeModel();
    // Without a worn celebration item the entrance uses the starcloud.
    EXPECT_EQ(model->entranceCelebration().style, CelebrationLook::Style::starcloud);
    buy("celebration.fireworks", 700, 1, false);
    Loadout l;
    l.id = ids.make();
    l.profileId = profile.id;
    l.equipped = {{"celebration", "celebration.fireworks"}};
    l.save(ctx(), true);
    // The loadout is read again by loadWish, so the worn fireworks and their colors apply only
    // after it.
    model->loadWish(ctx());
    EXPECT_EQ(model->entranceCelebration().style, CelebrationLook::Style::fireworks);
    EXPECT_EQ(model->entranceCelebration().colors, std::vector<ShopColor>{hex("#FF0000")});
}

}  // namespace
}  // namespace vornabel::test
