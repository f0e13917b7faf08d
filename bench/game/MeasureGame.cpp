// Measures the game as a family computer runs it: under Xvfb with the software
// renderer, in a 1024-point window. It reports
//  - start-up of the real program (first window drawn, splash end to the
//    chooser drawn, resident memory and idle processor time on the chooser),
//  - the same start-up figures for GCompris when it is installed,
//  - resident memory and idle processor time on each screen, during a mission
//    and after each of ten missions played through the window with synthesized
//    keys and clicks, and the time from Return to the next question drawn.
// Not a test: a developer runs it (see bench/README.md).
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>
#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"

// Links the game's QML module into this binary so that play can load the window in this process.
Q_IMPORT_QML_PLUGIN(VornabelPlugin)

namespace {

using vornabel::test::pump;
using vornabel::test::waitUntil;
using vornabel::test::WindowReader;

// The Xvfb screen size, which is also printed in the report header and the help text.
constexpr int kScreenWidth = 1920;   // a common family screen: the game's window gets its full 1024 points
constexpr int kScreenHeight = 1280;
// This length is both how long each idle measurement waits and the divisor when turning processor
// seconds into a percentage.
constexpr int kIdleSeconds = 10;

// ---- reading a process ------------------------------------------------------------------------------

struct Memory {
    // Values are in kB as /proc reports them. A field stays zero when its key is missing, for
    // example when the process has already gone.
    long rssKb = 0;
    long anonKb = 0;
    long fileKb = 0;
};

// A pid of 0 reads /proc/self, that is, this process. The status file is read as
// whitespace-separated tokens, and each wanted key is followed by its number and the unit "kB".
Memory memoryOf(qint64 pid) {
    Memory m;
    std::ifstream in("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/status");
    std::string key;
    long value = 0;
    std::string unit;
    while (in >> key) {
        if (key == "VmRSS:" && in >> value >> unit) m.rssKb = value;
        else if (key == "RssAnon:" && in >> value >> unit) m.anonKb = value;
        else if (key == "RssFile:" && in >> value >> unit) m.fileKb = value;
    }
    return m;
}

// User plus system processor seconds of a process (every thread).
double cpuSecondsOf(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // Fields after the command name, which ends at the last ')'.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::vector<std::string> fields;
    for (std::string f; rest >> f;) fields.push_back(f);
    if (fields.size() < 13) return 0;
    // Ticks become seconds through the system clock tick rate; at 100 ticks a second, 250 ticks
    // are 2.5 s.
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (std::stod(fields[11]) + std::stod(fields[12])) / ticks;  // utime, stime
}

// Covers this process only, across all of its threads, through getrusage. It is used for the game
// played in this process.
double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Rounds to whole megabytes; for example, 3000 kB prints as "3 MB".
std::string mb(long kb) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(kb) / 1024.0);
    return text;
}

std::string memoryText(const Memory& m) {
    return mb(m.rssKb) + " (anon " + mb(m.anonKb) + ", file " + mb(m.fileKb) + ")";
}

// For example, 0.05 processor seconds over 10 wall seconds prints "0.50 %".
std::string percent(double cpuSeconds, double wallSeconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", 100.0 * cpuSeconds / wallSeconds);
    return text;
}

// Takes the upper middle value for even counts, so {1, 2, 3, 4} gives 3. An empty list gives -1,
// which the reports print as "-1 ms".
double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const std::string& what, const std::string& value) {
    // Pads the label to 52 columns. Flushing keeps lines in order when the playing child's output
    // goes to the same terminal.
    std::printf("%-52s %s\n", what.c_str(), value.c_str());
    std::fflush(stdout);
}

// ---- an isolated user for each program ---------------------------------------------------------------

QProcessEnvironment freshUser(const QString& home) {
    // Gives each launched program an empty home and XDG folders, so it starts with no saved
    // profiles or settings from earlier runs. The runtime folder is limited to its owner, as XDG
    // expects. Because the environment is copied from this process after Xvfb has set DISPLAY, the
    // children draw on that display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* sub : {"config", "data", "cache", "state", "runtime"}) QDir(home).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CACHE_HOME", home + "/cache");
    env.insert("XDG_STATE_HOME", home + "/state");
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_QUICK_BACKEND", "software");
    env.insert("GSETTINGS_BACKEND", "memory");
    // Dropping JOURNAL_STREAM keeps the child's log on its standard error rather than the system
    // journal. readMarks looks for the marks there.
    env.remove("JOURNAL_STREAM");
    return env;
}

