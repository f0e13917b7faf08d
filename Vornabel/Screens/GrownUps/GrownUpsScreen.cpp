/*
 * Makes the grown-ups area's view model available to QML. It turns the model's lists into keyed
 * row models and its values into string maps, and it passes taps on to the area together with the
 * context's store. A model change and a page change both rebuild the three row lists and emit
 * `changed`. Hover setters emit `changed` without rebuilding anything. A router observation keeps
 * the area in step with the path, and quitting the app saves the profile. Every `Services` field
 * that is left unset falls back to a shared default or to the user's setting.
 */
#include "Vornabel/Screens/GrownUps/GrownUpsScreen.hpp"
#include "QuorinUI/QtText.hpp"

#include <QCoreApplication>
#include <QVariantMap>

#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "VornabelSupport/Screen/DiagnosticSupportViewModel.hpp"
#include "VornabelSupport/Screen/SupportShared.hpp"

namespace vornabel {
namespace {

using quorin::qs;


// A fact's key is its two numbers joined by a comma: a = 3 and b = 7 give "3,7". It is the row
// key, and hovered and opened facts are matched against it as a string.
QString factKey(const FactTrainer::FactID& id) { return QString::number(id.a) + ',' + QString::number(id.b); }

}  // namespace

// Passes an empty `Services`, so the system clock, the user's calendar, locale and defaults, and
// the shared support objects are used.
GrownUpsScreen::GrownUpsScreen(const Profile& profile, const ScreenContext& context, QObject* parent)
    : GrownUpsScreen(profile, context, Services{}, parent) {}

GrownUpsScreen::GrownUpsScreen(const Profile& profile, const ScreenContext& context, Services services,
                               QObject* parent)
    : QObject(parent),
      context_(context),
      services_(std::move(services)),
      area_(ProfileViewModel::make(profile, nullptr, {})) {
    // Any model change rebuilds the rows and emits `changed`; the destructor clears this callback
    // because it captures `this`.
    area_.model().setOnChange([this] { contentChanged(); });
    // A page change emits `pageChanged` for `page` and then refreshes everything that reports
    // through `changed`.
    area_.setOnPageChange([this] {
        emit pageChanged();
        contentChanged();
    });
    // Quitting leaves the area too: what was typed is stored as on every other way
    // out. Only while the area is on top: the screens above it stored it already.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // Nothing is saved without a store, without a router, or on an empty path.
        if (!context_.store || !context_.router || context_.router->path().empty()) return;
        // The profile is saved only when the grown-ups route is the last one on the path.
        if (context_.router->path().back().kind() == AppRoute::Kind::grownUps)
            area_.model().saveProfile(*context_.store);
    });
    // The lists are filled once here, so QML finds rows before any change has happened.
    updateRows();
    if (context_.router && context_.store) {
        // Both a router and a store are needed. The area is first given the current path, then
        // every later path change.
        area_.pathChanged(context_.router->path(), *context_.store);
        routerObservation_ = context_.router->observe([this](AppRouter::Property property, AppRouter::Phase phase) {
            // Only a finished path change counts. The store is checked again because the
            // observation can run long after construction.
            if (property != AppRouter::Property::path || phase != AppRouter::Phase::didChange || !context_.store) return;
            area_.pathChanged(context_.router->path(), *context_.store);
        });
    }
}

GrownUpsScreen::~GrownUpsScreen() {
    // Clears the callback that captures `this` before the members are torn down.
    area_.model().setOnChange(nullptr);
}

std::string GrownUpsScreen::locale() const {
    // An empty `localeName` means the user's locale.
    return services_.localeName.empty() ? userLocaleName() : services_.localeName;
}

quorin::KeyValueStore& GrownUpsScreen::defaults() const {
    return services_.defaults ? *services_.defaults : quorin::DefaultsStore::standard();
}

void GrownUpsScreen::contentChanged() {
    updateRows();
    emit changed();
}

