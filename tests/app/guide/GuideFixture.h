// Shared fixture of the guide tests: the dialog fixture (player model, router, shipped tables and
// texts, recorded dialog events) with a game scene running (the pause counter the guide layers
// use), the guide's links installed, nothing saved under "guide", a guide table of the test's
// own when it gives one, the guide's trigger events written down, and a small screen of a module
// whose named buttons report their taps as the game's screens do.
#pragma once

#include "app/GuideManager.h"
#include "app/config/guide_config.h"
#include "app/dialogs/DialogFixture.h"
#include "app/scenes/GameSceneBase.h"
#include "app/trigger/TriggerLinks.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace guidetest {

/// A scene of the home screen's kind: a game scene with its pause counter.
class GuideScene : public GameSceneBase {
public:
    GuideScene() { m_eType = td::SceneType::Main; }
};

/// A screen of module `id` with one button per name in a row across the middle; a tap on one
/// (through the common button handler) is recorded and reported with GUIDE_FINISHED and the
/// module id. It offers itself to the guide when it enters and on CHECK_GUIDE.
class FixtureScreen : public BaseDlg {
public:
    FixtureScreen(td::UIModule id, const std::vector<std::string>& names) : BaseDlg(0) {
        m_uiId = id;
        m_uiRoot = engine::Node::create();
        m_uiRoot->setContentSize({1136, 640});
        addChild(m_uiRoot, kRootZ);
        float x = 1136.f / float(names.size() + 1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto button = td::CreateBtn(td::BtnType::GreenShort);
            button->setName(names[i]);
            button->setPosition(x * float(i + 1), 320);
            td::BtnSetTitle(button.get(), names[i], 16);
            td::BtnAddTouch(button.get(), [this](engine::ui::Widget* tapped) {
                taps.push_back(tapped->getName());
                td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(*m_uiId));
            });
            m_uiRoot->addChild(button);
        }
    }
    void onEnter() override {
        BaseDlg::onEnter();
        AddCustomEvent(std::string(td::CHECK_GUIDE),
                       [this](engine::EventCustom&) { CheckGuide(); });
        CheckGuide();
    }
    engine::ui::Button* button(const std::string& name) const {
        return dynamic_cast<engine::ui::Button*>(m_uiRoot->getChildByName(name));
    }

    std::vector<std::string> taps;
};

class GuideTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        GuideManager::InstallLinks();
        g_LD().SetStr("guide", "");
        freshScene();
        TriggerManager::GetInstance()->SetEventObserver([this](const TriggerEvent& event) {
            const auto field = [&](const char* name) {
                return std::to_string(event.Get(name).asInt());
            };
            switch (event.eType) {
                case td::ConditionType::GuideBegin:
                    guideEvents.push_back("begin " + field("group"));
                    break;
                case td::ConditionType::GuideStepBegin:
                    guideEvents.push_back("step " + field("guideGroup") + "." + field("guideIdx"));
                    break;
                case td::ConditionType::GuideStepEnd:
                    guideEvents.push_back("done " + field("guideGroup") + "." + field("guideIdx"));
                    break;
                case td::ConditionType::GuideEnd:
                    guideEvents.push_back("end " + field("group"));
                    break;
                default:
                    break;
            }
        });
        for (std::string_view name : {td::FORCE_GUIDE_OVER, td::CHECK_GUIDE}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(name), [this](engine::EventCustom& event) {
                    dialogEvents.raised.emplace_back(event.getEventName(), event.getPayload());
                });
        }
    }

    void TearDown() override {
        TriggerManager::GetInstance()->SetEventObserver({});
        config::SetGuideConfig(std::nullopt);
        TriggerLinks::Get() = TriggerLinks{};
        td::GuideTileMapLink() = nullptr;
        g_LD().SetStr("guide", "");
        DialogTest::TearDown();
    }

    /// The guide table of the test: `json` must load without a warning.
    void useTable(const std::string& json) {
        engine::log::Capture capture;
        config::SetGuideConfig(config::ReadGuideConfig(json, "test"));
        ASSERT_EQ(capture.count(engine::LogLevel::Warn), 0u) << capture.lines().front().text;
        guide()->ClearValue();
    }

    /// A new game scene in place of the running one (its presentations and screens go with
    /// the old one), the scene switch's reset, and no guide events recorded.
    void freshScene() {
        auto fresh = engine::make<GuideScene>();
        engine::Director::getInstance()->replaceScene(fresh);
        frame();
        scene = fresh.get();
        game = fresh.get();
        GameControl::ClearValueForType(td::GameControlType::SwichScene);
        guideEvents.clear();
    }

    /// Puts `battle` (its map set up already) in place of the running scene and steps frames
    /// until it has entered; it becomes the scene the presentations go on. False when it does
    /// not enter.
    template <typename Battle>
    bool enterBattle(const engine::Ptr<Battle>& battle) {
        engine::Director::getInstance()->replaceScene(battle);
        for (int i = 0; i < 600 && !battle->IsEntered(); ++i) {
            run(1.f / 60);
        }
        scene = battle.get();
        return battle->IsEntered();
    }

    /// Opens a fixture screen of `id` with buttons of `names` on the running scene.
    FixtureScreen* openScreen(td::UIModule id, const std::vector<std::string>& names) {
        auto screen = engine::make<FixtureScreen>(id, names);
        scene->addChild(screen, td::toInt(td::ZORDER::Min));
        return screen.get();
    }

    /// The first child of the running scene of type T that is still in use, or null.
    template <typename T>
    T* shown() const {
        std::vector<T*> found = childrenOf<T>();
        return found.empty() ? nullptr : found.front();
    }

    GuideManager* guide() const { return GuideManager::GetInstance(); }

    GameSceneBase* game = nullptr;
    std::vector<std::string> guideEvents;  ///< "begin 7", "step 7.1", "done 7.1", "end 7"
};

}  // namespace guidetest
