// Registers the player's own dialogs with the module router: the player card, the name
// dialog, the settings and the achievements.
#pragma once

void RegisterProfileModules();
