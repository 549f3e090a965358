/*
 * Holds two dialogs that halt the battle while they are open, and the function that hooks them
 * into the battle HUD. The enemy dialog pages through the queued monster ids, redrawing its
 * content on each press of its button, and clears the queue after the last page. The counter chart
 * grows in, waits for a tap outside it and shrinks away. Both release their pause in onExit, so it
 * ends however the dialog is removed. Leaving also tells the rest of the game: the first sends a
 * trigger event, the second a guide event on one map.
 */
#include "app/layers/battle/BattleTipDlgs.h"

#include "app/GameDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/scenes/GameSceneBase.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"

namespace {

// On the map with this id, RestrainDlg sends GUIDE_CONTINUE when it leaves the scene.
constexpr int kGuideMap = 1001;

}  // namespace

// ---- the new-enemy dialog ---------------------------------------------------------------------

engine::Ptr<EnemyDescDlg> EnemyDescDlg::create() {
    return engine::make<EnemyDescDlg>();
}

// InitUI has to come first, because UpdateShowMonster places its nodes on the content panel found
// there. With an empty queue the frame is built but no page is filled; Show and onEnter deal with
// that case.
EnemyDescDlg::EnemyDescDlg() : m_pages(GameDataManager::GetInstance()->GetNewMonsterTips()) {
    setName("EnemyDescDlg");
    InitUI();
    if (!m_pages.empty()) {
        UpdateShowMonster();
    }
}

