/*
 * Builds the pause window over a running battle and carries out its three buttons. The constructor
 * picks the layout by whether an advert is available, wires the buttons, then either fills in the
 * star goals or shrinks the panel and hides them. Entering the screen halts the engine and sound
 * and places the advert; leaving it resumes the engine and hides the advert. Continue closes the
 * window, while replay and exit hand over to GameDataManager. A shared flag keeps those two from
 * being started again once a scene change is under way.
 */
#include "app/layers/battle/PauseDlg.h"

#include "app/GameDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// Both ends belong to the range: 1000 and 3999 show stars, 999 and 4000 do not.
constexpr int kFirstCampaignMap = 1000;
constexpr int kLastCampaignMap = 3999;
/// The words for a yes-or-no condition met or not: their own texts, since the codes "a00245" and
/// "a00323" already carry a tutorial line and the failed purchase's toast.
constexpr const char* kConditionMet = "star_met";
constexpr const char* kConditionNotMet = "star_unmet";
/// The text of the bombardment's exit question.
constexpr const char* kBombExitText = "pause_bomb_exit";

constexpr engine::Color4B kYellow{td::YELLOW.r, td::YELLOW.g, td::YELLOW.b, 255};

// Cuts the fraction off instead of rounding, so 2.9 reads "2" and unfinished progress never looks
// complete.
std::string wholeText(double value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

}  // namespace

engine::Ptr<PauseDlg> PauseDlg::create() {
    return engine::make<PauseDlg>();
}

bool PauseDlg::ShowsStars(int mapId) {
    return mapId >= kFirstCampaignMap && mapId <= kLastCampaignMap;
}

// An empty type differs from each of the listed ones, so a map without a type still offers replay.
bool PauseDlg::OffersReplay(int mapId, std::optional<td::MapType> type) {
    if (ShowsStars(mapId)) {
        return true;
    }
    return type != td::MapType::Endless && type != td::MapType::Rob &&
           type != td::MapType::Collect && type != td::MapType::Bomb;
}

// For example, loop 3 with 10 waves per loop at wave 4 gives 2 x 10 + 4 - 1 = 23. The current wave
// is not passed yet, hence the - 1; loop 1 at wave 0 would give -1 and is raised to 0.
int PauseDlg::EndlessWavesPassed(int loop, int wavesPerLoop, int curWave) {
    return std::max(0, (loop - 1) * wavesPerLoop + curWave - 1);
}

PauseDlg::PauseDlg() {
    setName("PauseDlg");
    // Asked once and kept: the layout, the button positions and onEnter rely on the same answer,
    // so the advert's panel and the advert agree.
    m_bHasAd = pu().HasAd("native");
    m_layout = m_bHasAd ? "PauseAdDlg" : "PauseDlg";
    LoadUI(m_layout);
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);

    if (engine::ui::Button* button = _Button("Button_continue")) {
        td::BtnAddTouch(button, [this](engine::ui::Widget*) { OnContinue(); });
    }
    if (engine::ui::Button* button = _Button("Button_replay")) {
        td::BtnAddTouch(button, [this](engine::ui::Widget*) { OnReplay(); });
    }
    if (engine::ui::Button* button = _Button("Button_exit")) {
        td::BtnAddTouch(button, [this](engine::ui::Widget*) { OnExit(); });
    }

    const MissionInfo* map = GameDataManager::GetInstance()->GetGameMapInfo();
    // Without a map the id is 0 and the type empty, which leads to the short panel with replay
    // still enabled.
    const int mapId = map ? map->id : 0;
    m_mapType = map ? map->type : std::nullopt;
    if (map && ShowsStars(mapId)) {
        _InitStars(*map);
        return;
    }
    if (!OffersReplay(mapId, m_mapType)) {
        if (engine::ui::Button* replay = _Button("Button_replay")) {
            replay->setEnabled(false);
        }
    }
    if (engine::Node* stars = td::FindNode(m_uiRoot.get(), "Panel_target")) {
        stars->setVisible(false);
    }
    // The panel shrinks to the short size now that the stars are hidden. Without an advert the
    // buttons then go to height 125, half of 250; with one they keep the layout's places.
    if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
        bg->setContentSize({kShortWidth, kShortHeight});
    }
    engine::ui::Widget::doLayoutPass(*m_uiRoot);
    // With nothing above them (no advert either), the buttons sit in the middle of the panel.
    for (const char* name : {"Button_continue", "Button_replay", "Button_exit"}) {
        engine::ui::Button* button = _Button(name);
        if (button && !m_bHasAd) {
            button->setPositionY(kShortHeight / 2);
        }
    }
}

// Null when the node is missing or is not a button, so callers test the result before using it.
engine::ui::Button* PauseDlg::_Button(const char* name) const {
    return dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), name));
}

