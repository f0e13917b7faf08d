// What the launch pad, mission and award keyboard tests share: an explorer in the
// store, and the way from the chooser to her launch pad by keys alone.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {

// An explorer in the store, seen by the chooser at once.
inline Profile storeKeysExplorer(StoreContext& store, const std::string& name, std::int64_t setSize = 30,
                                 std::int64_t maxFactor = 8) {
    Profile p;
    p.id = quorin::Uuid::random();
    p.name = name;
    p.avatarSymbolName = "owl";
    p.setSize = setSize;
    p.maxFactor = maxFactor;
    p.save(store);
    return p;
}

// From the chooser, with keys alone: Tab to the explorer's card and Return; her launch pad is up.
inline void openLaunchPadByKeys(WindowReader& w, const QString& name) {
    const QString card = QStringLiteral("chooser.card.") + name;
    ASSERT_TRUE(waitUntil([&] { return w.named(card) != nullptr && focused(w) != nullptr; })) << keysOn(w);
    ASSERT_TRUE(tabTo(w, card)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr; })) << w.texts().join(" | ").toStdString();
    w.settle();
}

// A launch pad button by Tab: in the action row (by its object name), or in the bar
// of a small window (by its text).
inline bool tabToLaunchPadButton(WindowReader& w, const QString& name, const QString& text) {
    for (int i = 0; i < 40; ++i) {
        const QString now = controlName(focused(w));
        if (now == name || now == text) return true;
        w.press(Qt::Key_Tab);
    }
    return false;
}

}  // namespace vornabel::test
