// The modules of the rankings, the arena and robbing, registered with the router, and the
// be-robbed report handed to the popup queue as the way its notices show.
#pragma once

void RegisterRankModules();
