/*
 * Turns the store's explorers into QML card rows and routes the screen's actions to the view model
 * and router. Store commits that touch explorer records queue at most one deferred refresh per
 * event-loop turn. A refresh reads the chooser list, reloads levels only when the progress key
 * moved or an unseen explorer arrived, and rebuilds the rows in shown order, so row indexes from
 * QML map onto shownCards_. Deleting goes through the parent gate model, whose signals are
 * mirrored into the view model; the grown-ups menu, sounds setting, share note and support page
 * are kept here too.
 */
#include "Vornabel/Screens/Profiles/ProfileChooserScreen.hpp"
#include "QuorinUI/QtText.hpp"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/App/Platform/AppLinks.hpp"
#include "Vornabel/App/Platform/LinkLauncher.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Account/ServiceFlags.hpp"
#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Screens/Award/AwardPlatform.hpp"
#include "VornabelSupport/Screen/DiagnosticSupportViewModel.hpp"
#include "VornabelSupport/Screen/SupportShared.hpp"

namespace vornabel {
namespace {

using quorin::qs;

// One logger for the file, made on first use.
const quorin::QuorinLogger& profileChooserScreenLog() {
    static const quorin::QuorinLogger logger("profile");
    return logger;
}


// The kinds the cards are read from (missions reach the levels through the progress).
bool touchesExplorers(const ChangeSet& changes) {
    // A commit touching any other record kind leaves the cards as they are.
    return changes.contains(RecordKind::profile) || changes.contains(RecordKind::progress) ||
           changes.contains(RecordKind::loadout) || changes.contains(RecordKind::walletEntry);
}

// Put before the site link when the share tile fills the clipboard.
constexpr const char* kShareSentence = "Vornabel makes the times tables a space adventure for kids. ";

}  // namespace

// The row roles are exactly the keys rebuildCards inserts, with id as the key column.
ProfileChooserScreen::ProfileChooserScreen(const ScreenContext& context, QObject* parent)
    : QObject(parent),
      context_(context),
      cards_({"id", "name", "firstWord", "title", "journey", "facts", "spokenLabel", "explorer", "shineLevel", "look"},
             "id", this) {
    // Without both a router and a store there is no model, and every method below that needs one
    // returns early.
    if (context_.router && context_.store) model_ = std::make_unique<ProfileChooserViewModel>(*context_.router, *context_.store);
    if (model_) model_->setOnChange([this] { emit changed(); });
    // The note clears itself once, kShareNoteMilliseconds after the last start; a new share
    // restarts the count.
    shareNoteTimer_.setSingleShot(true);
    shareNoteTimer_.setInterval(kShareNoteMilliseconds);
    connect(&shareNoteTimer_, &QTimer::timeout, this, [this] {
        shareNote_.clear();
        emit shareNoteChanged();
    });

    // The grown-up question: a right answer deletes, a wrong one or a cancel keeps the explorer.
    connect(&gate_, &ParentGateModel::passed, this, [this] {
        // Deletes the explorer that requestDelete recorded as pending.
        if (model_ && context_.store) model_->deleteProfile(*context_.store);
    });
    connect(&gate_, &ParentGateModel::failed, this, [this] {
        if (model_) model_->setProfilePendingDeletion(std::nullopt);
    });
    connect(&gate_, &ParentGateModel::cancelled, this, [this] {
        // A cancel also clears the typed answer, so the next question starts empty.
        if (!model_) return;
        model_->setParentGateInput("");
        model_->setProfilePendingDeletion(std::nullopt);
    });
    connect(&gate_, &ParentGateModel::changed, this, [this] {
        if (!model_) return;
        // The gate model holds whether the question is up and what was typed; the view model gets
        // a copy after each change.
        model_->setShowingParentGate(gate_.isPresented());
        model_->setParentGateInput(gate_.input().toStdString());
    });

    if (context_.store) {
        // Cards follow every commit: a create, an import, a delete, a finished mission.
        storeObservation_ = context_.store->observe([this](const ChangeSet& changes) {
            // Each commit's change set is filtered before anything is read.
            if (touchesExplorers(changes)) scheduleRefresh();
        });
    }
    // The first read only records the progress key, since progressKey_ is still empty; levels are
    // first loaded by appeared().
    refresh();
}

ProfileChooserScreen::~ProfileChooserScreen() = default;

void ProfileChooserScreen::scheduleRefresh() {
    // refreshPending_ stays set until the queued call runs, so three commits in one turn queue a
    // single refresh.
    if (refreshPending_) return;
    refreshPending_ = true;
    // Several commits in one turn (an import, a delete) read the store once.
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        refresh();
    });
}

