#include "support/quick/FakeLaunchers.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <utility>

#include "Vornabel/App/Platform/LinkLauncher.hpp"
#include "support/quick/GameDriver.hpp"

namespace vornabel::test {
namespace {

// The script runs on the folder's PATH alone, so it names every outside program in full. Each
// start writes its name and arguments, then its environment (both NUL-separated), and last an
// empty .done file, so a reader never sees half a record.
QByteArray recordingScript(const QString& records) {
    QString quoted = records;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return "#!/bin/sh\n"
           "record='" + quoted.toUtf8() + "'/$$\n"
           "printf '%s\\0' \"${0##*/}\" \"$@\" > \"$record.arguments\"\n"
           "/usr/bin/env -0 > \"$record.environment\"\n"
           ": > \"$record.done\"\n";
}

QList<QByteArray> nulSeparated(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> parts = f.readAll().split('\0');
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    return parts;
}

}  // namespace

void startWithoutLaunchers() {
    const QString empty = QDir::home().filePath(QStringLiteral("no-launchers"));
    QDir().mkpath(empty);
    QProcessEnvironment start = QProcessEnvironment::systemEnvironment();
    start.insert(QStringLiteral("PATH"), empty);
    start.remove(QStringLiteral("DEFAULT_BROWSER"));
    start.remove(QStringLiteral("BROWSER"));
    LinkLauncher::setStartEnvironment(start);
}

std::string FakeLaunchers::Launch::text() const {
    QString text = program;
    for (const QString& argument : arguments) text += QStringLiteral(" [") + argument + u']';
    return text.toStdString();
}

FakeLaunchers::FakeLaunchers(const QStringList& programs, QProcessEnvironment start)
    : start_(std::move(start)), before_(LinkLauncher::startEnvironment()) {
    const QDir folder(this->folder());
    folder.mkpath(QStringLiteral("records"));
    const QByteArray script = recordingScript(folder.filePath(QStringLiteral("records")));
    for (const QString& name : programs) {
        // QFile closes on exec, so no other thread's child keeps the script open for writing
        // (which would make starting it fail as busy).
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size()) ADD_FAILURE() << "no " << name.toStdString();
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A browser named there would be found wherever it is: each test names its own.
    start_.insert(QStringLiteral("PATH"), folder.path());
    start_.remove(QStringLiteral("DEFAULT_BROWSER"));
    start_.remove(QStringLiteral("BROWSER"));
    LinkLauncher::setStartEnvironment(start_);
}

FakeLaunchers::~FakeLaunchers() { LinkLauncher::setStartEnvironment(before_); }

void FakeLaunchers::setStartVariable(const QString& name, const QString& value) {
    if (value.isNull()) start_.remove(name);
    else start_.insert(name, value);
    LinkLauncher::setStartEnvironment(start_);
}

QString FakeLaunchers::folder() const { return QString::fromStdString(dir_.path().string()); }

std::vector<FakeLaunchers::Launch> FakeLaunchers::launches() const {
    const QDir records(QDir(folder()).filePath(QStringLiteral("records")));
    std::vector<Launch> found;
    for (const QString& done : records.entryList({QStringLiteral("*.done")}, QDir::Files)) {
        const QString base = records.filePath(done.chopped(int(qstrlen(".done"))));
        Launch launch;
        for (const QByteArray& part : nulSeparated(base + QStringLiteral(".arguments")))
            launch.arguments << QString::fromUtf8(part);
        if (!launch.arguments.isEmpty()) launch.program = launch.arguments.takeFirst();
        for (const QByteArray& entry : nulSeparated(base + QStringLiteral(".environment"))) {
            const qsizetype equals = entry.indexOf('=');
            if (equals > 0)
                launch.environment.insert(QString::fromUtf8(entry.left(equals)), QString::fromUtf8(entry.mid(equals + 1)));
        }
        found.push_back(std::move(launch));
    }
    return found;
}

bool FakeLaunchers::waitForLaunches(std::size_t count) const {
    return waitUntil([&] { return launches().size() >= count; });
}

}  // namespace vornabel::test
