// Colours, fonts, folders and the image and skeleton files the UI toolkit and the battle name
// through the table. Skeleton files are paths below the skeleton folder, without extension.
#pragma once

#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"

#include <array>
#include <string_view>

namespace td {

// Colours.
inline constexpr engine::Color4B WIN_COLOR{0, 0, 0, 200};  ///< translucent dialog mask
// Unlike the Color4B mask above, a Color3B has no alpha, so it can only set a tint or text colour.
// Being inline constexpr, each constant is one object shared by all sources that include this
// header.
inline constexpr engine::Color3B BTN_PRESSED_COLOR{120, 120, 120};
inline constexpr engine::Color3B GREEN{160, 254, 49};
inline constexpr engine::Color3B LIGHT_GREEN{120, 244, 191};
inline constexpr engine::Color3B BLUE{7, 179, 236};
inline constexpr engine::Color3B LIGHT_BLUE{102, 238, 255};
inline constexpr engine::Color3B DARK_BLUE{7, 168, 197};
inline constexpr engine::Color3B RED{254, 41, 29};
inline constexpr engine::Color3B YELLOW{255, 241, 83};
inline constexpr engine::Color3B WHITE{255, 255, 255};
inline constexpr engine::Color3B GRAY{170, 170, 170};
// Outlines are Color4B because they carry an alpha, 255 meaning fully opaque. CostRow passes this
// one as the outline of its count labels.
inline constexpr engine::Color4B OL_BLACK{13, 39, 54, 255};  ///< outline colours
inline constexpr engine::Color4B OL_BROWN{67, 43, 15, 255};
// Same red, green and blue as LIGHT_BLUE, with an alpha added; changing one does not change the
// other.
inline constexpr engine::Color4B OL_BLUE{102, 238, 255, 255};

// Fonts and folders.
inline constexpr std::string_view DEFAULT_FONT = "Fonts/FZPW.ttf";
// The closing slash belongs to the constant, so a file name follows directly. Build a std::string
// from one of the parts before joining them, since two string_views cannot be added with +.
inline constexpr std::string_view Word_Path = "UI/words/";
inline constexpr std::string_view UI_shuzi_yellow = "Fonts/shuzi_yellow.fnt";
inline constexpr std::string_view UI_yellow_outline = "Fonts/Yellow_outlight.fnt";
// Carries its own dot; a name put in front of it must end without one.
inline constexpr std::string_view PNG_Suffix = ".png";
inline constexpr std::string_view UI_PATH_SIGN = "UI/common/guangban.png";

// Skeletons of the resources a unit carries and of the pickups.
inline constexpr std::string_view UI_shiyou = "skill/UI_shiyou_01";
inline constexpr std::string_view UI_shuijing = "skill/UI_shuijing_01";
inline constexpr std::string_view UI_danyao = "skill/UI_danyao_01";
inline constexpr std::string_view UI_ziyuan = "skill/UI_ziyuan_01";
inline constexpr std::string_view UI_jinbi = "skill/UI_jinbi_01";
// The constant and its file go by different names: the files called UI_nengliang_01 to 03 belong
// to UI_energy1 to UI_energy3 below. Search by path as well as by constant before replacing a
// skeleton.
inline constexpr std::string_view UI_nengliang = "skill/UI_jingyan_01";
// The digit closing the constant's name matches the number closing the file name, here and in the
// medal and star groups below.
inline constexpr std::string_view UI_energy1 = "UI_effect/UI_nengliang_01";
inline constexpr std::string_view UI_energy2 = "UI_effect/UI_nengliang_02";
inline constexpr std::string_view UI_energy3 = "UI_effect/UI_nengliang_03";
inline constexpr std::string_view UI_medal1 = "UI_effect/UI_xunzhang_01";
inline constexpr std::string_view UI_medal2 = "UI_effect/UI_xunzhang_02";
inline constexpr std::string_view UI_medal3 = "UI_effect/UI_xunzhang_03";
inline constexpr std::string_view UI_star1 = "UI_effect/UI_xingshi_01";
inline constexpr std::string_view UI_star2 = "UI_effect/UI_xingshi_02";
inline constexpr std::string_view UI_star3 = "UI_effect/UI_xingshi_03";

// Skeletons of bases and barracks plots.
inline constexpr std::string_view HOME_FILE = "bingying/dabenying_0";  ///< form 1-6 appended
// Ends in the same open "_0" as HOME_FILE, which turns form 3 into "bingying/dabenying_03". The
// path is incomplete until a digit follows, and a number of two digits would leave the "_01"
// pattern.
inline constexpr std::string_view HOME_SHIP_FILE = "bingying/feichuan_0";
inline constexpr std::string_view ENEMY_HOME_FILE = "bingying/difangdabenying_0";
inline constexpr std::string_view ENEMY_DEPUTY_HOME_FILE = "bingying/difangfujidi_0";
// This path and the next are complete as they stand, with no open "_0" at the end, so nothing is
// to be appended.
inline constexpr std::string_view HOME_CAMP_DEF_FILE = "bingying/jianzao";
inline constexpr std::string_view HOME_CAMP_LOCK_FILE = "bingying/suoding";

/// The three images of a button skin.
struct ButtonSkin {
    // The members are views and own no text. The skins below point at string literals, which live
    // as long as the program; a skin filled from a temporary std::string would dangle.
    std::string_view normal;
    std::string_view pressed;
    // The skins below share their grey image by length: BtnYS, BtnGS and BtnBS name one file,
    // BtnYL, BtnGL and BtnBL another. Replacing either file changes three skins.
    std::string_view disabled;
};
// The initialisers go by position, normal, pressed, disabled, so reordering the members of
// ButtonSkin would silently swap images. The skins ending in S use the "duan" files, those ending
// in L the "chang" files.
inline constexpr ButtonSkin BtnYS{"UI/button/huangse1_duan_button.png",
                                  "UI/button/huangse2_duan_button.png",
                                  "UI/button/huise_duan_button.png"};
inline constexpr ButtonSkin BtnYL{"UI/button/huangse1_chang_button.png",
                                  "UI/button/huangse2_chang_button.png",
                                  "UI/button/huise_chang_button.png"};
inline constexpr ButtonSkin BtnGS{"UI/button/lvse1_duan_button.png",
                                  "UI/button/lvse2_duan_button.png",
                                  "UI/button/huise_duan_button.png"};  ///< also the default
inline constexpr ButtonSkin BtnGL{"UI/button/lvse1_chang_button.png",
                                  "UI/button/lvse2_chang_button.png",
                                  "UI/button/huise_chang_button.png"};
inline constexpr ButtonSkin BtnBS{"UI/button/lanse1_duan_button.png",
                                  "UI/button/lanse2_duan_button.png",
                                  "UI/button/huise_duan_button.png"};
inline constexpr ButtonSkin BtnBL{"UI/button/lanse1_chang_button.png",
                                  "UI/button/lanse2_chang_button.png",
                                  "UI/button/huise_chang_button.png"};

// Icons.
inline constexpr std::string_view GOLD_ICON = "UI/icon/jinbi_icon.png";
// Points at a file named after nengliang, not after the constant.
inline constexpr std::string_view EXP_ICON = "UI/icon/nengliang_icon.png";
inline constexpr std::string_view DIAMOND_ICON = "UI/icon/zuanshi_icon.png";
inline constexpr std::string_view FORCE_ICON = "UI/icon/yuanli.png";
inline constexpr std::string_view NOT_FOUND_ICON = "UI/icon/item/00000.png";
/// Career badges, indexed by the CareerType value.
inline constexpr std::array<std::string_view, 5> CAREER_ICON{
    "UI/scale9/transparent1x1.png", "UI/icon/career2_1.png", "UI/icon/career2_2.png",
    "UI/icon/career2_3.png", "UI/icon/career2_4.png"};
// Ties both ends of the enum to the table: with five entries Non must be 0 and Fly 4, or the build
// fails. Non picks the transparent image, so a badge can be loaded without a special case.
static_assert(toInt(CareerType::Non) == 0 && toInt(CareerType::Fly) == CAREER_ICON.size() - 1);
/// Rating badges, indexed by the Rating value (B is 1; index 0 is no rating and has none).
inline constexpr std::array<std::string_view, 7> RATING_ICON{"",
                                                             "UI/icon/rate/1.png",
                                                             "UI/icon/rate/2.png",
                                                             "UI/icon/rate/3.png",
                                                             "UI/icon/rate/4.png",
                                                             "UI/icon/rate/5.png",
                                                             "UI/icon/rate/6.png"};
// With seven entries SS must be 6, so B picks "rate/1.png" and SS "rate/6.png". A rating inserted
// between them without its own image stops the build here.
static_assert(toInt(Rating::B) == 1 && toInt(Rating::SS) == RATING_ICON.size() - 1);

}  // namespace td
