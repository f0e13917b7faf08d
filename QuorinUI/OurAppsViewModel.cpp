/*
 * Turns the promo model's visible apps into cards for the page. Each rebuild, once at construction
 * and then on every model notification, works out the actions for each app, keeps them with the
 * app in cards_, and puts one QVariantMap row per app, keyed by id, into cardRows_. perform looks
 * up cards_ by the same positions the rows use, so the two are always refilled together. A button
 * press reports a tap and opens a link or its fallback, or stores a ShownCode that shownCodeMap
 * hands to the code sheet; state is worked out from cards_ and the model's load flags.
 */
#include "QuorinUI/OurAppsViewModel.hpp"
#include "QuorinUI/QtText.hpp"

#include <algorithm>
#include <cmath>

#include "QuorinPromo/PromoModel.hpp"
#include "Vornabel/App/Platform/LinkLauncher.hpp"

namespace quorin {

namespace {

using quorin::qs;


// Returns the word's index in allAppPlatforms; a word that matches none gets the count of
// platforms and so sorts after every known one.
int platformPosition(const std::string& word) {
    int position = 0;
    for (const auto platform : allAppPlatforms) {
        if (rawValue(platform) == word) return position;
        ++position;
    }
    return position;  // unknown words after all five
}

std::vector<std::string> sortedPlatformNames(const std::vector<std::string>& words) {
    std::vector<std::string> sorted = words;
    // stable_sort keeps the given order among unknown words and among repeated words, because they
    // compare equal.
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return platformPosition(a) < platformPosition(b);
    });
    return displayNames(sorted);
}

// A sample card for the loading skeleton; its links are never opened.
PromotedApp placeholderApp(int number) {
    PromotedApp app;
    app.id = "placeholder-" + std::to_string(number);
    app.name = "Placeholder app";
    app.shortDescription = "A short description of the app, about as long as the real ones are.";
    app.platforms = {"ios", "ipados", "macos"};
    return app;
}

}  // namespace

OurAppsViewModel::OurAppsViewModel(std::shared_ptr<PromoModel> model, AppPlatform platform,
                                   std::optional<std::string> thisBundleID, LinkOpener opener,
                                   std::function<void()> close, QObject* parent)
    : QObject(parent),
      model_(std::move(model)),
      platform_(platform),
      thisBundleID_(std::move(thisBundleID)),
      opener_(std::move(opener)),
      close_(std::move(close)) {
    // The observer captures this, which is why the destructor removes it; the first rebuild fills
    // the cards without waiting for a notification.
    observer_ = model_->addObserver([this] { rebuild(); });
    rebuild();
}

OurAppsViewModel::~OurAppsViewModel() {
    model_->removeObserver(observer_);
}

void OurAppsViewModel::rebuild() {
    // cards_ and the rows are refilled in the same loop and order, so row i and cards_[i] always
    // describe the same app.
    cards_.clear();
    QList<QVariantMap> rows;
    for (const auto& app : model_->visibleApps()) {
        cards_.push_back({app, OurApps::actions(app, platform_, thisBundleID_)});
        rows << cardMap(app, cards_.back().actions, isThisApp(app, thisBundleID_));
    }
    cardRows_.setRows(rows);
    emit contentChanged();
}

QString OurAppsViewModel::state() const {
    if (!cards_.empty()) return QStringLiteral("list");
    // Shown cards win over every other state, so a refresh that is still running keeps the list;
    // with no cards, it reads as loading while a load runs and also before any load has finished
    // or failed.
    if (model_->isLoading() || (!model_->loadedAt() && !model_->loadFailed())) return QStringLiteral("loading");
    if (model_->loadFailed()) return QStringLiteral("unavailable");
    return QStringLiteral("empty");
}

QVariantList OurAppsViewModel::placeholderCards() const {
    QVariantList out;
    // Four sample cards, each given the same two actions so the skeleton shows two buttons per
    // card.
    for (int i = 0; i < 4; ++i) {
        const std::vector<OurAppAction> actions = {
            {OurAppDestination::appStore, OurAppAction::Open{*Url::parse("https://apps.apple.com/app/id1"), {}}},
            {OurAppDestination::website, OurAppAction::Open{*Url::parse("https://example.com/"), {}}},
        };
        out.push_back(cardMap(placeholderApp(i), actions, false));
    }
    return out;
}

QVariantMap OurAppsViewModel::cardMap(const PromotedApp& app, const std::vector<OurAppAction>& actions,
                                      bool thisApp) const {
    QVariantMap map;
    map[QStringLiteral("id")] = qs(app.id);
    map[QStringLiteral("name")] = qs(app.name);
    // The lettered placeholder: the first character of the name.
    map[QStringLiteral("initial")] = app.name.empty() ? QString() : QString(qs(app.name).at(0));
    map[QStringLiteral("shortDescription")] = qs(app.shortDescription);
    map[QStringLiteral("platformLine")] = platformLine(app.platforms);
    map[QStringLiteral("platformLabel")] = platformAccessibilityLabel(app.platforms);
    map[QStringLiteral("isThisApp")] = thisApp;
    map[QStringLiteral("iconURL")] = app.iconURL ? qs(app.iconURL->absoluteString()) : QString();
    QVariantList buttons;
    for (const auto& action : actions) {
        QVariantMap button;
        button[QStringLiteral("title")] = qs(action.title());
        // Prominent: the action equal to the first one (destinations are distinct, so the first button).
        button[QStringLiteral("prominent")] = action == actions.front();
        button[QStringLiteral("hint")] = hint(action);
        buttons.push_back(button);
    }
    map[QStringLiteral("actions")] = buttons;
    return map;
}

