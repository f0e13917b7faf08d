// Assistive technology presses the game's buttons. Qt Quick's accessibility answers a
// screen reader's or switch access's "Press" on a Controls button (and "Toggle" on a
// switch) by doing nothing while it reports success; here those actions click the
// button as a mouse would: toggled first when it toggles, through its action when it
// has one. An item's own `Accessible.onPressAction` still comes first.
#pragma once

namespace vornabel {

// Idempotent; before or after the first window.
void installAccessibleButtons();

}  // namespace vornabel
