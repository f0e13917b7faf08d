// The launch pad for QML: one explorer's home screen over its model. Every
// text, count and rule comes from the model; the page only lays them out.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shell/ObserverList.hpp"
#include "Vornabel/Model/Profiles/VLProfileViewModel.hpp"

namespace vornabel {

class LaunchPadScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router")
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)
    Q_PROPERTY(bool isNewProfile READ isNewProfile NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QVariantList planets READ planets NOTIFY changed)
    Q_PROPERTY(QString factsChip READ factsChip NOTIFY changed)
    Q_PROPERTY(qint64 balance READ balance NOTIFY changed)
    Q_PROPERTY(int pilotLevel READ pilotLevel NOTIFY changed)
    Q_PROPERTY(qint64 pilotAnswers READ pilotAnswers NOTIFY changed)
    Q_PROPERTY(QString lastMissionText READ lastMissionText NOTIFY changed)
    Q_PROPERTY(QVariantList funChips READ funChips NOTIFY changed)
    Q_PROPERTY(QVariantMap wish READ wish NOTIFY changed)
    Q_PROPERTY(QVariantList setupRows READ setupRows NOTIFY changed)
    Q_PROPERTY(bool showsHeadStartNote READ showsHeadStartNote NOTIFY changed)
    Q_PROPERTY(int meteorTick READ meteorTick NOTIFY changed)
    Q_PROPERTY(bool isMeteorShowerOn READ isMeteorShowerOn NOTIFY changed)
    Q_PROPERTY(QString avatarLabel READ avatarLabel NOTIFY changed)
    Q_PROPERTY(QString avatarHint READ avatarHint NOTIFY changed)

public:
    LaunchPadScreen(const Profile& profile, const ScreenContext& context, QObject* parent = nullptr);
    ~LaunchPadScreen() override;

    [[nodiscard]] ProfileViewModel& model() { return *model_; }

    [[nodiscard]] bool hidesBackButton() const { return true; }
    [[nodiscard]] bool isNewProfile() const { return model_->isNewProfile(); }
    [[nodiscard]] QString name() const;
    void setName(const QString& name);
    [[nodiscard]] QString shownName() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] LookValue look() const { return LookValue(model_->look()); }
    [[nodiscard]] QString headline() const;
    // Each: table, state ("working", "done", "plain"), label.
    [[nodiscard]] QVariantList planets() const;
    [[nodiscard]] QString factsChip() const;
    [[nodiscard]] qint64 balance() const { return model_->balance(); }
    [[nodiscard]] int pilotLevel() const;
    [[nodiscard]] qint64 pilotAnswers() const { return model_->pilotAnswers(); }
    // Empty without missions.
    [[nodiscard]] QString lastMissionText() const;
    // Each: itemID, label, symbol, isOn, isEnabled, isToggle, tint, accessibility texts.
    [[nodiscard]] QVariantList funChips() const;
    // Empty without a wish; else name, price, balance, missionsToGo (-1: no estimate),
    // missionsText and what the swatch shows (isShine, explorer, shineLevel, itemId).
    [[nodiscard]] QVariantMap wish() const;
    // Each: row, label, value, canDecrease, canIncrease.
    [[nodiscard]] QVariantList setupRows() const;
    [[nodiscard]] bool showsHeadStartNote() const { return model_->canChooseHeadStart(); }
    [[nodiscard]] int meteorTick() const;
    [[nodiscard]] bool isMeteorShowerOn() const { return model_->isMeteorShowerOn(); }
    [[nodiscard]] QString avatarLabel() const;
    [[nodiscard]] QString avatarHint() const;

    // The page came on screen: the router, the four loads and the upkeep.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void close();
    Q_INVOKABLE void save() { close(); }
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void launch();
    Q_INVOKABLE void showTrophies();
    Q_INVOKABLE void showGrownUps();
    Q_INVOKABLE void showStarMap();
    Q_INVOKABLE void showShop();
    Q_INVOKABLE void tapAvatar();
    Q_INVOKABLE void openWish();
    Q_INVOKABLE void tapFunChip(const QString& itemID);
    Q_INVOKABLE void decrease(int row);
    Q_INVOKABLE void increase(int row);

signals:
    void changed();

private:
    [[nodiscard]] StoreContext* store() const { return context_.store; }

    ScreenContext context_;
    std::shared_ptr<ProfileViewModel> model_;
    Observation routerObservation_;  // this page may be deleted after the router
    bool changePending_ = false;
};

}  // namespace vornabel
