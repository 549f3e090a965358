/*
 * Lets the player choose a mode and a hero and starts the Bombard battle with them. The
 * constructor gathers the hero ids, builds the list and selects its first entry; each new
 * selection redraws the skeleton, name, voice and skill slots. m_curHeroIndex counts from 1, while
 * m_vHeroItems counts from 0 and keeps the same order as the list widgets. The start button tests
 * attempts and hero locally and sends the mode; an accepted reply then counts the attempt, stores
 * the battle data and enters the battle.
 */
#include "app/layers/MainMenuUI/BombDlg.h"

#include "app/GameDataManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/config/hero_sound_config.h"
#include "app/data/ArmyData.h"
#include "app/data/SideModeRecords.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/net/ReplyState.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/BombSkillUI.h"
#include "app/widgets/TabButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include "pb/MissionProto.pb.h"

#include <algorithm>

namespace {

constexpr const char* kSelectName = "select";
constexpr const char* kSlotContent = "slotContent";
constexpr float kSelectShare = 0.95f;

/// The frame, the head at 80 % of its size and the border over it, on an item 30 units taller
/// than the frame.
engine::Ptr<engine::ui::Widget> heroItem(engine::Ptr<engine::Sprite> head) {
    auto frame = engine::Sprite::create(BombDlg::kFrame);
    const engine::Size frameSize = frame->getContentSize();
    auto item = engine::ui::Layout::create();
    item->setContentSize({frameSize.width, frameSize.height + BombDlg::kItemExtraHeight});
    item->setAnchorPoint({0.5f, 0.5f});
    // Frame, head and border share this point, the middle of the taller item, so the extra height
    // is split evenly above and below the frame.
    const engine::Vec2 centre{frameSize.width / 2,
                              (frameSize.height + BombDlg::kItemExtraHeight) / 2};
    frame->setPosition(centre);
    item->addChild(frame);
    // Without a head the item still shows its frame and border.
    if (head) {
        head->setScale(BombDlg::kHeadScale);
        head->setPosition(centre);
        head->setName("head");
        item->addChild(head, 1);
    }
    auto border = engine::Sprite::create(BombDlg::kBorder);
    border->setPosition(centre);
    item->addChild(border, 2);
    return item;
}

}  // namespace

engine::Ptr<BombDlg> BombDlg::create() {
    return engine::make<BombDlg>();
}

BombDlg::BombDlg() : SideModeEntryDlg(td::UIModule::Bombard, "BombDlg") {
    // The ids must be collected before InitUI, which builds the hero list from m_vHeroIDs.
    InitData();
    InitUI();
}

void BombDlg::InitData() {
    const std::int64_t last = g_LD().GetInt(kLastHeroKey, 0);
    m_vHeroIDs.clear();
    for (const auto& [id, hero] : UserDataManager::GetInstance()->GetHeroData()) {
        // The hero of the last battle goes to the front, where InitHeroList will select it: ids
        // 11, 12, 13 with 12 stored become 12, 11, 13. If the stored id is no longer owned, the
        // order of the player data stays.
        if (id == last) {
            m_vHeroIDs.insert(m_vHeroIDs.begin(), id);
        } else {
            m_vHeroIDs.push_back(id);
        }
    }
}

void BombDlg::InitUI() {
    LoadUI("BombLayer", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Bomb");
    WireAttempts();
    td::BtnAddTouch(engine::ui::LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_start"),
                    [this](engine::ui::Widget*) { OnStartBtnClicked(); });
    CreateHeroList();
    CreateTabs(1);
}

void BombDlg::CreateTabs(int mode) {
    CreateModeTabs(*m_uiRoot, mode, [this](int d) { return OnModeTabClicked(d); });
}

std::optional<bool> BombDlg::OnModeTabClicked(int index) {
    const std::optional<bool> chosen = ChooseMode(index);
    // A redraw follows just when ChooseMode reports true; false and empty are passed back to the
    // tabs unchanged.
    if (chosen == true) {
        RefreshUI();
    }
    return chosen;
}

void BombDlg::CreateHeroList() {
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_hero");
    if (!panel) {
        return;
    }
    m_heroList = engine::ui::ListView::create();
    m_heroList->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_heroList->setGravity(engine::ui::ListView::Gravity::CenterHorizontal);
    m_heroList->setContentSize(panel->getContentSize());
    m_heroList->setName("List_hero");
    m_heroList->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        // Other list events and indexes outside the items are ignored, which also covers a click
        // reported with a negative index.
        if (name != "clicked" || index < 0 ||
            static_cast<std::size_t>(index) >= m_vHeroItems.size()) {
            return;
        }
        if (m_vHeroItems[static_cast<std::size_t>(index)].owned) {
            // The list counts from 0 and the selection from 1, so the first row selects 1. Greyed
            // heroes the player does not own do not react.
            SetHeroItemSelect(index + 1);
        }
    });
    panel->addChild(m_heroList, 1);
    InitHeroList();
}

