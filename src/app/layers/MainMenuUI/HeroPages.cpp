// The hub's three pages: the equipment slots, the skill slots and the gem sockets of the selected
// hero, with their unlock levels and red points, and the tabs that switch them.
#include "app/ModuleControl.h"
#include "app/RedPointChecks.h"
#include "app/UserDataManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/TabButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::LayoutLoader;

constexpr const char* kTabNormal = "UI/hero/fenye1.png";
constexpr const char* kTabHigh = "UI/hero/fenye2.png";
constexpr const char* kSlotGlow = "UI_effect/UI_tishikeyong_01";
// Indexed by tab number less one, so tab 2 shows Panel_skill. InitTab and OnTabClicked list their
// tabs in the same order, and the three must change together.
constexpr const char* kPages[] = {"Panel_item", "Panel_skill", "Panel_gem"};
// SetSlotIcon gives this name to the icon it adds, so that the next refresh finds that icon and
// replaces it instead of stacking another on top.
constexpr const char* kIconName = "slotIcon";
/// How far a worn piece's icon stands above its slot's middle (its level label goes below it).
constexpr float kWornIconRise = 10;
// Separate from kIconName because SetSlotIcon removes only the icon; RefreshHeroSkills takes away
// and redraws the lock itself.
constexpr const char* kLockName = "slotLock";

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

std::string slotName(const char* prefix, std::size_t slot) {
    return prefix + std::to_string(slot);
}

}  // namespace

// Builds the tabs in page order and passes m_firstTab as the one to select. A chosen tab comes
// back through the callback as a number counted from 1, which OnTabClicked uses for both the red
// point and the page.
void HeroInfoNewDlg::InitTab() {
    struct Tab {
        const char* node;
        const char* text;
    };
    std::vector<TabButtonEntry> entries;
    int index = 0;
    for (const Tab& tab :
         {Tab{"Tab_item", "a00386"}, Tab{"Tab_skill", "a00385"}, Tab{"Tab_gem", "a00387"}}) {
        ++index;
        TabButtonEntry entry;
        entry.tab = LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, tab.node);
        entry.text = g_LM().getBy(tab.text);
        entry.normalImageFile = kTabNormal;
        entry.highImageFile = kTabHigh;
        entry.callfunc = [this](int chosen) -> std::optional<bool> {
            OnTabClicked(chosen);
            return true;
        };
        entries.push_back(std::move(entry));
    }
    TabButtonInfo info;
    info.textSize = 22;
    info.normalTextColor = td::WHITE;
    info.highTextColor = td::YELLOW;
    info.autoSelectIndex = m_firstTab;
    m_tabs = TabButton::create(std::move(entries), info);
    m_tabs->setEnable(false);  // until the entry sequence ends
}

// Opening a tab clears its red point, while the points on the slots stay. m_currTabIndex also
// steers later calls: the weapon and gem refreshes read it to keep the open tab's point hidden,
// and the slot click handlers read it to ignore clicks meant for another page.
void HeroInfoNewDlg::OnTabClicked(int tab) {
    m_currTabIndex = tab;
    const char* names[] = {"Tab_item", "Tab_skill", "Tab_gem"};
    // Keeps names[tab - 1] inside the array; tab 0, the starting value of m_currTabIndex, would
    // read before its first element.
    if (tab >= 1 && tab <= 3) {
        td::ShowRP(node(names[tab - 1]), false);
    }
    ShowPage(tab);
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Hero));
}

// Sets all three pages on each call, so exactly the page numbered `tab` is visible; a number
// outside 1 to 3 hides them all.
void HeroInfoNewDlg::ShowPage(int tab) {
    for (int i = 1; i <= 3; ++i) {
        if (engine::Node* page = node(kPages[i - 1])) {
            page->setVisible(i == tab);
        }
    }
}

// The old icon goes before the new one is checked, so passing a null icon empties the slot. Other
// children of the slot, such as the lock, are left alone.
void HeroInfoNewDlg::SetSlotIcon(engine::Node* slot, engine::Ptr<engine::Node> icon) {
    if (!slot) {
        return;
    }
    if (engine::Node* old = slot->getChildByName(kIconName)) {
        old->removeFromParent();
    }
    if (!icon) {
        return;
    }
    icon->setName(kIconName);
    icon->setAnchorPoint({0.5f, 0.5f});
    td::AddRelaPos(slot, icon, 1);
}

