/*
 * Holds one Postcard value for QML. Each setter copies the current postcard, changes one field and
 * passes the copy to set(), which emits changed only when the value differs. Text getters format
 * the postcard through PostcardTexts and the catalog's look, using the user's locale and the
 * chosen time zone. render grabs a QML card item into a 1200×800 image and waits in a local event
 * loop until the grab is ready or five seconds pass; saveImage and copyImage build on it.
 */
#include "Vornabel/Screens/Award/PostcardModel.hpp"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItemGrabResult>
#include <QTimer>

#include "QuorinCore/Platform/Clock.hpp"
#include "Vornabel/Model/Award/AwardTexts.hpp"
#include "Vornabel/Model/Award/PostcardTexts.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Screens/Shop/ShopCardSupport.hpp"

#include <algorithm>
#include <cmath>

namespace vornabel {

namespace {

// Turns a QML number into a whole count. NaN or infinity gives 0, fractions truncate toward zero
// (2.9 gives 2, -2.9 gives -2), and magnitudes are clamped to ±9e15 so the int64 cast cannot
// overflow.
std::int64_t wholeCount(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(v), -9.0e15, 9.0e15));
}

// An empty string clears the optional field instead of storing an empty id.
std::optional<std::string> idOrNone(const QString& v) {
    if (v.isEmpty()) return std::nullopt;
    return v.toStdString();
}

}  // namespace

// The defaults shown before anything is set are the astronaut explorer with three stars.
PostcardModel::PostcardModel(QObject* parent) : QObject(parent) {
    postcard_.explorer = "astronaut";
    postcard_.stars = 3;
}

void PostcardModel::set(Postcard next) {
    // Writing an equal postcard emits nothing, so bindings that write back do not loop.
    if (next == postcard_) return;
    postcard_ = std::move(next);
    emit changed();
}

void PostcardModel::setPostcard(const Postcard& postcard) { set(postcard); }

// Replaces every field with a sample built from the given look, the current time and the shared
// catalog.
void PostcardModel::showSample(const QVariant& look) {
    set(PostcardTexts::sample(ShopCardSupport::lookFrom(look), quorin::SystemClock::shared().now(),
                              ShopCatalog::shared()));
}

void PostcardModel::setExplorer(const QString& v) { auto n = postcard_; n.explorer = v.toStdString(); set(n); }
void PostcardModel::setShineLevel(int v) { auto n = postcard_; n.shineLevel = v; set(n); }
void PostcardModel::setStars(int v) { auto n = postcard_; n.stars = v; set(n); }
void PostcardModel::setCoins(double v) { auto n = postcard_; n.coins = wholeCount(v); set(n); }
void PostcardModel::setQuestions(double v) { auto n = postcard_; n.questions = wholeCount(v); set(n); }
// The date is stored exactly as given, with no rounding.
void PostcardModel::setDate(double v) { auto n = postcard_; n.date = v; set(n); }
void PostcardModel::setRing(const QString& v) { auto n = postcard_; n.ring = idOrNone(v); set(n); }
void PostcardModel::setTitle(const QString& v) { auto n = postcard_; n.title = idOrNone(v); set(n); }
void PostcardModel::setBackdrop(const QString& v) { auto n = postcard_; n.backdrop = idOrNone(v); set(n); }

void PostcardModel::setTimeZone(const QString& v) {
    // The time zone lives outside the postcard but shares changed, since it affects dateText and
    // the accessibility description.
    if (v == timeZone_) return;
    timeZone_ = v;
    emit changed();
}

LookValue PostcardModel::look() const { return LookValue(postcard_.look(ShopCatalog::shared())); }

QString PostcardModel::titleText() const {
    return QString::fromStdString(postcard_.look(ShopCatalog::shared()).title().value_or(""));
}

QString PostcardModel::dateText() const {
    return QString::fromStdString(longDateText(postcard_.date, userLocaleName(), timeZone_.toStdString()));
}

QString PostcardModel::questionsText() const {
    return QString::fromStdString(PostcardTexts::questionsText(postcard_.questions));
}

QString PostcardModel::accessibilityDescription() const {
    return QString::fromStdString(
        PostcardTexts::accessibilityDescription(postcard_, userLocaleName(), timeZone_.toStdString()));
}

QImage PostcardModel::render(QQuickItem* card) {
    if (!card || !card->window()) return {};
    // The grab is asynchronous and needs the item to be in a window; a failed request yields a
    // null image.
    auto result = card->grabToImage(QSize(1200, 800));
    if (!result) return {};
    QImage image;
    // The local loop blocks this call but keeps processing events, so the grab can finish. If the
    // timer quits the loop after 5000 ms first, the returned image is null.
    QEventLoop loop;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, &loop, [&] {
        image = result->image();
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return image;
}

bool PostcardModel::saveImage(QQuickItem* card, const QUrl& file) {
    const QImage image = render(card);
    // Fails on a null image or a URL that is not a local file; the image is always written as PNG,
    // whatever the file's extension.
    if (image.isNull() || !file.isLocalFile()) return false;
    return image.save(file.toLocalFile(), "PNG");
}

bool PostcardModel::copyImage(QQuickItem* card) {
    const QImage image = render(card);
    if (image.isNull()) return false;
    // Returns true once rendering has worked, even if no clipboard is available.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(image);
    return true;
}

}  // namespace vornabel
