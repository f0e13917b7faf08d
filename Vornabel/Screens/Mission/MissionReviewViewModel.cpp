/*
 * Backs the mission review screen and the single-fact screen. Both keep their data from
 * construction. Their appeared method picks up the router and reloads the explorer's look from the
 * store, and emits lookChanged only when the look differs; the mission review also reloads its
 * coins there. close does nothing until appeared has stored a router. The certificate helpers take
 * an image that QML hands over as a QVariant, and either write it as a PNG file or put it on the
 * clipboard.
 */
#include "Vornabel/Screens/Mission/MissionReviewViewModel.hpp"
#include "QuorinUI/QtText.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

#include "QuorinCore/QuorinBuildInfo.hpp"
#include <algorithm>
#include <climits>
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Shell/LocaleFormat.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {
namespace {

using quorin::qs;


// One map per pair, with keys "label" and "value", kept in the input order.
QVariantList rowList(const std::vector<std::pair<std::string, std::string>>& rows) {
    QVariantList list;
    for (const auto& [label, value] : rows)
        list.append(QVariantMap{{QStringLiteral("label"), qs(label)}, {QStringLiteral("value"), qs(value)}});
    return list;
}

// A variant that does not hold an image yields a null QImage, which both certificate helpers
// reject.
QImage imageOf(const QVariant& value) { return value.value<QImage>(); }

}  // namespace

MissionReviewViewModel::MissionReviewViewModel(const Profile& profile, const Mission& mission,
                                               const ScreenContext& context, const quorin::KeyValueStore* defaults,
                                               std::string localeName, QObject* parent)
    : QObject(parent),
      model_(profile, mission),
      context_(context),
      isAppReview_(defaults && defaults->boolean("isAppReview").value_or(false)),
      locale_(std::move(localeName)) {}

int MissionReviewViewModel::missionCoins() const {
    // Missing coins become -1, and totals above INT32_MAX are capped, so the cast cannot wrap.
    // Example: nullopt gives -1 and 40 gives 40.
    return static_cast<int>(std::clamp<std::int64_t>(model_.missionCoins().value_or(-1), -1, INT32_MAX));
}

QString MissionReviewViewModel::summaryText() const { return qs(model_.summaryText()); }
QString MissionReviewViewModel::dateText() const { return qs(dateTimeText(model_.mission().timestamp, locale_)); }
QVariantList MissionReviewViewModel::rows() const { return rowList(model_.grownUpRows(locale_)); }

QString MissionReviewViewModel::siteDomain() const {
    // The host of the product's web site, as the certificate prints it.
    const QUrl url(qs(std::string(quorin::build::webBaseURL)));
    // Only the host is kept; the scheme and the path are dropped.
    return url.host();
}

void MissionReviewViewModel::appeared() {
    router_ = context_.router;
    if (!context_.store) return;
    const Look loaded = Look::load(model_.profile(), *context_.store, ShopCatalog::shared());
    if (!(loaded == model_.look())) {
        model_.setLook(loaded);
        emit lookChanged();
    }
    // Compares the clamped value before and after loading, so a reload that changes nothing emits
    // no signal.
    const int before = missionCoins();
    model_.loadCoins(*context_.store);
    if (missionCoins() != before) emit missionCoinsChanged();
}

void MissionReviewViewModel::close() {
    if (router_) router_->closeMissionReview();
}

bool MissionReviewViewModel::saveCertificate(const QVariant& image, const QUrl& file) {
    const QImage picture = imageOf(image);
    // A remote or non-file URL is refused before anything is written.
    if (picture.isNull() || !file.isLocalFile()) return false;
    return picture.save(file.toLocalFile(), "PNG");
}

bool MissionReviewViewModel::copyCertificate(const QVariant& image) {
    const QImage picture = imageOf(image);
    if (picture.isNull()) return false;
    QGuiApplication::clipboard()->setImage(picture);
    return true;
}

FactViewModel::FactViewModel(const Profile& profile, const FactTrainer::FactState& fact, const ScreenContext& context,
                             std::string localeName, QObject* parent)
    : QObject(parent), profile_(profile), fact_(fact), context_(context), locale_(std::move(localeName)) {
    // Until the screen loads the real look: the avatar alone, no Shine, nothing worn.
    look_.explorer = avatarKindFromRaw(profile_.avatarSymbolName).value_or(AvatarKind::astronaut);
}

QString FactViewModel::equationText() const { return qs(FactReview::equationText(fact_.id)); }

QStringList FactViewModel::chips() const {
    // Example: 12 attempts, 9 correct and a streak of 4 give the three chips shown in the header.
    return {qs(std::to_string(fact_.attempts) + " tries"), qs(std::to_string(fact_.correct) + " right"),
            qs("Streak " + std::to_string(fact_.streak))};
}

QVariantList FactViewModel::rows() const { return rowList(FactReview::rows(fact_, locale_)); }

void FactViewModel::appeared() {
    router_ = context_.router;
    if (!context_.store) return;
    Look loaded = Look::load(profile_, *context_.store, ShopCatalog::shared());
    // An unchanged look emits nothing.
    if (loaded == look_) return;
    look_ = std::move(loaded);
    emit lookChanged();
}

void FactViewModel::close() {
    if (router_) router_->closeFact();
}

}  // namespace vornabel
