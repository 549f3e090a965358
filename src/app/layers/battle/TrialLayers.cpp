/*
 * Builds the two dialogs that stand around a trial battle. The card reads the trial and the map
 * from GameDataManager in its constructor, turns the map's monster plan into a row of career
 * badges, and holds a start callback that one press consumes. The result layer copies mode and
 * level when it is made and takes its win or loss form there; onEnter() then plays the entry
 * effect, whose callback calls SetReady(). Until then exit, hint and retry are ignored, and once
 * one of them has left, the others are blocked.
 */
#include "app/layers/battle/TrialLayers.h"

#include "app/GameDataManager.h"
#include "app/MyApp.h"
#include "app/UserRecordsManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <string_view>

// ---- the level card -----------------------------------------------------------------------------

std::vector<td::CareerType> TrialInfoDlg::EnemyCareers(const std::string& monsterPlan) {
    std::vector<td::CareerType> careers;
    std::string_view rest = monsterPlan;
    // "12:3:4;12:5:6;7:1:1" yields the ids 12, 12 and 7; if 12 and 7 share a career, the result
    // has one entry. The size test ends the walk early once the card is full.
    while (!rest.empty() && careers.size() < kMaxCareers) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        // The last entry has no ";", so `end` is npos, and npos + 1 wraps to 0: substr(0) would
        // leave `rest` unchanged and the loop could run forever.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const std::optional<double> id = td::ParseNumber(entry.substr(0, entry.find(':')));
        // Must come before the cast below, since converting a double outside int's range is
        // undefined. A fraction such as 1.5 is dropped too; the cast would have made it monster 1.
        if (!id || *id != std::floor(*id) || std::abs(*id) > 2147483647.0) {
            continue;
        }
        const std::optional<MonsterInfo> monster =
            ActorInfoManager::GetInstance()->GetMonsterInfo(int(*id));
        if (monster && std::find(careers.begin(), careers.end(), monster->career) == careers.end()) {
            careers.push_back(monster->career);
        }
    }
    return careers;
}

// Centres the row on kBadgeMiddle: three badges stand at 450 - 1 * 45 = 405, 450 and 495, and four
// begin at 382.5. Both arguments are unsigned, so they must be at least 1 or the subtraction wraps
// to a huge number.
float TrialInfoDlg::BadgeX(std::size_t i, std::size_t n) {
    return kBadgeMiddle - float(n - 1) / 2 * kBadgeGap + float(i - 1) * kBadgeGap;
}

engine::Ptr<TrialInfoDlg> TrialInfoDlg::create() {
    return engine::make<TrialInfoDlg>();
}

