// Shared fixture of the dialog tests: the player-model fixture (fresh director with a running
// scene, request layer over a fake HTTP client, the shipped tables) with the forced tutorial
// over, the router and the popup queues reset, a recording audio engine, a recording phone
// bridge, the dialog events written down, and helpers for touches, frames and toasts.
#pragma once

#include "app/GuideManager.h"
#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/MaskLayer.h"
#include "app/player/PlayerFixture.h"
#include "app/ui/UiFixture.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/text/Label.h"
#include "support/GuideSupport.h"
#include "support/TestSupport.h"

#include "pb/ErrorProto.pb.h"

#include <filesystem>
#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

/// Remembers the exit dialogs the phone was asked for.
class RecordingBridge : public DesktopPlatformBridge {
public:
    explicit RecordingBridge(int& exits) : m_exits(exits) {}
    void showExitDlg(const std::string&) override { ++m_exits; }

private:
    int& m_exits;
};

/// A dialog of a module: closes on CLOSE_MODULE with its id like every module dialog.
class ModuleDlg : public BaseDlg {
public:
    ModuleDlg(td::UIModule id, engine::Value data) : data(std::move(data)) { m_uiId = id; }
    engine::Value data;
};

class DialogTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        scene = engine::Director::getInstance()->getRunningScene();
        auto backend = std::make_unique<uitest::RecordingAudio>();
        audio = backend.get();
        audioEngine = std::make_unique<engine::AudioEngine>(std::move(backend));
        SoundUtil::UseAudioEngine(audioEngine.get());
        pu().SetBridge(std::make_unique<RecordingBridge>(exitDialogs));
        // The reset leaves the player without a main-line task: the forced tutorial is over.
        GameControl::ClearValueForType(td::GameControlType::Login);
        InformationManager::GetInstance()->Reset();
        for (std::string_view name :
             {td::ON_All_DLG_CLOSE, td::GUIDE_FINISHED, td::CLOSE_MODULE, td::GUIDE_CONTINUE}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(name), [this](engine::EventCustom& event) {
                    dialogEvents.raised.emplace_back(event.getEventName(), event.getPayload());
                });
        }
    }

    void TearDown() override {
        for (const auto& [id, count] : built) {
            g_MC().RegisterModule(id, nullptr);
        }
        InformationManager::GetInstance()->Reset();
        SoundUtil::UseAudioEngine(nullptr);
        pu().SetBridge(std::make_unique<DesktopPlatformBridge>());
        playertest::PlayerFixture::TearDown();
    }

    /// Registers a module dialog for `id` that counts its constructions.
    void registerModule(td::UIModule id) {
        built[id] = 0;
        g_MC().RegisterModule(id, [this, id](const engine::Value& data, const std::vector<int>&) {
            ++built[id];
            return engine::make<ModuleDlg>(id, data);
        });
    }

    void touch(engine::Vec2 point) {
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        input->dispatchTouchBegan(1, point);
        input->dispatchTouchEnded(1, point);
    }
    void touchNode(engine::Node& node) {
        const engine::Size& size = node.getContentSize();
        touch(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    /// Frames of 1/60 s for `seconds`.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(1.f / 60.f);
        }
    }
    /// The text of the newest toast (the one with the highest tag from ZORDER Info), or "".
    std::string lastToast() const {
        std::string text;
        for (int tag = td::toInt(td::ZORDER::Info); tag < td::toInt(td::ZORDER::Info) + 20; ++tag) {
            engine::Node* box = scene->getChildByTag(tag);
            if (!box) {
                continue;
            }
            for (const auto& child : box->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                    text = label->getString();
                }
            }
        }
        return text;
    }
    /// Frames enough for the send tick; the messages of every post now waiting, in order.
    std::vector<nettest::PostedMessage> posted() {
        frame();
        return nettest::PostedMessages(*http);
    }
    std::vector<nettest::PostedMessage> posted(td::RequestID id) {
        frame();
        return nettest::PostedMessages(*http, id);
    }
    /// Answers the oldest waiting post (after the send tick when none waits yet) with these
    /// blocks.
    void answer(
        const std::vector<std::pair<td::RequestID, const google::protobuf::Message*>>& blocks) {
        if (http->pending.empty()) {
            frame();
        }
        ASSERT_FALSE(http->pending.empty());
        http->reply(0, 200, nettest::replyOf(blocks));
    }
    /// Answers the oldest waiting post with a bare state.
    void answerState(td::RequestID id, td::ResponseState state) {
        korvat::StateResponse reply;
        reply.set_state(td::toInt(state));
        answer({{id, &reply}});
    }

    /// A layer under everything that counts in `below` the touches that reach it.
    void watchTouchesBelow() {
        auto ground = engine::Layer::create();
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
            ++below;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, ground.get());
        scene->addChild(ground, -1000);
    }

    struct Screen {
        const char* name;
        std::function<void(engine::Scene&)> open;
        float seconds;  ///< run before the picture
    };
    /// Each screen on a fresh scene over `backdrop`, drawn to build/.../FOLDER/NAME.png.
    void drawScreens(const std::string& folderName, const std::vector<Screen>& screens,
                     const std::function<void(engine::Scene&)>& backdrop) {
        engine::installDrawingServices();
        const std::filesystem::path folder = testsupport::binaryDir() / folderName;
        std::filesystem::create_directories(folder);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(screen.name);
            InformationManager::GetInstance()->Reset();
            auto fresh = engine::Scene::create();
            engine::Director::getInstance()->replaceScene(fresh);
            run(1.f / 60);
            scene = fresh.get();
            backdrop(*scene);
            screen.open(*scene);
            run(screen.seconds);
            const std::filesystem::path png = folder / (std::string(screen.name) + ".png");
            ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
            EXPECT_GT(std::filesystem::file_size(png), 2000u);
        }
    }

    template <typename T>
    std::vector<T*> childrenOf() const {
        std::vector<T*> found;
        for (const auto& child : scene->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child.get())) {
                found.push_back(node);
            }
        }
        return found;
    }

    engine::Scene* scene = nullptr;
    uitest::RecordingAudio* audio = nullptr;
    std::unique_ptr<engine::AudioEngine> audioEngine;
    int exitDialogs = 0;
    int below = 0;  ///< touches that reached watchTouchesBelow's layer
    std::map<td::UIModule, int> built;  ///< constructions of each registered module
    nettest::RaisedEvents dialogEvents;
};

}  // namespace dialogtest