void EnemyDescDlg::InitUI() {
    LoadUI("EmptyLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_content = td::FindNode(m_uiRoot.get(), "Panel_content");
    // A layout without this panel still works: the root then serves as the content, and its size
    // becomes the base for all positions.
    if (!m_content) {
        m_content = m_uiRoot.get();
    }
    const engine::Size size = m_content->getContentSize();
    // The page stands on a panel of its own, not on the battle field.
    auto panel = engine::Scale9Sprite::create(kPanel, {110, 80, 5, 2});
    panel->setName("Image_bg");
    panel->setContentSize({kPanelWidth, kPanelHeight});
    panel->setPosition({size.width / 2, size.height / 2});
    m_content->addChild(panel, 0);
    auto plate = engine::Sprite::create("UI/tips/biaotidiwen.png");
    plate->setPosition({size.width / 2, size.height - 70});
    m_content->addChild(plate, 1);
    auto title = td::CreateBMF(g_LM().getBy("t00054"), kTitleFont);
    // The title is a child of the plate, so its centre is given in the plate's coordinates and not
    // in those of the content panel.
    title->setPosition({plate->getContentSize().width / 2, plate->getContentSize().height / 2});
    plate->addChild(title);
    auto button = td::CreateBtn(td::BtnType::BlueShort);
    button->setName("Button_next");
    button->setPosition({size.width / 2, 90});
    // A starting title only; UpdateShowMonster sets it again for the page shown, so a queue of one
    // monster gets the last-page title at once.
    td::BtnSetTitle(button.get(), g_LM().getBy("a00124"));
    td::BtnAddTouch(button.get(), [this](engine::ui::Widget*) { OnButton(); });
    m_content->addChild(button, 2);
    m_button = button.get();
}

// Joins the names of the monster's special skills with commas. Empty slots, ids without skill info
// and normal skills are left out, so a special, a normal and another special skill give
// "first,second". If nothing remains, a fixed text is returned, so the line is never built from an
// empty list.
std::string EnemyDescDlg::GetSkillStr(const MonsterInfo& monster) {
    std::string line;
    const SkillInfoManager* skills = SkillInfoManager::GetInstance();
    for (const std::optional<int>& id : monster.skill) {
        const std::optional<SkillInfo> skill = id ? skills->GetInfo(*id) : std::nullopt;
        if (!skill || skill->type == td::SkillType::Normal) {
            continue;
        }
        line += (line.empty() ? "" : ",") + g_LM().getBy(skill->name);
    }
    return line.empty() ? g_LM().getBy("rd00001") : line;
}

// Fills the dialog for the current page. The picture, the description and the skills line are
// created on the first call and updated afterwards, while the name line and the grades are removed
// and built anew each time. A monster id without info still gets a page: the id as its name, no
// career, an empty description and grades made from 0.
void EnemyDescDlg::UpdateShowMonster() {
    if (m_pages.empty() || m_page < 1 || m_page > static_cast<int>(m_pages.size())) {
        return;
    }
    // Pages count from 1 and the vector from 0, so page 1 reads element 0; the range check above
    // covers both ends.
    const int id = m_pages[static_cast<std::size_t>(m_page - 1)];
    const std::optional<MonsterInfo> monster = ActorInfoManager::GetInstance()->GetMonsterInfo(id);
    const engine::Size size = m_content->getContentSize();
    const float left = size.width * 0.46f;
    // The picture.
    if (!m_picture) {
        m_picture = engine::ui::LayoutLoader::load("MonsterTip");
        if (m_picture) {
            m_picture->setAnchorPoint({0.5f, 0.5f});
            m_picture->setPosition({size.width * 0.3f, size.height * 0.52f});
            m_content->addChild(m_picture, 1);
        }
    }
    if (m_picture) {
        if (auto* image =
                dynamic_cast<engine::ui::ImageView*>(td::FindNode(m_picture.get(), "Image_tip"))) {
            image->loadTexture("UI/tips/monster_" + std::to_string(id) + ".png");
        }
    }
    // The name line: the name in yellow and the career badge.
    if (m_nameLine) {
        m_nameLine->removeFromParent();
    }
    std::vector<td::RichItem> name(2);
    name[0].str = monster ? g_LM().getBy(monster->name) : std::to_string(id);
    name[0].color = td::YELLOW;
    name[0].size = 18;
    auto badge = td::CreateCareerIcon(monster ? monster->career : td::CareerType::Non);
    badge->setScale(0.55f);
    auto holder = engine::Node::create();
    // Scaling a node does not change its content size, so the badge is put in a holder of the
    // scaled size: a badge 100 wide gets a holder 55 wide, and the rich text line is handed that
    // size instead of the full one.
    const engine::Size badgeSize{badge->getContentSize().width * 0.55f,
                                 badge->getContentSize().height * 0.55f};
    holder->setContentSize(badgeSize);
    badge->setPosition({badgeSize.width / 2, badgeSize.height / 2});
    holder->addChild(badge);
    name[1].type = 3;
    name[1].node = holder;
    auto line = td::RichText(name);
    line->setName("Line_name");
    line->setAnchorPoint({0, 0.5f});
    line->setPosition({left, size.height * 0.74f});
    m_content->addChild(line, 1);
    m_nameLine = line;
    // The description.
    if (!m_desc) {
        m_desc = td::CreateLabel("", td::WHITE, 16, std::nullopt, 1, engine::Size{350, 180});
        m_desc->setName("Text_desc");
        m_desc->setAnchorPoint({0, 1});
        m_desc->setPosition({left, size.height * 0.7f});
        m_content->addChild(m_desc, 1);
    }
    m_desc->setString(monster ? g_LM().getBy(monster->desc) : "");
    // The four grades, in two rows.
    for (const engine::Ptr<engine::Node>& grade : m_grades) {
        grade->removeFromParent();
    }
    m_grades.clear();
    // The order has to match the kinds 1 to 4 passed to GetPropertyStr below: attack, hit points,
    // defence, attack speed. A value the monster lacks counts as 0.
    const double values[] = {monster ? monster->attack.value_or(0) : 0,
                             monster ? monster->hp.value_or(0) : 0,
                             monster ? monster->def.value_or(0) : 0,
                             monster ? monster->attack_speed.value_or(0) : 0};
    for (int kind = 1; kind <= 4; ++kind) {
        auto grade = td::GetPropertyStr(kind, values[kind - 1]);
        grade->setName("Grade_" + std::to_string(kind));
        grade->setAnchorPoint({0, 0.5f});
        // Odd kinds stand in the left column and even ones 190 further right; kinds 1 and 2 form
        // the upper row, 3 and 4 the lower. Kind 3, for example, lands at the left at 0.3 of the
        // height.
        grade->setPosition({left + static_cast<float>((kind - 1) % 2) * 190,
                            size.height * (kind <= 2 ? 0.36f : 0.3f)});
        m_content->addChild(grade, 1);
        m_grades.push_back(grade);
    }
    // The skills line.
    if (!m_skills) {
        m_skills = td::CreateLabel("", td::WHITE, 16, std::nullopt, 1, engine::Size{140, 40});
        m_skills->setName("Text_skills");
        m_skills->setAnchorPoint({0, 1});
        m_skills->setPosition({left, size.height * 0.25f});
        m_content->addChild(m_skills, 1);
    }
    m_skills->setString(monster ? GetSkillStr(*monster) : g_LM().getBy("rd00001"));
    if (m_button) {
        // On the last page the next press closes the dialog, so the button gets a different title
        // there.
        td::BtnSetTitle(m_button, g_LM().getBy(m_page == static_cast<int>(m_pages.size())
                                                    ? "a00164"
                                                    : "a00124"));
    }
}

std::string EnemyDescDlg::GetButtonTitle() const {
    if (!m_button) {
        return "";
    }
    // The title is looked up as a child named "title"; if there is none, or it is not a Label, the
    // result is an empty string.
    auto* title = dynamic_cast<engine::Label*>(m_button->getChildByName("title"));
    return title ? title->getString() : "";
}

std::string EnemyDescDlg::GetSkillLine() const {
    return m_skills ? m_skills->getString() : "";
}

void EnemyDescDlg::Show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The parent test keeps a dialog that is already in a scene from being added a second time.
    if (!scene || m_pages.empty() || getParent()) {
        return;  // nothing queued: nothing to show
    }
    scene->addChild(getPtr(), td::toInt(td::ZORDER::Pause));
}

// An empty dialog is taken away by the scheduler and not from within this call, since the node is
// still being entered here.
void EnemyDescDlg::onEnter() {
    BaseDlg::onEnter();
    if (m_pages.empty()) {
        // Nothing to tell: gone at once, the game not halted.
        scheduleOnce([this] { removeFromParent(); }, 0, "empty");
        return;
    }
    m_pause.Pause();
}

