/*
 * Shows one soldier's star-up and supplies the soldier's own parts of it to StarUpDlgBase: the
 * check, the cost display, the request and the step after success. No record is kept in the
 * dialog; each method looks it up again by m_soldierId and returns early or refuses when there is
 * none. stepCost feeds both the display and the check, so the player is judged on the same costs
 * that are shown. A confirmed request ends in EvoSuccess, which updates the player model first and
 * reports to the camps from the callback of the gain effect.
 */
#include "app/layers/MainMenuUI/UnitEvoDlg.h"

#include "app/layers/MainMenuUI/StarKit.h"

#include "app/UserDataManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/CostRow.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include "pb/RoleProto.pb.h"

#include <algorithm>

namespace {

using engine::ui::LayoutLoader;

constexpr const char* kStar = "UI/icon/xingxing_icon.png";

// May return null, so callers test the result before they read it.
const SoldierData* soldierOf(int id) {
    return UserDataManager::GetInstance()->GetSoldierData(id);
}

/// The costs of rising from the soldier's star, or none.
std::vector<td::ItemEntry> stepCost(const SoldierData& soldier) {
    const SoldierStrongInfo* strong =
        StrongInfoManager::GetInstance()->GetSoldierStrongInfo(soldier.role_id);
    if (!strong) {
        return {};
    }
    // star_cost[0] is the step from star 1, so a soldier at star 3 reads star_cost[2]. Star 0 and
    // a star beyond the table give an empty list, and a negative star turns into a huge unsigned
    // number that the upper bound rejects.
    const std::size_t step = static_cast<std::size_t>(soldier.star);
    return step >= 1 && step <= strong->star_cost.size() ? strong->star_cost[step - 1]
                                                         : std::vector<td::ItemEntry>{};
}

/// `count` stars in a row under the icon: star i right-aligned at i/5 of its width, each a
/// quarter of the width wide.
void addStars(engine::Node* icon, int count) {
    if (!icon) {
        return;
    }
    const float width = icon->getContentSize().width;
    for (int i = 1; i <= count; ++i) {
        auto star = engine::Sprite::create(kStar);
        // Scales whatever the texture's size is to a quarter of the icon's width; the floor of 1
        // avoids a division by zero for an empty texture.
        star->setScale(width / 4 / std::max(star->getContentSize().width, 1.f));
        star->setAnchorPoint({1, 1});
        // With an icon 100 wide the right edges fall at 32.5, 52.5, 72.5 and so on. Each star is
        // 25 wide, so neighbours overlap by 5. The top-right anchor at y 0 makes the row hang
        // below the icon's bottom edge.
        star->setPosition(width * static_cast<float>(i) / 5 + width / 8, 0);
        icon->addChild(star, 1);
    }
}

// A property missing from the record counts as 0.
double valueOf(const SoldierData& soldier, td::Property key) {
    auto found = soldier.soldierInfo.property.find(key);
    return found == soldier.soldierInfo.property.end() ? 0 : found->second.value;
}

}  // namespace

engine::Ptr<UnitEvoDlg> UnitEvoDlg::create(int soldierId) {
    return engine::make<UnitEvoDlg>(soldierId);
}

// InitInfo already searches m_uiRoot, so the layout has to be in place when the base constructor
// returns.
UnitEvoDlg::UnitEvoDlg(int soldierId)
    : StarUpDlgBase("UnitEvoDlg", "UnitEvoDlg", "so00002", td::RequestID::EvoSoldier),
      m_soldierId(soldierId) {
    InitInfo();
    InitBtn();
    RefreshNeedItems();
}

void UnitEvoDlg::InitInfo() {
    const SoldierData* soldier = soldierOf(m_soldierId);
    if (!soldier) {
        return;
    }
    // Quality caps the stars of the second head. Star 3 with quality 5 shows 3 and 4 stars; star 3
    // with quality 3, or with none set, shows 3 on both.
    const int quality = soldier->quality.value_or(soldier->star);
    const std::string head = soldier->soldierInfo.head + std::string(td::PNG_Suffix);
    for (const char* name : {"Image_head1", "Image_head2", "Image_need_head"}) {
        if (auto* image = LayoutLoader::find<engine::ui::ImageView>(*m_uiRoot, name)) {
            image->loadTexture(head);
        }
    }
    addStars(LayoutLoader::find(*m_uiRoot, "Image_head1"), soldier->star);
    addStars(LayoutLoader::find(*m_uiRoot, "Image_head2"), std::min(soldier->star + 1, quality));
    const std::string increment = "+" + std::to_string(kStarGrowth) + "%";
    const std::pair<const char*, td::Property> rows[] = {{"crit", td::Property::Crit},
                                                         {"dodge", td::Property::Dodge}};
    const char* captions[] = {"a00068", "a00069"};
    // Each row fills three labels named after its key, such as Text_crit_name, Text_crit and
    // Text_crit_add. The cast drops decimals, so 12.9 shows as 12%.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string base = std::string("Text_") + rows[i].first;
        auto set = [this](const std::string& name, const std::string& text) {
            if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
                label->setString(text);
            }
        };
        set(base + "_name", g_LM().getBy(captions[i]));
        set(base, std::to_string(static_cast<long long>(valueOf(*soldier, rows[i].second))) + "%");
        set(base + "_add", increment);
    }
}

// A soldier without a record is refused with LEVEL_MAX; otherwise td::CheckStarUp decides from
// star, quality, level and the step's costs.
std::pair<bool, td::ErrorCode> UnitEvoDlg::CheckCanEvo() const {
    const SoldierData* soldier = soldierOf(m_soldierId);
    if (!soldier) {
        return {false, td::ErrorCode::LEVEL_MAX};
    }
    return td::CheckStarUp(soldier->star, soldier->quality, soldier->level, stepCost(*soldier));
}

void UnitEvoDlg::RefreshNeedItems() {
    const SoldierData* soldier = soldierOf(m_soldierId);
    if (!soldier) {
        return;
    }
    CostRowStyle style;
    style.place = [](std::size_t index, std::size_t count, const engine::Size& box) {
        // A single cost sits in the middle; three costs stand at 0.16, 0.48 and 0.80 of the box's
        // width.
        const float x = count == 1 ? 0.5f : 0.03f + static_cast<float>(index) * 0.32f + 0.13f;
        return engine::Vec2{box.width * x, box.height * 0.64f};
    };
    ShowCosts(stepCost(*soldier), style);
    td::ShowStarUpLevel(*m_uiRoot, soldier->star, soldier->level);
}

bool UnitEvoDlg::SendEvo() {
    auto request = std::make_shared<korvat::EvoSoldierRequest>();
    request->set_role_id(m_soldierId);
    return m_guard.Send(td::RequestID::EvoSoldier, request);
}

// The event's 2 equals UnitDlg::RefreshType::Evo. It is sent from PlayGain's callback, after
// UpdateSoldierData, so the camps redraw from the raised record.
void UnitEvoDlg::EvoSuccess() {
    m_bAnimating = true;  // before the player model hears of it
    StrongInfoManager::GetInstance()->UpdateSoldierData(m_soldierId, std::nullopt);
    PlayGain([] { td::dispatchEvent(td::SOLDIER_UPGRADE, 2); });
}
