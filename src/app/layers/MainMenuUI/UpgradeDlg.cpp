/*
 * Lets the player feed experience items to one hero or soldier and previews the level this would
 * give. The constructor takes a snapshot of the target and of the item counts, and the preview
 * works on that snapshot alone. The chosen item and the quantity are the shared state: list taps
 * and the stepper change them through ModifyQuantity, which refreshes the texts and the cap flag.
 * Confirm sends a hero or a soldier request, and the matching callback applies the experience to
 * the player's data, announces it and closes the dialog. Replies are listened for between onEnter
 * and onExit.
 */
#include "app/layers/MainMenuUI/UpgradeDlg.h"

#include "app/UserDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "pb/HeroProto.pb.h"
#include "pb/RoleProto.pb.h"

#include <algorithm>

namespace {

using engine::ui::LayoutLoader;

constexpr engine::Size kCellSize{85, 85};
constexpr const char* kCellFrame = "UI/hero/cao_kuang.png";
constexpr const char* kSelectFrame = "UI/scale9/xiaobingxuanzhongkuang.png";
constexpr const char* kAddHint = "UI_effect/UI_kezhitishi_01";

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

}  // namespace

engine::Ptr<UpgradeDlg> UpgradeDlg::create(const engine::Value& data) {
    return engine::make<UpgradeDlg>(data);
}

// The order matters: the target is read before the cap flags, and the list is filled before the
// first item is chosen, because choosing computes the preview from both.
UpgradeDlg::UpgradeDlg(const engine::Value& data) {
    setName("UpgradeDlg");
    m_uiId = td::UIModule::UpgradeHeroOrSoldier;
    m_upgradeType = static_cast<int>(data.get("type").asInt(kSoldierType));
    m_id = data.get("id").asInt(0);
    LoadUI("UpgradeDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = LayoutLoader::find(*m_uiRoot, "Image_bg");
    SetTitle(g_LM().getBy("so00001"));
    m_list = LayoutLoader::find<engine::ui::ListView>(*m_uiRoot, "ListView");

    if (std::optional<Target> target = ReadTarget()) {
        m_target = *target;
    }
    // The cap is ten levels per star, so a target with 3 stars is at its maximum from level 30.
    // m_bIsOriMax keeps this starting state, while m_bIsMax follows the chosen quantity.
    m_bIsOriMax = m_target.level >= m_target.star * 10;
    m_bIsMax = m_bIsOriMax;
    const std::string shown = m_bIsMax ? g_LM().getBy("so00007") : std::to_string(m_target.level);
    SetText("Text_curr_lvl", shown);
    SetText("Text_after_lvl", shown);
    SetText("Text_quantity", g_LM().getBy("a00392"));
    SetText("Text_exp", g_LM().getBy("a00260") + ":");
    SetText("Text_lvlup", g_LM().getBy("a00394"));
    SetText("Text_exp_data", "0");
    for (const auto& [name, key] :
         {std::pair{"Button_confirm", "a00009"}, std::pair{"Button_cancel", "a00116"}}) {
        td::BtnSetTitle(LayoutLoader::find<engine::ui::Button>(*m_uiRoot, name), g_LM().getBy(key));
    }
    InitList();
    if (!m_vExpItem.empty()) {
        // The items are sorted by now, so this preselects the one with the least experience, with
        // a quantity of 1 if the player owns it and the target is below its cap.
        OnListItemClicked(0);
    }
    if (engine::Node* add = LayoutLoader::find(*m_uiRoot, "Button_add")) {
        td::CreateUIEffect(add, kAddHint);
    }
}

// Copies what the level calculation needs out of the player's data, or gives nothing when the id
// is not owned. A hero without a quality takes its star count instead, a soldier takes 0.
std::optional<UpgradeDlg::Target> UpgradeDlg::ReadTarget() const {
    if (m_upgradeType == kHeroType) {
        const HeroData* hero = player()->GetHeroData(m_id);
        if (!hero) {
            return std::nullopt;
        }
        return Target{hero->level, hero->exp, hero->star, hero->quality.value_or(hero->star), true};
    }
    const SoldierData* soldier = player()->GetSoldierData(static_cast<int>(m_id));
    if (!soldier) {
        return std::nullopt;
    }
    return Target{soldier->level, soldier->exp, soldier->star, soldier->quality.value_or(0), false};
}

void UpgradeDlg::SetText(const char* name, const std::string& text) {
    if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
        label->setString(text);
    }
}

