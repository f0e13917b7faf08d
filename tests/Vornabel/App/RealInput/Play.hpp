// Steps of play that several real-input tests share.
#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "support/quick/GameDriver.hpp"

namespace vornabel::test {

// On the chooser: "New explorer", a typed name, an avatar, and back on its launch pad.
void makeExplorer(WindowReader& w, const QString& name, const QString& avatar = QStringLiteral("dragon"));

// The two factors of a question "a × b" as the mission shows it.
std::optional<std::pair<int, int>> factorsOf(const QString& question);

// On the award: its coin total ("+N coins") once the tally has counted up to it, which takes
// a few timed steps (late on a loaded machine); empty when it never gets there.
QString countedAwardTotal(const WindowReader& w);

// On the launch pad: "Fewer" twice (ten questions), "Launch Mission" clicked, and every
// question answered right on the keyboard until the award shows "Finish".
void flyTenQuestions(WindowReader& w);

// On a mission, with keys alone: each question's product typed and sent with Return,
// the keys in the answer field each time, until the award shows.
void answerEveryQuestionByKeys(WindowReader& w, int questions);

}  // namespace vornabel::test
