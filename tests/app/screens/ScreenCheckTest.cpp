// The screen check: every screen a player meets, opened headless at the design size 1136 x 640
// with the shipped data and the local server's starter, shows no fault of support/ScreenCheck.h
// (a text outside its box or on another, a covered control or text, a raw code, markup or a
// foreign character, a stand-in picture, a see-through panel, a text on no panel). A fault names
// the screen and its nodes; every screen goes to build/.../screen-check/contact-sheet.png.
#include "ScreensFixture.h"

namespace screentest {
namespace {

TEST_F(ScreensTest, EveryScreenShowsWithoutAFault) {
    CheckHomeAndModules();
    CheckPopupsAndChat();
    CheckBattleInterfaces();
}

}  // namespace
}  // namespace screentest
