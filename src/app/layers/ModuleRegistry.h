// Where every dialog module of the game tells the router how it is built. Each area of the
// menus keeps its own registration function beside its dialogs and adds one call here, so the
// router (and through it the guide and the red points) sees every opening.
#pragma once

/// Registers the dialog factory of every module that has a dialog; run once at start-up and
/// again by fixtures that want the real dialogs (a later registration of an id replaces the
/// earlier one).
void RegisterGameModules();
