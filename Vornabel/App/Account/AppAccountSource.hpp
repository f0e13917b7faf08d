// The account as the game's account and sign-in screens see it. The account
// bridge installs its source at start-up; until one is installed the screens
// show a signed-out, offline account that can do nothing.
#pragma once

#include "QuorinAccount/AccountViewSource.hpp"

namespace vornabel {

[[nodiscard]] quorin::AccountViewSource& appAccountSource();
// Null puts the stand-in back. The source must outlive every screen made while it is installed.
void installAppAccountSource(quorin::AccountViewSource* source);

}  // namespace vornabel
