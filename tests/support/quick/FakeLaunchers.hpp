// Programs in a test folder for the links the game opens. The game looks its launcher up on the
// PATH of the environment it was started with (LinkLauncher), so a start environment whose PATH
// is that folder alone decides what a link reaches, and no real browser or mail client starts.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <vector>

#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {

// For the whole run: the game's start environment finds no launcher at all.
void startWithoutLaunchers();

class FakeLaunchers {
public:
    struct Launch {
        QString program;  // the name it was started by
        QStringList arguments;
        QProcessEnvironment environment;
        // The name and each argument in brackets, "xdg-open [https://…]", for a readable failure.
        [[nodiscard]] std::string text() const;
    };

    // Puts a program under each name that records how it was started, and takes `start` as the
    // game's start environment, with the folder as its PATH and no browser named in it, until
    // the fixture goes.
    explicit FakeLaunchers(const QStringList& programs = {QStringLiteral("xdg-open")},
                           QProcessEnvironment start = QProcessEnvironment::systemEnvironment());
    ~FakeLaunchers();
    FakeLaunchers(const FakeLaunchers&) = delete;
    FakeLaunchers& operator=(const FakeLaunchers&) = delete;

    // Sets (or, with a null value, removes) a variable of the start environment.
    void setStartVariable(const QString& name, const QString& value);
    [[nodiscard]] QString folder() const;

    // The starts whose record is complete, in no particular order.
    [[nodiscard]] std::vector<Launch> launches() const;
    // Waits until `count` starts are recorded.
    [[nodiscard]] bool waitForLaunches(std::size_t count) const;

private:
    TempDir dir_;
    QProcessEnvironment start_;
    QProcessEnvironment before_;
};

}  // namespace vornabel::test
