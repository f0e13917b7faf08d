// Steps the grown-ups area's real-window tests share: an explorer with one
// played mission, the area and its pages opened by clicks, and a page read
// from top to bottom for what a person would find wrong.
#pragma once

#include <QQuickItem>
#include <QString>
#include <string>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"

namespace vornabel::test {

// The pages of the home grid that open inside the area, in the grid's order.
inline constexpr const char* kGrownUpsPages[] = {"profile", "coins", "summary", "missions", "learning", "support"};

// The game over a copy of a store where "Ada" played one ten-question mission,
// open on her launch pad.
struct PlayedGame {
    explicit PlayedGame(double side);
    WindowReader& w() { return game.reader(); }
    TempDir dir;
    GameSession game;
};

// The grown-ups page's own item with this name (the chooser's menu below it reuses some names).
QQuickItem* inArea(WindowReader& w, const QString& objectName);
// What the item shows as its text.
std::string shownText(const QQuickItem* item);
// Scrolls the item into view with the wheel, then clicks it.
void clickOn(WindowReader& w, QQuickItem* item);

// From the launch pad: "Grown-ups".
void openArea(WindowReader& w);
// From the home grid: the page's card.
void openPage(WindowReader& w, const QString& page);
// The area's header title, shown or scrolled away.
std::string areaTitle(WindowReader& w);

// Every problem a person finds on the area's page, scrolling it from top to
// bottom with the wheel, one line each (empty when there is none); a picture
// of each stop goes under test-output/<folder>/<shot>-<stop>.png. Ends back at the top.
std::string problemsWhileScrolling(WindowReader& w, const QString& folder, const QString& shot);

}  // namespace vornabel::test
