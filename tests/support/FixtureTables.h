// Small data tables written by a test binary into a temporary folder that the resource search
// path looks at first, so the game's managers read them instead of the shipped ones.
#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace testsupport {

/// One table: its path below the resource folder ("Config/hero.csv") and its whole text.
using FixtureTable = std::pair<std::string_view, std::string_view>;

/// Writes `tables` once per process (later calls do nothing), puts their folder first on the
/// search path and reloads the text table. The folder goes when the process ends.
void InstallFixtureTables(std::span<const FixtureTable> tables);

}  // namespace testsupport