// ---- the first window drawn, seen on the screen ------------------------------------------------------

// Whether something is drawn: a share of the (black) screen is no longer black.
bool screenShowsAWindow() {
    // Samples every eighth pixel in each direction. On a 1920×1280 screen that is 240 × 160 =
    // 38,400 samples, so more than 768 must be non-black.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return false;
    long lit = 0;
    long seen = 0;
    for (int y = 0; y < image.height(); y += 8) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 8) {
            ++seen;
            if ((line[x] & 0xffffff) != 0) ++lit;
        }
    }
    return lit * 50 > seen;  // more than 2 % of the screen
}

struct Launch {
    // This stays -1 when the window is not seen before the timeout or the process exits first.
    double firstDrawnMs = -1;  // from the start of the process to a window drawn on the screen
    std::map<std::string, double> marks;  // the program's own marks, milliseconds after its start
};

// Starts a program and waits until its window is drawn on the screen.
Launch launch(QProcess& process, const QString& program, const QStringList& arguments, int timeoutMs) {
    Launch result;
    // The clock starts before start(), so the figure includes starting the process itself.
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    process.start(program, arguments);
    process.waitForStarted(5000);
    QElapsedTimer timer;
    timer.start();
    // Polls the screen every 10 ms until a window appears, the timeout passes or the program
    // exits.
    while (timer.elapsed() < timeoutMs && process.state() == QProcess::Running) {
        if (screenShowsAWindow()) {
            result.firstDrawnMs = static_cast<double>(QDateTime::currentMSecsSinceEpoch() - start);
            break;
        }
        QThread::msleep(10);
    }
    return result;
}

// Expects lines of the form "vornabel-startup <name> <milliseconds since the epoch>" and turns
// them into milliseconds after start. A later mark with the same name replaces an earlier one.
void readMarks(QProcess& process, qint64 start, Launch& launch) {
    const QList<QByteArray> lines = process.readAllStandardError().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 3 && parts[0] == "vornabel-startup")
            launch.marks[parts[1].toStdString()] = static_cast<double>(parts[2].toLongLong() - start);
    }
}

// Waits up to 5 s for the screen to turn black again, so that the next launch is not counted as
// drawn because of a leftover window.
void waitForScreenToClear() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && screenShowsAWindow()) QThread::msleep(50);
}

// Asks the program to end, and kills it only if it has not ended within 5 s.
void stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Resident memory and idle processor time of a running program that has settled.
void measureSettled(qint64 pid, const std::string& name, const std::string& where) {
    // Memory is sampled once. Processor time is taken as the difference across kIdleSeconds of
    // sleep while the external program runs on its own.
    report(name + ": resident memory, " + where, memoryText(memoryOf(pid)));
    const double before = cpuSecondsOf(pid);
    QThread::sleep(kIdleSeconds);
    const double after = cpuSecondsOf(pid);
    report(name + ": idle processor, " + where, percent(after - before, kIdleSeconds));
}

