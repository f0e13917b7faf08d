// The award screen's platform pieces: spoken announcements through the
// accessibility layer, the looping muted video as a value QML plays, and the
// award service brought back onto the GUI thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/Model/Award/AwardPorts.hpp"

class QQmlEngine;
class QJSEngine;

namespace vornabel {

// Announcements for assistive technology: each one becomes the name of the alert
// item the window shows to screen readers (the region), and that item reports an
// alert. The text stays in the tree until the screen it was made on goes; the last
// text stays readable for tests.
class Announcements : public QObject, public Announcer {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lastText READ lastText NOTIFY announced)
    Q_PROPERTY(int count READ count NOTIFY announced)
    // The text the tree shows: the last one made on the screen that is up, else empty.
    Q_PROPERTY(QString currentText READ currentText NOTIFY currentTextChanged)
    Q_PROPERTY(QObject* region READ region WRITE setRegion NOTIFY regionChanged)

public:
    static Announcements& shared();
    static Announcements* create(QQmlEngine*, QJSEngine*);

    void announce(std::string_view text) override;
    Q_INVOKABLE void say(const QString& text) { announce(text.toStdString()); }
    [[nodiscard]] QString lastText() const { return last_; }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] QString currentText() const { return current_; }
    // The screen went (another one came up or this one was left): its announcement leaves the tree.
    Q_INVOKABLE void screenGone();
    [[nodiscard]] QObject* region() const { return region_; }
    void setRegion(QObject* region);

signals:
    void announced(const QString& text);
    void currentTextChanged();
    void regionChanged();

private:
    Announcements() = default;
    QString last_;
    QString current_;
    int count_ = 0;
    QPointer<QObject> region_;
};

// The award video as QML plays it: a local file, looping, with no audio output.
class QmlAwardVideo final : public QObject, public AwardVideoPlayer {
    Q_OBJECT
public:
    using QObject::QObject;
    void load(const std::filesystem::path& file) override;
    void setMuted(bool muted) override { muted_ = muted; }
    void play() override;
    [[nodiscard]] QUrl url() const { return url_; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isMuted() const { return muted_; }

signals:
    void changed();

private:
    QUrl url_;
    bool playing_ = false;
    bool muted_ = false;
};

// The shared award service, answering on the GUI thread.
class GuiThreadAwardSource final : public AwardVideoSource {
public:
    explicit GuiThreadAwardSource(AwardVideoSource& source) : source_(source) {}
    void fetchAwardVideoUrl(const Profile& profile, double accuracy,
                            std::function<void(AwardOutcome<std::filesystem::path>)> done) override;
    static GuiThreadAwardSource& shared();

private:
    AwardVideoSource& source_;
};

}  // namespace vornabel
