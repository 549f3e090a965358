// The campaign's chapter map: three difficulty tabs, a scrolling list of the chapters of the
// chosen difficulty, and the four mission cities of the chosen chapter as map pictures with the
// city's name, its three stars, a lock while it cannot be played and a marker while monsters
// occupy it. A tap on an open city flies its picture into the mission detail, shown on top;
// when the detail closes the cities come back. The difficulty and chapter last shown are kept
// by the router, so the map reopens where the player left it.
#pragma once

#include "app/layers/BaseDlg.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TabButton;
namespace engine::ui {
class Button;
class ListView;
class Widget;
}  // namespace engine::ui

class MissionChooseLayer : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr const char* kRowNormal = "UI/mission/zhangjie2_button.png";
    static constexpr const char* kRowSelected = "UI/mission/zhangjie1_button.png";
    static constexpr const char* kChapterLock = "UI/mission/suo_zhangjie_icon.png";
    static constexpr const char* kCityLock = "UI/mission/suo_icon.png";
    static constexpr const char* kStarEarned = "UI/icon/xingxing_icon.png";
    static constexpr const char* kStarEmpty = "UI/icon/xingxing2_icon.png";
    static constexpr const char* kOccupMark = "UI/mission/occup.png";
    static constexpr const char* kEmblem = "UI_effect/UI_chuzheng_01";
    static constexpr const char* kCounterEffect = "UI_effect/UI_fangong_01";
    static constexpr const char* kUnlockText = "Pass %s %s to unlock";
    static constexpr float kListWidth = 300;
    static constexpr float kListHeight = 485;
    static constexpr float kRowWidth = 235;
    static constexpr float kRowHeight = 97;  ///< 75 and 22 of spacing
    static constexpr float kRowMargin = 12;  ///< between the name and the row's right edge
    static constexpr int kRowsInView = 5;
    static constexpr float kCopyScale = 0.67f;
    static constexpr int kGuideGroup = 101;

    static engine::Ptr<MissionChooseLayer> create();
    MissionChooseLayer();

    void onEnter() override;
    void onExit() override;

    void CreateDificultyList();
    /// The tab handler: false refuses the switch (a locked difficulty).
    std::optional<bool> ChangeDifficulty(int diff);
    void RefreshList();
    /// The chapter shown for a difficulty: the remembered one of that difficulty, else the
    /// highest open chapter.
    int GetLastChapter(int diff) const;
    engine::Ptr<engine::ui::Widget> CreateItem(int index, const std::string& name);
    void OnListItemClicked(int index);
    /// A tap on the chapter row at `index` (from 1).
    void OnChapterTapped(int index);
    void RefreshContent();
    void RefreshMap(engine::ui::Button* button, int missionId, int i);
    void PlayEnterAni(std::function<void()> cb);
    void PlayMapAni(bool bChangeDiff = false, std::function<void()> cb = {});
    void OnMapTouched(engine::ui::Widget* button, int touchType);
    void ShowMission(int index, const std::string& msg);
    void HideMission();
    void ViewRule();
    void AddEvents();
    void AddBtnEvents();

    /// The mission of city `i` (1 to 4) of the current chapter, or 0.
    int GetCityMission(int i) const;
    int GetDifficulty() const { return m_curDiff; }
    int GetChapter() const { return m_curChapter; }
    bool IsReady() const { return m_bReady; }
    bool IsMapAnimating() const { return m_bMapAnimating; }
    bool IsMissionOpening() const { return m_bMissionOpening; }
    int GetStarTotal() const { return m_starTotal; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    TabButton* GetTabs() const { return m_tabs.get(); }
    /// The message a locked city shows ("" for an open one).
    std::string GetCityMessage(int i) const;

private:
    engine::Node* mapAt(int i) const;
    engine::ui::Button* buttonAt(int i) const;
    void playEmblem();

    int m_curDiff = 1;
    int m_curChapter = 1;
    bool m_bReady = false;
    bool m_bMapAnimating = false;
    bool m_bMissionOpening = false;
    int m_openIndex = 0;
    int m_starTotal = 0;
    std::array<std::string, 4> m_cityMessages;
    engine::Ptr<engine::ui::ListView> m_list;
    std::shared_ptr<TabButton> m_tabs;
    engine::Ptr<engine::Node> m_emblem;
};