// Draws the weapon and armor slots from the hero's record. A record with id 0 is a hero still to
// unlock: its slots are drawn too, but get no glow and no red point.
void HeroInfoNewDlg::RefreshHeroWeapon(const HeroData& hero) {
    const bool owned = hero.id != 0;
    td::ShowRP(node("Tab_item"),
               owned && redpoint::CanEquipNewWeapon(hero.id) && m_currTabIndex != 1);
    // The glows are children of the buttons' parent, not of the buttons, so replacing a slot's
    // icon does not remove them. Without this loop each refresh would add another pair.
    for (const auto& glow : m_slotGlows) {
        glow->removeFromParent();
    }
    m_slotGlows.clear();
    struct Slot {
        const char* node;
        std::int64_t worn;
        td::WeaponType type;
    };
    for (const Slot& slot : {Slot{"Button_weapon", hero.attackSite, td::WeaponType::Weapon},
                             Slot{"Button_armor", hero.defSite, td::WeaponType::Armor}}) {
        engine::Node* button = node(slot.node);
        if (!button) {
            continue;
        }
        engine::Ptr<engine::Node> icon;
        if (const WeaponData* weapon = player()->GetWeaponData(slot.worn)) {
            auto starred = td::IconWithStar(weapon->weaponInfo.icon + std::string(td::PNG_Suffix),
                                            weapon->star, weapon->weaponInfo.quality);
            starred->setScale(0.8f);
            auto level = td::CreateLabel("LV." + std::to_string(weapon->level), td::WHITE, 18,
                                         td::OL_BLACK, 2);
            // Anchored at its top middle and placed slightly below the icon's lower edge, the
            // label hangs under the icon. As the icon's child it shares the 0.8 scale and is
            // removed together with it.
            level->setAnchorPoint({0.5f, 1});
            td::AddRelaPos(starred.get(), level, 2, {0.5f, -0.05f});
            icon = starred;
        } else {
            auto plus = engine::Sprite::create(kPlusIcon);
            plus->setScale(0.85f);
            icon = plus;
        }
        SetSlotIcon(button, icon);
        // Runs after SetSlotIcon because the rise is added to the position the icon was given
        // there. The plus sign of an empty slot stays in the middle.
        if (icon && player()->GetWeaponData(slot.worn)) {
            // The piece stands high in its slot, so the level below it stays inside the frame.
            icon->setPositionY(icon->getPositionY() + kWornIconRise);
        }
        if (owned && button->getParent()) {
            td::UIEffectOptions loop;
            loop.loop = true;
            loop.zorder = -1;
            // The button's position is in its parent's coordinates, which fits because the glow is
            // added to that same parent; the order of -1 puts it behind the button.
            loop.pos = button->getPosition();
            m_slotGlows.push_back(td::CreateUIEffect(button->getParent(), kSlotGlow, loop));
        }
        td::ShowRP(button, owned && redpoint::CanEquipNewWeapon(hero.id, slot.type));
    }
}

// Rebuilds m_vSkillData together with the five slot icons, so a click on a slot opens the skill
// dialog with the data last drawn. Slots 1 to 3 are passive, 4 and 5 active.
void HeroInfoNewDlg::RefreshHeroSkills(const HeroData& hero) {
    const bool owned = hero.id != 0;
    m_vSkillData.clear();
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        const bool active = slot > 3;
        // Active slots are counted from 1 again: slot 5 is active slot 2 and reads activeSkill[1],
        // while its basic skill is still basic_skill[4].
        const int index = active ? static_cast<int>(slot - 3) : static_cast<int>(slot);
        const td::UnlockState open = td::IsHeroSkillUnlock(hero.level, active, index);
        const std::size_t basic = slot - 1;
        const int basicId = basic < hero.heroInfo.basic_skill.size()
                                ? hero.heroInfo.basic_skill[basic].value_or(0)
                                : 0;
        HeroSkillSlot entry;
        entry.isActive = active;
        entry.unlockLevel = open.level;
        entry.skillId = basicId;
        std::optional<SkillData> shown;
        if (owned) {
            entry.skillUid = active ? hero.activeSkill[static_cast<std::size_t>(index - 1)]
                                    : hero.passiveSkill[static_cast<std::size_t>(index - 1)];
            // Set only for an owned hero. For a hero still to unlock the flag stays false even if
            // the level would open the slot, so the lock is drawn.
            entry.unlock = open.open;
            const auto& library = player()->GetSkillLib();
            // When the slot's uid is 0 or not in the library, `shown` stays empty and skillId
            // keeps the basic skill, which the dialog is then opened with.
            if (auto found = library.find(entry.skillUid);
                entry.skillUid != 0 && found != library.end()) {
                shown = found->second;
                entry.skillId = found->second.skill_id;
            }
        } else {
            // A hero still to unlock has no library entries, so a one-star record is made from the
            // basic skill just to draw a preview icon.
            korvat::SkillProto proto;
            proto.set_id(0);
            proto.set_skill_id(basicId);
            proto.set_star(1);
            shown = SkillInfoManager::GetInstance()->MakeSkillData(proto, true, nullptr);
        }
        engine::Node* button = node(slotName("Button_skill", slot).c_str());
        engine::Ptr<engine::Node> icon;
        if (shown) {
            icon = td::CreateSkillIcon(shown->skill_id, shown->star, shown->quality.value_or(0));
        }
        if (icon) {
            icon->setScale(0.6f);
        } else if (entry.unlock) {
            // An open slot that holds no skill: drawn open and empty.
            auto plus = engine::Sprite::create(kPlusIcon);
            plus->setScale(0.85f);
            icon = plus;
        }
        if (icon && !entry.unlock) {
            icon->setColor(td::BTN_PRESSED_COLOR);
        }
        // A closed slot of an owned hero that holds no skill arrives here with a null icon, which
        // clears what the previously selected hero left in it.
        SetSlotIcon(button, icon);
        // The lock sits beside the icon, so the icon's grey tint leaves it as it is.
        if (button) {
            if (engine::Node* old = button->getChildByName(kLockName)) {
                old->removeFromParent();
            }
            if (!entry.unlock) {
                auto lock = engine::Sprite::create(kLockIcon);
                lock->setName(kLockName);
                td::AddRelaPos(button, lock, 2);
            }
        }
        m_vSkillData.push_back(entry);
    }
}

