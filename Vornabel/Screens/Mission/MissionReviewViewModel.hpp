// The mission review's view model: one finished mission of one explorer, its
// coins, stars and figures, the close button and the certificate's two ways out
// ("Save image…" and "Copy image").
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <string>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Mission/VLMissionReviewViewModel.hpp"

namespace vornabel {

class MissionReviewViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router for the mission review route")
    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY lookChanged)
    Q_PROPERTY(int starCount READ starCount CONSTANT)
    Q_PROPERTY(int missionCoins READ missionCoins NOTIFY missionCoinsChanged)
    Q_PROPERTY(bool showsCoins READ showsCoins NOTIFY missionCoinsChanged)
    Q_PROPERTY(QString summaryText READ summaryText CONSTANT)
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
    Q_PROPERTY(bool isAppReview READ isAppReview CONSTANT)
    Q_PROPERTY(QString siteDomain READ siteDomain CONSTANT)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)

public:
    // `defaults` holds "isAppReview"; none reads false.
    MissionReviewViewModel(const Profile& profile, const Mission& mission, const ScreenContext& context,
                           const quorin::KeyValueStore* defaults, std::string localeName, QObject* parent = nullptr);

    [[nodiscard]] MissionReviewModel& model() { return model_; }
    [[nodiscard]] LookValue look() const { return LookValue(model_.look()); }
    [[nodiscard]] int starCount() const { return static_cast<int>(model_.starCount()); }
    // -1 while there are none to show.
    [[nodiscard]] int missionCoins() const;
    [[nodiscard]] bool showsCoins() const { return model_.missionCoins().value_or(0) >= 1; }
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool isAppReview() const { return isAppReview_; }
    [[nodiscard]] QString siteDomain() const;
    [[nodiscard]] bool hasRouter() const { return router_ != nullptr; }
    // "Close" is the way back.
    [[nodiscard]] bool hidesBackButton() const { return true; }

    // Each time the screen comes on: the router, the loaded look, the coins.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void close();
    // The rendered certificate (an image from the screen) as a PNG file; false when it cannot be written.
    Q_INVOKABLE bool saveCertificate(const QVariant& image, const QUrl& file);
    Q_INVOKABLE bool copyCertificate(const QVariant& image);

signals:
    void lookChanged();
    void missionCoinsChanged();

private:
    MissionReviewModel model_;
    ScreenContext context_;
    AppRouter* router_ = nullptr;
    bool isAppReview_ = false;
    std::string locale_;
};

class FactViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router for the fact route")
    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY lookChanged)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString equationText READ equationText CONSTANT)
    Q_PROPERTY(int starCount READ starCount CONSTANT)
    Q_PROPERTY(QStringList chips READ chips CONSTANT)
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)

public:
    FactViewModel(const Profile& profile, const FactTrainer::FactState& fact, const ScreenContext& context,
                  std::string localeName, QObject* parent = nullptr);

    [[nodiscard]] LookValue look() const { return LookValue(look_); }
    [[nodiscard]] QString name() const { return QString::fromStdString(profile_.name); }
    [[nodiscard]] QString equationText() const;
    [[nodiscard]] int starCount() const { return static_cast<int>(FactReview::starCount(fact_.masteryScore)); }
    // "12 tries", "9 right", "Streak 4"
    [[nodiscard]] QStringList chips() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool hasRouter() const { return router_ != nullptr; }
    [[nodiscard]] bool hidesBackButton() const { return true; }

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void close();

signals:
    void lookChanged();

private:
    Profile profile_;
    FactTrainer::FactState fact_;
    ScreenContext context_;
    AppRouter* router_ = nullptr;
    Look look_;
    std::string locale_;
};

}  // namespace vornabel
