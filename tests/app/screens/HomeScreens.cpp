// The home screen's part of the screen check: the greetings, the home screen, every module of the
// router opened over it as the player's taps open it (with the data its opener hands over) and
// each of its tabs, the reward and notice popups, and the chat bar.
#include "ScreensFixture.h"

#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/layers/chat/ChatDlg.h"
#include "app/layers/battle/CampaignResults.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/ui/Widget.h"

#include "TouchInjector.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace screentest {
namespace {

using td::UIModule;

/// Seconds on the home screen before its picture: its idle sparkles have shown by then.
constexpr float kSparklesShown = 6.5f;

/// What a module's opener hands over, made from the starter's state.
struct Opening {
    // Called by CheckHomeAndModules at the moment the module opens, not when the table is built,
    // so the ids it reads are those of the logged-in player. Left empty when the opener hands
    // nothing over; a default Value is passed then.
    std::function<engine::Value()> data;
    // Goes to OpenModule as its third argument; a row that leaves it out passes nullopt.
    std::optional<std::vector<int>> entry = {};
};

// Lets a row of openings() build its data in one expression: {{"type", 1}, {"id", 7}} becomes a
// table value with the two fields type and id.
engine::Value table(std::initializer_list<std::pair<const char*, engine::Value>> fields) {
    engine::Value value = engine::Value::table();
    for (const auto& [key, field] : fields) {
        value.set(key, field);
    }
    return value;
}

// Null when the player owns no hero, so callers test it before reading. The pointer leads into the
// manager's own hero list; read it at once and do not keep it over frames.
const HeroData* firstHero() {
    const auto& heroes = UserDataManager::GetInstance()->GetHeroData();
    return heroes.empty() ? nullptr : &heroes.begin()->second;
}
double firstHeroId() {
    const HeroData* hero = firstHero();
    return hero ? double(hero->id) : 0;
}
// The id is the key of the weapon list, not a field of the weapon. 0 stands for no weapon, as it
// does for the hero and item ids beside it.
double firstWeaponId() {
    const auto& weapons = UserDataManager::GetInstance()->GetWeaponData();
    return weapons.empty() ? 0 : double(weapons.begin()->first);
}
double firstItemId() {
    const auto& items = UserDataManager::GetInstance()->GetAllItem();
    return items.empty() ? 0 : double(items.begin()->first);
}
// Describes the first hero's first active skill as the skill window's opener does, nested under
// skillData. Without a hero, or when the library lacks the skill, the two ids are left out and
// only the flags are set.
engine::Value heroSkill() {
    const HeroData* hero = firstHero();
    const auto& library = UserDataManager::GetInstance()->GetSkillLib();
    // With no hero the search result is set to end(), so the one test below covers both a missing
    // hero and a skill the library does not hold.
    const auto found = hero ? library.find(hero->activeSkill[0]) : library.end();
    engine::Value skill = engine::Value::table();
    if (found != library.end()) {
        // Two different ids: skillUid is the library entry's own id, skillId the skill it refers
        // to.
        skill.set("skillUid", double(found->second.id));
        skill.set("skillId", found->second.skill_id);
    }
    skill.set("isActive", true);
    skill.set("unlock", true);
    return table({{"skillData", skill}});
}

// CheckHomeAndModules asserts that a module with a dialog class has a row here, so a new module
// needs one too, {} when its opener hands nothing over. The map is built once, while the functions
// in it run anew at each opening.
const std::map<UIModule, Opening>& openings() {
    static const std::map<UIModule, Opening> list{
        {UIModule::Guild, {}},
        {UIModule::Mission, {}},
        {UIModule::MissionDetail, {[] { return engine::Value(1001); }}},
        {UIModule::Task, {}},
        {UIModule::PVP, {}},
        {UIModule::Endless, {}},
        {UIModule::Hero, {}},
        {UIModule::Camp, {}},
        {UIModule::Rank, {}},
        {UIModule::Mail, {}},
        {UIModule::Pack, {}},
        {UIModule::Store, {[] { return table({{"type", 1}}); }}},
        {UIModule::Supply, {}},
        {UIModule::Topup, {}},
        {UIModule::DrawCard, {}},
        {UIModule::System, {}},
        {UIModule::WeaponUpgrade, {[] { return table({{"weaponId", firstWeaponId()}}); }}},
        {UIModule::HeroSkill, {heroSkill}},
        {UIModule::BaseCamp, {}},
        {UIModule::Pokedex, {}},
        {UIModule::BuyGold, {}},
        {UIModule::BuyStamina, {}},
        {UIModule::Achievement, {}},
        {UIModule::PlayerInfo, {}},
        {UIModule::Friend, {}},
        {UIModule::Rob, {}},
        {UIModule::Trial, {}},
        {UIModule::Name, {}},
        {UIModule::NewSignIn, {}},
        {UIModule::Activity, {}},
        {UIModule::ItemDetail,
         {[] { return table({{"itemId", firstItemId()}, {"showType", 1}}); }}},
        {UIModule::BaseSkill, {[] { return engine::Value(1); }}},
        {UIModule::UpgradeHeroOrSoldier,
         {[] { return table({{"type", 1}, {"id", firstHeroId()}}); }}},
        {UIModule::Collect, {}},
        {UIModule::Bombard, {}},
        {UIModule::Dungeon, {}},
        {UIModule::VIP, {[] { return table({{"level", 1}}); }}},
        {UIModule::ItemSell, {[] { return table({{"itemId", firstItemId()}}); }}},
        {UIModule::SignInBox, {}},
        {UIModule::Compose, {[] { return table({{"itemId", firstItemId()}}); }}},
        {UIModule::Decompose, {[] { return table({{"itemId", firstItemId()}}); }}},
        {UIModule::WeaponDecompose, {[] { return table({{"id", firstWeaponId()}}); }}},
        {UIModule::Gem, {[] { return table({{"heroId", firstHeroId()}, {"slotId", 1}}); }}},
        {UIModule::Playground, {}},
        {UIModule::Strengthen, {}},
        {UIModule::FirstCharge, {}},
        {UIModule::SoldierGift, {}},
        {UIModule::VideoAd, {[] { return engine::Value(1); }}},
        {UIModule::FightWin,
         {[] {
             // No battle has been fought here, so the result is filled in by hand: item ids with
             // their counts, 300 of 20001, 50 of 20003 and 2 of 50003.
             MissionWinData win;
             win.missionId = 1000;
             win.awards = {{20001, 300}, {20003, 50}, {50003, 2}};
             return win.ToValue();
         }}},
    };
    return list;
}

/// The names of the tabs a window shows (its touchable widgets named "Tab..."), in tree order,
/// each once.
std::vector<std::string> tabsOf(engine::Node& window) {
    // Walks the tree level by level, with the vector as a queue. Names are returned rather than
    // nodes because a tap on one tab may rebuild the others; the caller looks each name up again
    // before it taps.
    std::vector<std::string> names;
    std::vector<engine::Node*> pending{&window};
    while (!pending.empty()) {
        engine::Node* node = pending.front();
        pending.erase(pending.begin());
        // Skipping a hidden node also skips all below it, so the tabs of a page that is not shown
        // are not listed.
        if (!node->isVisible()) {
            continue;
        }
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        // rfind from position 0 matches the start of the name only: "Tab_1" counts, "Button_Tab"
        // does not. A repeated name is dropped, since a lookup by name would lead to the same node
        // twice.
        if (widget && widget->isTouchEnabled() && node->getName().rfind("Tab", 0) == 0 &&
            std::find(names.begin(), names.end(), node->getName()) == names.end()) {
            names.push_back(node->getName());
        }
        for (const auto& child : node->getChildren()) {
            pending.push_back(child.get());
        }
    }
    return names;
}

/// The newest window on the running scene (the last drawn of its children).
engine::Node* frontWindow() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    // The last child is the last drawn only once the children stand in drawing order, so they are
    // sorted before back() is read.
    scene->sortAllChildren();
    return scene->getChildren().back().get();
}

}  // namespace

