/*
 * Makes one explorer's profile view model available to the launch pad page in QML. Getters turn
 * the model's state into strings, ints and QVariant maps, and actions pass taps on to the model
 * together with the context's store. The model is built with the app's main executor and its sound
 * player, and every model change emits `changed`. `appeared` runs the four loads and then the
 * progress upkeep. After that, each time the path comes back to a profile route, `loadAll`
 * refreshes the model. Actions that need the store do nothing without one.
 */
#include "Vornabel/Screens/LaunchPad/LaunchPadScreen.hpp"
#include "QuorinUI/QtText.hpp"

#include <algorithm>

#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Profiles/VLMissionSetupCard.hpp"
#include "Vornabel/Model/Profiles/VLPlanetRow.hpp"
#include "Vornabel/Model/Profiles/VLProfileView.hpp"

namespace vornabel {
namespace {

using quorin::qs;


// The shop colour's channels are handed over as floats, so they are taken to lie in 0…1.
QColor qcolor(const ShopColor& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)); }

// Maps each state to the string the page checks for.
const char* stateName(PlanetCell::State state) {
    switch (state) {
        case PlanetCell::State::working: return "working";
        case PlanetCell::State::done: return "done";
        case PlanetCell::State::plain: return "plain";
    }
    // Reached only for a value outside the three named states, which then shows as "plain".
    return "plain";
}

// The model runs its work on the Qt main executor and plays sounds through the shared `VLSounds`
// player.
LaunchPadServices servicesForTheApp() {
    LaunchPadServices services;
    services.executor = &QtMainExecutor::shared();
    services.playSound = [](Sound sound) { VLSounds::shared().play(sound); };
    return services;
}

}  // namespace

LaunchPadScreen::LaunchPadScreen(const Profile& profile, const ScreenContext& context, QObject* parent)
    : QObject(parent), context_(context), model_(ProfileViewModel::make(profile, nullptr, servicesForTheApp())) {
    model_->setOnChange([this] { emit changed(); });
    if (context_.router) {
        // Coming back from a pushed screen (shop, mission, award…) shows fresh coins, items and stars.
        routerObservation_ = context_.router->observe([this](AppRouter::Property property, AppRouter::Phase phase) {
            if (property != AppRouter::Property::path || phase != AppRouter::Phase::didChange) return;
            const auto& path = context_.router->path();
            // Reloads only when the last route is a profile and a store exists.
            if (!path.empty() && path.back().kind() == AppRoute::Kind::profile && store()) model_->loadAll(*store());
        });
    }
}

LaunchPadScreen::~LaunchPadScreen() {
    // The avatar chooser's callback may keep the model a little longer than this screen.
    model_->setOnChange(nullptr);
}

void LaunchPadScreen::appeared() {
    // The router is handed over before the store check, so the model can navigate even without a
    // store.
    model_->setRouter(context_.router);
    if (!store()) return;
    model_->loadProfile(*store());
    model_->loadProgress(*store());
    model_->loadMissions(*store());
    model_->loadWallet(*store());
    // The upkeep runs after the four loads.
    model_->updateProgressIfNeeded(*store());
}

QString LaunchPadScreen::name() const { return qs(model_->profile().name); }

void LaunchPadScreen::setName(const QString& name) { model_->setName(name.toStdString()); }

QString LaunchPadScreen::shownName() const { return qs(LaunchPad::shownName(model_->profile())); }

QString LaunchPadScreen::title() const { return qs(model_->look().title().value_or("")); }

QString LaunchPadScreen::headline() const { return qs(model_->journey().headline()); }

QVariantList LaunchPadScreen::planets() const {
    QVariantList list;
    for (const auto& cell : planetCells(model_->journey()))
        list << QVariantMap{{"table", static_cast<int>(cell.table)},
                            {"state", stateName(cell.state)},
                            {"label", qs(cell.accessibilityLabel())}};
    return list;
}

QString LaunchPadScreen::factsChip() const { return qs(LaunchPad::factsChipText(*model_)); }

int LaunchPadScreen::pilotLevel() const {
    // Clamped to 1000000000 so the conversion to int cannot overflow: a level of 3000000000 shows
    // as 1000000000.
    return static_cast<int>(std::min<std::int64_t>(model_->pilotLevel(), 1000000000));
}

QString LaunchPadScreen::lastMissionText() const { return qs(LaunchPad::lastMissionText(*model_).value_or("")); }

