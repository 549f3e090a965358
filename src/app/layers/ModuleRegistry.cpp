#include "app/layers/ModuleRegistry.h"

// One line per area of the menus, each declared in that area's own header.
void RegisterGameModules() {}
