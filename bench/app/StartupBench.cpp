// Cold start: a fresh process from exec to the first frame of the root view,
// offscreen, with the splash ended at once by its missing clip.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

// Registers the statically linked QML plugin's module with this process.
Q_IMPORT_QML_PLUGIN(VornabelPlugin)

namespace {

// The game binary is expected one directory above the benchmark's own, so a benchmark in
// build/bench finds build/vornabel; applicationDirPath needs the QGuiApplication that main creates
// before any benchmark runs.
QString programPath() {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../vornabel"));
}

void BM_ColdStartToRootViewFrame(benchmark::State& state) {
    // One throwaway home serves every iteration of this run and is deleted when the function
    // returns.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    // Owner-only access, as the XDG base-directory rules require of a runtime directory; Qt
    // complains about any other mode.
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.path() + QStringLiteral("/state"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
    // The media directory is never created.
    env.insert(QStringLiteral("VORNABEL_MEDIA_DIR"), home.path() + QStringLiteral("/no-media"));
    // The child must exit by itself with status 0; the check after the wait treats anything else
    // as failure.
    env.insert(QStringLiteral("VORNABEL_QUIT_AT_ROOT_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("VORNABEL_LOG_QUIET"), QStringLiteral("1"));
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        // The child's stderr reaches this process's stderr; its stdout is captured by QProcess and
        // never read.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Started before start(), so the time includes spawning the process.
        QElapsedTimer timer;
        timer.start();
        process.start(programPath(), {});
        // A 30-second cap; a timeout or a non-zero exit marks the benchmark failed and ends the
        // loop.
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            state.SkipWithError("the game did not reach its root view");
            break;
        }
        // Nanoseconds to seconds: 850,000,000 ns is reported as 0.85 s.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
// With manual time only SetIterationTime counts; 5 iterations over 3 repetitions make 15 launches,
// reported as aggregates only.
BENCHMARK(BM_ColdStartToRootViewFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Set before QGuiApplication is built, since the platform plugin is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
