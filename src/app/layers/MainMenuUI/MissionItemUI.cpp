/*
 * Drives one city marker from loading to its occupied look. The constructor loads the layout and
 * wires the fight button; initMissonItem then adds the emblem, the name and the touch handler and
 * ends with CheckState. CheckState reads the player's city records, stores the occupied mission in
 * m_occupMissionId and passes the state to UpdateState, which touches the emblem and the button
 * only when the state has changed. The button reads the stored id when it is tapped.
 */
#include "app/layers/MainMenuUI/MissionItemUI.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "native/SkeletonUnit.h"

#include <utility>

engine::Ptr<MissionItemUI> MissionItemUI::create() {
    return engine::make<MissionItemUI>();
}

// If the layout cannot be loaded the marker stays an empty 80 by 80 layer: the touch node and the
// button remain null, which is why the later methods test them.
MissionItemUI::MissionItemUI() {
    setContentSize({kSize, kSize});
    engine::Ptr<engine::ui::Widget> root = engine::ui::LayoutLoader::load(kLayout);
    if (!root) {
        engine::log::error("home: the layout {} cannot be loaded", kLayout);
        return;
    }
    m_root = root;
    addChild(root);
    m_touchNode = dynamic_cast<engine::ui::Widget*>(root->getChildByTag(kTouchTag));
    m_fightButton = engine::ui::LayoutLoader::find<engine::ui::Button>(*root, "Button_fight");
    if (m_fightButton) {
        m_fightButton->setVisible(false);
        td::BtnAddTouch(m_fightButton, [this](engine::ui::Widget*) {
            g_MC().OpenModule(td::UIModule::MissionDetail, m_occupMissionId);
        });
    }
}

void MissionItemUI::initMissonItem(const CityData* record, TouchHandler handler, int side) {
    if (!record) {
        return;
    }
    m_missionId = record->missionId;
    // The last three digits of a mission id are the city and the thousands the difficulty: 2011
    // gives city 11, a boss city.
    m_cityId = m_missionId % 1000;
    const MissionInfo* info = MissionInfoManager::GetInstance()->GetMissionInfo(m_missionId);

    // The emblem, behind the node that marks its place.
    if (m_touchNode) {
        if (engine::Node* place = m_touchNode->getChildByTag(kEmblemTag)) {
            engine::Ptr<native::SkeletonUnit> emblem =
                native::SkeletonUnit::create(IsBossCity(m_cityId) ? kBossEmblem : kEmblem);
            // A plain node stands in when the skeleton cannot be created; LightAnim's cast then
            // finds no skeleton and does nothing.
            m_emblem = emblem ? engine::Ptr<engine::Node>(emblem) : engine::Node::create();
            m_emblem->setScale(kEmblemScale);
            m_emblem->setPosition(place->getPosition());
            place->getParent()->addChild(m_emblem, place->getLocalZOrder() - 1);
            if (emblem) {
                emblem->PlayAni("animation", true);
            }
        }
    }

    // The name, hidden: the home screen never shows it.
    m_name = td::CreateLabel(info ? g_LM().getBy(info->name) : std::string(), td::WHITE, 15,
                             td::OL_BLACK, 1);
    m_name->setTag(kNameTag);
    m_name->setVisible(false);
    const float half = kSize / 2;
    // The anchor is on the side facing the marker, so a long name grows away from it: side 1 puts
    // the name's bottom centre at (40, 80).
    switch (side) {
        case 0:
            m_name->setAnchorPoint({1, 0.5f});
            m_name->setPosition(0, half);
            break;
        case 1:
            m_name->setAnchorPoint({0.5f, 0});
            m_name->setPosition(half, kSize);
            break;
        case 2:
            m_name->setAnchorPoint({0, 0.5f});
            m_name->setPosition(kSize, half);
            break;
        default:
            m_name->setAnchorPoint({0.5f, 1});
            m_name->setPosition(half, 0);
            break;
    }
    addChild(m_name, 3);

    // The body's touches go on to the map below.
    m_handler = std::move(handler);
    if (m_touchNode) {
        m_touchNode->setTouchEnabled(true);
        m_touchNode->setSwallowTouches(false);
        // The tag now carries the city id, which a handler can read from its sender. It replaces
        // kTouchTag, so later code must use m_touchNode and not look the node up by tag.
        m_touchNode->setTag(m_cityId);
        m_touchNode->addTouchEventListener(
            [this](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
                if (type == engine::ui::TouchEventType::Ended && m_handler) {
                    m_handler(sender);
                }
            });
    }
    CheckState();
}

// Goes from the lowest difficulty up and stops at the first occupied record, so for city 11 an
// occupied 1011 hides an occupied 2011. Difficulties without a record are skipped.
void MissionItemUI::CheckState() {
    UserDataManager* model = UserDataManager::GetInstance();
    td::OccupState state = td::OccupState::Normal;
    for (int k = 1; k <= 3; ++k) {
        const CityData* city = model->GetCityData(k * 1000 + m_cityId);
        if (city && city->occupation != td::OccupState::Normal) {
            m_occupMissionId = city->missionId;
            state = city->occupation;
            break;
        }
    }
    UpdateState(state);
}

void MissionItemUI::UpdateState(td::OccupState state) {
    // m_eState starts empty, so the first call gets past this test even for Normal; a repeated
    // state leaves the running bobbing alone.
    if (m_eState == state) {
        return;
    }
    m_eState = state;
    if (state == td::OccupState::Normal) {
        if (m_fightButton) {
            m_fightButton->setVisible(false);
        }
        return;
    }
    LightAnim("animation02");
    if (m_fightButton) {
        m_fightButton->setVisible(true);
        // A change from one occupied state to another arrives with the old bobbing still running;
        // stopping it and resetting the height keeps two movements from adding up.
        m_fightButton->stopAllActions();
        m_fightButton->setPositionY(5);
        m_fightButton->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(1, {0, 10}),
                                     engine::MoveBy::create(1, {0, -10}))));
    }
}

void MissionItemUI::LightAnim(const std::string& name) {
    if (auto* emblem = dynamic_cast<native::SkeletonUnit*>(m_emblem.get())) {
        emblem->PlayAni(name, true);
    }
}

void MissionItemUI::ShowCityName(bool shown) {
    if (m_name) {
        m_name->setVisible(shown);
    }
}

void MissionItemUI::createMissonItemAnim() {
    if (m_touchNode) {
        if (engine::Node* place = m_touchNode->getChildByTag(kEmblemTag)) {
            place->runAction(createAnim1());
        }
    }
}

// One cycle is up, pause, down, pause: a time of 1.5 seconds gives 3.4 in all. Without a duration
// the time is random, from 1 to just under 2 seconds.
engine::Ptr<engine::Action> MissionItemUI::createAnim1(float offset, std::optional<float> duration) {
    const float time = duration.value_or(1.f + static_cast<float>(td::RandomInt(0, 999)) / 1000.f);
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(time, {0, offset}), 1.4f),
        engine::DelayTime::create(0.2f),
        engine::EaseIn::create(engine::MoveBy::create(time, {0, -offset}), 1.4f),
        engine::DelayTime::create(0.2f)));
}
