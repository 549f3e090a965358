/*
 * Builds the hub once, in the constructor, and afterwards only reacts to taps. InitUI walks the
 * dungeon table and gives each layout button it finds a caption, a day line and a picture, all
 * placed relative to that button. A tap goes to OnBtnClicked, which turns the button's tag back
 * into a table row and opens the module of that row. CheckOpen is shared by both paths, so the
 * grey picture and the refusal of a tap follow the same rule.
 */
#include "app/layers/MainMenuUI/DungeonLayer.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/config/dungeon_config.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

namespace {

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr float kCaptionGap = 22;  ///< from the button's bottom edge down to the caption
constexpr float kDaysGap = 50;

// A day outside 0 to 6 gives an empty name instead of reading past the table.
const char* dayName(int day) {
    return day >= 0 && day <= 6 ? kDayNames[day] : "";
}

}  // namespace

engine::Ptr<DungeonLayer> DungeonLayer::create() {
    return engine::make<DungeonLayer>();
}

DungeonLayer::DungeonLayer() : BaseDlg(255, true) {
    m_uiId = td::UIModule::Dungeon;
    setName("DungeonLayer");
    // Set before InitUI, because CheckOpen compares against it when InitUI picks the pictures.
    m_weekday =
        engine::WallClock::get().toLocal(UserDataManager::GetInstance()->GetServerTime()).weekday;
    InitUI();
}

std::string DungeonLayer::GetDateStr(const std::array<int, 2>& days) {
    return td::FormatText("%s,%s", {dayName(days[0]), dayName(days[1])});
}

bool DungeonLayer::CheckOpen(const std::array<int, 2>& days) const {
    if (!kCheckWeekdays) {
        return true;
    }
    return days[0] == m_weekday || days[1] == m_weekday;
}

void DungeonLayer::InitUI() {
    LoadUI("DungeonLayer", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Dungeon");
    engine::Node* panel = engine::ui::LayoutLoader::find(*m_uiRoot, "Panel_bg");
    for (std::size_t i = 0; i < config::dungeon_config.size() && panel; ++i) {
        const config::DungeonEntry& entry = config::dungeon_config[i];
        // Row 0 belongs to Button_1, row 1 to Button_2. A row whose button is missing from the
        // layout is skipped whole.
        auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(
            *panel, "Button_" + std::to_string(i + 1));
        if (!button) {
            continue;
        }
        td::BtnAddTouch(button, [this](engine::ui::Widget* tapped) { OnBtnClicked(tapped); });
        const engine::Vec2 at = button->getPosition();
        // With y 200, height 100 and anchor 0.5 the bottom edge is 150, so the caption sits at 128
        // and the days at 100.
        const float bottom = at.y - button->getContentSize().height * button->getAnchorPoint().y;

        auto caption = td::CreateLabel(std::string(entry.name), td::WHITE, 26, td::OL_BLACK, 2);
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(at.x, bottom - kCaptionGap);
        panel->addChild(caption, 2);
        auto days = td::CreateLabel(GetDateStr(entry.open), td::YELLOW, 18, td::OL_BLACK, 1);
        days->setAnchorPoint({0.5f, 0.5f});
        days->setPosition(at.x, bottom - kDaysGap);
        panel->addChild(days, 2);

        const std::string picture(entry.bg);
        engine::Ptr<engine::Sprite> bg =
            CheckOpen(entry.open) ? engine::Sprite::create(picture) : td::CreateGreySprite(picture);
        bg->setName("Image_picture" + std::to_string(i + 1));
        bg->setPosition(at);
        // One below the button's order, so the picture stays behind it.
        panel->addChild(bg, button->getLocalZOrder() - 1);
    }
}

void DungeonLayer::OnBtnClicked(engine::ui::Widget* button) {
    // Sent before the tag is checked, so the guide step ends even if the tap opens nothing.
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Dungeon));
    // Tags count from 1; a null button becomes 0 and is turned away by the range check.
    const int tag = button ? button->getTag() : 0;
    if (tag < 1 || tag > static_cast<int>(config::dungeon_config.size())) {
        return;
    }
    const config::DungeonEntry& entry = config::dungeon_config[static_cast<std::size_t>(tag - 1)];
    if (CheckOpen(entry.open)) {
        g_MC().OpenModule(entry.id);
    } else {
        td::alertErrorMsg(td::toInt(td::ErrorCode::DATE_WRONG));
    }
}

void DungeonLayer::onEnter() {
    BaseDlg::onEnter();
    CheckGuide();
}