QVariantList LaunchPadScreen::funChips() const {
    QVariantList list;
    for (const auto& chip : LaunchPad::funChips(*model_))
        list << QVariantMap{{"itemID", qs(chip.itemID)},
                            {"label", qs(chip.label)},
                            {"symbol", qs(chip.symbol)},
                            {"isOn", chip.isOn},
                            {"isEnabled", chip.isEnabled},
                            {"isToggle", chip.isToggle},
                            {"tint", qcolor(chip.tint)},
                            {"accessibilityLabel", qs(chip.accessibilityLabel)},
                            {"accessibilityValue", qs(chip.accessibilityValue)},
                            {"accessibilityHint", qs(chip.accessibilityHint)}};
    return list;
}

QVariantMap LaunchPadScreen::wish() const {
    const auto wish = model_->wish();
    if (!wish) return {};
    // No estimate becomes -1 in `missionsToGo`; the text is still made from the same optional.
    const auto toGo = model_->wallet().missionsToGo(wish->price);
    const bool isShine = wish->offer.kind == ShopKeeper::Offer::Kind::shine;
    // Fields that do not apply are blanked: a shine wish has an empty `itemId`, and any other wish
    // has an empty explorer and level 0.
    return {{"name", qs(wish->name)},
            {"price", static_cast<qint64>(wish->price)},
            {"balance", static_cast<qint64>(model_->balance())},
            {"missionsToGo", static_cast<qint64>(toGo.value_or(-1))},
            {"missionsText", qs(LaunchPad::missionsToGoText(toGo))},
            {"isShine", isShine},
            {"explorer", isShine ? qs(std::string(rawValue(wish->offer.explorer))) : QString()},
            {"shineLevel", isShine ? static_cast<int>(wish->offer.level) : 0},
            {"itemId", isShine ? QString() : qs(wish->offer.item.id)}};
}

QVariantList LaunchPadScreen::setupRows() const {
    QVariantList list;
    for (const auto& row : MissionSetupCard::rows(*model_))
        list << QVariantMap{{"row", static_cast<int>(row.row)},
                            {"label", qs(row.label)},
                            {"value", qs(row.value)},
                            {"canDecrease", row.canDecrease},
                            {"canIncrease", row.canIncrease}};
    return list;
}

int LaunchPadScreen::meteorTick() const {
    // Clamped to the same limit as `pilotLevel`, for the same int range.
    return static_cast<int>(std::min<std::int64_t>(model_->meteorTick(), 1000000000));
}

QString LaunchPadScreen::avatarLabel() const { return qs(LaunchPad::avatarAccessibilityLabel(*model_)); }

QString LaunchPadScreen::avatarHint() const { return qs(LaunchPad::avatarAccessibilityHint(*model_)); }

void LaunchPadScreen::close() {
    if (store()) model_->closeProfile(*store());
}

void LaunchPadScreen::cancel() {
    if (store()) model_->cancelProfile(*store());
}

void LaunchPadScreen::launch() {
    if (store()) model_->launchMission(*store());
}

void LaunchPadScreen::showTrophies() {
    if (store()) model_->showTrophyCase(*store());
}

void LaunchPadScreen::showGrownUps() {
    if (store()) model_->showGrownUps(*store());
}

void LaunchPadScreen::showStarMap() {
    if (store()) model_->showTable(*store());
}

void LaunchPadScreen::showShop() {
    // The shop opens on the explorer shelf with nothing chosen in advance.
    if (store()) model_->showShop(ShopShelf::explorer, std::nullopt, *store());
}

void LaunchPadScreen::tapAvatar() {
    if (store()) LaunchPad::tapAvatar(*model_, *store());
}

void LaunchPadScreen::openWish() {
    if (store()) LaunchPad::openWish(*model_, *store());
}

void LaunchPadScreen::tapFunChip(const QString& itemID) {
    if (store()) LaunchPad::tapFunChip(itemID.toStdString(), *model_, *store());
}

void LaunchPadScreen::decrease(int row) {
    // Only rows 0 to 2 are turned into a `Row`: a 3 or a -1 from QML does nothing. `increase`
    // checks the same range.
    if (row < 0 || row > 2) return;
    MissionSetupCard::decrease(static_cast<MissionSetupCard::Row>(row), *model_);
}

void LaunchPadScreen::increase(int row) {
    if (row < 0 || row > 2) return;
    MissionSetupCard::increase(static_cast<MissionSetupCard::Row>(row), *model_);
}

}  // namespace vornabel