// All three lists are rebuilt from scratch from the model. Because each `RowListModel` is keyed by
// "id", rows whose id stays the same keep their items.
void GrownUpsScreen::updateRows() {
    const auto& model = area_.model();
    const auto localeName = locale();
    QList<QVariantMap> missions;
    for (const auto& mission : model.missions()) {
        // `compact_` goes into every mission row, which is why `setCompact` rebuilds the rows.
        const auto row = GrownUps::missionRow(mission, model.totalFacts(), compact_, localeName);
        missions << QVariantMap{{"id", qs(row.id.uuidString())},
                                {"date", qs(row.date)},
                                {"duration", qs(row.duration)},
                                {"problems", qs(row.problems)},
                                {"mastered", qs(row.mastered)}};
    }
    missionRows_.setRows(missions);

    QList<QVariantMap> learning;
    for (const auto& state : model.learning()) {
        const auto row = GrownUps::learningRow(state);
        learning << QVariantMap{{"id", factKey(row.id)},
                                {"fact", qs(row.fact)},
                                {"attempts", qs(row.attempts)},
                                {"toGo", qs(row.toGo)}};
    }
    learningRows_.setRows(learning);

    QList<QVariantMap> purchases;
    // Purchases come from `coinsPage()`, which reads the clock, so their texts reflect the time of
    // this rebuild.
    for (const auto& row : coinsPage().purchases)
        purchases << QVariantMap{{"id", qs(row.id.uuidString())},
                                 {"date", qs(row.date)},
                                 {"label", qs(row.label)},
                                 {"coins", qs(row.coins)}};
    purchaseRows_.setRows(purchases);
}

void GrownUpsScreen::setCompact(bool value) {
    if (compact_ == value) return;
    compact_ = value;
    contentChanged();
}

QString GrownUpsScreen::title() const { return qs(area_.title()); }

QString GrownUpsScreen::name() const { return qs(area_.model().profile().name); }

void GrownUpsScreen::setName(const QString& name) { area_.model().setName(name.toStdString()); }

QString GrownUpsScreen::backLabel() const { return qs(area_.backAccessibilityLabel()); }

// This is empty on the home grid, where the area has no open page.
QString GrownUpsScreen::page() const { return area_.page() ? qs(caseName(*area_.page())) : QString(); }

// One card per entry of `kAllGrownUpsPages`. The id is the case name, the same string `openCard`
// looks up.
QVariantList GrownUpsScreen::cards() const {
    QVariantList list;
    for (const auto page : kAllGrownUpsPages)
        list << QVariantMap{{"id", qs(caseName(page))},
                            {"title", qs(rawValue(page))},
                            {"symbol", qs(symbolName(page))},
                            {"description", qs(pageDescription(page))}};
    return list;
}

QString GrownUpsScreen::emptyText() const { return qs(area_.emptyText().value_or("")); }

QVariantList GrownUpsScreen::summaryLines() const {
    const auto& model = area_.model();
    QVariantList list;
    for (const auto& line :
         GrownUps::summaryLines(model.progress(), model.profile().maxFactor, model.masteredShare(), locale()))
        list << QVariantMap{{"label", qs(line.label)}, {"value", qs(line.value)}};
    return list;
}

QString GrownUpsScreen::hoveredMissionId() const {
    const auto& id = area_.hoveredMissionId();
    return id ? qs(id->uuidString()) : QString();
}

void GrownUpsScreen::setHoveredMissionId(const QString& id) {
    const auto parsed = quorin::Uuid::parse(id.toStdString());
    // Only a real change emits `changed`; the rows are not rebuilt for a hover.
    if (parsed == area_.hoveredMissionId()) return;
    area_.setHoveredMissionId(parsed);
    emit changed();
}

QString GrownUpsScreen::hoveredLearningId() const {
    const auto& id = area_.hoveredLearningId();
    return id ? factKey(*id) : QString();
}

