#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Vornabel/App/Shell/SingleInstance.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;

namespace {

// The second start runs in its own thread so the first can answer on this one, after
// being busy with other work for a while when asked.
bool handOffFromAnotherStart(const QString& path, const QString& message,
                             std::chrono::milliseconds firstBusyFor = std::chrono::milliseconds(0)) {
    std::atomic<bool> done{false};
    bool result = false;
    std::thread second([&] {
        SingleInstance other(path);
        result = other.handOff(message);
        done = true;
    });
    std::this_thread::sleep_for(firstBusyFor);
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    second.join();
    QCoreApplication::processEvents();
    return result;
}

}  // namespace

TEST(SingleInstance, ASecondStartBringsTheFirstBackAndEnds) {
    test::TempDir dir;
    const QString path = QString::fromStdString((dir / "vornabel.socket").string());
    SingleInstance first(path);
    ASSERT_TRUE(first.listen());
    QSignalSpy activated(&first, &SingleInstance::activateRequested);
    QSignalSpy urls(&first, &SingleInstance::urlReceived);
    EXPECT_TRUE(handOffFromAnotherStart(path, "activate"));
    EXPECT_EQ(activated.count(), 1);
    EXPECT_TRUE(handOffFromAnotherStart(path, "open vornabel://signin?code=1"));
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.at(0).at(0).toUrl().scheme(), "vornabel");
    // A running game that is busy for a few seconds (a loaded machine) still takes the
    // message, and the second start ends instead of becoming a second game.
    EXPECT_TRUE(handOffFromAnotherStart(path, "activate", std::chrono::milliseconds(3000)));
    EXPECT_EQ(activated.count(), 3);
    // The socket is for this user only.
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
}

TEST(SingleInstance, NobodyListeningMeansThisIsTheFirstStart) {
    test::TempDir dir;
    const QString path = QString::fromStdString((dir / "vornabel.socket").string());
    SingleInstance lone(path);
    EXPECT_FALSE(lone.handOff("activate"));
    // A socket file left by a crashed run is replaced.
    std::ofstream((dir / "vornabel.socket").string()) << "";
    EXPECT_TRUE(lone.listen());
}

TEST(SingleInstance, OnlyASignInReturnLinkIsHandedOn) {
    const QString link = "com.zelto.vornabel.auth://callback?state=s&ticket=t";
    struct Case {
        QStringList arguments;
        QString message;
    };
    const std::vector<Case> cases = {
        {{"vornabel"}, "activate"},
        {{"vornabel", link}, "open " + link},
        {{"vornabel", "COM.Zelto.Vornabel.Auth://callback"}, "open COM.Zelto.Vornabel.Auth://callback"},
        // Whatever else a start is given means nothing; the link still counts where it stands.
        {{"vornabel", "--verbose", "/home/x/profile.json", link}, "open " + link},
        {{"vornabel", "https://example.com/x"}, "activate"},
        {{"vornabel", "com.zelto.vornabel.authx://callback"}, "activate"},
        {{"vornabel", "com.zelto.vornabel.auth"}, "activate"},
        {{"vornabel", "vornabel://signin?code=1"}, "activate"},
        // A link too long for one message, or one that would split it, is not cut.
        {{"vornabel", link + "&pad=" + QString(SingleInstance::kMaxMessageBytes, u'a')}, "activate"},
        {{"vornabel", link + "\nactivate"}, "activate"},
    };
    for (const auto& c : cases) EXPECT_EQ(SingleInstance::startMessage(c.arguments), c.message) << c.arguments.join(' ').left(80).toStdString();
}

TEST(SingleInstance, TheSocketIsInTheUsersRuntimeFolderOrAUserOnlyFolder) {
    test::TempDir dir;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.path().string()));
    EXPECT_EQ(SingleInstance::defaultSocketPath(), QString::fromStdString((dir / "vornabel.socket").string()));
    // Without a runtime folder the socket gets a folder that only this user can enter.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = SingleInstance::defaultSocketPath();
    const QFileInfo folder(QFileInfo(fallback).path());
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFileDevice::Permissions());
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstance, OneConnectionCarriesOneMessage) {
    test::TempDir dir;
    const QString path = QString::fromStdString((dir / "vornabel.socket").string());
    SingleInstance first(path);
    ASSERT_TRUE(first.listen());
    QSignalSpy links(&first, &SingleInstance::authLinkReceived);
    const QByteArray line = "open com.zelto.vornabel.auth://callback?state=a&ticket=b\n";
    std::atomic<bool> done{false};
    std::thread second([&] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(1000)) {
            // The link again after the answer, as a replay on the same connection would send it.
            for (int i = 0; i < 3; ++i) {
                socket.write(line);
                socket.waitForBytesWritten(1000);
                socket.waitForReadyRead(300);
            }
            socket.waitForDisconnected(300);
        }
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    // Until every replay is sent and the first has taken the link, however late it runs.
    while ((!done || links.count() < 1 || timer.elapsed() < 300) && timer.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    second.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(links.count(), 1);
}

// Another user's listener on our socket path (a folder someone else made in the
// temporary folder) must not get the link: the second start asks who answers.
TEST(SingleInstance, ALinkIsNeverHandedToAnotherUsersListener) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to play another user";
    // The other user must reach the folder: one in the system's temporary folder, not in
    // this run's home, which is this user's alone.
    struct SharedFolder {
        std::string path = (std::filesystem::temp_directory_path() / "vornabel-other-user-XXXXXX").string();
        SharedFolder() {
            if (!mkdtemp(path.data())) path.clear();
            else ::chmod(path.c_str(), 0777);
        }
        ~SharedFolder() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    } dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.path + "/vornabel.socket";
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t other = fork();
    if (other == 0) {
        // The other user: listens, answers "ok" as the game would, and tells what it was sent.
        close(report[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(server, 1) != 0) _exit(3);
        ::chmod(path.c_str(), 0777);
        const char ready = 'r';
        (void)!write(report[1], &ready, 1);
        const int client = accept(server, nullptr, nullptr);
        char got[256] = {};
        const ssize_t n = client >= 0 ? read(client, got, sizeof got - 1) : -1;
        if (client >= 0) (void)!write(client, "ok\n", 3);
        const char said = n > 0 ? 'y' : 'n';
        (void)!write(report[1], &said, 1);
        _exit(0);
    }
    // Only the child writes: if it ends before it listens, the read sees the end instead of waiting forever.
    close(report[1]);
    char ready = 0;
    ASSERT_EQ(read(report[0], &ready, 1), 1) << "the other user could not listen";
    SingleInstance second(QString::fromStdString(path));
    EXPECT_FALSE(second.handOff("open com.zelto.vornabel.auth://callback?state=a&ticket=b"));
    ::kill(other, SIGTERM);
    int status = 0;
    waitpid(other, &status, 0);
    // The other side has ended: a closed pipe without an answer means it read nothing.
    char said = 0;
    if (read(report[0], &said, 1) != 1) said = 'n';
    EXPECT_EQ(said, 'n') << "the other user read the link";
    close(report[0]);
}