void BombDlg::InitHeroList() {
    // Items and list rows are emptied together, because a clicked row number is used directly as
    // an index into m_vHeroItems.
    m_vHeroItems.clear();
    m_heroList->removeAllItems();
    UserDataManager* player = UserDataManager::GetInstance();
    std::vector<int> ownedKinds;
    for (std::int64_t id : m_vHeroIDs) {
        // An id whose hero has since gone from the player data gets no row.
        if (const HeroData* hero = player->GetHeroData(id)) {
            m_vHeroItems.push_back(CreateHeroItem(*hero));
            ownedKinds.push_back(HeroKind(hero->hid));
        }
    }
    for (int kind : kHeroKinds) {
        // Owned heroes come first and the remaining kinds follow in grey, so a kind with at least
        // one owned hero is not repeated as missing.
        if (std::find(ownedKinds.begin(), ownedKinds.end(), kind) != ownedKinds.end()) {
            continue;
        }
        if (std::optional<HeroInfo> info = ActorInfoManager::GetInstance()->GetHeroInfo(kind)) {
            m_vHeroItems.push_back(CreateNoHeroItem(*info));
        }
    }
    for (const HeroItem& item : m_vHeroItems) {
        m_heroList->pushBackCustomItem(item.widget);
    }
    m_heroList->refreshView();
    // If no hero is owned this selects a greyed entry; RefreshHeroDetail then shows no hero, and
    // the start button refuses because the entry is not owned.
    SetHeroItemSelect(1);
}

BombDlg::HeroItem BombDlg::CreateHeroItem(const HeroData& heroData) {
    auto head = engine::Sprite::create(heroData.heroInfo.head + std::string(td::PNG_Suffix));
    const engine::Size headSize = head->getContentSize();
    const float headScale = head->getScale();
    HeroItem item{heroItem(head), heroData.id, true};
    auto select = engine::Sprite::create(kSelectFrame);
    const engine::Size frameSize = select->getContentSize();
    if (frameSize.width > 0 && frameSize.height > 0) {
        // 95 % of the head as it shows
        const float shown = headScale * kSelectShare;
        select->setScale(headSize.width * shown / frameSize.width,
                         headSize.height * shown / frameSize.height);
    }
    // heroItem has already centred the head, so the selection frame can take over its position.
    select->setPosition(head->getPosition());
    select->setVisible(false);
    select->setName(kSelectName);
    // Drawn above the border, which sits at 2, and kept hidden until SetHeroItemSelect finds it by
    // name.
    item.widget->addChild(select, 3);
    return item;
}

BombDlg::HeroItem BombDlg::CreateNoHeroItem(const HeroInfo& heroInfo) {
    // The id stored here is the one from the hero table, not that of an owned hero, so owned has
    // to be checked before the id is looked up in the player data. The item gets no selection
    // frame, which is why the selection code tests for one.
    return {heroItem(td::CreateGreySprite(heroInfo.head + std::string(td::PNG_Suffix))),
            heroInfo.id, false};
}

void BombDlg::SetHeroItemSelect(int index) {
    // Choosing the current hero again does nothing, so the skeleton is not rebuilt and the voice
    // is not replayed. The range test also means a stored index was valid for m_vHeroItems when it
    // was set.
    if ((m_curHeroIndex && *m_curHeroIndex == index) || index < 1 ||
        index > static_cast<int>(m_vHeroItems.size())) {
        return;
    }
    if (m_curHeroIndex) {
        const HeroItem& old = m_vHeroItems[static_cast<std::size_t>(*m_curHeroIndex - 1)];
        old.widget->setScale(1);
        if (engine::Node* frame = old.widget->getChildByName(kSelectName)) {
            frame->setVisible(false);
        }
    }
    // Must be stored before RefreshHeroDetail, which takes the hero to show from it.
    m_curHeroIndex = index;
    const HeroItem& item = m_vHeroItems[static_cast<std::size_t>(index - 1)];
    item.widget->setScale(kSelectedScale);
    if (engine::Node* frame = item.widget->getChildByName(kSelectName)) {
        frame->setVisible(true);
    }
    RefreshHeroDetail();
}