QString OurAppsViewModel::platformLine(const std::vector<std::string>& words) {
    QStringList names;
    // Spaces inside a name become no-break spaces and each separator is a no-break space, a middle
    // dot and an ordinary space, so a wrap can fall only after a dot.
    for (const auto& name : sortedPlatformNames(words)) names << qs(name).replace(QChar(0x20), QChar(0xA0));
    return names.join(QString(QChar(0xA0)) + QChar(0xB7) + QChar(0x20));
}

QString OurAppsViewModel::platformAccessibilityLabel(const std::vector<std::string>& words) {
    QStringList names;
    for (const auto& name : sortedPlatformNames(words)) names << qs(name);
    return names.join(QStringLiteral(", "));
}

QString OurAppsViewModel::hint(const OurAppAction& action) {
    return std::visit(
        [&](const auto& kind) -> QString {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, OurAppAction::Open>) {
                if (action.destination == OurAppDestination::website) return QStringLiteral("Opens the website");
                return QStringLiteral("Opens ") + qs(action.title());
            } else if constexpr (std::is_same_v<K, OurAppAction::QrCode>) {
                return QStringLiteral("Shows a code to scan with your iPhone or iPad");
            } else {
                return QStringLiteral("Shows the app in the App Store");
            }
        },
        action.kind);
}

bool OurAppsViewModel::isThisApp(const PromotedApp& app, const std::optional<std::string>& thisBundleID) {
    return thisBundleID && !thisBundleID->empty() && app.bundleID && *app.bundleID == *thisBundleID;
}

int OurAppsViewModel::columnCount(double width) {
    // For a width of 1000: usable 960, (960 + 16) / 316 ≈ 3.09, so 3 columns; a width of 300 gives
    // 0 by the formula, raised to 1.
    const double usable = width - 2 * 20;
    return std::max(1, static_cast<int>(std::floor((usable + 16) / (300 + 16))));
}

bool OurAppsViewModel::openWebLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The scheme is lowered first, so "HTTPS" passes as well as "https".
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return false;
    return vornabel::LinkLauncher::open(url);
}

bool OurAppsViewModel::open(const Url& url) const {
    // Without an opener every link counts as not opened, which lets the Open and OpenOrShowCode
    // branches fall through to their fallbacks.
    return opener_ && opener_(QUrl(qs(url.absoluteString()), QUrl::StrictMode));
}

void OurAppsViewModel::refresh() {
    // Waiting ends with this page; the load itself goes on.
    model_->refresh();
}

void OurAppsViewModel::perform(int card, int action) {
    if (card < 0 || static_cast<std::size_t>(card) >= cards_.size()) return;
    // The card is copied, so the app and action referenced below stay valid even if something
    // called during the press rebuilds cards_.
    const Card chosen = cards_[static_cast<std::size_t>(card)];
    if (action < 0 || static_cast<std::size_t>(action) >= chosen.actions.size()) return;
    const OurAppAction& pressed = chosen.actions[static_cast<std::size_t>(action)];
    const PromotedApp& app = chosen.app;
    std::visit(
        [&](const auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            // A store sheet reports the tap and then opens only its fallback link.
            if constexpr (std::is_same_v<K, OurAppAction::StoreSheet>) {
                model_->reportTap(app, pressed.destination);
                (void)open(kind.fallback);
            } else if constexpr (std::is_same_v<K, OurAppAction::Open>) {
                model_->reportTap(app, pressed.destination);
                // The fallback is tried only after the main link fails and only when one exists.
                if (!open(kind.url) && kind.fallback) (void)open(*kind.fallback);
            } else if constexpr (std::is_same_v<K, OurAppAction::OpenOrShowCode>) {
                // The tap is reported only when the link opened; otherwise the code sheet shows
                // the code with the plain link.
                if (open(kind.url)) model_->reportTap(app, pressed.destination);
                else show(app, pressed, kind.code, kind.plain);
            } else {
                // The remaining kind shows its code straight away and reports no tap.
                show(app, pressed, kind.code, kind.url);
            }
        },
        pressed.kind);
}

void OurAppsViewModel::show(const PromotedApp& app, const OurAppAction& action, const Url& code, const Url& url) {
    ShownCode shown{app.name, action.destination, code, url};
    // Showing the same code again sends no signal, so an open sheet is not redrawn.
    if (shownCode_ == shown) return;
    shownCode_ = std::move(shown);
    emit shownCodeChanged();
}

QVariantMap OurAppsViewModel::shownCodeMap() const {
    QVariantMap map;
    if (!shownCode_) return map;
    // The title joins the app's name and the destination's title with a spaced middle dot.
    map[QStringLiteral("title")] = qs(shownCode_->app) + QStringLiteral(" \u00B7 ") + qs(title(shownCode_->destination));
    map[QStringLiteral("code")] = qs(shownCode_->code.absoluteString());
    map[QStringLiteral("url")] = qs(shownCode_->url.absoluteString());
    return map;
}

void OurAppsViewModel::dismissCode() {
    // Dismissing with nothing shown emits nothing.
    if (!shownCode_) return;
    shownCode_.reset();
    emit shownCodeChanged();
}

// The close callback is optional; with none, close does nothing.
void OurAppsViewModel::close() {
    if (close_) close_();
}

}  // namespace quorin