void GrownUpsScreen::setHoveredLearningId(const QString& id) {
    // Looks for the learning fact whose key equals `id`. An id that matches no fact leaves
    // `parsed` empty, which clears the hover.
    std::optional<FactTrainer::FactID> parsed;
    for (const auto& state : area_.model().learning())
        if (factKey(state.id) == id) parsed = state.id;
    if (parsed == area_.hoveredLearningId()) return;
    area_.setHoveredLearningId(parsed);
    emit changed();
}

GrownUps::CoinsPage GrownUpsScreen::coinsPage() const {
    const auto& model = area_.model();
    // The clock and the calendar are resolved on each call, so the coins page reflects the moment
    // it is asked for.
    const quorin::Date now = (services_.clock ? *services_.clock : quorin::SystemClock::shared()).now();
    const auto calendar = services_.calendar ? services_.calendar : quorin::IcuCalendar::current();
    const ShopCatalog& catalog = model.catalog();
    // The name lookup holds `catalog` by reference; it is only used within this call.
    return GrownUps::coinsPage(
        model.wallet(), now, *calendar, [&catalog](const WalletEntry& e) { return catalog.purchaseName(e); }, locale());
}

// Each call builds a complete coins page just to take one text from it; `earnedThisWeekText` does
// the same.
QString GrownUpsScreen::balanceText() const { return qs(coinsPage().balance); }

QString GrownUpsScreen::earnedThisWeekText() const { return qs(coinsPage().earnedThisWeek); }

bool GrownUpsScreen::soundsEnabled() const { return VLSounds::isEnabled(defaults()); }

void GrownUpsScreen::setSoundsEnabled(bool value) {
    // Writes the default only when the value differs, so setting the current value emits nothing.
    if (soundsEnabled() == value) return;
    defaults().set(VLSounds::kEnabledKey, quorin::DefaultsValue::boolean(value));
    emit soundsEnabledChanged();
}

QObject* GrownUpsScreen::support() {
    // Made on the first request and parented to this screen, so later calls return the same
    // object. Its account callback goes through `openAccount`.
    if (!support_) {
        auto& model = services_.supportModel ? *services_.supportModel : sharedSupportDraft();
        auto& account = services_.supportAccount ? *services_.supportAccount : sharedSupportAccount();
        support_ = new DiagnosticSupportViewModel(model, account, [this] { openAccount(); }, this);
    }
    return support_;
}

void GrownUpsScreen::appeared() {
    // Without a store, only the router is handed on and no loading happens.
    if (!context_.store) {
        area_.model().setRouter(context_.router);
        return;
    }
    area_.appeared(context_.router, *context_.store);
}

void GrownUpsScreen::openCard(const QString& id) {
    // An unknown card id is ignored. The account card is the one page opened through `openAccount`
    // rather than `area_.open`.
    const auto page = grownUpsPageNamed(id.toStdString());
    if (!page) return;
    if (*page == GrownUpsPage::account) openAccount();
    else if (context_.store) area_.open(*page, *context_.store);
}

void GrownUpsScreen::openAccount() {
    // With a store the area opens the account page; otherwise the model's router shows the
    // account, if it has one.
    if (context_.store) area_.openAccount(*context_.store);
    else if (auto* router = area_.model().router()) router->showAccount();
}

void GrownUpsScreen::back() {
    if (context_.store) area_.back(*context_.store);
}

void GrownUpsScreen::openMission(const QString& id) {
    if (!context_.store) return;
    for (const auto& mission : area_.model().missions())
        if (qs(mission.id.uuidString()) == id) {
            // A copy is passed rather than a reference into the list being walked, so the argument
            // stays valid whatever the call does to that list.
            const Mission chosen = mission;
            area_.model().showMissionReview(chosen, *context_.store);
            return;
        }
}

void GrownUpsScreen::openFact(const QString& id) {
    if (!context_.store) return;
    for (const auto& state : area_.model().learning())
        if (factKey(state.id) == id) {
            // As with missions, the fact's state is copied before it is handed on.
            const FactTrainer::FactState chosen = state;
            area_.model().showFact(chosen, *context_.store);
            return;
        }
}

}  // namespace vornabel