void BombDlg::RefreshHeroDetail() {
    // The old skeleton goes before any early return, so it cannot remain on screen beside a
    // different selection.
    if (m_heroSkeleton) {
        m_heroSkeleton->removeFromParent();
        m_heroSkeleton.reset();
    }
    if (!m_curHeroIndex) {
        return;
    }
    const HeroItem& item = m_vHeroItems[static_cast<std::size_t>(*m_curHeroIndex - 1)];
    const HeroData* hero =
        item.owned ? UserDataManager::GetInstance()->GetHeroData(item.id) : nullptr;
    if (!hero) {
        return;
    }
    const HeroInfo& info = hero->heroInfo;
    if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
        if (auto skeleton = native::SkeletonUnit::create(info.image)) {
            skeleton->setScale(static_cast<float>(info.scale.value_or(1)));
            const engine::Size& size = bg->getContentSize();
            skeleton->setPosition(size.width / 2, size.height * 0.3f);
            skeleton->PlayAni("skill_01", false);
            skeleton->PlayAni("stand", true, true);
            skeleton->setName("heroSkeleton");
            bg->addChild(skeleton, 1);
            m_heroSkeleton = skeleton;
        }
    }
    if (auto* name = dynamic_cast<engine::ui::Text*>(td::FindNode(m_uiRoot.get(), "Text_name"))) {
        name->setString(info.name);
    }
    const HeroSoundConfig* voices = GetHeroSoundConfig(hero->hid);
    // Needs at least two lines to pick from; a hero with a single one stays silent. The bounds are
    // the first and last index, for example 0 and 2 for three lines.
    if (voices && voices->magic.size() >= 2) {
        const int pick = td::RandomInt(0, static_cast<int>(voices->magic.size()) - 1);
        G_SoundUtil().PlaySound(voices->magic[static_cast<std::size_t>(pick)]);
    }
    RefreshSkill(*hero);
}

void BombDlg::RefreshSkill(const HeroData& heroData) {
    const auto& library = UserDataManager::GetInstance()->GetSkillLib();
    for (int slot = 1; slot <= 5; ++slot) {
        engine::Node* holder = td::FindNode(m_uiRoot.get(), "Image_skill" + std::to_string(slot));
        if (!holder) {
            continue;
        }
        // Cleared before the tests that skip a slot; otherwise an empty slot would keep the icon
        // of the hero shown before.
        holder->removeChildByName(kSlotContent);
        const bool active = slot > 3;
        // Slots 1 to 3 are the passive skills and 4 and 5 the active ones, each group counted from
        // 1: slot 5 is active skill 2 and reads activeSkill[1].
        const int index = active ? slot - 3 : slot;
        const std::int64_t unique =
            active ? heroData.activeSkill[static_cast<std::size_t>(index - 1)]
                   : heroData.passiveSkill[static_cast<std::size_t>(index - 1)];
        auto found = library.find(unique);
        // An id of 0, or one the skill library does not hold, leaves the slot empty.
        if (unique == 0 || found == library.end()) {
            continue;  // nothing equipped in the slot
        }
        const SkillData& skill = found->second;
        auto icon = td::CreateSkillIcon(skill.skillInfo.id, skill.star, skill.quality.value_or(0));
        if (!icon) {
            continue;
        }
        const engine::Size& size = holder->getContentSize();
        icon->setScale(kSkillScale);
        icon->setPosition(size.width / 2, size.height / 2);
        icon->setName(kSlotContent);
        holder->addChild(icon, 1);
        if (!td::IsHeroSkillUnlock(heroData.level, active, index).open) {
            icon->setColor(td::BTN_PRESSED_COLOR);
            auto lock = engine::Sprite::create(kSlotLock);
            const engine::Size& iconSize = icon->getContentSize();
            lock->setPosition(iconSize.width / 2, iconSize.height / 2);
            // The lock is a child of the icon and inherits its scale; the inverse cancels that, so
            // with a scale of 0.5 the lock gets 2 and shows at its own size.
            lock->setScale(1 / kSkillScale);
            icon->addChild(lock, 10);
        }
    }
}

