// A postcard for QML: its look, its texts and its spoken description, and the
// sharing of its card as a 1200 × 800 picture ("Save image…", "Copy image").
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/Model/Trophies/VLPostcard.hpp"

namespace vornabel {

// Every property shares the one `changed` signal, so any write makes QML re-read all of them,
// including the derived texts below.
class PostcardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString explorer READ explorer WRITE setExplorer NOTIFY changed)
    Q_PROPERTY(int shineLevel READ shineLevel WRITE setShineLevel NOTIFY changed)
    Q_PROPERTY(int stars READ stars WRITE setStars NOTIFY changed)
    Q_PROPERTY(double coins READ coins WRITE setCoins NOTIFY changed)
    Q_PROPERTY(double questions READ questions WRITE setQuestions NOTIFY changed)
    Q_PROPERTY(double date READ date WRITE setDate NOTIFY changed)  // seconds since 2001-01-01Z
    Q_PROPERTY(QString ring READ ring WRITE setRing NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString backdrop READ backdrop WRITE setBackdrop NOTIFY changed)
    // For tests and other zones: the zone the date is written in ("" = the user's).
    Q_PROPERTY(QString timeZone READ timeZone WRITE setTimeZone NOTIFY changed)

    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY changed)
    Q_PROPERTY(QString titleText READ titleText NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString questionsText READ questionsText NOTIFY changed)
    Q_PROPERTY(QString accessibilityDescription READ accessibilityDescription NOTIFY changed)

public:
    explicit PostcardModel(QObject* parent = nullptr);

    // Replaces the whole card in one step, where the property setters each change one field.
    void setPostcard(const Postcard& postcard);
    [[nodiscard]] const Postcard& postcard() const { return postcard_; }
    // The sample postcard of a look, taken now.
    Q_INVOKABLE void showSample(const QVariant& look);

    [[nodiscard]] QString explorer() const { return QString::fromStdString(postcard_.explorer); }
    void setExplorer(const QString& v);
    // The card's level and stars are cast to int for QML.
    [[nodiscard]] int shineLevel() const { return int(postcard_.shineLevel); }
    void setShineLevel(int v);
    [[nodiscard]] int stars() const { return int(postcard_.stars); }
    void setStars(int v);
    // QML numbers are doubles; counts are whole.
    [[nodiscard]] double coins() const { return double(postcard_.coins); }
    // QML hands counts over as doubles; the card keeps them as whole numbers.
    void setCoins(double v);
    [[nodiscard]] double questions() const { return double(postcard_.questions); }
    void setQuestions(double v);
    // The date is returned as stored: seconds counted from 2001-01-01Z.
    [[nodiscard]] double date() const { return postcard_.date; }
    void setDate(double v);
    // An unset ring reads as "", the same as an empty one, so QML cannot tell the two apart; the
    // same holds for `title` and `backdrop`.
    [[nodiscard]] QString ring() const { return QString::fromStdString(postcard_.ring.value_or("")); }
    void setRing(const QString& v);
    [[nodiscard]] QString title() const { return QString::fromStdString(postcard_.title.value_or("")); }
    void setTitle(const QString& v);
    [[nodiscard]] QString backdrop() const { return QString::fromStdString(postcard_.backdrop.value_or("")); }
    void setBackdrop(const QString& v);
    // An empty zone means the user's own zone is used when writing `dateText`.
    [[nodiscard]] QString timeZone() const { return timeZone_; }
    void setTimeZone(const QString& v);

    // The look, `titleText`, `dateText`, `questionsText` and `accessibilityDescription` have no
    // setters: they are worked out from the card and `timeZone_`, and refresh through `changed`.
    [[nodiscard]] LookValue look() const;
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QString questionsText() const;
    [[nodiscard]] QString accessibilityDescription() const;

    // The card item rendered at twice its 600 × 400 points.
    Q_INVOKABLE bool saveImage(QQuickItem* card, const QUrl& file);
    // Like `saveImage`, it takes the card item to render; each returns whether the step worked.
    Q_INVOKABLE bool copyImage(QQuickItem* card);
    [[nodiscard]] static QImage render(QQuickItem* card);

signals:
    // The single notify signal for every property, stored and derived.
    void changed();

private:
    // Takes the next card by value, so a setter can change one field of a copy and hand over the
    // whole card.
    void set(Postcard next);
    Postcard postcard_;
    QString timeZone_;
};

}  // namespace vornabel
