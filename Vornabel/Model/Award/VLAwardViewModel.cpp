/*
 * Backs the award screen shown after a mission. AwardViewModel loads the mission's earned coins,
 * the pilot's look, wallet, level change and shop wish from a StoreContext. It fetches the award
 * video through the award source and finishes on the main executor. It spends fun items by writing
 * wallet entries, and reports every visible change to one observer as a Field. AwardScreenTimeline
 * drives the screen's timed steps (entrance, can-buy chip, scroll to the news) with ViewTasks that
 * hold the model only weakly.
 */
#include "Vornabel/Model/Award/VLAwardViewModel.hpp"

#include <algorithm>
#include <limits>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Award/AwardTexts.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Trophies/VLTrophyCase.hpp"

namespace vornabel {

namespace {

const quorin::QuorinLogger& awardViewModelLog() {
    static const quorin::QuorinLogger log("awards");
    return log;
}

// Wallet item ids of the two fun items. Their held counts decide hasFun and gate pop and
// takePostcard.
const std::string kPopper = "fun.popper";
const std::string kPostcard = "fun.postcard";

// Null for the catalog's default item in the slot, so a postcard records only non-default items.
std::optional<std::string> wornId(const Look& look, ShopSlot slot, const ShopCatalog& catalog) {
    const ShopItem& item = look.item(slot, catalog);
    if (item.isDefault) return std::nullopt;
    return item.id;
}

// A spend of one item: kind used, zero coins, quantity one, a fresh id and the store clock's time.
// The caller inserts and saves it.
WalletEntry useEntry(const std::string& itemID, const quorin::Uuid& profileID, StoreContext& context) {
    WalletEntry entry;
    entry.id = context.uuids().make();
    entry.profileId = profileID;
    entry.kind = WalletEntry::Kind::used;
    entry.itemID = itemID;
    entry.coins = 0;
    entry.quantity = 1;
    entry.timestamp = context.clock().now();
    return entry;
}

}  // namespace

// ---- construction -------------------------------------------------------------

AwardViewModel::AwardViewModel(Profile profile, Mission mission, Environment environment)
    : profile_(std::move(profile)), mission_(std::move(mission)), env_(std::move(environment)) {
    // An avatar name that does not parse falls back to the astronaut.
    look_.explorer = avatarKindFromRaw(profile_.avatarSymbolName).value_or(AvatarKind::astronaut);
}

std::shared_ptr<AwardViewModel> AwardViewModel::make(Profile profile, Mission mission, Environment environment) {
    // Must live in a shared_ptr, since loading and the popper timer take weak_from_this.
    return std::shared_ptr<AwardViewModel>(new AwardViewModel(std::move(profile), std::move(mission), std::move(environment)));
}

// An injected catalog wins; otherwise the shared one is used.
const ShopCatalog& AwardViewModel::catalog() const { return env_.catalog ? *env_.catalog : ShopCatalog::shared(); }

void AwardViewModel::changed(Field field) {
    if (observer_) observer_(field);
}

// ---- loads --------------------------------------------------------------------

void AwardViewModel::loadCoins(StoreContext& context) {
    // Once coins are found they are never reloaded. When no earned entry exists yet, coins stay
    // empty and a later call tries again.
    if (coins_) return;
    try {
        if (auto record = WalletEntryRecord::earnedEntry(mission_.id, context)) {
            coins_ = WalletEntry::fromRecord(*record);
            changed(Field::coins);
        }
    } catch (const std::exception& e) {
        awardViewModelLog().error("Failed to load the mission's coins", e);
    }
}

void AwardViewModel::loadWish(StoreContext& context) {
    // The flag is set before any work, so a load that fails is not retried.
    if (hasLoadedWish_) return;
    hasLoadedWish_ = true;
    changed(Field::hasLoadedWish);
    // Loaded before the try below, so exceptions from it reach the caller.
    assign(look_, Look::load(profile_, context, catalog()), Field::look);
    try {
        Wallet wallet(WalletEntry::entries(profile_.id, context));
        assign(wallet_, std::move(wallet), Field::wallet);
        // Both levels come from answer counts clamped at zero. Example: 120 lifetime answers and
        // 15 in this mission give 120 after and 105 before; a mission count above the total gives
        // 0 before.
        const auto lifetime = PilotLevel::Lifetime::load(profile_.id, context, &wallet_);
        const PilotLevel after{std::max<std::int64_t>(lifetime.answers, 0)};
        const PilotLevel before{std::max<std::int64_t>(after.answers - PilotLevel::Counters::answersOf(mission_), 0)};
        // Observers hear of the pilot only when either value actually changed.
        if (!(after == pilotAfter_ && before == pilotBefore_)) {
            pilotAfter_ = after;
            pilotBefore_ = before;
            changed(Field::pilot);
        }
        std::optional<Loadout> loadout;
        if (auto record = LoadoutRecord::fetch(profile_.id, context)) loadout = record->loadout();
        assign(wish_, wishFor(loadout, catalog(), wallet_, pilotAfter_.level()), Field::wish);
        // A postcard already in the wallet for this mission marks it taken, so takePostcard will
        // not spend another.
        if (AlbumPostcard::forMission(mission_.id, wallet_.entries())) assign(isPostcardTaken_, true, Field::isPostcardTaken);
    } catch (const std::exception& e) {
        awardViewModelLog().error("Failed to load the wish", e);
    }
}

std::optional<ShopKeeper::Wish> AwardViewModel::wishFor(const std::optional<Loadout>& loadout,
                                                        const ShopCatalog& catalog, const Wallet& wallet,
                                                        std::int64_t pilotLevel) {
    // No loadout, or an empty wish id, means no wish.
    if (!loadout || loadout->wishItemID.empty()) return std::nullopt;
    const std::string& id = loadout->wishItemID;
    // A shine wish names an explorer after the six-character prefix. If that suffix is not an
    // explorer, the id is looked up as an ordinary item.
    if (id.rfind("shine.", 0) == 0) {
        if (const auto explorer = avatarKindFromRaw(std::string_view(id).substr(6))) {
            const std::int64_t owned = wallet.shineLevel(id);
            const std::int64_t perLevel = catalog.shine().pricePerLevel;
            // Nothing is offered at 100000 levels owned or more, or when the price per level is
            // below one.
            if (owned >= 100000 || perLevel < 1) return std::nullopt;
            const std::int64_t next = owned + 1;
            std::int64_t price = 0;
            // The price is perLevel × next, and overflow gives no wish. Example: 50 per level and
            // 2 levels owned give next 3 and price 150.
            if (__builtin_mul_overflow(perLevel, next, &price)) return std::nullopt;
            // The gate is checked against the pilot's level after this mission.
            if (pilotLevel < catalog.shine().levelGate) return std::nullopt;
            return ShopKeeper::Wish{ShopKeeper::Offer::forShine(*explorer, next),
                                    "Shine ★ " + std::to_string(next) + " (" + displayName(*explorer) + ")", price};
        }
    }
    const auto it = catalog.index().find(id);
    if (it == catalog.index().end()) return std::nullopt;
    const ShopItem& item = it->second;
    // Ordinary items are wished only when priced, not default, not yet owned and not gated above
    // the pilot's level.
    if (item.isDefault || item.price < 1 || wallet.owns(item.id) || pilotLevel < item.levelGate) return std::nullopt;
    return ShopKeeper::Wish{ShopKeeper::Offer::forItem(item), item.displayName(), item.price};
}

// ---- the award video ------------------------------------------------------------

void AwardViewModel::startLoading(StoreContext& context) {
    // Loading or loaded blocks a second start; a failed load can be started again.
    if (state_ == LoadState::loading || state_ == LoadState::loaded) return;
    state_ = LoadState::loading;
    changed(Field::state);
    // The fetch is posted rather than run here. The weak pointer lets a released model skip it.
    std::weak_ptr<AwardViewModel> weak = weak_from_this();
    // The context is held by address, so it must still exist when the posted step and the fetch's
    // reply run.
    StoreContext* ctx = &context;
    env_.executor->post([weak, ctx] {
        if (auto self = weak.lock()) self->loadAward(*ctx);
    });
}

void AwardViewModel::loadAward(StoreContext& context) {
    std::weak_ptr<AwardViewModel> weak = weak_from_this();
    quorin::MainExecutor* executor = env_.executor;
    StoreContext* ctx = &context;
    // The outcome is copied into the posted task, so its path or error stays held after the
    // source's callback returns.
    env_.awards->fetchAwardVideoUrl(profile_, mission_.accuracy,
                                    [weak, executor, ctx](AwardOutcome<std::filesystem::path> outcome) {
                                        // Back onto the main executor before touching the model.
                                        executor->post([weak, ctx, outcome] {
                                            if (auto self = weak.lock()) self->finishLoad(outcome, *ctx);
                                        });
                                    });
}

void AwardViewModel::finishLoad(const AwardOutcome<std::filesystem::path>& outcome, StoreContext& context) {
    // Errors derived from std::exception show their what() text; anything else gets a fixed
    // message.
    if (outcome.error) {
        try {
            std::rethrow_exception(outcome.error);
        } catch (const std::exception& e) {
            awardViewModelLog().error("Failed", e);
            failure_ = e.what();
        } catch (...) {
            awardViewModelLog().error("Failed", outcome.error);
            failure_ = "The operation couldn’t be completed.";
        }
        state_ = LoadState::failed;
        changed(Field::state);
        return;
    }
    const auto& file = *outcome.value;
    awardViewModelLog().debug("Fetched a video");
    // Without a player factory the screen is marked loaded with no player, and the video is still
    // recorded as seen.
    auto player = env_.makePlayer ? env_.makePlayer() : nullptr;
    if (player) {
        // The player is loaded and muted before observers can see it, and plays only after the
        // state says loaded.
        player->load(file);
        player->setMuted(true);
    }
    assign(player_, std::move(player), Field::player);
    state_ = LoadState::loaded;
    changed(Field::state);
    if (player_) player_->play();
    recordSeen(file, context);
}

void AwardViewModel::recordSeen(const std::filesystem::path& file, StoreContext& context) {
    // Example: a cached file named abc.mp4 is recorded as video.abc.mp4. Only the file name
    // counts, not its folder.
    const std::string id = "video." + file.filename().string();
    try {
        (void)TrophyCase::markVideoSeen(id, profile_.id, context);
    } catch (const std::exception& e) {
        // A failure to record is only logged; the video still plays.
        awardViewModelLog().error("Failed to record " + id + " as seen", e);
    }
}

// ---- fun items -------------------------------------------------------------------

void AwardViewModel::playEntrance() {
    // Plays at most once per model, and the tick bump is reported separately from the flag.
    if (hasPlayedEntrance_) return;
    hasPlayedEntrance_ = true;
    changed(Field::hasPlayedEntrance);
    ++entranceTick_;
    changed(Field::entranceTick);
}

void AwardViewModel::pop(StoreContext& context) {
    // Ignored while a pop is still showing, so taps during the animation spend nothing.
    if (isPopping_) return;
    try {
        // Counts are read fresh from the store rather than from wallet_. With none held, the call
        // returns silently.
        const Wallet fresh(WalletEntry::entries(profile_.id, context));
        if (fresh.held(kPopper) < 1) return;
        (void)useEntry(kPopper, profile_.id, context).insert(context);
        // The spend is saved before any effect, so a failed save leaves no tick, sound or timer.
        context.save();
    } catch (const std::exception& e) {
        awardViewModelLog().error("Failed to use a party popper", e);
        return;
    }
    ++popTick_;
    changed(Field::popTick);
    isPopping_ = true;
    changed(Field::isPopping);
    if (env_.playSound) env_.playSound(Sound::popper);
    reloadWallet(context);
    std::weak_ptr<AwardViewModel> weak = weak_from_this();
    // After popperSeconds the flag clears, if the model still exists and the flag is still set.
    env_.executor->postAfter(popperSeconds, [weak] {
        auto self = weak.lock();
        if (self && self->isPopping_) self->assign(self->isPopping_, false, Field::isPopping);
    });
}

// Negative coins, question counts or shine levels become zero, and stars follow starsFor. date is
// the mission's time, while taken is passed in.
Postcard AwardViewModel::postcardFor(const Mission& mission, const std::optional<WalletEntry>& coins, const Look& look,
                                     quorin::Date taken, const ShopCatalog& catalog) {
    Postcard card;
    card.missionId = mission.id;
    card.date = mission.timestamp;
    card.taken = taken;
    card.stars = starsFor(mission.accuracy);
    card.coins = std::max<std::int64_t>(coins ? coins->coins : 0, 0);
    card.questions = std::max<std::int64_t>(mission.problems, 0);
    card.explorer = std::string(rawValue(look.explorer));
    card.shineLevel = std::max<std::int64_t>(look.shineLevel, 0);
    card.ring = wornId(look, ShopSlot::ring, catalog);
    card.title = wornId(look, ShopSlot::title, catalog);
    card.backdrop = wornId(look, ShopSlot::backdrop, catalog);
    return card;
}

void AwardViewModel::takePostcard(StoreContext& context) {
    if (isPostcardTaken_) return;
    // The card is built before the wallet check, with taken set to the store clock's current time.
    const Postcard card = postcardFor(mission_, coins_, look_, context.clock().now(), catalog());
    try {
        const Wallet fresh(WalletEntry::entries(profile_.id, context));
        // With no postcard held, this returns silently without marking anything taken.
        if (fresh.held(kPostcard) < 1) return;
        WalletEntry entry = useEntry(kPostcard, profile_.id, context);
        entry.detail.postcard = card;
        (void)entry.insert(context);
        context.save();
    } catch (const std::exception& e) {
        awardViewModelLog().error("Failed to take a postcard", e);
        return;
    }
    // Marked only after the entry is saved, so a failed save lets the pilot try again.
    assign(isPostcardTaken_, true, Field::isPostcardTaken);
    ++postcardTick_;
    changed(Field::postcardTick);
    if (env_.playSound) env_.playSound(Sound::shutter);
    reloadWallet(context);
    if (env_.announcer) env_.announcer->announce("Postcard saved to your Album.");
}

void AwardViewModel::reloadWallet(StoreContext& context) {
    try {
        // On failure the previous wallet_ is kept.
        assign(wallet_, Wallet(WalletEntry::entries(profile_.id, context)), Field::wallet);
    } catch (const std::exception& e) {
        awardViewModelLog().error("Failed to reload the wallet", e);
    }
}

void AwardViewModel::openWish() {
    // Without a wish nothing happens. Otherwise the award closes before the shop opens at the
    // wish's shelf and offer.
    if (!wish_) return;
    env_.router->closeAward();
    env_.router->showShop(profile_, wish_->shelf(), wish_->offer.id());
}

// ---- computed ------------------------------------------------------------------

std::optional<std::int64_t> AwardViewModel::newLevel() const {
    const auto before = pilotBefore_.level();
    const auto after = pilotAfter_.level();
    // A level counts as new only when it rose; an equal or lower level gives none.
    if (before < after) return after;
    return std::nullopt;
}

std::string AwardViewModel::levelLine() const {
    // When the level change opens no shelves, the new level's title is shown instead.
    const auto shelves = PilotLevel::shelvesOpening(pilotBefore_.level(), pilotAfter_.level(), catalog());
    if (shelves.empty()) return PilotLevel::title(pilotAfter_.level());
    std::vector<std::string> titles;
    for (auto shelf : shelves) titles.emplace_back(title(shelf));
    return "New in the Shop: " + conjunctionList(titles) + "!";
}

std::vector<TrophyInfo> AwardViewModel::trophies() const {
    std::vector<TrophyInfo> out;
    // Trophies come only from the earned entry's detail. Entries with zero or negative coins, and
    // ids without known info, are skipped.
    if (!coins_) return out;
    for (const auto& award : coins_->detail.trophies) {
        if (award.coins <= 0) continue;
        if (auto info = TrophyInfo::info(award.id)) out.push_back(std::move(*info));
    }
    return out;
}

bool AwardViewModel::isCaseReady() const { return coins_ && coins_->detail.trophyCaseReady.value_or(false); }

std::optional<std::string> AwardViewModel::announcement() const {
    // A ready Trophy Case takes the place of any trophy names.
    if (isCaseReady()) return std::string("Your Trophy Case is ready!");
    const auto list = trophies();
    if (list.empty()) return std::nullopt;
    if (list.size() == 1) return "New trophy: " + list.front().name + "!";
    std::vector<std::string> names;
    for (const auto& info : list) names.push_back(info.name);
    return "New trophies: " + conjunctionList(names) + "!";
}

bool AwardViewModel::hasTrophyNews() const { return isCaseReady() || !trophies().empty(); }

bool AwardViewModel::hasFun() const {
    // A postcard already taken keeps the fun section even after the last item is spent.
    return wallet_.held(kPopper) > 0 || wallet_.held(kPostcard) > 0 || isPostcardTaken_;
}

std::int64_t AwardViewModel::balance() const { return wallet_.balance(); }

std::int64_t AwardViewModel::balanceBefore() const {
    const std::int64_t c = coins_ ? coins_->coins : 0;
    std::int64_t before = 0;
    // Balance minus this mission's coins, for example 250 − 40 = 210. On overflow, a positive c
    // gives 0 and any other c gives the maximum. The result is never below 0.
    if (__builtin_sub_overflow(balance(), c, &before)) before = c > 0 ? 0 : std::numeric_limits<std::int64_t>::max();
    return std::max<std::int64_t>(before, 0);
}

bool AwardViewModel::canBuyWish() const {
    // True only when this mission crossed the price. Example: price 200, 180 before and 230 now.
    return wish_ && balanceBefore() < wish_->price && balance() >= wish_->price;
}

std::optional<std::string> AwardViewModel::canBuyText() const {
    if (!canBuyWish()) return std::nullopt;
    if (wish_->offer.kind == ShopKeeper::Offer::Kind::shine)
        return "You can buy Shine ★ " + std::to_string(wish_->offer.level) + "!";
    return "You can buy the " + wish_->offer.item.displayName() + "!";
}

// ---- screen values -------------------------------------------------------------

bool AwardViewModel::showsCoinTally() const { return coins_ && coins_->coins >= 1; }

double AwardViewModel::cardsDelay() const {
    // Without a coin tally the cards wait 0.3 s. With one, they wait 0.38 s per tally line plus
    // 1.0 s, so 3 lines give 2.14 s.
    if (!showsCoinTally()) return 0.3;
    return 0.38 * static_cast<double>(coins_->detail.lines.size()) + 0.7 + 0.3;
}

bool AwardViewModel::hasNews() const { return newLevel().has_value() || hasTrophyNews() || hasFun(); }

// Example: 0.94 gives 2 stars, 0.95 gives 3 and 0.79 gives 1.
std::int64_t AwardViewModel::starsFor(double accuracy) {
    if (accuracy >= 0.95) return 3;
    if (accuracy >= 0.8) return 2;
    return 1;
}

CelebrationLook AwardViewModel::entranceCelebration() const {
    const ShopItem& item = look_.item(ShopSlot::celebration, catalog());
    // The worn celebration item's look, or the catalog's standard one when that item has none.
    if (auto own = CelebrationLook::from(item)) return *own;
    return CelebrationLook::standardFor(catalog());
}

CelebrationLook AwardViewModel::popperCelebration() const {
    return CelebrationLook::make(CelebrationLook::Style::confetti, catalog().color(kPopper));
}

void AwardViewModel::flyAgain() {
    // Each route closes the award first, then opens the next screen.
    env_.router->closeAward();
    env_.router->startMission(profile_);
}

void AwardViewModel::showMissionReview() {
    env_.router->closeAward();
    env_.router->showMissionReview(profile_, mission_);
}

void AwardViewModel::finish() { env_.router->closeAward(); }

void AwardViewModel::openTrophyCase() {
    env_.router->closeAward();
    env_.router->showTrophyCase(profile_);
}

// ---- the screen's timed steps ------------------------------------------------------

AwardScreenTimeline::AwardScreenTimeline(std::shared_ptr<AwardViewModel> model, quorin::MainExecutor& executor)
    : model_(model), executor_(executor) {}

void AwardScreenTimeline::appeared(bool reduceMotion, bool isCompact) {
    // A new task replaces any earlier entrance task.
    entrance_ = std::make_unique<ViewTask>(executor_);
    // The entrance plays when the wait ends, cancelled or not.
    entrance_->sleep(entranceWait, [weak = model_](bool) {
        // Weak, so a released model skips the entrance.
        if (auto model = weak.lock()) model->playEntrance();
    });
    restartScroll(reduceMotion, isCompact);
}

void AwardScreenTimeline::disappeared() {
    // Cancelling still lets the entrance and chip callbacks run, since both ignore the cancelled
    // flag; only the scroll checks it.
    if (entrance_) entrance_->cancel();
    if (chip_) chip_->cancel();
    if (scroll_) scroll_->cancel();
}

void AwardScreenTimeline::canBuyChipAppeared(bool reduceMotion) {
    auto model = model_.lock();
    if (!model) return;
    // Shows the chip once per timeline. It captures this, so the timeline must outlive its tasks.
    auto show = [this] {
        if (isCanBuyShown_) return;
        isCanBuyShown_ = true;
        if (onCanBuyShown) onCanBuyShown();
    };
    // Reduced motion shows the chip at once instead of after the wait.
    if (reduceMotion) return show();
    chip_ = std::make_unique<ViewTask>(executor_);
    // The chip waits for the cards plus chipExtraWait. With three tally lines that is 2.14 s plus
    // the extra.
    chip_->sleep(model->cardsDelay() + chipExtraWait, [show](bool) { show(); });
}

void AwardScreenTimeline::restartScroll(bool reduceMotion, bool isCompact) {
    // Any earlier scroll is cancelled first, so only the latest call can scroll.
    if (scroll_) scroll_->cancel();
    scroll_.reset();
    auto model = model_.lock();
    // Only compact layouts with news scroll.
    if (!model || !isCompact || !model->hasNews()) return;
    if (reduceMotion) {
        // With reduced motion the scroll is requested at once with false; the timed path passes
        // true.
        if (onScrollToNews) onScrollToNews(false);
        return;
    }
    scroll_ = std::make_unique<ViewTask>(executor_);
    scroll_->sleep(model->cardsDelay(), [this](bool cancelled) {
        // A cancelled wait does not scroll.
        if (!cancelled && onScrollToNews) onScrollToNews(true);
    });
}

}  // namespace vornabel
