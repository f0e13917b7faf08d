// The trophy case's painted pieces: the tiered medal, a catalogue trophy's
// medal, the secret medal and the pilot level's bar and chip texts.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include "Vornabel/App/StillArt/ArtItem.hpp"
#include "Vornabel/Art/Trophies/TrophyMedal.hpp"

namespace vornabel {

class TrophyMedalPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol MEMBER symbol_ NOTIFY changed)
    // The tier's place: 0 bronze, 1 silver, 2 gold, 3 platinum, 4 quorin.
    Q_PROPERTY(int tier MEMBER tier_ NOTIFY changed)
    Q_PROPERTY(bool earned MEMBER earned_ NOTIFY changed)
    // A short text under the symbol; empty for none.
    Q_PROPERTY(QString label MEMBER label_ NOTIFY changed)

public:
    explicit TrophyMedalPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    [[nodiscard]] virtual TrophyMedal medal(double size) const;

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
    [[nodiscard]] qreal computeOverhang() const override;

    QString symbol_;
    int tier_ = 0;
    bool earned_ = false;
    QString label_;
};

// The medal of a catalogue trophy, by id; an id the catalogue does not know draws nothing.
class InfoMedalPainter : public TrophyMedalPainter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString trophyId MEMBER trophyId_ NOTIFY changed)

public:
    explicit InfoMedalPainter(QQuickItem* parent = nullptr) : TrophyMedalPainter(parent) {}

    [[nodiscard]] TrophyMedal medal(double size) const override;

private:
    QString trophyId_;
};

class SecretMedalPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SecretMedalPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
};

class LevelBarPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress MEMBER progress_ NOTIFY changed)

public:
    explicit LevelBarPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;

private:
    qreal progress_ = 0;
};

// What the pilot level's chip shows and says, from the lifetime first-try answers.
class LevelChipText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A QML number; fractions are cut and the count is held to the 64-bit range.
    Q_PROPERTY(double answers READ answers WRITE setAnswers NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString spokenText READ spokenText NOTIFY changed)
    Q_PROPERTY(qreal progress READ progress NOTIFY changed)

public:
    explicit LevelChipText(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] double answers() const { return static_cast<double>(answers_); }
    void setAnswers(double answers);
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString spokenText() const;
    [[nodiscard]] qreal progress() const;
    Q_INVOKABLE static qreal barWidth(bool isCompact);

signals:
    void changed();

private:
    qint64 answers_ = 0;
};

// The clusters of a roll-up row for QML: objects with `count`, `tier` (0 bronze … 4 quorin) and `label`.
class RollupModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A QML number; fractions are cut and negative counts show nothing.
    Q_PROPERTY(double count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(QVariantList clusters READ clusters NOTIFY changed)

public:
    explicit RollupModel(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] double count() const { return static_cast<double>(count_); }
    void setCount(double count);
    [[nodiscard]] QVariantList clusters() const;

signals:
    void changed();

private:
    qint64 count_ = 0;
};

}  // namespace vornabel
