// What the loading scene preloads for every battle before the battle's own resources: skeletons
// (paths below the skeleton folder), sounds and sprite-frame sheets.
#pragma once

#include <array>
#include <string_view>

namespace config {

// Holds views and plain ids only, which lets the whole set be a compile-time constant without any
// allocation.
struct CommonRes {
    // The size has to follow the list below: one entry too many fails to compile, while one too
    // few compiles and leaves an empty path at the end.
    std::array<std::string_view, 43> skeletons;
    // Ids of the sound table, not paths; 51 is "Sound/UI/win.mp3" and 52 is "Sound/UI/lose.mp3".
    std::array<int, 2> sound;  ///< victory and defeat
    // Full paths with extension, unlike the skeletons, which carry neither their folder nor an
    // extension.
    std::array<std::string_view, 3> frames;
};

// Being an inline variable, it is one object shared by all the source files that include this
// header.
inline constexpr CommonRes common_res{
    {"bingying/chubing",
     "UI_effect/UI_shengjijiantou_01",
     "bingying/baohuzhao",
     "UI_effect/EFT_biaoji_01",
     "UI_effect/EFT_zhandoumen_01",
     "UI_effect/UI_CDwancheng_01",
     "bingying/jianzao",
     "bingying/suoding",
     "bingying/bingyingshengji",
     "bingying/jiaozaotexiao",
     "mapeffect/EFT_tabaozha_01",
     "skill/EFT_xunluofashe_01",
     "skill/EFT_xunluobeiji_01",
     "skill/EFT_zhujigongji_01",
     "skill/EFT_zhujigongji_02",
     "skill/EFT_zhujigongji_03",
     "mapeffect/EFT_zhujibaozha_01",
     "UI_effect/EFT_xuanzhong_01",
     "UI_effect/EFT_jiantou_01",
     "UI_effect/EFT_ditupao_01",
     "UI_effect/UI_jinengCD_01",
     "skill/EFT_ditupaofashe_01",
     "UI_effect/UI_jinengshifang_01",
     "UI_effect/UI_jinengshifang_02",
     "UI_effect/UI_jinengshifang_03",
     "bingying/EFT_bingyingG_01",
     "UI_effect/UI_yingxiongchuxian_02",
     "UI_effect/UI_yingxiongxuetiao_01",
     "skill/BUFF_zhongdu_01",
     "skill/BUFF_meihuo_01",
     "skill/BUFF_chaofeng_01",
     "skill/BUFF_hujiazengjia_01",
     "skill/BUFF_hujiajiangdi_01",
     "skill/BUFF_hudun_01",
     "skill/BUFF_zhiliao_01",
     "skill/BUFF_zhongdu_beiji",
     "skill/BUFF_dongjie_root",
     "skill/EFT_icesuozu_01",
     "skill/BUFF_siwangyinji_01",
     "skill/BUFF_xuanyun_01",
     "skill/BUFF_zhuoshao_01",
     "skill/BUFF_mabi_01",
     "skill/BUFF_yingxiangGH_01"},
    {51, 52},
    {"UI/battle/battle.plist", "Effect/dandao.plist", "Effect/cloud.plist"},
};

}  // namespace config