// Draws the four sockets and rebuilds m_vGemData in socket order, so socket n is entry n - 1. The
// tab's red point is held back while the gem page itself is open.
void HeroInfoNewDlg::RefreshHeroGems(const HeroData& hero) {
    const bool owned = hero.id != 0;
    td::ShowRP(node("Tab_gem"), owned && redpoint::CanEquipNewGem(hero.id) && m_currTabIndex != 3);
    m_vGemData.clear();
    for (int slot = 1; slot <= 4; ++slot) {
        const td::UnlockState open = td::IsHeroGemUnlock(hero.level, slot);
        m_vGemData.push_back({slot, open.open, open.level});
        engine::Node* button = node(slotName("Button_gem", static_cast<std::size_t>(slot)).c_str());
        engine::Ptr<engine::Node> icon;
        const GemData* gem = player()->GetGemData(hero.gems[static_cast<std::size_t>(slot - 1)]);
        // A gem is shown only in an open socket. Otherwise an open socket gets the plus sign and a
        // closed one the lock, even if the record names a gem there.
        if (gem && open.open) {
            icon = td::CreateItemIcon(gem->gemstoneId, true);
        } else {
            icon = engine::Sprite::create(open.open ? kPlusIcon : kLockIcon);
        }
        icon->setScale(0.7f);
        SetSlotIcon(button, icon);
        td::ShowRP(button, owned && redpoint::CanEquipNewGem(hero.id, slot), {1.1f, 1.1f});
    }
}

// The guide event goes out before the checks, so it is sent even for a click that opens nothing.
// Closed slots open the dialog too, with `unlock` false.
void HeroInfoNewDlg::OnSkillSlotClicked(std::size_t slot) {
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Hero));
    if (m_currTabIndex != 2 || slot < 1 || slot > m_vSkillData.size()) {
        return;
    }
    const HeroSkillSlot& entry = m_vSkillData[slot - 1];
    engine::Value skill = engine::Value::table();
    skill.set("skillUid", entry.skillUid);
    skill.set("skillId", entry.skillId);
    skill.set("isActive", entry.isActive);
    skill.set("unlock", entry.unlock);
    // The key is left out when no level is known, so the dialog can tell that apart from a real
    // level.
    if (entry.unlockLevel) {
        skill.set("unlockLevel", *entry.unlockLevel);
    }
    engine::Value data = engine::Value::table();
    data.set("skillData", skill);
    g_MC().OpenModule(td::UIModule::HeroSkill, data);
}

// Looks the hero up again at the click, since the record may have gone since the page was drawn. A
// closed socket, a missing record or a hero not yet owned ends in the level message.
void HeroInfoNewDlg::OnGemSlotClicked(int slot) {
    if (m_currTabIndex != 3 || slot < 1 || slot > static_cast<int>(m_vGemData.size())) {
        return;
    }
    const HeroGemSlot& entry = m_vGemData[static_cast<std::size_t>(slot - 1)];
    const HeroData* hero = m_curHeroIndex ? HeroAt(*m_curHeroIndex) : nullptr;
    if (!entry.unlock || !hero || hero->id == 0) {
        // Without a known level the message falls back to ten per socket, so socket 3 names level
        // 30.
        const int level = entry.unlockLevel.value_or(10 * slot);
        td::alert(td::FormatText(g_LM().getMode("tipmsg", static_cast<double>(td::toInt(
                                                              td::ErrorCode::HERO_LEVEL_LOW))),
                                 {std::to_string(level)}),
                  true);
        return;
    }
    engine::Value data = engine::Value::table();
    data.set("heroId", hero->id);
    data.set("slotId", slot);
    g_MC().OpenModule(td::UIModule::Gem, data);
}
