// The browser's return link reaches the running game through a second start of
// the real program: the second start hands it over the per-user socket and ends.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>

#include "Vornabel/App/Shell/SingleInstance.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"

namespace vornabel::test {
namespace {

const QString kState = "sTaTe0123456789-_abcdefghijklmnopqrstuvwxyz";
const QString kAuthLinkHandOffTicket = "TiCkEt0123456789-_abcdefghijklmnopqrstuvwxy";

struct SecondStart {
    int exitCode = -1;
    QByteArray output;
};

// Starts the game as a person's desktop does for a link, with this user's runtime folder.
SecondStart authLinkHandOffStartAgain(const TempDir& runtime, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("VORNABEL_LOG_QUIET");  // whatever it would print is read below
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VORNABEL_GAME_BINARY), arguments);
    // The first game answers on this thread, so it keeps running while the second one talks.
    // A whole program starts and ends meanwhile: slow on a loaded machine.
    const bool ended = waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
    if (!ended) {
        process.kill();
        process.waitForFinished(2000);
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

TEST(AuthLinkHandOff, ASecondStartHandsTheLinkToTheRunningGameOnceAndEnds) {
    TempDir dir;
    TempDir runtime;
    LogCapture logs;
    GameSession game({dir.path()});
    SingleInstance first(QString::fromStdString((runtime / "vornabel.socket").string()));
    ASSERT_TRUE(first.listen());
    game.app().serve(first);
    QSignalSpy links(&game.app(), &VornabelApp::authLinkReceived);
    QSignalSpy handled(&first, &SingleInstance::activateRequested);

    const QString link = "com.zelto.vornabel.auth://callback?state=" + kState + "&ticket=" + kAuthLinkHandOffTicket;
    const SecondStart second = authLinkHandOffStartAgain(runtime, {"--some-flag", link});
    EXPECT_EQ(second.exitCode, 0) << second.output.toStdString();
    // The link crosses to the running game over its socket: it arrives when it arrives.
    EXPECT_TRUE(waitUntil([&] { return links.count() >= 1; })) << "no link arrived";
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.at(0).at(0).toString(), link);  // as written, nothing added or normalised

    // Starts without a link only bring the window back.
    for (const QStringList& arguments : {QStringList{}, QStringList{"https://example.com/?ticket=" + kAuthLinkHandOffTicket},
                                         QStringList{"/home/someone/ticket.json"}}) {
        const SecondStart other = authLinkHandOffStartAgain(runtime, arguments);
        EXPECT_EQ(other.exitCode, 0) << other.output.toStdString();
    }
    // Every start's message has been taken (each asks for the window) before the links are counted.
    EXPECT_TRUE(waitUntil([&] { return handled.count() >= 4; })) << handled.count() << " starts handled";
    EXPECT_EQ(links.count(), 1);

    // Neither game wrote the link, its state or its ticket anywhere.
    EXPECT_FALSE(second.output.contains(kAuthLinkHandOffTicket.toUtf8()) || second.output.contains(kState.toUtf8()))
        << second.output.toStdString();
    for (const auto& line : logs.lines()) {
        EXPECT_EQ(line.text.find(kAuthLinkHandOffTicket.toStdString()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kState.toStdString()), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace vornabel::test