void PauseDlg::_InitStars(const MissionInfo& map) {
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (bg) {
        auto caption = td::CreateLabel(g_LM().getBy("a00404"), td::YELLOW, 24, td::OL_BROWN, 2);
        caption->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = bg->getContentSize();
        caption->setPosition(size.width / 2, size.height - 34);
        bg->addChild(caption, 2);
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        engine::Node* star = td::FindNode(m_uiRoot.get(), "Sprite_target" + n);
        if (!star) {
            continue;
        }
        // Conditions are numbered from 1 on screen but from 0 in the list. A missing or typeless
        // condition hides only its own star, and the loop goes on with the next.
        if (static_cast<std::size_t>(i) > map.star_level.size() || !map.star_level[i - 1].type) {
            engine::log::warn("pause: map {} has no star condition {}", map.id, i);
            star->setVisible(false);
            continue;
        }
        const td::StarCondition& goal = map.star_level[i - 1];
        const int type = *goal.type;
        const GameDataManager::StarCheck check = battle->CheckStarCondition(type, goal.param);
        std::string progress;
        // These two kinds are either kept or broken, so they get a word. The others show a
        // counter: a current value of 3.7 against a goal of 5 reads "3/5".
        if (type == td::toInt(td::StarLevel::UNIT_LIMIT) ||
            type == td::toInt(td::StarLevel::ONLY_PRIMITIVE)) {
            progress = g_LM().getBy(check.met ? kConditionMet : kConditionNotMet);
        } else {
            progress = td::FormatText("%d/%d", {wholeText(check.current), wholeText(goal.param)});
        }
        auto* desc = dynamic_cast<engine::ui::Text*>(td::FindNode(star, "Text_desc" + n));
        auto* num = dynamic_cast<engine::ui::Text*>(td::FindNode(star, "Text_num" + n));
        if (desc) {
            desc->setString(StarConditionText(goal));
        }
        if (num) {
            num->setString(progress);
        }
        // Only a met goal changes its look; an unmet one keeps the star image and text colours of
        // the layout. Either text may be null here.
        if (check.met) {
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(star)) {
                image->loadTexture(kLitStar);
            }
            for (engine::ui::Text* text : {desc, num}) {
                if (text) {
                    text->setTextColor(kYellow);
                }
            }
        }
    }
}

void PauseDlg::onEnter() {
    BaseDlg::onEnter();
    // Entering again while already paused must not pause a second time, and the sound follows the
    // same test.
    if (!m_pause.IsPaused()) {
        m_pause.Pause();
        G_SoundUtil().Pause(true);
    }
    if (m_bHasAd && !m_bAdShown) {
        engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
        engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_ad");
        if (bg && panel) {
            // The panel's position is in the background's space, so it is converted to world
            // coordinates for the native view. The content size ignores scaling, so it is
            // multiplied by the dialog's scale.
            const engine::Vec2 corner = bg->convertToWorldSpace(panel->getPosition());
            const engine::Size size = panel->getContentSize();
            pu().ShowNativeAd(corner.x, corner.y, size.width * m_scale, size.height * m_scale,
                              "pause");
            m_bAdShown = true;
        }
    }
}

void PauseDlg::onExit() {
    BaseDlg::onExit();
    m_pause.Resume();
    _HideAd();
}

// Called from both OnExit and onExit; clearing the flag first means the advert is hidden once for
// each time it was shown.
void PauseDlg::_HideAd() {
    if (m_bAdShown) {
        m_bAdShown = false;
        pu().HideNativeAd();
    }
}

void PauseDlg::OnContinue() {
    if (IsClosing()) {
        return;
    }
    // onExit resumes the engine but not the sound, so a way out that lets the battle go on has to
    // pass through here.
    G_SoundUtil().Resume(true);
    close();
}

void PauseDlg::OnReplay() {
    if (IsClosing() || m_bLeaving) {
        return;
    }
    // Once a next scene is queued the flag stays set and further taps on replay or exit do
    // nothing. Otherwise it drops back and both buttons work again.
    m_bLeaving = true;
    // The scene is replaced under the dialog; its onExit then resumes the engine.
    GameDataManager::GetInstance()->ReplayGame();
    // A map that could not be set up again (logged) leaves the battle and the dialog as they were.
    m_bLeaving = engine::Director::getInstance()->getNextScene() != nullptr;
}

void PauseDlg::OnExit() {
    if (IsClosing() || m_bLeaving) {
        return;
    }
    // The advert goes before any question is asked, and only onEnter shows it again.
    _HideAd();
    GameDataManager* battle = GameDataManager::GetInstance();
    MessageBoxParams box;
    box.title = g_LM().getBy("a00196");
    box.size = {kBoxWidth, kBoxHeight};
    // No pause of the box's own: the game is already halted.
    box.pause = false;
    // The box's callback holds the dialog weakly, so it neither keeps the dialog alive nor touches
    // one that is gone.
    engine::WeakPtr<engine::Node> weak = getPtr();
    if (m_mapType == td::MapType::Endless) {
        // The getter names differ from the parameters they fill: GetMonsterWave gives the loop,
        // GetMaxMonsterCount the waves per loop and GetCurMonsterCount the current wave.
        const int passed = EndlessWavesPassed(battle->GetMonsterWave(),
                                              battle->GetMaxMonsterCount(),
                                              battle->GetCurMonsterCount());
        box.content = td::FormatText(g_LM().getBy("a00197"),
                                     {std::to_string(passed),
                                      std::to_string(std::max(0, battle->GetEndlessMaxWave()))});
        // The second button has no action of its own. m_bLeaving is still false on this path, so
        // after declining the player can ask to exit again.
        box.buttons = {
            {g_LM().getBy("a00009"),
             [](MessageBoxDlg&) { GameDataManager::GetInstance()->ExitGame(td::UIModule::Endless); }},
            {g_LM().getBy("a00116"), {}}};
        MessageBoxDlg::create(std::move(box))->Show();
        return;
    }
    if (m_mapType == td::MapType::Bomb) {
        box.content = g_LM().getBy(kBombExitText);
        box.buttons = {{g_LM().getBy("a00009"),
                        [weak](MessageBoxDlg&) {
                            // Sound and dialog are dealt with before the win is declared. If the
                            // dialog has already gone, the win still follows.
                            if (auto self = std::dynamic_pointer_cast<PauseDlg>(weak.lock())) {
                                self->OnContinue();
                            }
                            // Quitting a bombardment counts as its win.
                            GameDataManager::GetInstance()->GameWin();
                        }},
                       {g_LM().getBy("a00116"), {}}};
        MessageBoxDlg::create(std::move(box))->Show();
        return;
    }
    // Every other map leaves at once, without a question.
    m_bLeaving = true;
    battle->ExitGame();
}
