// The grown-ups area for QML: the header, the home grid's cards and the open
// page's rows, all as finished texts from the area's model.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Controls/RowListModel.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shell/ObserverList.hpp"
#include "Vornabel/Model/GrownUps/VLGrownUpsView.hpp"
#include "VornabelSupport/Model/DiagnosticSupportModel.hpp"

namespace vornabel {

class GrownUpsScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router")
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString backLabel READ backLabel NOTIFY changed)
    // The open page's case name ("summary"); empty on the home grid.
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    Q_PROPERTY(QVariantList cards READ cards CONSTANT)
    // The open page's empty-card text; empty when the page has content.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY changed)
    Q_PROPERTY(QVariantList summaryLines READ summaryLines NOTIFY changed)
    // The lists are updated row by row, so a reload keeps the rows' items and the scroll position.
    Q_PROPERTY(vornabel::RowListModel* missionRows READ missionRows CONSTANT)
    Q_PROPERTY(vornabel::RowListModel* learningRows READ learningRows CONSTANT)
    Q_PROPERTY(QString hoveredMissionId READ hoveredMissionId WRITE setHoveredMissionId NOTIFY changed)
    Q_PROPERTY(QString hoveredLearningId READ hoveredLearningId WRITE setHoveredLearningId NOTIFY changed)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)
    Q_PROPERTY(QString earnedThisWeekText READ earnedThisWeekText NOTIFY changed)
    Q_PROPERTY(vornabel::RowListModel* purchaseRows READ purchaseRows CONSTANT)
    Q_PROPERTY(bool soundsEnabled READ soundsEnabled WRITE setSoundsEnabled NOTIFY soundsEnabledChanged)
    // The support page's screen, made when first asked for.
    Q_PROPERTY(QObject* support READ support CONSTANT)

public:
    struct Services {
        const quorin::Clock* clock = nullptr;                  // none: the system clock
        std::shared_ptr<const quorin::Calendar> calendar;      // none: the user's calendar
        quorin::KeyValueStore* defaults = nullptr;             // none: the standard user defaults
        std::string localeName;                                // empty: the user's locale
        DiagnosticSupportModel* supportModel = nullptr;        // none: the run's shared one
        SupportAccount* supportAccount = nullptr;              // none: the shared account
    };

    GrownUpsScreen(const Profile& profile, const ScreenContext& context, QObject* parent = nullptr);
    GrownUpsScreen(const Profile& profile, const ScreenContext& context, Services services,
                   QObject* parent = nullptr);
    ~GrownUpsScreen() override;

    [[nodiscard]] GrownUpsViewModel& area() { return area_; }

    [[nodiscard]] bool hidesBackButton() const { return true; }
    [[nodiscard]] bool compact() const { return compact_; }
    void setCompact(bool value);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString name() const;
    void setName(const QString& name);
    [[nodiscard]] QString backLabel() const;
    [[nodiscard]] QString page() const;
    // Each: id (case name), title, symbol, description.
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] LookValue look() const { return LookValue(area_.model().look()); }
    // Each: label, value.
    [[nodiscard]] QVariantList summaryLines() const;
    // Each: id, date, duration, problems, mastered; keyed by the id.
    [[nodiscard]] RowListModel* missionRows() { return &missionRows_; }
    // Each: id ("a,b"), fact, attempts, toGo; keyed by the id.
    [[nodiscard]] RowListModel* learningRows() { return &learningRows_; }
    [[nodiscard]] QString hoveredMissionId() const;
    void setHoveredMissionId(const QString& id);
    [[nodiscard]] QString hoveredLearningId() const;
    void setHoveredLearningId(const QString& id);
    [[nodiscard]] QString balanceText() const;
    [[nodiscard]] QString earnedThisWeekText() const;
    // Each: id, date, label, coins; keyed by the id.
    [[nodiscard]] RowListModel* purchaseRows() { return &purchaseRows_; }
    [[nodiscard]] bool soundsEnabled() const;
    void setSoundsEnabled(bool value);
    [[nodiscard]] QObject* support();

    // The page came on screen: the router and the four loads.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void openCard(const QString& id);
    Q_INVOKABLE void back();
    Q_INVOKABLE void openMission(const QString& id);
    Q_INVOKABLE void openFact(const QString& id);
    Q_INVOKABLE void openAccount();

signals:
    void changed();
    void pageChanged();
    void soundsEnabledChanged();

private:
    [[nodiscard]] std::string locale() const;
    [[nodiscard]] quorin::KeyValueStore& defaults() const;
    [[nodiscard]] GrownUps::CoinsPage coinsPage() const;
    // The lists from the model as it stands, then `changed`.
    void contentChanged();
    void updateRows();

    ScreenContext context_;
    Services services_;
    GrownUpsViewModel area_;
    bool compact_ = false;
    RowListModel missionRows_{{"id", "date", "duration", "problems", "mastered"}, "id", this};
    RowListModel learningRows_{{"id", "fact", "attempts", "toGo"}, "id", this};
    RowListModel purchaseRows_{{"id", "date", "label", "coins"}, "id", this};
    Observation routerObservation_;  // this page may be deleted after the router
    QObject* support_ = nullptr;
};

}  // namespace vornabel