void ProfileChooserScreen::refresh() {
    if (!context_.store) return;
    // A failed read is logged and leaves the previous list, levels and cards in place.
    try {
        list_ = ProfileChooserList::read(*context_.store);
    } catch (const std::exception& error) {
        profileChooserScreenLog().error("Failed to read the explorers", error);
        return;
    }
    const std::string key = list_.progressKey();
    // Levels are read again when progress moved, and for an explorer that arrived since.
    const bool someoneNew = std::any_of(list_.profileRecords.begin(), list_.profileRecords.end(),
                                        [this](const ProfileRecord& p) { return !levels_.contains(p.id); });
    // Example: after a finished mission the progress key differs, so the levels are read again; an
    // unchanged key with the same explorers skips that read.
    if (progressKey_ && (*progressKey_ != key || someoneNew)) reloadLevels();
    progressKey_ = key;
    rebuildCards();
}

void ProfileChooserScreen::appeared() {
    // Reads the list, then the levels unconditionally, then rebuilds the cards, because the
    // rebuild inside refresh may have used the old levels.
    refresh();
    reloadLevels();
    rebuildCards();
}

void ProfileChooserScreen::reloadLevels() {
    if (!context_.store) return;
    // Replaces the whole map, so the levels of explorers no longer listed drop out.
    levels_ = loadLevels(list_.profileRecords, *context_.store);
}

void ProfileChooserScreen::rebuildCards() {
    // shownCards_ is kept in row order so that profileAt can turn a QML row index back into its
    // profile.
    shownCards_ = list_.cards(levels_, ShopCatalog::shared());
    QList<QVariantMap> cards;
    for (const auto& card : shownCards_) {
        QVariantMap map;
        map.insert("id", qs(card.profile.id.uuidString()));
        map.insert("name", qs(card.name()));
        map.insert("firstWord", qs(card.firstWord()));
        map.insert("title", qs(card.title().value_or("")));
        map.insert("journey", qs(card.journeyText()));
        map.insert("facts", qs(card.factsLine()));
        // The card is read as one element: its texts in the order they are shown.
        std::string spoken = card.name();
        if (const auto title = card.title()) spoken += ", " + *title;
        spoken += ", " + card.journeyText() + ", " + card.factsLine();
        map.insert("spokenLabel", qs(spoken));
        map.insert("explorer", qs(std::string(rawValue(card.look.explorer))));
        // The shine level is capped at 1000000 before narrowing, so the value stays within int
        // range.
        map.insert("shineLevel", static_cast<int>(std::min<std::int64_t>(card.look.shineLevel, 1000000)));
        map.insert("look", QVariant::fromValue(LookValue(card.look)));
        cards << map;
    }
    cards_.setRows(cards);
}

std::optional<Profile> ProfileChooserScreen::profileAt(int index) const {
    // A negative index or one past the last card gives no profile, and every index-taking action
    // then does nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= shownCards_.size()) return std::nullopt;
    return shownCards_[static_cast<std::size_t>(index)].profile;
}

void ProfileChooserScreen::setShowingGrownUps(bool value) {
    if (isShowingGrownUps_ == value) return;
    isShowingGrownUps_ = value;
    // Opening resets the menu to its tiles; closing leaves showsOurApps_ as last read.
    if (value) {
        grownUpsMenu_.reset();
        showsOurApps_ = ServiceFlags::isProductionRelease();
    }
    emit changed();
}

QString ProfileChooserScreen::deleteMessage() const {
    if (!model_) return {};
    return qs(deleteQuestionDisplayMessage(model_->profilePendingDeletion(), model_->parentGate()));
}

QString ProfileChooserScreen::exportFileName() const {
    if (!model_) return {};
    // Falls back to a fixed name when the model offers none.
    return qs(model_->exportFileName().value_or("Vornabel-Profile"));
}

QUrl ProfileChooserScreen::exportFileUrl() const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Uses the documents folder, or the home folder when the platform reports no documents folder;
    // a name X becomes X.json inside it.
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + exportFileName() + QStringLiteral(".json"));
}

void ProfileChooserScreen::setExportingProfile(bool value) {
    if (model_) model_->setExportingProfile(value);
}

void ProfileChooserScreen::setImportingProfile(bool value) {
    if (model_) model_->setImportingProfile(value);
}

void ProfileChooserScreen::createProfile() {
    if (context_.router) context_.router->createProfile();
}

void ProfileChooserScreen::openProfile(int index) {
    if (const auto profile = profileAt(index); profile && context_.router) context_.router->openProfile(*profile);
}

void ProfileChooserScreen::requestDelete(int index) {
    const auto profile = profileAt(index);
    if (!profile || !model_) return;
    model_->requestDelete(*profile);
    // The model records which explorer awaits the question before the gate shows it; the gate's
    // passed, failed or cancelled signal then settles it.
    gate_.presentGate(model_->parentGate());
}

void ProfileChooserScreen::exportProfile(int index) {
    const auto profile = profileAt(index);
    if (!profile || !model_) return;
    // Set before the flag goes up, so anything reading the export name once the flag is raised
    // already sees this explorer.
    model_->setProfilePendingExport(*profile);
    model_->setExportingProfile(true);
}

void ProfileChooserScreen::importProfile() {
    if (model_) model_->setImportingProfile(true);
}