void EnemyDescDlg::onExit() {
    BaseDlg::onExit();
    // This also runs for an empty dialog, which left onEnter before its Pause.
    m_pause.Resume();
    // Sent on every exit, also when the scene goes away with the dialog or when there were no
    // pages, so triggers waiting for this module to close are not left hanging.
    TriggerManager::GetInstance()->SendEvent(TriggerEvent(
        td::ConditionType::CloseModule, {{"moduleID", td::toInt(td::UIModule::NewEnemyTip)}}));
}

void EnemyDescDlg::OnButton() {
    if (m_bRemoved) {
        return;
    }
    // With three pages the first two presses move on to pages 2 and 3, and the third falls through
    // to the closing part.
    if (m_page < static_cast<int>(m_pages.size())) {
        ++m_page;
        UpdateShowMonster();
        return;
    }
    m_bRemoved = true;
    // The queue is emptied only after the last page, so a dialog removed earlier leaves its
    // monsters queued.
    GameDataManager::GetInstance()->ClearNewMonsterTips();
    // The scene may hold the last reference; this one keeps the dialog alive until the method,
    // called from its own button, has returned.
    auto keep = getPtr();
    removeFromParent();
}

// ---- the counter chart ------------------------------------------------------------------------

engine::Ptr<RestrainDlg> RestrainDlg::create() {
    return engine::make<RestrainDlg>();
}

RestrainDlg::RestrainDlg() {
    setName("RestrainDlg");
    LoadUI("EmptyLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* content = td::FindNode(m_uiRoot.get(), "Panel_content");
    if (!content) {
        content = m_uiRoot.get();
    }
    m_chart = engine::Sprite::create(kChart);
    const engine::Size size = content->getContentSize();
    m_chart->setPosition({size.width / 2, size.height / 2});
    // Starts almost invisible, as onEnter lets the chart grow to full size.
    m_chart->setScale(0.01f);
    content->addChild(m_chart, 1);
}

void RestrainDlg::onEnter() {
    BaseDlg::onEnter();
    // Once the chart has fully grown, entering again neither pauses the scene nor repeats the
    // animation and the touch listener.
    if (m_bPausedScene || m_bTouchReady) {
        return;
    }
    if (auto* scene =
            dynamic_cast<GameSceneBase*>(engine::Director::getInstance()->getRunningScene())) {
        scene->SetPause(true);
        // The scene is remembered so that onExit resumes this very one, even if another is running
        // by then. In a scene that is not a GameSceneBase nothing is paused.
        m_pausedScene = scene->getPtr();
        m_bPausedScene = true;
    }
    m_chart->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.f)),
        engine::CallFunc::create([this] {
            // Touches are taken only after the chart has grown, so a tap during the first 0.3 s
            // cannot close it.
            m_bTouchReady = true;
            auto touch = engine::EventListenerTouchOneByOne::create();
            touch->setSwallowTouches(true);
            touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
                // The bounding box is given in the parent's space, so the touch point is converted
                // to that space too. Taps on the chart are claimed as well but do nothing.
                const engine::Vec2 at = m_chart->getParent()->convertToNodeSpace(t.getLocation());
                if (!m_chart->getBoundingBox().containsPoint(at)) {
                    close();
                }
                return true;
            };
            engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                touch, this);
        })));
}

// Shrinks the chart first and leaves the actual closing to BaseDlg::close at the end of the
// action. The flag makes further taps during those 0.3 s harmless.
void RestrainDlg::close() {
    if (m_bClosing) {
        return;
    }
    m_bClosing = true;
    // Stops a growth still under way, which would otherwise work against the shrinking; its
    // callback is dropped too, so no touch listener is added to a closing dialog.
    m_chart->stopAllActions();
    m_chart->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0.f)),
        engine::CallFunc::create([this] { BaseDlg::close(); })));
}

void RestrainDlg::onExit() {
    BaseDlg::onExit();
    if (m_bPausedScene) {
        m_bPausedScene = false;
        // The scene it paused, also when the dialog leaves with it.
        if (auto scene = std::dynamic_pointer_cast<GameSceneBase>(m_pausedScene.lock())) {
            scene->SetPause(false);
        }
    }
    const MissionInfo* map = GameDataManager::GetInstance()->GetGameMapInfo();
    // There may be no map info at all, so the pointer is tested before the id.
    if (map && map->id == kGuideMap) {
        td::dispatchEvent(td::GUIDE_CONTINUE);
    }
}

// Must run before the HUD uses these two hooks. The enemy dialog adds itself to the running scene,
// and when Show declines, the temporary pointer lets it go again. The chart is only created and
// returned, so whoever calls the hook has to put it into a scene.
void RegisterBattleTipDialogs() {
    BattleHudHooks& hooks = BattleUILayer::Hooks();
    hooks.showEnemyDesc = [] { EnemyDescDlg::create()->Show(); };
    hooks.restrainDlg = []() -> engine::Ptr<engine::Node> { return RestrainDlg::create(); };
}
