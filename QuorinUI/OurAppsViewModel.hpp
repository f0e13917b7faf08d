// The Our Apps list for a page: which of the four states to show, one card per
// app with its platform line, badge and buttons, and what a button press does
// (report the tap, open the link or its fallback, or show a code to scan).
#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinCore/Service/OurApps.hpp"
#include "Vornabel/App/Controls/RowListModel.hpp"

namespace quorin {

class PromoModel;

// What the sheet shows for a code action.
struct ShownCode {
    std::string app;
    OurAppDestination destination;
    Url code;
    Url url;
    friend bool operator==(const ShownCode&, const ShownCode&) = default;
};

class OurAppsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString state READ state NOTIFY contentChanged)
    // Updated card by card, so a refreshed list keeps the cards' items and the scroll position.
    Q_PROPERTY(vornabel::RowListModel* cards READ cards CONSTANT)
    Q_PROPERTY(QVariantList placeholderCards READ placeholderCards CONSTANT)
    Q_PROPERTY(QVariantMap shownCode READ shownCodeMap NOTIFY shownCodeChanged)
    Q_PROPERTY(bool isShowingCode READ isShowingCode NOTIFY shownCodeChanged)

public:
    // Opens a link; false when the system did not take it.
    using LinkOpener = std::function<bool(const QUrl&)>;

    OurAppsViewModel(std::shared_ptr<PromoModel> model, AppPlatform platform,
                     std::optional<std::string> thisBundleID, LinkOpener opener, std::function<void()> close,
                     QObject* parent = nullptr);
    ~OurAppsViewModel() override;

    // "list", "loading", "unavailable" or "empty".
    [[nodiscard]] QString state() const;
    // Each: id, name, initial, shortDescription, platformLine, platformLabel, isThisApp,
    // iconURL, actions (title, prominent, hint); keyed by the app's id.
    [[nodiscard]] vornabel::RowListModel* cards() { return &cardRows_; }
    [[nodiscard]] QVariantList placeholderCards() const;
    [[nodiscard]] QVariantMap shownCodeMap() const;
    [[nodiscard]] bool isShowingCode() const { return shownCode_.has_value(); }
    [[nodiscard]] const std::optional<ShownCode>& shownCode() const { return shownCode_; }

    // When the page is shown, on the refresh command and on "Try Again".
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void perform(int card, int action);
    Q_INVOKABLE void dismissCode();
    Q_INVOKABLE void close();
    // Adaptive columns of at least 300 points with 16 between and 20 of margin.
    Q_INVOKABLE static int columnCount(double width);

    // The sorted platform display names joined so a line breaks only after a dot.
    [[nodiscard]] static QString platformLine(const std::vector<std::string>& words);
    [[nodiscard]] static QString platformAccessibilityLabel(const std::vector<std::string>& words);
    [[nodiscard]] static QString hint(const OurAppAction& action);
    [[nodiscard]] static bool isThisApp(const PromotedApp& app, const std::optional<std::string>& thisBundleID);
    // Only web links are handed to the desktop; any other scheme counts as not taken.
    [[nodiscard]] static bool openWebLink(const QUrl& url);

signals:
    void contentChanged();
    void shownCodeChanged();

private:
    struct Card {
        PromotedApp app;
        std::vector<OurAppAction> actions;
    };
    void rebuild();
    [[nodiscard]] QVariantMap cardMap(const PromotedApp& app, const std::vector<OurAppAction>& actions,
                                      bool thisApp) const;
    bool open(const Url& url) const;
    void show(const PromotedApp& app, const OurAppAction& action, const Url& code, const Url& url);

    std::shared_ptr<PromoModel> model_;
    AppPlatform platform_;
    std::optional<std::string> thisBundleID_;
    LinkOpener opener_;
    std::function<void()> close_;
    std::vector<Card> cards_;
    vornabel::RowListModel cardRows_{{"id", "name", "initial", "shortDescription", "platformLine", "platformLabel",
                                      "isThisApp", "iconURL", "actions"},
                                     "id", this};
    std::optional<ShownCode> shownCode_;
    int observer_ = 0;
};

}  // namespace quorin