TrialInfoDlg::TrialInfoDlg() {
    setName("TrialInfoDlg");
    LoadUI("TrialInfoDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    GameDataManager* battle = GameDataManager::GetInstance();
    const std::optional<TrialBattleData>& trial = battle->GetTrialData();
    const MissionInfo* map = battle->GetGameMapInfo();
    engine::Node* root = m_uiRoot.get();
    td::SetText(root, "Text_10_0", g_LM().getBy("a00400") + ":");
    td::SetText(root, "Text_10", g_LM().getBy("a00393") + ":");
    td::SetText(root, "Label_title",
                trial ? td::FormatText(g_LM().getBy("a00288"), {std::to_string(trial->level)})
                      : "");
    if (auto* mini = dynamic_cast<engine::ui::ImageView*>(td::FindNode(root, "Image_minimap"))) {
        if (map && !map->mini_map.empty()) {
            mini->loadTexture(map->mini_map + ".png");
        } else {
            mini->setVisible(false);
        }
    }
    // Without trial data the card still opens, with an empty title and the starting force of mode
    // 1.
    const int mode = trial ? trial->mode : 1;
    td::SetText(root, "Text_num",
                td::NumberToText(UserRecordsManager::GetInstance()->GetTrialData().GetInitRes(mode)));
    if (auto* start = dynamic_cast<engine::ui::Button*>(td::FindNode(root, "Button_do_2"))) {
        td::BtnSetTitle(start, g_LM().getBy("a00102"));
        td::BtnAddTouch(start, [this](engine::ui::Widget*) { PressStart(); });
    }

    // The enemies' careers, one badge each, in a row centred on the card.
    m_careers = EnemyCareers(map ? map->monster_plan : "");
    m_badgeRow = td::FindNode(root, "Node_career");
    if (!m_badgeRow) {
        return;
    }
    for (std::size_t i = 0; i < m_careers.size(); ++i) {
        engine::Ptr<engine::Sprite> badge = td::CreateCareerIcon(m_careers[i]);
        // A career without an icon leaves a gap: place and tag come from the index in m_careers,
        // so the later badges do not move up.
        if (!badge) {
            continue;
        }
        badge->setScale(kBadgeScale);
        badge->setPosition(BadgeX(i + 1, m_careers.size()), 0);
        badge->setTag(int(i) + 1);
        m_badgeRow->addChild(badge, 1);
    }
}

std::vector<engine::Node*> TrialInfoDlg::GetBadges() const {
    std::vector<engine::Node*> badges;
    if (m_badgeRow) {
        for (const auto& child : m_badgeRow->getChildren()) {
            badges.push_back(child.get());
        }
    }
    return badges;
}

void TrialInfoDlg::PressStart() {
    if (!m_callback || IsClosing()) {
        return;
    }
    // Taken out of the member before it runs, so a second press meanwhile finds nothing to call. A
    // moved-from std::function is in an unspecified state, hence the explicit reset.
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    auto keep = getPtr();  // the callback may change the scene this dialog stands on
    callback();
    close();
}

// ---- the result ---------------------------------------------------------------------------------

const std::array<TrialOverLayer::FailHint, 2> TrialOverLayer::kFailConfig = {{
    {"a00297", "sodier.png", td::UIModule::Camp},
    {"a00299", "sodier_skill.png", td::UIModule::Camp},
}};

engine::Ptr<TrialOverLayer> TrialOverLayer::create(bool win) {
    return engine::make<TrialOverLayer>(win);
}

TrialOverLayer::TrialOverLayer(bool win) : ResultDlg(td::UIModule::Trial), m_bWin(win) {
    setName("TrialOverLayer");
    if (const std::optional<TrialBattleData>& trial = GameDataManager::GetInstance()->GetTrialData()) {
        m_mode = trial->mode;
        m_level = trial->level;
    }
    LoadUI("TrialOverLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* root = m_uiRoot.get();
    engine::ui::Button* exit = _Button("Button_exit_6");
    engine::ui::Button* retry = _Button("Button_next_4");
    if (exit) {
        td::BtnSetTitle(exit, g_LM().getBy("a00287"));
        td::BtnAddTouch(exit, [this](engine::ui::Widget*) { OnExit(); });
    }
    if (retry) {
        td::BtnSetTitle(retry, g_LM().getBy("a00121"));
        td::BtnAddTouch(retry, [this](engine::ui::Widget*) { Retry(); });
    }
    // The title under the result effect, for art whose effect carries none.
    if (engine::Node* title = td::FindNode(root, m_bWin ? "Image_title_win" : "Image_title_lose")) {
        title->setVisible(true);
    }
    // A win shows neither hint nor retry, so the exit button moves to x = 0. The early return
    // leaves m_hintRow at -1, which makes OnHint() do nothing.
    if (m_bWin) {
        if (engine::Node* panel = td::FindNode(root, "Image_fail")) {
            panel->setVisible(false);
        }
        if (retry) {
            retry->setVisible(false);
        }
        if (exit) {
            exit->setPositionX(0);
        }
        return;
    }
    m_hintRow = td::RandomInt(0, int(kFailConfig.size()) - 1);
    ShowFailHint(kFailConfig[std::size_t(m_hintRow)], [this] { OnHint(); });
}

engine::ui::Button* TrialOverLayer::_Button(const std::string& name) const {
    return dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), name));
}

void TrialOverLayer::onEnter() {
    ResultDlg::onEnter();
    // A node can enter a running scene more than once; the effect and its sound belong to the
    // first entry.
    if (m_bEntered) {
        return;
    }
    m_bEntered = true;
    PlayEntry(kVersusSound, m_bWin ? kVersusWinEffect : kVersusLoseEffect,
              td::FindNode(m_uiRoot.get(), "BgNode"), 1, [this] { SetReady(); });
}

void TrialOverLayer::OnExit() {
    if (!IsReady() || HasLeft()) {
        return;
    }
    if (engine::ui::Button* exit = _Button("Button_exit_6")) {
        exit->setEnabled(false);
    }
    Leave(td::UIModule::Trial);
}

void TrialOverLayer::OnHint() {
    if (!IsReady() || HasLeft() || m_hintRow < 0) {
        return;
    }
    if (engine::ui::Button* go = _Button("Button_go")) {
        go->setEnabled(false);
    }
    Leave(kFailConfig[std::size_t(m_hintRow)].module);
}

// The retry button is hidden after a win, but a direct call still meets the test here. The map is
// set up before the scene is entered, so a floor that cannot be set up keeps the present scene.
bool TrialOverLayer::Retry() {
    if (m_bWin || !IsReady() || HasLeft()) {
        return false;
    }
    if (engine::ui::Button* retry = _Button("Button_next_4")) {
        retry->setEnabled(false);
    }
    // The same floor again, in place: no request, the trial count and force untouched. When it
    // cannot be set up the exit still leaves.
    if (!GameDataManager::GetInstance()->SetTrialGameMap(m_mode, m_level) ||
        !MyApp::EnterScene("BattleTrialScene")) {
        return false;
    }
    // Marked by hand, as this way out does not go through Leave(). It comes after both steps have
    // succeeded, because a mark set earlier would block OnExit() after a failure.
    m_bLeft = true;
    return true;
}
