/*
 * Runs the entry dialog of the collect mode on one piece of state, the chosen difficulty m_mode,
 * which is 0 until a tab is accepted. A tab tap goes through UpdatePanels, which checks the lock,
 * stores the difficulty and redraws the panels through RefreshUI; the ticket member calls the same
 * RefreshUI. A start button leads to StartGame, which checks the attempts again, stores the
 * collect record and enters the battle. The ticket listens only between onEnter and onExit.
 */
#include "app/layers/MainMenuUI/CollectDlg.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/config/collect_config.h"
#include "app/data/SideModeRecords.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/TabButton.h"
#include "app/widgets/TouchIcon.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

namespace {

// Guards the table lookups below: m_mode - 1 serves as an array index, so 0, the value before a
// choice, must not get through.
bool validDifficulty(int mode) {
    return mode >= 1 && mode <= 3;
}

}  // namespace

engine::Ptr<CollectDlg> CollectDlg::create() {
    return engine::make<CollectDlg>();
}

CollectDlg::CollectDlg()
    : BaseDlg(255, true), m_ticket(td::UIModule::Collect, [this] { RefreshUI(); }) {
    m_uiId = td::UIModule::Collect;
    setName("CollectDlg");
    InitUI();
}

// The search is limited to Panel_bg; null comes back when either that node or the numbered panel
// is missing, and callers have to check for it.
engine::Node* CollectDlg::GetPanel(int type) const {
    engine::Node* bg = engine::ui::LayoutLoader::find(*m_uiRoot, "Panel_bg");
    return bg ? engine::ui::LayoutLoader::find(*bg, "Image_bg" + std::to_string(type)) : nullptr;
}

void CollectDlg::InitUI() {
    LoadUI("CollectDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Collect");
    for (int type = 1; type <= 3; ++type) {
        engine::Node* panel = GetPanel(type);
        auto* start =
            panel ? engine::ui::LayoutLoader::find<engine::ui::Button>(*panel, "Button_start_1")
                  : nullptr;
        // A panel without its start button is skipped, and the other kinds still get theirs.
        if (!start) {
            continue;
        }
        td::BtnSetTitle(start, g_LM().getBy("a00102"));
        td::BtnAddTouch(start, [this, type](engine::ui::Widget*) { StartGame(type); });
    }
    td::BtnAddTouch(
        engine::ui::LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_add_chance"),
        [this](engine::ui::Widget*) { OnAddBtnClicked(); });
    CreateTabs();
}

void CollectDlg::CreateTabs() {
    td::DifficultyTabsParams params;
    params.root = m_uiRoot.get();
    params.isLocked = [this](int d) { return !_CheckUnlock(d); };
    params.onSelect = [this](int d) { return UpdatePanels(d); };
    m_tabs = td::CreateDifficultyTabs(params);
}

bool CollectDlg::_CheckUnlock(int mode) const {
    return td::IsSideModeDifficultyOpen(mode, UserDataManager::GetInstance()->GetBaseCampLevel());
}

// A locked difficulty raises the alert and leaves m_mode and the panels as they were. m_mode has
// to be set before RefreshUI, which reads it to pick textures and goals.
std::optional<bool> CollectDlg::UpdatePanels(int index) {
    if (!_CheckUnlock(index)) {
        td::alert(td::SideModeLockText(index));
        return false;
    }
    m_mode = index;
    RefreshUI();
    return true;
}

// Centres the row of icons in the panel, kIconGap apart. With a width of 400, three icons sit at
// 100, 200 and 300, and two at 150 and 250.
float CollectDlg::IconX(int j, int n, float panelWidth) {
    return panelWidth / 2 + (static_cast<float>(j - 1) - static_cast<float>(n - 1) / 2) * kIconGap;
}

void CollectDlg::RefreshUI() {
    const bool canStart = _CheckCanStart(0).first;
    const std::string diff = std::to_string(m_mode);
    // While no difficulty is chosen the loop does not run at all, and just the attempts count
    // below is updated.
    for (int type = 1; type <= 3 && validDifficulty(m_mode); ++type) {
        engine::Node* panel = GetPanel(type);
        if (!panel) {
            continue;
        }
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(panel)) {
            image->loadTexture("UI/collect/bg_" + diff + ".png");
        }
        if (auto* title =
                engine::ui::LayoutLoader::find<engine::ui::ImageView>(*panel, "Image_type")) {
            title->loadTexture("UI/collect/title_" + std::to_string(type) + "_" + diff + ".png");
        }
        if (engine::Node* rewards = engine::ui::LayoutLoader::find(*panel, "Panel_rewards")) {
            // The icons of the previous refresh go first; otherwise each tab change or ticket
            // update would stack new ones on top of them.
            rewards->removeAllChildren();
            // Types and difficulties count from 1 and the table from 0: type 2 at difficulty 3
            // reads Items[1][2].
            const auto& goals = config::collect_config.Items[type - 1][m_mode - 1];
            const int n = static_cast<int>(goals.size());
            const engine::Size& size = rewards->getContentSize();
            for (int j = 1; j <= n; ++j) {
                auto icon = TouchIcon::create(goals[static_cast<std::size_t>(j - 1)].id, true);
                icon->setScale(kIconScale);
                icon->setPosition(IconX(j, n, size.width), size.height / 2);
                rewards->addChild(icon);
            }
        }
        td::EnableButton(
            engine::ui::LayoutLoader::find<engine::ui::Button>(*panel, "Button_start_1"), canStart);
    }
    td::ShowAttemptsLeft(engine::ui::LayoutLoader::find(*m_uiRoot, "Text_times"),
                         SideModeRecords::GetDungeonTime(td::UIModule::Collect));
}

// The argument is ignored: the three kinds draw on one common attempts count, so they can be
// started or are blocked together. RefreshUI relies on this when it asks once, with 0, for all the
// panels.
std::pair<bool, td::ErrorCode> CollectDlg::_CheckCanStart(int) const {
    if (SideModeRecords::GetDungeonTime(td::UIModule::Collect) <= 0) {
        return {false, td::ErrorCode::MISSION_TIME_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void CollectDlg::StartGame(int type) {
    // Asked again at the tap, since the count may have changed after the last refresh set the
    // buttons.
    const auto [ok, code] = _CheckCanStart(type);
    if (!ok) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    if (!validDifficulty(m_mode) || type < 1 || type > 3) {
        return;  // no difficulty is shown yet
    }
    const int missionId = config::collect_config.MissionIds[type - 1][m_mode - 1];
    // The record must be in place before EnterBattle, so that the battle finds the difficulty and
    // kind it was started with.
    GameDataManager::GetInstance()->SetCollectData(m_mode, type);
    td::EnterBattle(missionId);
}

void CollectDlg::AddEvents() {
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
}

void CollectDlg::onEnter() {
    BaseDlg::onEnter();
    m_ticket.Listen();
    AddEvents();
}

void CollectDlg::onExit() {
    // Undoes onEnter in reverse order, the ticket before the base class.
    m_ticket.StopListening();
    BaseDlg::onExit();
}

void CollectDlg::OnAddBtnClicked() {
    m_ticket.OnAddBtnClicked();
}
