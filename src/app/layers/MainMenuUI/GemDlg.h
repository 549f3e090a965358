// The gem dialog (module Gem): one socket of one owned hero. The left half shows the socketed
// gem with its properties (or the candidate compared with it); the right half shows either the
// gem's description with the replace button, or the idle gems that fit the socket in a list of
// three cells a row, cell 0 being the socket itself. Confirm sockets the chosen kind (replacing
// the gem there) or takes the socketed gem out; the confirmed reply is applied from the
// request's own record, the hub is told (HERO_GEM_UPDATE) and the total power recomputed.
#pragma once

#include "app/UserDataManager.h"
#include "app/layers/MainMenuUI/TwoHalvesDlg.h"
#include "app/widgets/RequestGuard.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

class GemDlg : public TwoHalvesDlg {
public:
    static constexpr float kSlide = 182.5f;
    static constexpr float kRowGap = 50;
    static constexpr engine::Size kListSize{300, 350};
    static constexpr const char* kPlusIcon = "UI/hero/jia_icon.png";
    static constexpr const char* kCellBg = "UI/backpack/item_bg1.png";
    static constexpr const char* kCellFrame = "UI/scale9/xiaobingxuanzhongkuang.png";

    /// What the hero hub hands over: {heroId = the hero's unique id, slotId = 1 .. 4}.
    static engine::Ptr<GemDlg> create(const engine::Value& data);
    explicit GemDlg(const engine::Value& data);

    void onEnter() override;
    void onExit() override;

    /// Takes the hero and socket of `data`, keeping the ones it has for what `data` omits.
    void SetData(const engine::Value& data);
    void RefreshUI();
    void RefreshReplaceUI();
    void ShowInfo();
    void ShowWeapons();
    void RefreshGemList();
    void OnGemClicked(int row, int column);
    void OnYesBtnClicked();

    /// The gem in the socket now, or null.
    const GemData* Socketed() const;
    td::WeaponType SocketKind() const;
    bool IsListView() const { return m_bListView; }
    bool IsEntryDone() const { return m_bEntryDone; }
    const std::vector<IdleGemEntry>& GetKinds() const { return m_kinds; }
    std::optional<int> GetCandidate() const { return m_candidate; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    engine::ui::Button* GetConfirm() const;
    engine::ui::Button* GetBack() const;
    engine::ui::Button* GetReplace() const;
    /// The property rows of the left half: name and value nodes, in order.
    const std::vector<std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>>>& GetRows()
        const {
        return m_rows;
    }

private:
    void SendEquipRequest(std::int64_t uid, int type);
    void EquipCallback(const engine::Value& cbData);
    void ClearLeft();
    /// Puts a property row (name, value) under the ones there.
    void AddRow(engine::Node& rows,
                std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>> row);
    void ShowGemIcon(int gemId);
    void PlayEnterAni(std::function<void()> then);
    void SwitchView(bool list);

    std::int64_t m_heroId = 0;
    int m_slot = 1;
    std::vector<IdleGemEntry> m_kinds;
    std::optional<int> m_candidate;  ///< the gem id of the chosen kind
    engine::Node* m_selectedFrame = nullptr;
    bool m_bListView = false;
    bool m_bEntryDone = false;
    RequestGuard m_guard;
    engine::Ptr<engine::ui::ListView> m_list;
    engine::Ptr<engine::Node> m_icon;
    std::vector<std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>>> m_rows;
};
