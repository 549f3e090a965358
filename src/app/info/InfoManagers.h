// Brings every info manager up, so that the shared formulas and every other caller find the
// game's tables from the start rather than an empty answer for asking early.
#pragma once

/// Creates the info managers (each loads its tables once); later calls find them made.
void BringUpInfoManagers();
