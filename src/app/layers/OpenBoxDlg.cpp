/*
 * Shows the awards of a chest in two phases, one icon at a time and then an overview of all of
 * them. The constructor builds a hidden-size icon per award, and create starts ShowItems, which
 * with revealDone forms a loop that advances m_curIndex until it passes the last entry and
 * ShowAllItems takes over. A tap ends the current reveal early or, once the overview has finished
 * appearing, closes the dialog. The kinds of award found while building decide which inventory
 * requests onEnter sends.
 */
#include "app/layers/OpenBoxDlg.h"

#include "app/UserDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>

namespace {

/// The reveal flash and the overview glow of a quality; empty for the qualities without.
std::pair<const char*, const char*> qualityEffects(int quality) {
    // Callers test the pointer before creating an effect. Quality 0, which an award without a
    // record gets, falls into the default and shows no effect.
    switch (quality) {
        case 2:
            return {"UI_effect/UI_iconchuxian_lv", "UI_effect/UI_iconbeijing_lv"};
        case 3:
            return {"UI_effect/UI_iconchuxian_lan", "UI_effect/UI_iconbeijing_lan"};
        case 4:
            return {"UI_effect/UI_iconchuxian_zi", "UI_effect/UI_iconbeijing_zi"};
        case 5:
            return {"UI_effect/UI_iconchuxian_huang", "UI_effect/UI_iconbeijing_huang"};
        default:
            return {nullptr, nullptr};
    }
}

}  // namespace

engine::Ptr<OpenBoxDlg> OpenBoxDlg::create(std::vector<OpenBoxItem> items) {
    auto dialog = engine::make<OpenBoxDlg>(std::move(items));
    dialog->ShowItems();  // the reveal starts at once
    return dialog;
}

OpenBoxDlg::OpenBoxDlg(std::vector<OpenBoxItem> items) : BaseDlg(0, true), m_items(std::move(items)) {
    setName("OpenBoxDlg");
    // InitUI has to run first, since GenerateItems puts the icons on the m_panel it finds.
    InitUI();
    GenerateItems();
}

void OpenBoxDlg::InitUI() {
    LoadUI("OpenBoxDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_panel = engine::ui::LayoutLoader::find(*m_uiRoot, "Panel_items");
    if (!m_panel) {
        m_panel = m_uiRoot.get();
    }
}

void OpenBoxDlg::GenerateItems() {
    const StrongInfoManager* strong = StrongInfoManager::GetInstance();
    for (const OpenBoxItem& item : m_items) {
        std::string name;
        int quality = 0;
        engine::Ptr<engine::Node> icon;
        // The id range decides the kind: 80001 and up are gems, 19999 and below are weapons, and
        // 20000 to 80000 inclusive are ordinary items. The two flags set here are read later in
        // onEnter.
        if (item.itemId > 80000) {
            bGem = true;
            if (auto gem = strong->GetGemInfo(item.itemId)) {
                name = gem->name;
                quality = gem->quality.value_or(0);
            }
            icon = td::CreateItemIcon(item.itemId, true);
        } else if (item.itemId < 20000) {
            bWeapon = true;
            if (auto weapon = strong->GetWeaponInfo(item.itemId)) {
                name = weapon->name;
                quality = weapon->quality.value_or(0);
            }
            icon = td::CreateWeaponIcon(item.itemId, 1);
        } else {
            if (const ItemInfo* info = ItemInfoManager::GetInstance()->GetItemInfo(item.itemId)) {
                name = info->name;
                quality = info->quality.value_or(0);
            }
            icon = td::CreateItemIcon(item.itemId, true);
        }
        if (name.empty()) {
            // The award still shows, with the stand-in icon, under its number.
            engine::log::warn("chest: no record of award {}", item.itemId);
            name = std::to_string(item.itemId);
        }
        icon->setAnchorPoint({0.5f, 0.5f});
        // Starts almost at nothing, so the icon is not noticeable until its reveal scales it up.
        // The name and count are children of the icon and therefore grow with it.
        icon->setScale(0.01f);
        td::AddRelaPos(m_panel, icon);
        const engine::Size size = icon->getContentSize();
        td::LabelParams title;
        title.str = name;
        title.dimen = engine::Size{150, 50};
        title.align = engine::TextHAlignment::Center;
        title.valign = engine::TextVAlignment::Center;
        auto label = td::CreateLabel2(title);
        label->setName("Text_name");
        label->setAnchorPoint({0.5f, 0.5f});
        // Both labels sit outside the icon's own area: for an icon 100 high the name is centred at
        // y = 130 and the count at y = -20.
        label->setPosition(size.width * 0.5f, size.height * 1.3f);
        icon->addChild(label, 1);
        auto count = td::CreateLabel("x" + std::to_string(item.num), td::WHITE, 20);
        count->setName("Text_num");
        count->setAnchorPoint({0.5f, 0.5f});
        count->setPosition(size.width * 0.5f, size.height * -0.2f);
        icon->addChild(count, 1);
        m_shownItems.push_back({item.itemId, quality, icon});
    }
}

void OpenBoxDlg::ShowItems() {
    const int count = static_cast<int>(m_shownItems.size());
    // A single award, or none, skips the one-by-one phase. With three awards m_curIndex runs 1, 2,
    // 3, and at 4 the overview begins.
    if (count <= 1 || m_curIndex > count) {
        ShowAllItems();
        return;
    }
    ShownItem& entry = m_shownItems[static_cast<std::size_t>(m_curIndex - 1)];
    G_SoundUtil().PlaySound(kSound);
    if (const char* flash = qualityEffects(entry.quality).first) {
        td::UIEffectOptions once;
        once.scale = 2;
        td::CreateUIEffect(entry.icon.get(), flash, once);
    }
    entry.icon->setVisible(true);
    // Each entry takes one second, 0.4 to pop up and 0.6 to stand, before revealDone moves on to
    // the next.
    entry.icon->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1)),
        engine::DelayTime::create(0.6f), engine::CallFunc::create([this] { revealDone(); })));
}

