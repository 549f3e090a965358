// The entry of the bombardment: a difficulty on three tabs, one of the owned heroes from a list
// (the hero of the last start first, the kinds not owned greyed after them) with its five
// equipped skills, the attempts left with the extra-attempt purchase, and the start, which asks
// the server for the waves' monsters and, with them, hands the bombardment record to the battle
// state and loads the bombardment map.
#pragma once

#include "app/data/BattleModeData.h"
#include "app/layers/MainMenuUI/SideModeEntryDlg.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BombSkillUI;
struct HeroData;
struct HeroInfo;
struct SkillData;
namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui
namespace google::protobuf {
class Message;
}

class BombDlg : public SideModeEntryDlg {
public:
    static constexpr const char* kLastHeroKey = "bomb_hero";
    static constexpr const char* kFrame = "UI/hero/touxiangkuang2.png";
    static constexpr const char* kBorder = "UI/hero/touxiangkuang1.png";
    static constexpr const char* kSelectFrame = "UI/hero/huangse_xuanzhongkuang.png";
    static constexpr const char* kSlotLock = "UI/common/suo_icon2.png";
    static constexpr std::array<int, 6> kHeroKinds{1000, 1100, 1200, 1300, 1400, 1500};
    static constexpr float kSelectedScale = 1.15f;
    static constexpr float kHeadScale = 0.8f;
    static constexpr float kSkillScale = 0.6f;
    static constexpr float kItemExtraHeight = 30;

    /// One row of the hero list: an owned hero (its unique id) or a kind not owned.
    struct HeroItem {
        engine::Ptr<engine::ui::Widget> widget;
        std::int64_t id = 0;  ///< the hero's unique id, or the kind id
        bool owned = false;
    };

    static engine::Ptr<BombDlg> create();
    BombDlg();

    void onEnter() override;

    void InitData();
    void InitUI();
    void CreateTabs(int mode);
    std::optional<bool> OnModeTabClicked(int index);
    void CreateHeroList();
    void InitHeroList();
    HeroItem CreateHeroItem(const HeroData& heroData);
    HeroItem CreateNoHeroItem(const HeroInfo& heroInfo);
    /// Selects list position `index` (from 1); nothing for the current one or outside the list.
    void SetHeroItemSelect(int index);
    void RefreshHeroDetail();
    void RefreshSkill(const HeroData& heroData);
    void OnStartBtnClicked();
    void ShowSkillDetail(const SkillData* skillData, std::function<void()> unselectCb);
    void HideSkillDetail();
    void SaveBombData();
    void AddEvents();
    void SendBombStartReq();
    void BombStartCallback(const google::protobuf::Message& reply, const engine::Value& cbData);

    /// The hero kind of a config id: id / 100 x 100.
    static int HeroKind(int hid) { return hid / 100 * 100; }

    const std::vector<std::int64_t>& GetHeroIDs() const { return m_vHeroIDs; }
    const std::vector<HeroItem>& GetHeroItems() const { return m_vHeroItems; }
    std::optional<int> GetCurHeroIndex() const { return m_curHeroIndex; }
    engine::ui::ListView* GetHeroList() const { return m_heroList.get(); }
    BombSkillUI* GetSkillUI() const { return m_skillUI.get(); }
    const BombData& GetBombData() const { return m_bombData; }

private:
    std::vector<std::int64_t> m_vHeroIDs;
    std::optional<int> m_curHeroIndex;
    std::vector<HeroItem> m_vHeroItems;
    BombData m_bombData;
    engine::Ptr<engine::Node> m_heroSkeleton;
    engine::Ptr<BombSkillUI> m_skillUI;
    engine::Ptr<engine::ui::ListView> m_heroList;
    std::array<bool, 5> m_skillActive{};
    std::function<void(int)> m_skillTapCb;
    bool m_bStarting = false;  ///< a BombStart is out
};
