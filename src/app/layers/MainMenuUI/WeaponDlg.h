// The equipment dialog (module WeaponUpgrade): one weapon or armour piece as a card (icon with
// stars, name, level, experience bar, career, properties) beside a right-hand page that changes
// with the task: the description with the skill the piece grants, the slot page of a hero (the
// worn piece and the idle pieces that could take its place), the feeding page that raises the
// level with experience items and idle pieces, and the star-up page. It opens three ways: from
// a hero's attack or defence slot {heroId, type, weaponId = the worn piece or 0}, for an owned
// piece {weaponId = its unique id}, and read-only for a definition {weaponId, infoOnly = true}.
// Every confirmed reply changes the player model's own records and tells the hero hub
// (HERO_WEAPON_UPGRADE); the items and gold spent come with the server's own updates.
#pragma once

#include "app/data/ArmyData.h"
#include "app/layers/BaseDlg.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"
#include "engine/ui/UiFwd.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class WeaponDlg : public BaseDlg {
public:
    enum class OpType { Info = 0, Replace = 1, Upgrade = 2, Evol = 3 };

    /// One food entry of the feeding page: an experience item or an idle piece.
    struct Material {
        int type = 1;        ///< 1 item, 2 piece
        std::int64_t id = 0; ///< item id, or the piece's unique id
        int num = 0;         ///< count held (1 for a piece)
        double exp = 0;      ///< experience of one unit
    };

    static constexpr float kSlide = 182.5f;
    static constexpr float kCardIconScale = 0.75f;
    static constexpr float kCloseDelay = 0.1f;
    static constexpr int kFeedGuideGroup = 116;
    static constexpr int kContentTag = 11;  ///< a list row's content, where guide paths lead
    static constexpr engine::Size kSlotListSize{300, 350};
    static constexpr engine::Size kFoodListSize{280, 180};
    static constexpr float kRowHeight = 100;
    static constexpr int kFoodMinRows = 3;
    static constexpr int kWarnQuality = 3;  ///< food of this quality and up asks first
    static constexpr const char* kPlusIcon = "UI/hero/jia_icon.png";
    static constexpr const char* kCellFrame = "UI/backpack/item_bg1.png";
    static constexpr const char* kSelectFrame = "UI/common/huangse_xuanzhongkuang.png";
    static constexpr const char* kMinusNormal = "UI/button/jian1_icon.png";
    static constexpr const char* kMinusPressed = "UI/button/jian2_icon.png";
    static constexpr const char* kExpBar = "UI/weapon/jingyantiao.png";
    static constexpr const char* kPopOut = "UI_effect/UI_zhuangbeitanchu_01";
    static constexpr const char* kMaxHint = "UI_effect/UI_tishikeyong_01";

    /// What the opener hands over (see the file comment).
    static engine::Ptr<WeaponDlg> create(const engine::Value& data);
    explicit WeaponDlg(const engine::Value& data);

    void onEnter() override;
    void onExit() override;

    /// Takes opening data; after a reply {weaponId} alone keeps the hero and the slot.
    void SetData(const engine::Value& data);
    void RefreshUI();
    void RefreshReplaceUI();
    void RefreshExpBar(const WeaponData& data);
    void RefreshSkill(int skillId);
    void UpdateBtnsState();

    void ShowInfo();
    void ShowWeapons();
    void ShowUpgrade();
    void ShowEvolve();

    // slot page
    void RefreshWeaponList();
    void OnWeaponClicked(int row, int column);
    // feeding page
    void RefreshMaterialList();
    /// A tap at `x` (in the row) on list row `row` (from 1); no row: nothing.
    void OnMaterialClicked(int row, float x);
    void UpdateMaterial(std::size_t index, int delta);
    WeaponData MakeRepData();
    // star-up page
    /// (possible, why not), checked in the order the refusals are told.
    static std::pair<bool, td::ErrorCode> CheckCanEvolve(int star, int level,
                                                         const WeaponInfo& info);

    void OnYesBtnClicked();
    void OnWealthChanged() override;
    void OnItemUpdate() override;

    // what the tests read
    const WeaponData* GetData() const;
    const std::optional<WeaponInfo>& GetInfo() const { return m_info; }
    const std::optional<WeaponData>& GetRepData() const { return m_repData; }
    std::optional<OpType> GetOpType() const { return m_opType; }
    bool IsMax() const { return m_bIsMax; }
    bool IsActionOver() const { return m_bActionOver; }
    bool IsInfoOnly() const { return m_infoOnly; }
    bool IsBusy() const { return m_guard.IsBusy(); }
    double GetUpgExp() const { return m_upgExp; }
    const std::vector<std::int64_t>& GetCandidates() const { return m_vWeaponsData; }
    const std::vector<Material>& GetMaterials() const { return m_vMeterial; }
    const std::map<int, int>& GetSelItems() const { return m_selItems; }
    const std::map<std::int64_t, int>& GetSelPieces() const { return m_selPieces; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    engine::ui::Button* GetButton(const char* name) const;
    engine::Node* GetCardIcon() const { return m_icon.get(); }
    engine::Label* GetExpLabel() const { return m_expLabel.get(); }
    engine::ui::LoadingBar* GetExpBar() const { return m_expBar.get(); }
    engine::Label* GetEvolveLevel(bool after) const {
        return (after ? m_afterLevel : m_beforeLevel).get();
    }
    /// The property label pairs on the card, in order.
    const std::vector<std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>>>&
    GetProLabels() const {
        return m_vProLabel;
    }
    /// The count label of star-up cost cell `index` (from 0), or null.
    engine::Label* GetCostLabel(std::size_t index) const;

private:
    void InitUI();
    void AddEvent();
    void AddHttpListener();
    void PlayEnterAni(std::function<void()> cb);
    void ClearRightBg(std::function<void()> cb);
    void OnReplaceClicked();
    void OnBackClicked();

    const HeroData* Hero() const;
    int Quality() const;
    engine::Node* Find(const char* name) const;
    void SetText(const char* name, const std::string& text);
    void ShowCareer(td::CareerType career);
    void AddProLabel(std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>> pair,
                     bool column);
    void ClearCard(bool keepIcon);
    void SetCardIcon(engine::Ptr<engine::Node> icon);
    engine::ui::ListView* CreateList(const engine::Size& size, engine::Node* place);
    engine::Ptr<engine::ui::Widget> CreateWeaponItem(std::size_t row);
    engine::Ptr<engine::ui::Widget> CreateMeterialItem(std::size_t row);
    /// The cell frame of `column` (1 to 3) in list row `row` (from 1), or null.
    engine::Node* CellAt(std::size_t row, int column) const;

    void SendEquipRequest(std::int64_t uid, int state);
    void EquipCallback(const engine::Value& cbData);
    void SendUpgradeRequest(const engine::Value& data);
    void UpgradeCallback(const engine::Value& cbData);
    void AfterFeeding(std::int64_t id, double total);

    std::optional<std::int64_t> m_dataId;  ///< the owned piece shown
    std::optional<WeaponInfo> m_info;      ///< the definition of the read-only view
    std::optional<WeaponData> m_repData;   ///< the preview drawn instead of the piece
    std::int64_t m_heroId = 0;             ///< hero mode: the hero whose slot this is
    std::optional<td::WeaponType> m_type;
    bool m_infoOnly = false;
    std::optional<OpType> m_opType;
    bool m_bIsMax = false;
    bool m_bActionOver = false;
    bool m_listTouch = false;  ///< the touch under way began in the list

    std::vector<std::int64_t> m_vWeaponsData;  ///< candidate unique ids of the slot page
    engine::Node* m_selIconSpr = nullptr;

    double m_upgExp = 0;
    std::vector<Material> m_vMeterial;
    std::map<int, int> m_selItems;            ///< item id to the count chosen
    std::map<std::int64_t, int> m_selPieces;  ///< piece unique id to 1

    RequestGuard m_guard;
    engine::Node* m_card = nullptr;
    engine::Node* m_right = nullptr;
    engine::Ptr<engine::ui::ListView> m_list;
    engine::Ptr<engine::Node> m_icon;
    engine::Ptr<engine::Node> m_maxHint;
    engine::Ptr<engine::Node> m_skillDesc;
    engine::Ptr<engine::ui::LoadingBar> m_expBar;
    engine::Ptr<engine::Label> m_expLabel;
    engine::Ptr<engine::Label> m_beforeLevel;
    engine::Ptr<engine::Label> m_afterLevel;
    std::vector<engine::Ptr<engine::Node>> m_careerNodes;
    std::vector<std::pair<engine::Ptr<engine::Node>, engine::Ptr<engine::Node>>> m_vProLabel;
};
