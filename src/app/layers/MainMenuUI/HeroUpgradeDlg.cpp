/*
 * Builds two complete records of one hero, at its level and one level up, and prints them side by
 * side as text. The constructor loads the layout and wires the button, onEnter adds the guide and
 * touch listeners, and SetData stores the hero. RefreshUI and OnUpgradeBtnClicked both work from
 * that stored hero and return at once while there is none. RefreshUI may run repeatedly: it takes
 * down the level line, figure and cost line it added earlier before putting up new ones.
 */
#include "app/layers/MainMenuUI/HeroUpgradeDlg.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include <cmath>

namespace {

using engine::ui::LayoutLoader;
using td::Property;

// A property the hero's record lacks counts as 0, so its row still prints a number instead of
// staying blank.
double valueOf(const HeroInfo& info, Property key) {
    auto found = info.property.find(key);
    return found == info.property.end() ? 0 : found->second.value;
}

// Fills up with trailing blanks: "120" at width 5 becomes "120" and two blanks. Text already that
// long is returned unchanged, never cut.
std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// The counterpart of padRight with the blanks in front: "7" at width 2 becomes " 7", while "12"
// stays as it is.
std::string padLeft(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// The cast drops the fraction instead of rounding, so 153.9 is shown as "153".
std::string whole(double value) {
    return std::to_string(static_cast<long long>(value));
}

/// The hero's final record at `level` (the values of the dialog's two columns).
HeroInfo finalAt(const HeroData& hero, int level) {
    StrongInfoManager* strong = StrongInfoManager::GetInstance();
    // Growth is computed on a copy, so the caller's hero keeps its own level and values while
    // RefreshUI asks for two levels in turn.
    HeroData copy = hero;
    copy.level = level;
    // If the growth manager returns no record, the copy with only its level changed goes on to the
    // final calculation.
    if (auto grown = strong->MakeHeroData(copy, UserDataManager::GetInstance()->GetBoostData())) {
        copy = *grown;
    }
    return strong->GetHeroFinalInfo(copy);
}

}  // namespace

engine::Ptr<HeroUpgradeDlg> HeroUpgradeDlg::create() {
    return engine::make<HeroUpgradeDlg>();
}

HeroUpgradeDlg::HeroUpgradeDlg() {
    setName("HeroUpgradeDlg");
    m_uiId = td::UIModule::HeroUpgrade;
    LoadUI("HeroUpgradeDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    // A plain pointer into the loaded layout, null when the layout has no such node; onEnter tests
    // it before use.
    m_bg = LayoutLoader::find(*m_uiRoot, "Image_bg");
    SetTitle(g_LM().getBy("a00025"));
    if (auto* button = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_get_2")) {
        td::BtnSetTitle(button, g_LM().getBy("a00009"));
        td::BtnAddTouch(button, [this](engine::ui::Widget*) { OnUpgradeBtnClicked(); });
    }
}

void HeroUpgradeDlg::onEnter() {
    BaseDlg::onEnter();
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    // A touch that begins outside the panel is claimed and closes the dialog a frame later.
    auto touches = engine::EventListenerTouchOneByOne::create();
    // Swallowing concerns the touches for which onTouchBegan returns true. Those inside the panel
    // return false and so remain available to other listeners.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // The touch location is converted to the panel's own space before the test. With no panel
        // found, every touch counts as outside.
        if (m_bg && isTouchInNode(*m_bg, m_bg->convertToNodeSpace(touch.getLocation()))) {
            return false;
        }
        // While the dialog is already closing, an outside touch is still claimed but schedules no
        // second close.
        if (!IsClosing()) {
            scheduleOnce([this] { close(); }, 1.f / 60, "outsideClose");
        }
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
    CheckGuide();
}

void HeroUpgradeDlg::SetData(const HeroData& heroData) {
    // The dialog keeps its own copy, so later changes to the caller's hero show only after another
    // SetData.
    m_heroData = heroData;
    RefreshUI();
}

void HeroUpgradeDlg::RefreshUI() {
    if (!m_heroData) {
        return;
    }
    const HeroData& hero = *m_heroData;
    const HeroInfo now = finalAt(hero, hero.level);
    const HeroInfo next = finalAt(hero, hero.level + 1);
    if (m_levelLine) {
        m_levelLine->removeFromParent();
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Image_lv_bg")) {
        std::vector<td::RichItem> items(3);
        items[0].str = "LV." + std::to_string(hero.level) + "  ";
        items[0].size = 24;
        items[1].str = "→  ";
        items[1].size = 24;
        items[2].str = "LV." + std::to_string(hero.level + 1);
        items[2].color = td::YELLOW;
        items[2].size = 24;
        auto line = td::RichText(items);
        td::AddRelaPos(place, line, 1);
        m_levelLine = line;
    }
    // The pointer is cleared as well as the node removed, because the code below sets it again
    // only when a new figure could be created.
    if (m_figure) {
        m_figure->removeFromParent();
        m_figure.reset();
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Image_icon_bg")) {
        if (auto figure = native::SkeletonUnit::create(hero.heroInfo.image)) {
            figure->PlayAni("stand", true);
            figure->setScale(0.7f);
            const engine::Size size = place->getContentSize();
            figure->setPosition(size.width / 2, size.height * 0.2f);
            place->addChild(figure, 1);
            m_figure = figure;
        }
    }
    // Attack speed is stored as an interval and shown as floor(60 / interval): 1.5 gives 40, and
    // 0.7 gives 85.7, shown as 85. A zero or missing interval shows 0 instead of dividing by zero.
    const double interval = valueOf(now, Property::AtkSp);
    const double nextInterval = valueOf(next, Property::AtkSp);
    struct Row {
        std::string caption, current, following;
    };
    // The order is binding: row i fills the labels numbered i + 1, so defence, the third row,
    // lands in Text_prop_cur3 and Text_prop_next3. Current values are padded on the right to 5
    // characters, percentages on the left to 2 before the sign, so 7 reads " 7%".
    const Row rows[] = {
        {g_LM().getMode("prop", static_cast<double>(td::toInt(Property::Atk))),
         padRight(whole(valueOf(now, Property::Atk)), 5), whole(valueOf(next, Property::Atk))},
        {g_LM().getBy("a00035"), padRight(whole(valueOf(now, Property::HP)), 5),
         whole(valueOf(next, Property::HP))},
        {g_LM().getBy("a00065"), padRight(whole(valueOf(now, Property::Def)), 5),
         whole(valueOf(next, Property::Def))},
        {g_LM().getBy("a00066"), padRight(whole(interval > 0 ? std::floor(60 / interval) : 0), 5),
         whole(nextInterval > 0 ? std::floor(60 / nextInterval) : 0)},
        {g_LM().getBy("a00067"), padRight(whole(valueOf(now, Property::Speed)), 5),
         whole(valueOf(next, Property::Speed))},
        {g_LM().getBy("a00068"), padLeft(whole(valueOf(now, Property::Crit)), 2) + "%",
         whole(valueOf(next, Property::Crit)) + "%"},
        {g_LM().getBy("a00069"), padLeft(whole(valueOf(now, Property::Dodge)), 2) + "%",
         whole(valueOf(next, Property::Dodge)) + "%"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string index = std::to_string(i + 1);
        const std::pair<std::string, std::string> texts[] = {
            {"Text_prop_name" + index, rows[i].caption},
            {"Text_prop_cur" + index, rows[i].current},
            {"Text_prop_next" + index, rows[i].following}};
        for (const auto& [name, text] : texts) {
            // A label the layout lacks is skipped, and the other texts of the row are still set.
            if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
                label->setString(text);
            }
        }
    }
    if (m_costLine) {
        m_costLine->removeFromParent();
    }
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Node_cost")) {
        std::vector<td::RichItem> items(8);
        items[0].str = g_LM().getBy("a00075") + " ";
        items[1].type = 2;
        items[1].file = std::string(td::FORCE_ICON);
        items[1].scale = 0.6f;
        // The cost is looked up with the current level, the one being left, not with the level
        // shown as next.
        items[2].str = td::NumberToText(td::CalHeroExp(hero.level)) + ", ";
        items[3].str = g_LM().getBy("a00076") + " ";
        items[4].type = 2;
        items[4].file = std::string(td::FORCE_ICON);
        items[4].scale = 0.6f;
        items[5].str = std::to_string(UserDataManager::GetInstance()->GetExp()) + ", ";
        items[6].str = g_LM().getBy("a00077");
        // Only seven parts are filled; the eighth, empty one is dropped before the common text
        // size is set and the line is built.
        items.resize(7);
        for (td::RichItem& item : items) {
            item.size = 18;
        }
        auto line = td::RichText(items);
        line->setAnchorPoint({0.5f, 0.5f});
        place->addChild(line);
        m_costLine = line;
    }
}

void HeroUpgradeDlg::OnUpgradeBtnClicked() {
    if (!m_heroData) {
        return;
    }
    // The check is made afresh at each press by hero id, while the numbers on the screen date from
    // the last RefreshUI.
    const auto [can, code] = StrongInfoManager::GetInstance()->IsEnableHeroStrong(m_heroData->id);
    if (can) {
        // The game's level-up goes through experience items: that dialog for this hero.
        engine::Value data = engine::Value::table();
        data.set("type", 1);
        data.set("id", m_heroData->id);
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::HeroUpgrade));
        // Holds a reference to this dialog so that close() cannot destroy the object while this
        // method is still running.
        auto keep = getPtr();
        close();
        g_MC().OpenModule(td::UIModule::UpgradeHeroOrSoldier, data);
        return;
    }
    // These two refusals have a message of their own; any other code shows none. In each case the
    // dialog stays open.
    if (code == td::ErrorCode::BASE_LEVEL_LOW) {
        td::alertDebug(g_LM().getBy("so00003"));
    } else if (code == td::ErrorCode::EXP_NOT_ENOUGH) {
        td::alertDebug(g_LM().getBy("so00004"));
    }
}
