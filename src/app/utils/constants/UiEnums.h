// Enumerations of the screens: module ids of the dialogs, z-order layers of the running scene and
// of the battle map, lock states, button kinds and layout anchors.
#pragma once

#include "app/utils/constants/EnumTraits.h"

namespace td {

/// Module ids of the screens: the guide table's "uiId", the module-opening table, the task
/// table's guide targets and the trigger conditions CloseModule and UnlockModule use these.
/// 57 stays free: the guide table names it for a screen nothing shows.
// clang-format off
#define TD_UI_MODULE(X) X(Mission, 1) X(Task, 2) X(PVP, 3) X(Endless, 4) X(Hero, 5) X(Camp, 6) \
    X(Rank, 7) X(Mail, 8) X(Pack, 9) X(Chat, 10) X(Store, 11) X(Supply, 12) X(Topup, 13) \
    X(DrawCard, 14) X(Title, 15) X(System, 16) X(WeaponUpgrade, 17) X(HeroSkill, 18) \
    X(BaseCamp, 19) X(Pokedex, 20) X(BuyGold, 21) X(BuyStamina, 22) X(Achievement, 23) \
    X(PlayerInfo, 24) X(Friend, 25) X(MainMenu, 26) X(Guild, 27) X(BattleScene, 28) X(Rob, 29) \
    X(Trial, 30) X(BattleUI, 31) X(Name, 32) X(NewSignIn, 33) X(Activity, 34) X(ItemDetail, 35) \
    X(PVPBattleUI, 36) X(BaseSkill, 37) X(UpgradeHeroOrSoldier, 38) X(Collect, 39) X(Bombard, 40) \
    X(Dungeon, 41) X(VIP, 42) X(ItemSell, 43) X(MissionDetail, 44) X(SignInBox, 45) X(Compose, 46) \
    X(Decompose, 47) X(WeaponDecompose, 48) X(RobSetting, 49) X(SoldierUnlock, 50) X(Gem, 51) \
    X(CircleMenu, 52) X(FightOver, 53) X(SoldierUp, 54) X(HeroUnlock, 55) X(HeroUpgrade, 56) \
    X(Information, 58) X(NewEnemyTip, 59) X(RobDetail, 60) X(FriendAssist, 61) X(FirstCharge, 62) \
    X(SoldierGift, 63) X(Playground, 64) X(Strengthen, 65) X(VideoAd, 66) X(FightWin, 67)
// clang-format on
TD_ENUM(UIModule, int, TD_UI_MODULE);

/// Layers on the running scene, lowest first. Dialogs (Min) sit above the battle HUD (101) and
/// the result layers (102); toasts take the tags Info, Info + 1, ..., so Info .. Info + 99 are
/// kept free of other tagged children; message boxes (Disconnect) stay tappable over the guide.
// clang-format off
#define TD_ZORDER(X) X(Min, 200) X(Pause, 300) X(Info, 1000) X(Guide, 2000) X(Speak, 2100) \
    X(Disconnect, 3000)
// clang-format on
TD_ENUM(ZORDER, int, TD_ZORDER);

/// Layers on the battle map. Units sit at map height - y (0 and up): Bottom and PathSign stay
/// below every unit, Top and UI above every unit and building.
#define TD_IN_MAP_ZORDER(X) X(Bottom, -10000) X(PathSign, -5000) X(Top, 50000) X(UI, 60000)
TD_ENUM(InMapZOrder, int, TD_IN_MAP_ZORDER);

/// Lock state of a game mode or a module.
#define TD_LOCK_STATE(X) X(Lock, 0) X(Unlocked, 1) X(Unlocking, 2)
TD_ENUM(LockState, int, TD_LOCK_STATE);

/// Button skins: the digit after the last "_" of a button's node name in the layouts.
// clang-format off
#define TD_BTN_TYPE(X) X(YellowShort, 1) X(YellowLong, 2) X(GreenShort, 3) X(GreenLong, 4) \
    X(BlueShort, 5) X(BlueLong, 6)
// clang-format on
TD_ENUM(BtnType, int, TD_BTN_TYPE);

#define TD_BUTTON_EFFECT_TYPE(X) X(Long, 1) X(Short, 2) X(StartGame, 3)
TD_ENUM(ButtonEffectType, int, TD_BUTTON_EFFECT_TYPE);

#define TD_UI_POS_HORIZONTAL(X) X(Left, 0) X(Right, 1) X(Center, 2)
TD_ENUM(UIPosHorizontal, int, TD_UI_POS_HORIZONTAL);

#define TD_UI_POS_VERTICAL(X) X(Top, 0) X(Bottom, 1) X(Center, 2)
TD_ENUM(UIPosVertical, int, TD_UI_POS_VERTICAL);

}  // namespace td