// Fills m_vExpItem and builds one cell per entry. Items the player has none of are listed too,
// with a dimmed icon and no count.
void UpgradeDlg::InitList() {
    const int useType = m_upgradeType == kHeroType ? 1 : 3;
    for (const ExpItemInfo* info : ItemInfoManager::GetInstance()->GetExpItemInfos(useType)) {
        m_vExpItem.push_back({info->id, player()->GetItemNum(info->id),
                              static_cast<int>(info->quantity.value_or(0))});
    }
    // Sorting comes before the cells are built because a list index addresses both m_vExpItem and
    // m_cells. Items of equal experience keep the order they came in.
    std::stable_sort(m_vExpItem.begin(), m_vExpItem.end(),
                     [](const ExpItem& a, const ExpItem& b) { return a.exp < b.exp; });
    // Without a list the items are still loaded and one can be chosen, but m_cells stays empty.
    // That is why its users check the size first.
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    for (std::size_t i = 0; i < m_vExpItem.size(); ++i) {
        const ExpItem& entry = m_vExpItem[i];
        auto cell = engine::ui::Widget::create();
        cell->setName("item_" + std::to_string(i + 1));
        cell->setContentSize(kCellSize);
        cell->setAnchorPoint({0.5f, 0.5f});
        auto frame = engine::Sprite::create(kCellFrame);
        // Scales the frame to the cell's width: a picture 100 wide gets 0.85. The lower bound of 1
        // avoids a division by zero for an empty picture.
        frame->setScale(kCellSize.width / std::max(1.f, frame->getContentSize().width));
        td::AddRelaPos(cell.get(), frame);
        if (std::optional<std::string> file = td::GetItemIcon(entry.itemId)) {
            auto icon = engine::Sprite::create(*file);
            icon->setName("icon");
            const float side = std::max(icon->getContentSize().width, 1.f);
            // Brings the icon to a width of 60, so a picture 120 wide is halved.
            icon->setScale(60 / side);
            if (entry.num < 1) {
                icon->setOpacity(100);
            }
            td::AddRelaPos(cell.get(), icon, 1, {0.5f, 0.6f});
        }
        if (entry.num >= 1) {
            auto count =
                td::CreateLabel("x" + std::to_string(entry.num), td::WHITE, 18, td::OL_BLACK, 2);
            count->setName("count");
            count->setAnchorPoint({1, 0});
            count->setPosition(kCellSize.width - 4, 0);
            cell->addChild(count, 2);
        }
        auto select = engine::Sprite::create(kSelectFrame);
        select->setName("select");
        select->setScale(kCellSize.width / std::max(1.f, select->getContentSize().width));
        select->setVisible(false);
        td::AddRelaPos(cell.get(), select, 3);
        m_cells.push_back(cell);
        m_list->pushBackCustomItem(cell);
    }
    // A negative index is dropped before the cast, which would turn it into a huge position.
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        if (name == "clicked" && index >= 0) {
            OnListItemClicked(static_cast<std::size_t>(index));
        }
    });
}