// Each run gets a fresh user and its own process. A median only covers the runs in which that mark
// arrived, because runs without it add nothing to the list.
void measureVornabelStartup(const QString& game, int runs) {
    std::vector<double> drawn;
    std::vector<double> firstFrame;
    std::vector<double> splashToChooser;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir home;
        QProcessEnvironment env = freshUser(home.path());
        env.insert("VORNABEL_TRACE_STARTUP", "1");
        env.insert("VORNABEL_LOG_QUIET", "1");
        // No network: the product's site is a loopback port that refuses at once.
        env.insert("VORNABEL_SITE_URL", "https://127.0.0.1:9");
        QProcess process;
        process.setProcessEnvironment(env);
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        Launch result = launch(process, game, {}, 20000);
        QElapsedTimer timer;
        timer.start();
        // Reads the program's standard error in steps of up to 100 ms until the root-frame mark
        // arrives or 30 s pass.
        while (timer.elapsed() < 30000 && result.marks.count("root-frame") == 0) {
            process.waitForReadyRead(100);
            readMarks(process, start, result);
        }
        drawn.push_back(result.firstDrawnMs);
        if (result.marks.count("first-frame")) firstFrame.push_back(result.marks["first-frame"]);
        if (result.marks.count("root-frame") && result.marks.count("splash-end"))
            splashToChooser.push_back(result.marks["root-frame"] - result.marks["splash-end"]);
        // Only the last run stays up for the settled measurement, which adds about 13 s to it.
        if (run == runs - 1) {
            QThread::sleep(3);  // the chooser's entrance
            measureSettled(process.processId(), "Vornabel", "chooser after start-up");
        }
        stop(process);
        waitForScreenToClear();
    }
    report("Vornabel: first window drawn (screen, median of " + std::to_string(runs) + ")",
           std::to_string(static_cast<int>(median(drawn))) + " ms");
    report("Vornabel: first frame swapped (own mark, median)", std::to_string(static_cast<int>(median(firstFrame))) + " ms");
    report("Vornabel: splash end -> chooser drawn (median)", std::to_string(static_cast<int>(median(splashToChooser))) + " ms");
}

void measureGCompris(const QString& gcompris, int runs) {
    std::vector<double> drawn;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir home;
        QProcess process;
        process.setProcessEnvironment(freshUser(home.path()));
        // Both output channels are merged and sent to the null device, so GCompris's log is
        // discarded; no marks are read from it.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(QProcess::nullDevice());
        const Launch result = launch(process, gcompris, {}, 30000);
        drawn.push_back(result.firstDrawnMs);
        if (run == runs - 1) {
            QThread::sleep(10);  // the main menu loads and its entrance ends
            measureSettled(process.processId(), "GCompris", "main menu");
        }
        stop(process);
        waitForScreenToClear();
    }
    report("GCompris: first window drawn (screen, median of " + std::to_string(runs) + ")",
           std::to_string(static_cast<int>(median(drawn))) + " ms");
}

// ---- playing the game in this process ------------------------------------------------------------------

// With MEASURE_TRIM set: which objects get timer and other events while the screen waits.
class EventCounter : public QObject {
public:
    std::map<std::string, int> counts;
    // Counts are keyed by the event type number, the receiver's class and object name, and its
    // parent's class. Returning false lets every event reach its receiver as before.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer || event->type() == QEvent::MetaCall || event->type() == QEvent::UpdateRequest) {
            QString name = QString::fromLatin1(receiver->metaObject()->className());
            if (!receiver->objectName().isEmpty()) name += "/" + receiver->objectName();
            if (receiver->parent()) name += QStringLiteral(" in ") + QString::fromLatin1(receiver->parent()->metaObject()->className());
            counts[std::to_string(event->type()) + " " + name.toStdString()] += 1;
        }
        return false;
    }
};

// Processor time of this process while the event loop only waits, and the frames drawn meanwhile.
void measureIdle(QQuickWindow* window, const std::string& where) {
    // The filter is installed on the application, so it sees events for every object in this
    // process.
    std::unique_ptr<EventCounter> events;
    if (qEnvironmentVariableIsSet("MEASURE_TRIM")) {
        events = std::make_unique<EventCounter>();
        qApp->installEventFilter(events.get());
    }
    int frames = 0;
    // Counts the frames swapped while the loop only waits. On an idle screen with nothing moving,
    // this should stay near zero.
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    QEventLoop loop;
    // A nested event loop keeps timers, animations and rendering running for kIdleSeconds. The
    // processor time measured covers the whole process, including render threads.
    QTimer::singleShot(kIdleSeconds * 1000, &loop, &QEventLoop::quit);
    const double before = ownCpuSeconds();
    loop.exec();
    const double used = ownCpuSeconds() - before;
    QObject::disconnect(connection);
    report("idle processor, " + where, percent(used, kIdleSeconds) + ", " + std::to_string(frames) + " frames");
    if (events) {
        qApp->removeEventFilter(events.get());
        for (const auto& [name, count] : events->counts) report("  events " + name, std::to_string(count));
    }
}

