// One running game per user: a second start hands its request to the running
// one over a local socket that only this user can reach, and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QUrl>

namespace vornabel {

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // The socket lives in $XDG_RUNTIME_DIR (a user-only folder), else in a
    // user-only folder under the temporary folder.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance took the message: this process should end.
    bool handOff(const QString& message);
    // Starts serving; false when the socket cannot be made.
    bool listen();

    [[nodiscard]] static QString defaultSocketPath();
    [[nodiscard]] const QString& socketPath() const { return path_; }

    static constexpr int kMaxMessageBytes = 4096;

signals:
    // "activate", or "open <url>" from a scheme handler start.
    void activateRequested();
    void urlReceived(const QUrl& url);

private:
    void accept();
    void handle(const QByteArray& message);
    QString path_;
    QLocalServer server_;
};

}  // namespace vornabel