// Reply listeners are set up at once, but the buttons and the list are wired 0.1 s later. The mask
// covers the dialog until that is done.
void UpgradeDlg::onEnter() {
    BaseDlg::onEnter();
    // The stepper gets a test and an action: CheckQuantity says whether a step is allowed,
    // ModifyQuantity carries it out without a test of its own.
    m_stepper.Start([this](int step) { return CheckQuantity(step); },
                    [this](int step) { ModifyQuantity(step); });
    m_guard.Listen(td::RequestID::UpgradeHero_req,
                   [this](const google::protobuf::Message&, const engine::Value& cbData) {
                       HeroUpgradeCallback(cbData);
                   });
    m_guard.Listen(td::RequestID::UpSoldiers,
                   [this](const google::protobuf::Message&, const engine::Value& cbData) {
                       SoldierUpgradeCallback(cbData);
                   });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    CreateForgroundMask();
    scheduleOnce(
        [this] {
            CheckGuide();
            m_stepper.Wire(LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_add"),
                           LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_minus"));
            td::BtnAddTouch(LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_cancel"),
                            [this](engine::ui::Widget*) { close(); });
            td::BtnAddTouch(
                LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_confirm"),
                [this](engine::ui::Widget*) { OnConfirmClicked(); }, 53,
                td::ButtonEffectType::Long);
            // Touches that begin in the list go to it as a tap (began and ended, no drag);
            // a touch that begins outside the panel closes the dialog.
            if (m_list) {
                m_list->setTouchEnabled(false);
            }
            ListTouchOptions options;
            options.takesMoves = [] { return false; };
            options.outside = [this](engine::Vec2 world) {
                if (m_bg && !isTouchInNode(*m_bg, m_bg->convertToNodeSpace(world)) &&
                    !IsClosing()) {
                    // Closing is put off by 0.1 s, so the dialog does not close from inside the
                    // touch handler that is still running.
                    scheduleOnce([this] { close(); }, 0.1f, "outsideClose");
                }
            };
            ForwardListTouches(
                *this, [this] { return m_list; }, std::move(options));
            RemoveForgroundMask();
        },
        0.1f, "upgradeReady");
}

void UpgradeDlg::onExit() {
    m_stepper.Stop();
    m_guard.StopListening();
    BaseDlg::onExit();
}

// Spends the stored experience plus quantity times exp level by level, and returns the level
// reached and whether it is the cap. Say 2 stars (cap 20), level 18, 50 stored, and levels costing
// 200 and 160. Three items of 100 make 350: 200 is spent, 150 is left, and the result is level 19,
// not capped. Four make 450 and reach level 20, capped, with the remaining 90 ignored.
std::pair<int, bool> UpgradeDlg::CalNextLevel(const Target& target, int exp, int quantity) {
    const int cap = target.star * 10;
    if (target.level >= cap) {
        return {target.level, true};
    }
    // The product is taken in double because a large item times a large quantity could overflow an
    // int.
    double total = static_cast<double>(exp) * quantity + target.exp;
    int level = target.level;
    while (true) {
        const double need = target.hero ? td::CalHeroExp(level)
                                        : td::CalSoldierExp(target.star, level, target.quality);
        // A cost of zero or less ends the climb. Without this test such levels would be passed for
        // free, up to the cap.
        if (need <= 0 || total < need) {
            break;
        }
        total -= need;
        ++level;
        if (level >= cap) {
            return {level, true};
        }
    }
    return {level, false};
}

// Moves the selection to another item and restarts the quantity. Tapping the item already chosen
// returns early, so the quantity set for it is kept.
void UpgradeDlg::OnListItemClicked(std::size_t index) {
    if (index >= m_vExpItem.size() || m_choseIndex == index) {
        return;
    }
    if (m_choseIndex && *m_choseIndex < m_cells.size()) {
        m_cells[*m_choseIndex]->getChildByName("select")->setVisible(false);
    }
    m_choseIndex = index;
    // Brings the quantity to 0. It runs after m_choseIndex has changed, so the texts are already
    // worked out with the new item.
    ModifyQuantity(-m_quantity);
    // A quantity of 0 adds nothing, so this asks whether the target is at its cap, or gets there
    // on its stored experience alone. Only if not is one item put in.
    if (m_vExpItem[index].num >= 1 && !CalNextLevel(m_target, m_vExpItem[index].exp, 0).second) {
        ModifyQuantity(1);
    }
    if (index < m_cells.size()) {
        m_cells[index]->getChildByName("select")->setVisible(true);
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::UpgradeHeroOrSoldier));
}