// Unlike QThread::sleep, this runs the event loop for the given time, so the window keeps
// animating and drawing.
void rest(int ms) {
    // The game is played from inside one of the loop's events, so what the program lets go with
    // deleteLater() (the splash's clip and its decoder, pages gone) would wait for the end of the
    // whole run; the program's own loop deletes it at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Returns false so that callers can write return fail(...). In play, the form fail(...), 1 returns
// 1 instead.
bool fail(const std::string& what, const WindowReader& w) {
    std::fprintf(stderr, "measure_game: %s; the window shows: %s\n", what.c_str(), w.texts().join(" | ").toStdString().c_str());
    return false;
}

// Each step waits for the screen it leads to before acting. Ctrl+A selects any name already in the
// field, so typing replaces it.
bool makeExplorer(WindowReader& w) {
    if (!waitUntil([&] { return w.text("New explorer") != nullptr; }, 10000)) return fail("no chooser", w);
    w.clickText("New explorer");
    if (!waitUntil([&] { return w.named("launchPad.name") != nullptr; })) return fail("no new explorer", w);
    w.click(w.named("launchPad.name"));
    w.press(Qt::Key_A, Qt::ControlModifier);
    w.type("Ada");
    w.click(w.named("launchPad.avatar"));
    if (!waitUntil([&] { return w.text("Choose Your Avatar") != nullptr; })) return fail("no avatars", w);
    w.click(w.anyNamed("avatar.dragon"));
    pump(200);
    w.clickText("Choose");
    if (!waitUntil([&] { return w.named("launchPad.close") != nullptr && w.text("Ada") != nullptr; }))
        return fail("no launch pad", w);
    return true;
}

std::optional<int> answerTo(const QString& question) {
    // Splits on the multiplication sign U+00D7. For example, "7 × 8" gives 56; anything that does
    // not split into exactly two parts gives no answer.
    const QStringList parts = question.split(QChar(0x00D7));
    if (parts.size() != 2) return std::nullopt;
    return parts[0].trimmed().toInt() * parts[1].trimmed().toInt();
}

struct Latencies {
    std::vector<double> ms;
};

// Types the answer, presses Return and times it until a frame shows the next question.
bool answer(WindowReader& w, QQuickWindow* window, Latencies& latencies) {
    // The timer starts just before Return is pressed. The first swapped frame whose question text
    // differs from the one answered records the latency.
    QQuickItem* question = w.named("mission.question");
    if (!question) return fail("no question", w);
    const QString shown = question->property("text").toString();
    const auto right = answerTo(shown);
    if (!right) return fail("unreadable question " + shown.toStdString(), w);
    w.type(QString::number(*right));
    // The QPointer turns null if the question item is destroyed when the mission ends, so the
    // frame handler and the wait never touch a deleted item.
    QPointer<QQuickItem> watched(question);
    QElapsedTimer timer;
    double drawnAt = -1;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (drawnAt < 0 && watched && watched->property("text").toString() != shown)
            drawnAt = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    });
    timer.start();
    QTest::keyClick(window, Qt::Key_Return);
    // Ends when the next question is drawn or the question has gone or been hidden at the end of a
    // mission. Only a 4 s timeout returns false, which stops play. The last answer of a mission
    // adds no latency.
    const bool last = waitUntil([&] { return drawnAt >= 0 || !watched || !watched->isVisible(); }, 4000);
    QObject::disconnect(connection);
    if (drawnAt >= 0) latencies.ms.push_back(drawnAt);
    pump(250);  // a child reads the next question before typing
    return last;
}

