// The forced tutorial as the tests set it: its end is the completion condition of the guide's
// last forced group on the player's state (main-line task 100 claimed, or the main line past it,
// or no main-line task at all), not a mark in the local storage.
#pragma once

namespace testsupport {

/// Makes the player's main line hold task 100 open (`over` false) or claimed (`over` true).
void SetForcedTutorialOver(bool over);

}  // namespace testsupport