// Applies the step unchecked, so callers must keep the quantity between 0 and the number owned.
// With no item chosen the experience shown is 0.
void UpgradeDlg::ModifyQuantity(int step) {
    m_quantity += step;
    const ExpItem* entry = m_choseIndex ? &m_vExpItem[*m_choseIndex] : nullptr;
    const int exp = entry ? entry->exp : 0;
    if (auto* num = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_quantity_num")) {
        num->setString(std::to_string(m_quantity));
    }
    SetText("Text_exp_data", std::to_string(static_cast<long long>(exp) * m_quantity));
    ShowAfterLevel();
}

// Also renews m_bIsMax, which CheckQuantity reads, so it has to follow each change of quantity.
// Taking items away can clear the flag again, unless the target was at its cap from the start.
void UpgradeDlg::ShowAfterLevel() {
    const int exp = m_choseIndex ? m_vExpItem[*m_choseIndex].exp : 0;
    const auto [level, max] =
        m_bIsOriMax ? std::pair{m_target.level, true} : CalNextLevel(m_target, exp, m_quantity);
    m_bIsMax = max;
    SetText("Text_after_lvl", max ? g_LM().getBy("so00007") : std::to_string(level));
}

bool UpgradeDlg::CheckQuantity(int step) const {
    if (!m_choseIndex) {
        return false;
    }
    if (step > 0) {
        // With 5 owned, adding is allowed up to a quantity of 5. It stops sooner once the preview
        // reaches the cap, so no further items are spent on a full target.
        return m_vExpItem[*m_choseIndex].num > m_quantity && !m_bIsMax;
    }
    return step < 0 && m_quantity >= 1;
}

void UpgradeDlg::OnConfirmClicked() {
    // The guide event goes out before the checks, so it is sent even when nothing is chosen.
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::UpgradeHeroOrSoldier));
    if (m_quantity <= 0 || !m_choseIndex) {
        return;
    }
    const ExpItem& entry = m_vExpItem[*m_choseIndex];
    // This table comes back with the reply. The callback thus applies the experience that was
    // sent, even if the selection has changed in the meantime.
    engine::Value cbData = engine::Value::table();
    cbData.set("id", m_id);
    cbData.set("exp", static_cast<std::int64_t>(entry.exp) * m_quantity);
    if (m_upgradeType == kHeroType) {
        auto request = std::make_shared<korvat::UpgradeHeroRequest>();
        request->set_id(m_id);
        request->set_item_id(entry.itemId);
        request->set_item_num(m_quantity);
        m_guard.Send(td::RequestID::UpgradeHero_req, request, cbData);
        return;
    }
    auto request = std::make_shared<korvat::UpSoldiersRequest>();
    request->set_role_id(static_cast<int>(m_id));
    request->set_item_id(entry.itemId);
    request->set_item_num(m_quantity);
    m_guard.Send(td::RequestID::UpSoldiers, request, cbData);
}

// The experience gained comes from the data stored at sending, not from the reply message. The
// player's data is updated before the event, so its listeners can read the new values.
void UpgradeDlg::SoldierUpgradeCallback(const engine::Value& cbData) {
    StrongInfoManager::GetInstance()->UpdateSoldierData(
        static_cast<int>(cbData.get("id").asInt(m_id)),
        static_cast<int>(cbData.get("exp").asInt(0)));
    td::dispatchEvent(td::SOLDIER_UPGRADE, 1);
    close();
}

// The hero's counterpart, with the same order: update, announce, close.
void UpgradeDlg::HeroUpgradeCallback(const engine::Value& cbData) {
    player()->UpdateHeroLevelOrStar(cbData.get("id").asInt(m_id),
                                    static_cast<int>(cbData.get("exp").asInt(0)));
    td::dispatchEvent(td::HERO_UPGRADE);
    close();
}