// With MEASURE_TRIM set: how much of the heap is free but not given back, and the largest mappings.
void diagnose(QQuickWindow* window) {
    // Runs only with MEASURE_TRIM set; otherwise it does nothing.
    if (qEnvironmentVariableIsSet("MEASURE_TRIM")) {
        // Painted items and the backing image each keeps (4 bytes a pixel).
        std::map<std::string, std::pair<int, double>> painted;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (auto* p = qobject_cast<QQuickPaintedItem*>(item); p && p->isVisible()) {
                // Uses the texture size when one is set, and otherwise the item size times the
                // device pixel ratio. At 4 bytes a pixel, 1024×768 counts as 3.0 MB.
                const QSize size = p->textureSize().isValid() && !p->textureSize().isEmpty() ? p->textureSize()
                                   : (p->size() * window->effectiveDevicePixelRatio()).toSize();
                auto& entry = painted[item->metaObject()->className()];
                entry.first += 1;
                entry.second += 4.0 * size.width() * size.height() / 1048576.0;
            }
            for (QQuickItem* child : item->childItems()) visit(child);
        };
        visit(window->contentItem());
        double total = 0;
        for (const auto& [name, entry] : painted) {
            total += entry.second;
            char text[64];
            std::snprintf(text, sizeof text, "%d items, %.1f MB", entry.first, entry.second);
            report("  painted " + name, text);
        }
        report("  painted, all", std::to_string(static_cast<int>(total)) + " MB");
        // malloc_trim(0) returns free heap pages to the system. The resident memory measured
        // afterwards shows how much had been held back.
        malloc_trim(0);
        report("  after malloc_trim", memoryText(memoryOf(0)));
        std::ifstream maps("/proc/self/smaps");
        std::map<std::string, long> byName;
        std::string line, name;
        while (std::getline(maps, line)) {
            // A mapping header is recognised by a '-' and a space within its first 40 characters.
            // Its name starts at the first '/' or '[', and a mapping with neither is counted as
            // [anon]. Each following Rss line adds its kB to that name.
            if (line.find('-') != std::string::npos && line.find(' ') < 40 && !line.starts_with("Rss")) {
                const auto slash = line.find_first_of("/[");
                name = slash == std::string::npos ? "[anon]" : line.substr(slash);
            } else if (line.starts_with("Rss:")) {
                byName[name] += std::stol(line.substr(4));
            }
        }
        std::vector<std::pair<long, std::string>> sorted;
        for (auto& [n, kb] : byName) sorted.emplace_back(kb, n);
        // Reverse iterators sort from the largest to the smallest, and the top 15 are printed.
        std::sort(sorted.rbegin(), sorted.rend());
        for (int i = 0; i < 15 && i < static_cast<int>(sorted.size()); ++i) report("  smaps " + sorted[i].second, mb(sorted[i].first));
        QDir tasks("/proc/self/task");
        QStringList names;
        // Each thread's name is read from its comm file under /proc/self/task.
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task) + "/comm");
            if (comm.open(QIODevice::ReadOnly)) names << QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        report("  threads", names.join(", ").toStdString());
        // The largest anonymous mappings one by one.
        std::ifstream again("/proc/self/smaps");
        std::vector<std::pair<long, std::string>> regions;
        std::string header;
        // A second pass keeps only unnamed mappings, each labelled by its address range, so single
        // large anonymous regions show up rather than one total.
        while (std::getline(again, line)) {
            if (line.find('-') != std::string::npos && line.find(' ') < 40 && !line.starts_with("Rss")) header = line;
            else if (line.starts_with("Rss:") && header.find_first_of("/[") == std::string::npos)
                regions.emplace_back(std::stol(line.substr(4)), header.substr(0, header.find(' ')));
        }
        std::sort(regions.rbegin(), regions.rend());
        for (int i = 0; i < 12 && i < static_cast<int>(regions.size()); ++i)
            report("  anon " + regions[i].second, std::to_string(regions[i].first) + " kB");
    }
}

