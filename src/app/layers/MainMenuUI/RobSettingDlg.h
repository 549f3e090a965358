// The defence of the player's gold: three slots and, under them, a strip of every hero of the
// hero table, the player's own first and the others greyed. A chosen hero goes into the slot
// touched (replacing the one standing there); a touch on a slot with no hero chosen empties it.
// The line-up is saved on the server and then in the player model.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"

#include <array>
#include <string>
#include <vector>

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class RobSettingDlg : public BaseDlg {
public:
    static constexpr int kSlots = 3;
    static constexpr const char* kIconBg = "UI/scale9/touxiangdi3.png";
    static constexpr const char* kIconFrame = "UI/camp/touxiangkuang.png";
    static constexpr const char* kSelectedFrame = "UI/camp/touxiangkuang2.png";
    static constexpr const char* kChosenMark = "UI/common/gouxuan.png";
    static constexpr const char* kPlatform = "UI_effect/UI_yingxiongtai_01";
    static constexpr float kStripHeight = 120;

    /// One hero of the strip.
    struct Hero {
        int hid = 0;
        std::string name;
        std::string head;
        std::string image;
        float scale = 1;
        bool isUnlock = false;
    };

    static engine::Ptr<RobSettingDlg> create();
    RobSettingDlg();

    void onEnter() override;
    void onExit() override;

    /// The strip's heroes: the owned ones, then one locked entry per hero of the table the
    /// player has in no form.
    void SetData();
    void InitUI();
    void CreateList();
    void RefreshList();
    void GetMyHeroes();
    /// A tap on the strip's icon at that position (from 1).
    void OnStripClicked(int position);
    /// A touch on a slot (1 to 3): the hero there leaves; a chosen hero takes its place.
    void OnSlotTouched(int slot);
    void SetBattleHero(int slot, int position);
    void RemoveHero(int slot);
    void SendBattleHeroRequest();
    void RobConfigerationCallback(const google::protobuf::Message& reply, const engine::Value& cbData);
    void RefreshUI();

    const std::vector<Hero>& GetHeroes() const { return m_heroes; }
    const std::array<int, kSlots>& GetBattleHeroIds() const { return m_battleHeroIds; }
    int GetCurrIndex() const { return m_currIndex; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    /// The strip position of the hero, 0 when it has none.
    int PositionOf(int hid) const;
    bool IsMarked(int position) const;

private:
    void AddEvents();
    engine::Ptr<engine::ui::Widget> CreateItem(const Hero& hero);
    engine::Node* iconAt(int position) const;
    void markIcon(int position, bool chosen);
    void showPlaceholder(engine::Node& slot);

    std::vector<Hero> m_heroes;
    std::array<int, kSlots> m_battleHeroIds{};
    int m_currIndex = 0;
    int m_currPanel = 0;
    std::array<engine::Node*, kSlots> m_heroPanels{};
    engine::WeakPtr<engine::Node> m_selectedFrame;
    engine::Ptr<engine::ui::ListView> m_list;
    bool m_bSaving = false;
    ReplyHandlers m_replies;
};