void BombDlg::OnStartBtnClicked() {
    // Attempts are tested before the hero, so a player short of both sees the message about
    // attempts.
    if (SideModeRecords::GetDungeonTime(td::UIModule::Bombard) <= 0) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::MISSION_TIME_NOT_ENOUGH));
        return;
    }
    if (!m_curHeroIndex || !m_vHeroItems[static_cast<std::size_t>(*m_curHeroIndex - 1)].owned) {
        td::alert(g_LM().getBy("mode_no_hero"), true);
        return;
    }
    SendBombStartReq();
}

void BombDlg::SendBombStartReq() {
    // Further taps are dropped while a start is out, so one reply cannot be followed by a second
    // battle start; BombStartCallback clears the flag.
    if (m_bStarting) {
        return;
    }
    m_bStarting = true;
    auto request = std::make_shared<korvat::BombStartRequest>();
    // The request carries just the mode. The chosen hero stays on the client and joins the battle
    // data when the reply arrives.
    request->set_type(m_mode);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::BombStart, request, {}});
}

void BombDlg::BombStartCallback(const google::protobuf::Message& reply, const engine::Value&) {
    // Cleared ahead of every early return, so a refused start can be tried again.
    m_bStarting = false;
    const auto* start = dynamic_cast<const korvat::BombStartResponse*>(&reply);
    // A reply of another message type makes the cast null and is handled like a refusal.
    if (!start || td::IsReplyRefused(reply)) {
        td::alert(g_LM().getBy("mode_start_refused"), true);
        return;
    }
    if (!m_curHeroIndex) {
        return;
    }
    // The attempt is taken off after the server has accepted, so a refusal costs none.
    SideModeRecords::UpdateDungeonTime(td::UIModule::Bombard, -1);
    m_bombData.mode = m_mode;
    m_bombData.hero =
        static_cast<int>(m_vHeroItems[static_cast<std::size_t>(*m_curHeroIndex - 1)].id);
    m_bombData.monsters.assign(start->monsters().begin(), start->monsters().end());
    SaveBombData();
    // The battle data has to be complete and stored before EnterBattle, as the dialog hands it on
    // through GameDataManager and not as an argument.
    GameDataManager::GetInstance()->SetBombData(m_bombData);
    td::EnterBattle(td::BOMB_ID);
}

void BombDlg::SaveBombData() {
    // InitData reads this key when the dialog is next built and puts the hero at the front of the
    // list.
    g_LD().SetInt(kLastHeroKey, m_bombData.hero);
}

void BombDlg::ShowSkillDetail(const SkillData* skillData, std::function<void()> unselectCb) {
    // Closes an earlier panel first, so m_skillUI refers to the single one open.
    HideSkillDetail();
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (!bg) {
        return;
    }
    m_skillUI = BombSkillUI::create();
    m_skillUI->setPosition(0, 0);
    bg->addChild(m_skillUI, -1);
    m_skillUI->RefreshUI(skillData, std::move(unselectCb));
}

void BombDlg::HideSkillDetail() {
    // May be called with nothing open; the selection mark, the active flags and the tap callback
    // are reset in either case.
    if (m_skillUI) {
        m_skillUI->Close();
        m_skillUI.reset();
    }
    if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
        bg->removeChildByName("skillSelect");
    }
    m_skillActive.fill(false);
    m_skillTapCb = nullptr;
}

void BombDlg::AddEvents() {
    if (m_heroList) {
        ForwardListTouches(*this, *m_heroList);
    }
    AddCustomEvent(std::string(td::HERO_DATA_INITED), [this](engine::EventCustom&) {
        // Holds a reference to the dialog through the handler, since close could otherwise drop
        // the last one while this code still runs. Reopening builds a fresh dialog, because the
        // hero list is gathered in the constructor and would still show the old data.
        auto keep = getPtr();
        close();
        g_MC().OpenModule(td::UIModule::Bombard);
    });
}

void BombDlg::onEnter() {
    BaseDlg::onEnter();
    // Registered on entering, before a tap on the start button can send the request this handler
    // answers.
    m_replies.Add(td::RequestID::BombStart,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      BombStartCallback(reply, cbData);
                  });
    m_ticket.Listen();
    AddEvents();
}