// Plays the game in this process, with a profile store in a temporary folder. The order is: splash
// end, chooser, a new explorer, the launch pad, four screens opened from it and back, then the
// missions.
int play(int missions) {
    vornabel::test::TempDir folder;
    vornabel::AppOptions options;
    options.storeFile = folder.path() / "default.store";
    auto app = std::make_unique<vornabel::VornabelApp>(options);
    if (!app->show()) return fail("the window did not load", WindowReader()), 1;
    QQuickWindow* window = app->mainWindow();
    WindowReader w(window);
    if (!waitUntil([&] { return !app->isShowingSplash(); }, 30000)) return fail("the splash did not end", w), 1;
    rest(3000);
    report("resident memory, chooser after start-up", memoryText(memoryOf(0)));
    diagnose(window);
    measureIdle(window, "chooser");

    if (!makeExplorer(w)) return 1;
    rest(3000);
    report("resident memory, launch pad", memoryText(memoryOf(0)));
    diagnose(window);
    measureIdle(window, "launch pad");

    struct Screen {
        const char* opener;
        const char* closer;
        const char* name;
    };
    // Each screen is opened from the launch pad. launchPad.close disappearing shows that the pad
    // has been left. If a screen has no closer button, Escape is pressed instead.
    for (const Screen& screen : {Screen{"launchPad.trophies", "trophyCase.close", "trophy case"},
                                 Screen{"launchPad.starMap", "starMap.close", "star map"},
                                 Screen{"launchPad.shop", "shop.close", "shop"},
                                 Screen{"launchPad.grownUps", "grownUps.back", "grown-ups"}}) {
        w.click(w.anyNamed(screen.opener));
        if (!waitUntil([&] { return w.named("launchPad.close") == nullptr; })) return fail(screen.name, w), 1;
        rest(3000);
        measureIdle(window, screen.name);
        if (QQuickItem* back = w.named(screen.closer)) w.click(back);
        else w.press(Qt::Key_Escape);
        if (!waitUntil([&] { return w.named("launchPad.launch") != nullptr; }, 5000)) return fail(screen.name, w), 1;
        rest(500);
    }

    // Ten questions a mission: the stepper goes down by ten a click.
    w.click(w.named("setup.Questions.fewer"));
    w.click(w.named("setup.Questions.fewer"));
    Latencies latencies;
    long largest = 0;
    for (int mission = 1; mission <= missions; ++mission) {
        w.click(w.anyNamed("launchPad.launch"));
        if (!waitUntil([&] { return w.named("mission.question") != nullptr; }, 5000)) return fail("no mission", w), 1;
        w.settle();
        // Only the first mission measures idle while a question is shown, once straight away and
        // once a second later.
        if (mission == 1) {
            rest(1500);
            report("resident memory, mission (first question)", memoryText(memoryOf(0)));
            measureIdle(window, "mission (caret blinking)");
            rest(1000);
            measureIdle(window, "mission (caret still)");
        }
        // Answers up to 40 questions, or until the question item is gone. Peak resident memory is
        // sampled after each answer.
        for (int i = 0; i < 40 && w.named("mission.question"); ++i) {
            if (!answer(w, window, latencies)) return 1;
            largest = std::max(largest, memoryOf(0).rssKb);
        }
        if (!waitUntil([&] { return w.anyText("Finish") != nullptr; }, 8000)) return fail("no award", w), 1;
        rest(2500);
        largest = std::max(largest, memoryOf(0).rssKb);
        if (mission == 1) measureIdle(window, "award");
        w.click(w.anyText("Finish"));
        if (!waitUntil([&] { return w.named("launchPad.launch") != nullptr; }, 8000)) return fail("no way back", w), 1;
        rest(2000);
        report("resident memory, launch pad after mission " + std::to_string(mission), memoryText(memoryOf(0)));
    }
    report("resident memory, most during the missions", mb(largest));
    std::vector<double> sorted = latencies.ms;
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty()) {
        char text[96];
        // Uses an upper median and sorted[n * 9 / 10] for the 90th percentile; with 100 answers,
        // that is index 90.
        std::snprintf(text, sizeof text, "median %.1f ms, 90th %.1f ms, most %.1f ms (%zu answers)", sorted[sorted.size() / 2],
                      sorted[sorted.size() * 9 / 10], sorted.back(), sorted.size());
        report("Return -> next question drawn", text);
    }
    // The game is destroyed while the event loop is still running, before exit is requested.
    app.reset();
    return 0;
}

// ---- the display -------------------------------------------------------------------------------------

