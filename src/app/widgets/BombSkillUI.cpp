/*
 * Fills one skill card from a layout and lets a single button serve two purposes. The constructor
 * loads the layout and wires the button once; each RefreshUI then swaps in a new icon and
 * description and decides what the button means. That decision lives in m_unselectCb: when it is
 * set a touch runs it, when it is empty a touch opens the shop. GetSkillLabel picks the values for
 * the skill's star and can be used without a card.
 */
#include "app/widgets/BombSkillUI.h"

#include "app/ModuleControl.h"
#include "app/data/ArmyData.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/HighlightText.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {
constexpr const char* kIconName = "skillIcon";
constexpr const char* kDescName = "skillDesc";
}  // namespace

engine::Ptr<BombSkillUI> BombSkillUI::create() {
    return engine::make<BombSkillUI>();
}

BombSkillUI::BombSkillUI() {
    setName("BombSkillUI");
    InitUI();
}

void BombSkillUI::onEnter() {
    engine::Node::onEnter();
}

void BombSkillUI::onExit() {
    engine::Node::onExit();
}

void BombSkillUI::InitUI() {
    m_root = engine::ui::LayoutLoader::load("BombSkillUI");
    if (!m_root) {
        // An empty widget stands in when the layout fails to load, because RefreshUI dereferences
        // m_root without a check.
        m_root = engine::ui::Widget::create();
    }
    addChild(m_root);
    setContentSize(m_root->getContentSize());
    m_button = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_root, "Button_equip");
    if (m_button) {
        td::BtnSetTitle(m_button, g_LM().getBy("a00096"));
        m_button->setVisible(false);
        td::BtnAddTouch(m_button, [this](engine::ui::Widget*) {
            if (m_unselectCb) {
                auto action = m_unselectCb;  // it may close this card
                action();
            } else {
                Buy();
            }
        });
    }
}

void BombSkillUI::RefreshUI(const SkillData* skillData, std::function<void()> unselectCb) {
    if (!skillData) {
        return;
    }
    if (auto* name = engine::ui::LayoutLoader::find<engine::ui::Text>(*m_root, "Text_name")) {
        name->setString(skillData->skillInfo.name);
    }
    engine::Node* bg = engine::ui::LayoutLoader::find(*m_root, "Image_bg");
    engine::Node& holder = bg ? *bg : *m_root;
    // The icon and description of the previous call go by name, so a card refreshed repeatedly
    // does not pile them up.
    holder.removeChildByName(kIconName);
    holder.removeChildByName(kDescName);
    const engine::Size& size = holder.getContentSize();
    if (auto icon = td::CreateSkillIcon(skillData->skillInfo.id, skillData->star,
                                        skillData->quality.value_or(0))) {
        icon->setScale(kIconScale);
        icon->setPosition(size.width / 2, size.height * 0.72f);
        icon->setName(kIconName);
        holder.addChild(icon, 1);
    }
    engine::Ptr<engine::Node> desc = GetSkillLabel(*skillData);
    desc->setAnchorPoint({0.5f, 1.f});
    desc->setPosition(size.width / 2, size.height * 0.56f);
    desc->setName(kDescName);
    holder.addChild(desc, 1);

    // Cleared before the button is looked at, so a card shown again cannot run the callback of an
    // earlier skill. The star 0 case below relies on this, since only an empty callback leads the
    // touch to Buy.
    m_unselectCb = nullptr;
    if (!m_button) {
        return;
    }
    // Star 0 is tested first, so a callback passed along with an unlearnt skill is ignored.
    if (skillData->star == 0) {
        td::BtnSetTitle(m_button, g_LM().getBy("a00115"));
        m_button->setVisible(true);
    } else if (unselectCb) {
        m_unselectCb = std::move(unselectCb);
        td::BtnSetTitle(m_button, g_LM().getBy("a00096"));
        m_button->setVisible(true);
    } else {
        m_button->setVisible(false);
    }
}

engine::Ptr<engine::Node> BombSkillUI::GetSkillLabel(const SkillData& skillData) {
    const HeroSkillInfo* row =
        SkillInfoManager::GetInstance()->GetHeroSkillInfo(skillData.skillInfo.id);
    if (!row) {
        return td::CreateLabel(skillData.skillInfo.desc, td::LIGHT_BLUE, kDescSize, {}, 1,
                               engine::Size{kDescWidth, 0});
    }
    std::vector<std::string> values;
    if (!row->variable.empty()) {
        // The upper bound is at least 1, since std::clamp is undefined when its bounds cross.
        const int highest = std::max(1, row->quality.value_or(1));
        const int star = std::clamp(skillData.star, 1, highest);
        // Row n of the table, counted from 1, holds the values of star n: star 3 reads
        // variable[2], and star 0 is raised to 1 and reads variable[0]. A star past the end of the
        // table leaves the values empty.
        if (static_cast<std::size_t>(star) <= row->variable.size()) {
            values = row->variable[static_cast<std::size_t>(star - 1)];
        }
    }
    HighlightStyle style;
    style.normal = td::LIGHT_BLUE;
    style.highlight = td::YELLOW;
    style.size = kDescSize;
    style.box = engine::Size{kDescWidth, kDescHeight};
    return HighlightText(FillPlaceholders(skillData.skillInfo.desc, values), style);
}

void BombSkillUI::Close() {
    removeFromParent();
}

void BombSkillUI::Buy() {
    g_MC().OpenModule(td::UIModule::Store);
}
