/*
 * Tests that a second SingleInstance on the same socket path hands its message to a first one that
 * is listening. The first one turns "activate" into activateRequested and "open <url>" into
 * urlReceived. With nobody listening, handOff fails and listen takes over a leftover socket file.
 * The helper runs the second start on a worker thread while this thread pumps events, so the
 * listener can answer.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>
#include <fstream>
#include <atomic>
#include <thread>

#include "Vornabel/App/SingleInstance.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;

namespace {

// The second start runs in its own thread so the first can answer on this one.
bool handOffFromAnotherStart(const QString& path, const QString& message) {
    // done is atomic because the worker writes it while this thread polls it; result is read only
    // after join, so a plain bool is enough.
    std::atomic<bool> done{false};
    bool result = false;
    std::thread second([&] {
        SingleInstance other(path);
        result = other.handOff(message);
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    // Events are pumped for at most 5000 ms so the listener on this thread can accept and reply;
    // the 2 ms sleep keeps the loop from spinning.
    while (!done && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    second.join();
    // This last pass delivers any signal still queued when the worker ended, before the spies are
    // counted.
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
    // urls.at(0).at(0) is the first argument of the first emission, the received URL.
    EXPECT_EQ(urls.at(0).at(0).toUrl().scheme(), "vornabel");
    // The socket is for this user only.
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
}

TEST(SingleInstance, NobodyListeningMeansThisIsTheFirstStart) {
    test::TempDir dir;
    const QString path = QString::fromStdString((dir / "vornabel.socket").string());
    SingleInstance lone(path);
    // handOff returns false when no instance answers, which is how a start learns it is the first.
    EXPECT_FALSE(lone.handOff("activate"));
    // A socket file left by a crashed run is replaced.
    std::ofstream((dir / "vornabel.socket").string()) << "";
    EXPECT_TRUE(lone.listen());
}
