// Every QML warning, and every complaint of a model tester, fails the test that caused it. A test that expects one
// names it with an ExpectQmlWarning for as long as the warning may come.
#pragma once

#include <QString>

namespace vornabel::test {

// Installs the message handler; the app tests' main calls it once.
void failTestsOnQmlWarnings();

// Whether a message of this kind, category and text is a QML warning.
[[nodiscard]] bool isQmlWarning(QtMsgType type, const char* category, const QString& message);

class ExpectQmlWarning {
public:
    explicit ExpectQmlWarning(QString fragment);
    ~ExpectQmlWarning();
    ExpectQmlWarning(const ExpectQmlWarning&) = delete;
    ExpectQmlWarning& operator=(const ExpectQmlWarning&) = delete;
    // How many warnings containing the fragment arrived.
    [[nodiscard]] int count() const;

private:
    QString fragment_;
};

}  // namespace vornabel::test