void ProfileChooserScreen::exportTo(const QUrl& file) {
    // The flag drops first, so even a cancelled or non-local answer ends the exporting state; the
    // write's result is discarded.
    setExportingProfile(false);
    if (!model_ || !file.isLocalFile()) return;
    (void)writeExport(model_->exportDocument(), file.toLocalFile().toStdString());
}

void ProfileChooserScreen::importFrom(const QUrl& file) {
    // The flag drops before any check; the store commit from a successful import refreshes the
    // cards through the observation.
    setImportingProfile(false);
    if (!model_ || !context_.store) return;
    if (!file.isLocalFile()) {
        profileChooserScreenLog().error("Import picker error");
        return;
    }
    model_->importProfile(file.toLocalFile().toStdString(), *context_.store);
}

QVariantList ProfileChooserScreen::grownUpsEntries() const {
    // Links are shown except in app review, and the our-apps tile follows the flag read when the
    // menu opened; each description is given the site's host.
    const bool showsLinks = !ServiceFlags::isAppReview(quorin::DefaultsStore::standard());
    const std::string domain = AppLinks::site().host().toStdString();
    QVariantList entries;
    for (const auto destination : ChooserGrownUpsMenu::visibleEntries(showsLinks, showsOurApps_)) {
        entries << QVariantMap{{"id", qs(caseName(destination))},
                               {"title", qs(rawValue(destination))},
                               {"symbol", qs(symbolName(destination))},
                               {"description", qs(tileDescription(destination, domain))},
                               {"leaves", leavesGame(destination)}};
    }
    return entries;
}

QString ProfileChooserScreen::grownUpsPage() const {
    // Empty while the menu shows its tiles.
    return grownUpsMenu_.page() ? qs(caseName(*grownUpsMenu_.page())) : QString();
}

QString ProfileChooserScreen::grownUpsTitle() const { return qs(grownUpsMenu_.title()); }

QString ProfileChooserScreen::grownUpsBackLabel() const { return qs(grownUpsMenu_.backAccessibilityLabel()); }

bool ProfileChooserScreen::soundsEnabled() const { return VLSounds::isEnabled(quorin::DefaultsStore::standard()); }

void ProfileChooserScreen::setSoundsEnabled(bool value) {
    // Writes to the standard defaults store and notifies only when the value really changes.
    if (soundsEnabled() == value) return;
    quorin::DefaultsStore::standard().set(VLSounds::kEnabledKey, quorin::DefaultsValue::boolean(value));
    emit soundsEnabledChanged();
}

QObject* ProfileChooserScreen::support() {
    // Made once, on first request, and parented to this screen so Qt deletes it with the screen.
    if (!support_) {
        // The support page's "Open account" leaves through the router and keeps the page open.
        support_ = new DiagnosticSupportViewModel(sharedSupportDraft(), sharedSupportAccount(), [this] {
            if (context_.router) context_.router->showAccount();
        }, this);
    }
    return support_;
}

void ProfileChooserScreen::openGrownUpsEntry(const QString& id) {
    // Unknown ids do nothing. The page before the press is kept to tell afterwards whether the
    // menu moved.
    const auto destination = chooserGrownUpsDestinationNamed(id.toStdString());
    if (!destination) return;
    const auto before = grownUpsMenu_.page();
    switch (grownUpsMenu_.press(*destination)) {
        case ChooserGrownUpsMenu::Effect::openAccount:
            if (context_.router) context_.router->showAccount();
            break;
        case ChooserGrownUpsMenu::Effect::openOurApps:
            // The release is asked again: the tile may have been laid out before the status changed.
            if (context_.router && ServiceFlags::isProductionRelease()) context_.router->showOurApps();
            break;
        case ChooserGrownUpsMenu::Effect::openWebsite:
            if (const QUrl site = AppLinks::site(); site.isValid()) (void)LinkLauncher::open(site);
            break;
        case ChooserGrownUpsMenu::Effect::share:
            // No share sheet here: the recommendation and the link go to the clipboard.
            if (auto* clipboard = QGuiApplication::clipboard()) {
                clipboard->setText(QString::fromUtf8(kShareSentence) + AppLinks::site().toString());
                // Said beside the tile and to screen readers, so the press is seen to work.
                shareNote_ = QStringLiteral("Link copied");
                shareNoteTimer_.start();
                emit shareNoteChanged();
                Announcements::shared().announce("Link copied");
            }
            break;
        case ChooserGrownUpsMenu::Effect::none:
        case ChooserGrownUpsMenu::Effect::close:
            break;
    }
    // Notifies only when the press moved the menu to another page.
    if (grownUpsMenu_.page() != before) emit changed();
}

void ProfileChooserScreen::grownUpsBack() {
    // Backing out from the tiles closes the menu through setShowingGrownUps, which notifies; a
    // step back from a page notifies here.
    if (grownUpsMenu_.back() == ChooserGrownUpsMenu::Effect::close) setShowingGrownUps(false);
    else emit changed();
}

}  // namespace vornabel
