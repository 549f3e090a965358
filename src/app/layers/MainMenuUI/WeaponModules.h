#pragma once

/// Registers the equipment dialog and the break-down dialog with the module router.
void RegisterWeaponModules();
