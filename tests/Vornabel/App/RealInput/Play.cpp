#include "tests/Vornabel/App/RealInput/Play.hpp"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace vornabel::test {

void makeExplorer(WindowReader& w, const QString& name, const QString& avatar) {
    ASSERT_TRUE(waitUntil([&] { return w.text("New explorer") != nullptr; }));
    ASSERT_TRUE(w.clickText("New explorer"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.name") != nullptr; }));
    w.click(w.named("launchPad.name"));
    w.press(Qt::Key_A, Qt::ControlModifier);
    w.type(name);
    w.click(w.named("launchPad.avatar"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Choose Your Avatar") != nullptr; }));
    w.click(w.anyNamed("avatar." + avatar));
    ASSERT_TRUE(waitUntil([&] {
        const QQuickItem* tile = w.anyNamed("avatar." + avatar);
        return tile && tile->property("isSelected").toBool();
    }));
    ASSERT_TRUE(w.clickText("Choose"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr && w.text(name) != nullptr; }))
        << w.texts().join(" | ").toStdString();
}

std::optional<std::pair<int, int>> factorsOf(const QString& question) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s*\u00D7\\s*(\\d+)\\s*$"));
    const auto match = form.match(question);
    if (!match.hasMatch()) return std::nullopt;
    return std::make_pair(match.captured(1).toInt(), match.captured(2).toInt());
}

}  // namespace vornabel::test
