// The state a newly registered account of the local server starts with: a newcomer at the
// start of the tutorial (no mission won, main-line task 100 open, one hero with its five skills
// in the library and its slots, soldiers 101 and 201 for the two deploy buttons the first
// battle's guide points at, and what the tutorial's soldier unlock needs: soldier 301 at level 5
// and the gold for soldier 302).
#pragma once

#include "app/net/RequestID.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace localserver {

/// The newcomer's one hero.
inline constexpr int kNewcomerHero = 1000;

/// The stored replies of a newcomer (join and login loads), by message id: the starter's
/// account record (`starterDetail`, the join reply's body) at the start, the rest its own;
/// `heroSkills` are the five skills of kNewcomerHero's table row (read before the server
/// starts: the tables are not read from the server's request threads).
std::vector<std::pair<td::RequestID, std::string>> NewcomerReplies(
    const std::string& starterDetail, const std::vector<int>& heroSkills);

}  // namespace localserver