// The modules open one after another over the same home scene, and the dialogs of one are closed
// before the next opens, so a picture shows one module alone.
void ScreensTest::CheckHomeAndModules() {
    enterHome();
    // Kept to tell whether a module left the home screen. enterHome() replaces the scene, so this
    // must be read again after each call.
    engine::Scene* home = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(home, nullptr);
    // The greetings that are due first, then the home screen itself.
    ASSERT_NO_FATAL_FAILURE(answerGreetings(true));
    run(kSparklesShown);  // the currency icons' sparkles come 3 to 6 s after the entry
    check("home", *home);

    for (const ModuleControl::ModuleRow& row : ModuleControl::GetModuleTable()) {
        if (row.dialogClass.empty()) {
            continue;  // opens nothing
        }
        const std::string name(row.dialogClass);
        SCOPED_TRACE(name);
        const auto opening = openings().find(row.id);
        ASSERT_NE(opening, openings().end()) << "no opening for the module of " << name;
        // An empty std::function throws when called, hence the test before the call.
        const engine::Value data = opening->second.data ? opening->second.data() : engine::Value();
        BaseDlg* opened = g_MC().OpenModule(row.id, data, opening->second.entry);
        // The dialog may close and be freed during the frames that follow. The weak pointer then
        // gives null, where the raw one would dangle.
        const engine::WeakPtr<engine::Node> kept =
            opened ? opened->getPtr() : engine::Ptr<engine::Node>();
        run(1.5f);
        // Held as a strong pointer to the end of the round, so getParent() can still be asked
        // after a tap has closed the dialog.
        const engine::Ptr<engine::Node> dialog = kept.lock();
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The guild opens as a scene of its own, so the whole scene is checked and the dialog
        // assertions below are passed by. Afterwards home is entered again, the pointer renewed
        // and the greetings that come with the entry closed.
        if (row.id == UIModule::Guild) {
            ASSERT_NE(scene, home) << "the guild scene did not open";
            check(name, *scene);
            enterHome();
            home = engine::Director::getInstance()->getRunningScene();
            closeDialogs();
            continue;
        }
        ASSERT_NE(dialog, nullptr) << name << " did not open";
        ASSERT_EQ(scene, home) << name << " left the home screen";
        check(name, *dialog);
        // Each of its tabs, as the player's taps open them.
        for (const std::string& tab : tabsOf(*dialog)) {
            // Looked up afresh: the tab tapped before may have hidden or replaced this one. A
            // dialog without a parent has left the scene.
            engine::Node* node = td::FindNode(dialog.get(), tab);
            if (!node || !td::IsVisible(node) || !dialog->getParent()) {
                continue;
            }
            runner::TouchInjector().Tap(runner::TouchInjector::CentreOf(*node));
            run(1);
            if (!dialog->getParent()) {
                break;
            }
            check(name + "-" + tab, *dialog);
        }
        closeDialogs();
    }
}

