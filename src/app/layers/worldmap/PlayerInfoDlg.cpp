/*
 * Builds the player's card once, in the constructor, from the layout and the player model, and
 * afterwards keeps only the portrait live. Entering the scene subscribes to the portrait event;
 * its payload becomes an id, the id becomes a file name, and the image loads that file. The other
 * texts are read while building and nothing here refreshes them. Buttons lead on either by popping
 * a dialog directly or by handing a module id to the module router.
 */
#include "app/layers/worldmap/PlayerInfoDlg.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/NameDlg.h"
#include "app/layers/MainMenuUI/PortraitDlg.h"
#include "app/layers/worldmap/HonorDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/utils/constants/UiResources.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <cmath>

namespace {

using engine::ui::LayoutLoader;

constexpr float kBottomButtonGap = 180;  ///< between the settings and achievements buttons

}  // namespace

// Only a null from the table lookup is handled here, so any substitute for an unknown id has to
// come out of the lookup itself.
std::string PortraitImageFile(int id) {
    const PortraitInfo* info = WardenInfoManager::GetInstance()->GetPortraitInfo(id);
    return info ? info->file + std::string(td::PNG_Suffix) : std::string();
}

engine::Ptr<PlayerInfoDlg> PlayerInfoDlg::create() {
    return engine::make<PlayerInfoDlg>();
}

PlayerInfoDlg::PlayerInfoDlg() {
    setName("PlayerInfoDlg");
    m_uiId = td::UIModule::PlayerInfo;
    InitUI();
}

// The achievements are nested maps, type first and then state, each state holding a list. The
// lookups use find because the map is const here and a type or state may have no entry yet. One
// non-empty Complete list in one type is enough to answer true.
bool PlayerInfoDlg::CheckAchieve() {
    const auto& all = UserDataManager::GetInstance()->GetAchievements();
    for (td::AchieveType type :
         {td::AchieveType::Explore, td::AchieveType::Mission, td::AchieveType::Mixed}) {
        auto lists = all.find(td::toInt(type));
        if (lists == all.end()) {
            continue;
        }
        auto complete = lists->second.find(td::toInt(td::AchievementState::Complete));
        if (complete != lists->second.end() && !complete->second.empty()) {
            return true;
        }
    }
    return false;
}

void PlayerInfoDlg::InitUI() {
    LoadUI("PlayerInfoDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_panel = td::FindNode(m_uiRoot.get(), "Panel_bg");
    UserDataManager* model = UserDataManager::GetInstance();

    auto* head = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_head");
    if (head) {
        // The image is recognised by tag 1. If the layout has no such child, or it is another kind
        // of node, one is created under the same tag. The local Ptr ends with the block, so
        // m_portrait relies on the button keeping the image as its child.
        m_portrait = dynamic_cast<engine::ui::ImageView*>(head->getChildByTag(1));
        if (!m_portrait) {
            auto image = engine::ui::ImageView::create();
            image->setTag(1);
            td::AddRelaPos(head, image, 1);
            m_portrait = image.get();
        }
    }
    ShowPortrait(model->GetPortrait());

    td::SetText(m_uiRoot.get(), "Text_name", model->GetNickname().first);
    // Read once and captured by value below, so the honour dialog opens with the same reputation
    // the card shows.
    const double reputation = model->GetReputation();
    if (auto* honor = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_honor")) {
        if (const HonorInfo* rank = WardenInfoManager::GetInstance()->GetHonorInfoByRepu(reputation)) {
            auto emblem = engine::Sprite::create(rank->image + std::string(td::PNG_Suffix));
            emblem->setScale(kEmblemScale);
            emblem->setName("Emblem");
            td::AddRelaPos(honor, emblem, 1);
        }
        td::BtnAddTouch(honor, [reputation](engine::ui::Widget*) {
            auto dlg = HonorDlg::create();
            dlg->InitUI(reputation);
            td::popView(dlg, true);
        });
    }
    td::SetText(m_uiRoot.get(), "Text_uidTitle", g_LM().getBy("a00105"));
    if (auto* uid = LayoutLoader::find<engine::ui::TextField>(*m_uiRoot, "TextField_uid")) {
        uid->setString(model->GetUId());
    }
    td::SetText(m_uiRoot.get(), "Text_power",
                g_LM().getBy("a00032") + ":" + std::to_string(model->GetTotalPower()));
    td::SetText(m_uiRoot.get(), "Text_repu",
                g_LM().getBy("it00003") + ":" + td::NumberToText(reputation));

    if (head) {
        // The current portrait is asked for at the tap, not while building, so the picker starts
        // from the right one even after a change made with this card open.
        td::BtnAddTouch(head, [](engine::ui::Widget*) {
            td::popView(PortraitDlg::create(UserDataManager::GetInstance()->GetPortrait()), false);
        });
    }
    // The card closes once the name dialog is up; the next card is built anew and reads the
    // nickname again.
    td::BtnAddTouch(LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_name"),
                    [this](engine::ui::Widget*) {
                        td::popView(NameDlg::create(), true);
                        close();
                    });

    // A layout without "Panel_bg" still gets both buttons, placed on the root instead.
    engine::Node* bottom = m_panel ? m_panel : m_uiRoot.get();
    const float middle = bottom->getContentSize().width / 2;
    auto setting = engine::ui::Button::create(kSettingNormal, kSettingPressed);
    setting->setName("Button_setting");
    // Each button stands half the gap from the middle: on a panel 600 wide they sit at x 210 and x
    // 390.
    setting->setPosition(middle - kBottomButtonGap / 2, 0);
    bottom->addChild(setting, 2);
    td::BtnAddTouch(setting.get(),
                    [](engine::ui::Widget*) { g_MC().OpenModule(td::UIModule::System); });
    m_settingBtn = setting.get();

    auto achieve = engine::ui::Button::create(kAchieveNormal, kAchievePressed);
    achieve->setName("Button_achieve");
    achieve->setPosition(middle + kBottomButtonGap / 2, 0);
    bottom->addChild(achieve, 2);
    td::BtnAddTouch(achieve.get(),
                    [](engine::ui::Widget*) { g_MC().OpenModule(td::UIModule::Achievement); });
    // The mark is decided once here; claiming an achievement while the card is open does not
    // change it from this class.
    td::ShowRP(achieve.get(), CheckAchieve());
    m_achieveBtn = achieve.get();
}

void PlayerInfoDlg::ShowPortrait(int portraitId) {
    if (m_portrait) {
        m_portrait->loadTexture(PortraitImageFile(portraitId));
    }
}

void PlayerInfoDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

void PlayerInfoDlg::AddEvents() {
    CloseOnOutsideTouch(m_panel, 0.1f);
    AddCustomEvent(std::string(td::MODIFY_PORTRAIT),
                   [this](engine::EventCustom& event) { ModifyPortrait(event); });
}

void PlayerInfoDlg::ModifyPortrait(engine::EventCustom& event) {
    // The payload is text, so "12" is parsed to 12.0 and cut to 12. Text that does not parse
    // leaves the present portrait standing.
    const std::optional<double> id = td::TextToNumber(event.getPayload(), "portrait id");
    if (id) {
        ShowPortrait(static_cast<int>(*id));
    }
}
