#pragma once

/// Registers the soldier camps and the level-up with experience items with the module router.
void RegisterSoldierModules();