void ScreensTest::CheckPopupsAndChat() {
    enterHome();
    ASSERT_NO_FATAL_FAILURE(answerGreetings(false));
    engine::Scene* home = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(home, nullptr);
    InformationManager& info = *InformationManager::GetInstance();
    struct Popup {
        const char* name;
        std::function<void()> show;
        float seconds = 1.5f;  ///< before the picture
    };
    // The functions capture info by reference and run only in the loop below, while it is in
    // scope. The chest alone asks for 4 seconds in place of 1.5.
    const Popup popups[] = {
        {"rewards", [&] { info.ShowInfoDlg({td::ShowInfo::Item, {{20001, 300}, {50003, 2}}, 0}); }},
        {"new-skill", [&] { info.ShowInfoDlg({td::ShowInfo::Skill, {{1, 1}}, 0}); }},
        {"honour-rank", [&] { info.ShowInfoDlg({td::ShowInfo::Honor, {}, 2}); }},
        {"level-up", [&] { info.ShowLevelUp(); }},
        {"chest", [&] { info.ShowOpenBox({{20001, 300}, {50003, 2}, {20003, 50}}); }, 4},
        {"power-up", [&] { info.ShowPowerUp(7330, 7600); }},
        {"task-complete", [&] { info.ShowTaskComplete(); }},
        {"achievement", [&] { info.addAchievementText(1); }},
    };
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.name);
        info.Reset();
        popup.show();
        run(popup.seconds);
        engine::Node* front = frontWindow();
        ASSERT_NE(front, nullptr);
        // frontWindow() has just sorted the children, so front() is the lowest one. If the newest
        // window is that same node, nothing opened over the home screen.
        ASSERT_NE(front, home->getChildren().front().get()) << popup.name << " did not show";
        check(popup.name, *front);
        closeDialogs();
        run(2);  // banners and toasts go by themselves
    }

    // The chat bar over the home screen, opened, with a system line, another player's line and
    // the player's own line typed with markup, which shows as typed.
    auto chat = ChatDlg::create();
    // One step under ZORDER::Min, so that windows placed at Min or above are drawn over the bar.
    home->addChild(chat, td::toInt(td::ZORDER::Min) - 1);
    run(0.5f);
    chat->showOrHideDlg();
    run(1);
    const auto line = [](const char* uid, const char* name, const char* text, bool own) {
        engine::Value record = engine::Value::table();
        record.set("uid", uid);
        record.set("uname", name);
        record.set("messages", text);
        record.set("reputation", 0);
        record.set("date", 0);
        record.set("isSelfSend", own);
        return record;
    };
    chat->appendContent(line("7", "", "Bob|took the city of|Greenford|in the night", false), 3);
    chat->appendContent(line("20001", "Vesna", "Who holds Amber Dunes?", false), 3);
    chat->appendContent(line("1", "Tess", "#color[0xff0000]red? <b>bold</b>", true), 3);
    run(0.5f);
    // The two allowed pieces belong to the player's own line. The check reports such markup as a
    // fault anywhere else.
    check("chat", *chat, {{"#color[0xff0000]red?", "<b>bold</b>"}});
}

}  // namespace screentest
