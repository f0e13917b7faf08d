// One running game per user: a second start hands its request to the running
// one over a local socket that only this user can reach, and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vornabel {

// The scheme the browser returns a sign-in through (the desktop entry registers it).
inline constexpr char kAuthCallbackScheme[] = "com.zelto.vornabel.auth";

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
    // What a start with these arguments (the program first) hands to a running
    // game: "open <link>" for the first sign-in return link, else "activate".
    // Every other argument is ignored.
    [[nodiscard]] static QString startMessage(const QStringList& arguments);
    [[nodiscard]] static bool isAuthLink(const QString& text);
    [[nodiscard]] const QString& socketPath() const { return path_; }

    static constexpr int kMaxMessageBytes = 4096;
    // How long a second start waits for the running game to answer.
    static constexpr int kAnswerWaitMs = 15000;

signals:
    // "activate", or "open <url>" from a scheme handler start.
    void activateRequested();
    void urlReceived(const QUrl& url);
    // A sign-in return link exactly as the other start was given it.
    void authLinkReceived(const QString& link);

private:
    void accept();
    void handle(const QByteArray& message);
    QString path_;
    QLocalServer server_;
};

}  // namespace vornabel