void OpenBoxDlg::revealDone() {
    ShownItem& entry = m_shownItems[static_cast<std::size_t>(m_curIndex - 1)];
    // A tap can get here before the entry's sequence has ended. Stopping it keeps its pending
    // CallFunc from calling revealDone a second time and skipping an entry.
    entry.icon->stopAllActions();
    entry.icon->setScale(0);
    entry.icon->setVisible(false);
    ++m_curIndex;
    ShowItems();
}

engine::Vec2 OpenBoxDlg::OverviewPos(int k, int n, float w) {
    // Spreads the icons with equal gaps between them and at both ends. For n = 3 and w = 100 the
    // gap is (700 - 200) / 4 = 125, giving x = 175, 400 and 625. The gap follows the fullest row,
    // so a shorter last row lines up with the columns above it from the left.
    const int perRow = std::min(n, kPerRow);
    const float offset =
        (kRowWidth - w * static_cast<float>(perRow - 1)) / static_cast<float>(perRow + 1);
    // Rows of five; past the second row the rows close up to stay on the panel.
    const int row = (k - 1) / kPerRow;
    // With n = 7 and w = 100 the gap is 50; place 7 falls in row 1, column 2, so x = 100 + 100 +
    // 50 = 250 and y = 50.
    const int column = (k - 1) % kPerRow + 1;
    const int rows = (n + kPerRow - 1) / kPerRow;
    // Twelve entries need three rows, so the gap shrinks from 200 to 100 and the rows stand at
    // 250, 150 and 50.
    const float rowGap = rows <= 2 ? kUpperRowY - kLowerRowY
                                   : (kUpperRowY - kLowerRowY) / static_cast<float>(rows - 1);
    return {static_cast<float>(column - 1) * w + static_cast<float>(column) * offset + kRowLeft,
            kUpperRowY - rowGap * static_cast<float>(row)};
}

void OpenBoxDlg::ShowAllItems() {
    if (m_showingAll) {
        return;
    }
    // The stable sort keeps awards of equal quality in the order they were given. It reorders
    // m_shownItems itself, so m_curIndex no longer matches the reveal order from here on.
    std::stable_sort(m_shownItems.begin(), m_shownItems.end(),
                     [](const ShownItem& a, const ShownItem& b) { return a.quality > b.quality; });
    m_showingAll = true;
    const int count = static_cast<int>(m_shownItems.size());
    // Covers the slowest icon: with five entries the last starts at 0.75 s and is full size at
    // 0.95 s, exactly when this fires. Until then a tap does nothing.
    scheduleOnce([this] { m_allItemsShow = true; }, 0.2f + 0.15f * static_cast<float>(count),
                 "allShown");
    G_SoundUtil().PlaySound(kSound);
    const int rows = (count + kPerRow - 1) / kPerRow;
    // Shrinks the icons along with the row gap; three rows give a scale of about 0.67.
    const float fullScale = rows <= 2 ? 1.f : 2.f / static_cast<float>(rows);
    for (int k = 1; k <= count; ++k) {
        ShownItem& entry = m_shownItems[static_cast<std::size_t>(k - 1)];
        engine::Node& icon = *entry.icon;
        icon.stopAllActions();
        if (const char* glow = qualityEffects(entry.quality).second) {
            td::UIEffectOptions loop;
            loop.loop = true;
            loop.scale = 0.8f;
            loop.zorder = -10;
            td::CreateUIEffect(&icon, glow, loop);
        }
        icon.setPosition(OverviewPos(k, count, icon.getContentSize().width));
        icon.setScale(0);
        icon.setVisible(true);
        const bool upper = k <= kPerRow;
        // The delay grows with the place, so the icons pop up one after another. Places after the
        // fifth use shorter steps: the sixth starts at 0.6 s, ahead of the fifth at 0.75 s.
        icon.runAction(engine::Sequence::create(
            engine::DelayTime::create(upper ? 0.15f * static_cast<float>(k) : 0.1f * static_cast<float>(k)),
            engine::EaseBackOut::create(engine::ScaleTo::create(upper ? 0.2f : 0.15f, fullScale))));
    }
}

void OpenBoxDlg::AddTouch() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
        if (m_allItemsShow) {
            scheduleOnce([this] { close(); }, 0.1f, "close");
            return true;
        }
        // Guards the index revealDone uses: it must point at an existing entry, and the one-by-one
        // phase must still be running.
        if (!m_showingAll && m_curIndex <= static_cast<int>(m_shownItems.size())) {
            revealDone();  // skips to the next entry, or to the overview after the last
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void OpenBoxDlg::onEnter() {
    BaseDlg::onEnter();
    AddTouch();
    // Asks the server for the weapon and gem lists only if the chest held such an award.
    if (bWeapon) {
        UserDataManager::GetInstance()->SendGetWeaponRequest();
    }
    if (bGem) {
        UserDataManager::GetInstance()->SendGetGemRequest();
    }
}
