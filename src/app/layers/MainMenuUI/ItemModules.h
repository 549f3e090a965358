#pragma once

/// Registers the backpack, the item detail and the item quantity dialogs with the module router,
/// and the where-to-get dialog with the tappable item icons.
void RegisterItemModules();