// Starts Xvfb on a free display; its process ends with ours.
std::unique_ptr<QProcess> startXvfb() {
    // Tries displays 140 to 199, skipping any with a socket or lock file. If Xvfb exits, for
    // example because it lost a race for the display, the next number is tried.
    for (int display = 140; display < 200; ++display) {
        if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(display)) || QFile::exists(QString("/tmp/.X%1-lock").arg(display)))
            continue;
        auto xvfb = std::make_unique<QProcess>();
        xvfb->setProcessChannelMode(QProcess::MergedChannels);
        xvfb->setStandardOutputFile(QProcess::nullDevice());
        xvfb->start("Xvfb", {QString(":%1").arg(display), "-screen", "0", QString("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                             "-br", "-nolisten", "tcp"});
        if (!xvfb->waitForStarted(5000)) return nullptr;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000 && !QFile::exists(QString("/tmp/.X11-unix/X%1").arg(display))) QThread::msleep(20);
        if (xvfb->state() != QProcess::Running) continue;
        qputenv("DISPLAY", QByteArray(":") + QByteArray::number(display));
        return xvfb;
    }
    return nullptr;
}

QString option(const QStringList& args, const QString& name, const QString& fallback) {
    const int at = args.indexOf(name);
    // Gives the argument after the flag. If the flag is absent or comes last, the fallback is
    // used.
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

}  // namespace

// The same binary has two roles. The parent starts Xvfb unless --use-display is given, measures
// start-ups, then starts itself again with --play-here under a fresh user. The child plays the
// game in-process and writes its reports to the same output.
int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.contains("--help")) {
        std::printf(
            "measure_game [--runs N] [--missions N] [--game PATH] [--gcompris PATH|none] [--only startup|play]\n"
            "Starts Xvfb (%dx%d) and measures the game under the software renderer.\n",
            kScreenWidth, kScreenHeight);
        return 0;
    }
    if (args.contains("--play-here")) {
        // The child that plays: a fresh process, so its memory is the game's alone.
        setenv("QT_QUICK_BACKEND", "software", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("VORNABEL_LOG_QUIET", "1", 1);
        setenv("VORNABEL_SITE_URL", "https://127.0.0.1:9", 1);
        // An overwrite argument of 0 keeps a value that is already set in the environment.
        setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);  // as the program sets it
        QGuiApplication app(argc, argv);
        // Played from within the event loop, as the program runs: objects let go with
        // deleteLater() go when the loop comes round.
        int result = 1;
        // Starts play once the event loop is running. Its result becomes both the loop's exit code
        // and the process exit code.
        QTimer::singleShot(0, &app, [&] {
            result = play(option(args, "--missions", "10").toInt());
            QCoreApplication::exit(result);
        });
        QGuiApplication::exec();
        return result;
    }

    std::unique_ptr<QProcess> xvfb;
    if (!args.contains("--use-display")) {
        xvfb = startXvfb();
        if (!xvfb) {
            std::fprintf(stderr, "measure_game: could not start Xvfb (apt-get install xvfb)\n");
            return 1;
        }
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString game = option(args, "--game", QDir(here).absoluteFilePath("../vornabel"));
    const QString gcompris = option(args, "--gcompris", "/usr/games/gcompris-qt");
    const int runs = option(args, "--runs", "5").toInt();
    const QString only = option(args, "--only", "");
    report("display", (qgetenv("DISPLAY") + " " + QByteArray::number(kScreenWidth) + "x" + QByteArray::number(kScreenHeight) +
                       ", QT_QUICK_BACKEND=software").toStdString());

    if (only.isEmpty() || only == "startup") {
        measureVornabelStartup(game, runs);
        // GCompris runs half as many times, but at least once; for example, 5 runs give 2.
        if (gcompris != "none" && QFile::exists(gcompris)) measureGCompris(gcompris, std::max(1, runs / 2));
        else report("GCompris", "not installed (apt-get install gcompris-qt)");
    }
    if (only.isEmpty() || only == "play") {
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment env = freshUser(home.path());
        child.setProcessEnvironment(env);
        // Forwarded channels make the child's reports appear in this program's output in between
        // its own.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--play-here", "--missions", option(args, "--missions", "10")});
        child.waitForFinished(-1);
        if (child.exitCode() != 0) return 1;
    }
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(5000);
    }
    return 0;
}
