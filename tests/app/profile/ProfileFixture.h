// The fixture of the player's own dialogs: the dialog fixture over small tables (eleven
// portraits, twelve ranks, a missions tab of fourteen achievements), the profile modules
// registered, a player who has joined, the developer messages written down, and helpers that
// read the posted messages and answer them.
#pragma once

#include "app/dialogs/DialogFixture.h"
#include "app/info/AchievementInfo.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/worldmap/ProfileModules.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/MessageFraming.h"
#include "app/utils/PlatformBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "support/FixtureTables.h"

#include "pb/AchievementProto.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/RoleProto.pb.h"
#include "pb/UserProto.pb.h"

#include <string>
#include <utility>
#include <vector>

namespace profiletest {

using td::RequestID;

/// Portraits 1 and 2 open, 3 by soldier 301, 4 by mission 1003, 5 by hero 1300, then six that
/// stay locked: an unknown kind, a malformed cell and four of the known kinds.
inline constexpr const char* kPortraits =
    "id,file,unlock\nint,char,char\n"
    "1,UI/touxiang/1,0\n2,UI/touxiang/2,0\n3,UI/touxiang/3,1#301\n4,UI/touxiang/4,2#1003\n"
    "5,UI/touxiang/5,3#1300\n6,UI/touxiang/1,9#1\n7,UI/touxiang/2,1\n8,UI/touxiang/3,1#999\n"
    "9,UI/touxiang/4,2#9999\n10,UI/touxiang/5,3#9999\n11,UI/touxiang/1,1#998\n";

inline std::string honorTable() {
    std::string text =
        "id,level,military_rank,honor_need,limit,atk_increase,image\n"
        "int,int,char,int,char,int,char\n";
    for (int id = 1; id <= 12; ++id) {
        const int need = id == 1 ? 0 : (id - 1) * (id - 1) * 100;
        text += std::to_string(id) + "," + std::to_string(id) + ",rank" +
                std::to_string((id - 1) % 5 + 1) + "," + std::to_string(need) + ",0#" +
                std::to_string(500 + id * 100) + "," + std::to_string(id * 5) + ",UI/icon/rank/" +
                std::to_string((id - 1) % 5 + 1) + "\n";
    }
    return text;
}

/// The shipped five, two more general ones (4 and 5) and thirteen more missions achievements
/// (ids 10 to 22), so that the missions tab holds fourteen.
inline std::string achievementTable() {
    std::string text =
        "id,type,name,descrip,get_type,award,image\nint,int,char,char,char,char,char\n"
        "1,0,ach1n,ach1d,1#100,50000#50,UI/icon/achieve/1\n"
        "2,1,ach2n,ach2d,2#1000,20001#1000,UI/icon/achieve/2\n"
        "3,2,ach3n,ach3d,3#1,20001#2000|21001#5,UI/icon/achieve/3\n"
        "4,0,ach1n,ach1d,1#50000,20002#10,UI/icon/achieve/1\n"
        "5,0,ach1n,ach1d,1#1,20001#100,UI/icon/achieve/1\n"
        "183,2,ach183n,ach183d,4#1,50000#20,UI/icon/achieve/183\n"
        "200,0,ach200n,ach200d,5#3,20001#3000,UI/icon/achieve/200\n";
    for (int id = 10; id <= 22; ++id) {
        text += std::to_string(id) + ",1,ach2n,ach2d,2#1,20001#" + std::to_string(id * 10) +
                ",UI/icon/achieve/2\n";
    }
    return text;
}

/// Writes down the developer messages.
class DebugBridge : public DesktopPlatformBridge {
public:
    explicit DebugBridge(std::vector<std::string>& messages) : m_messages(messages) {}
    void logDebug(const std::string& text) override { m_messages.push_back(text); }

private:
    std::vector<std::string>& m_messages;
};

using Posted = nettest::PostedMessage;

class ProfileTest : public dialogtest::DialogTest {
protected:
    static constexpr td::UIModule kModules[] = {td::UIModule::PlayerInfo, td::UIModule::Name,
                                                td::UIModule::System, td::UIModule::Achievement};

    static void InstallTables() {
        static const std::string honors = honorTable();
        static const std::string achievements = achievementTable();
        static const testsupport::FixtureTable tables[] = {
            {"Config/portrait.csv", kPortraits},
            {"Config/honor.csv", honors},
            {"Config/achievement.csv", achievements}};
        static const bool loaded = [] {
            engine::FileUtils::getInstance().setGeneratedResourcesFolder(
                (testsupport::binaryDir() / "res-gen").string());
            testsupport::InstallFixtureTables(tables);
            // The managers read their tables once, before the shipped folder comes first.
            WardenInfoManager::GetInstance()->Init();
            AchievementInfo::GetInstance()->Init();
            return true;
        }();
        (void)loaded;
    }

    void SetUp() override {
        InstallTables();
        InstallInfoRequestBridge();  // the mission manager's road to the request layer
        DialogTest::SetUp();
        pu().SetBridge(std::make_unique<DebugBridge>(debugMessages));
        RegisterProfileModules();
        if (JoinsOnSetUp()) {
            joinAs();
        }
    }
    /// Joins through the fake HTTP client at set-up; the local server's tests log in instead.
    virtual bool JoinsOnSetUp() const { return true; }

    void TearDown() override {
        kept.clear();
        for (td::UIModule id : kModules) {
            g_MC().RegisterModule(id, nullptr);
        }
        DialogTest::TearDown();
    }

    void joinAs(const std::string& nickname = "Tess", int diamond = 500, int reputation = 0,
                int portrait = 1) {
        korvat::UserDetail detail;
        detail.set_nickname(nickname);
        detail.set_camp(20);
        detail.set_gold(1000);
        detail.set_diamond(diamond);
        detail.set_stamina(30);
        detail.set_reputation(reputation);
        detail.set_image_id(portrait);
        detail.set_mission_level(1);
        detail.set_arena_level(1);
        join(1000000, detail);
    }

    /// The server's achievement list: id, progress, state.
    void setAchievements(const std::vector<std::tuple<int, int, td::AchievementState>>& list) {
        korvat::AchieventmentResponse reply;
        for (const auto& [id, num, state] : list) {
            korvat::AchieventmentProto* entry = reply.add_achieventmentproto();
            entry->set_id(id);
            entry->set_num(num);
            entry->set_receive(td::toInt(state));
        }
        deliver(RequestID::Achieventment, reply);
    }

    std::vector<Posted> posted() const { return nettest::PostedMessages(*http); }
    std::vector<Posted> posted(RequestID id) const { return nettest::PostedMessages(*http, id); }
    void answer(const std::vector<std::pair<RequestID, const google::protobuf::Message*>>& blocks) {
        ASSERT_FALSE(http->pending.empty());
        http->reply(0, 200, nettest::replyOf(blocks));
    }
    void answerState(RequestID id, td::ResponseState state) {
        korvat::StateResponse reply;
        reply.set_state(td::toInt(state));
        answer({{id, &reply}});
    }

    template <typename T = engine::Node>
    static T* find(engine::Node& root, const std::string& name) {
        return engine::ui::LayoutLoader::find<T>(root, name);
    }
    static std::string textOf(engine::Node& root, const std::string& name) {
        engine::Node* node = find(root, name);
        if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
            return text->getString();
        }
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : "";
    }
    /// The dialog of type T on the running scene, the newest one, kept alive for the test
    /// (so that a test can still ask a dialog that has closed).
    template <typename T>
    T* top() {
        std::vector<T*> all = childrenOf<T>();
        if (all.empty()) {
            return nullptr;
        }
        kept.push_back(all.back()->getPtr());
        return all.back();
    }
    /// Keeps a dialog alive for the test.
    template <typename T>
    T* keep(T* dialog) {
        if (dialog) {
            kept.push_back(dialog->getPtr());
        }
        return dialog;
    }
    /// Taps a node by its name in the dialog and runs half a second.
    void tap(engine::Node& root, const std::string& name) {
        engine::Node* node = find(root, name);
        ASSERT_NE(node, nullptr) << name;
        touchNode(*node);
        run(0.5f);
    }

    std::vector<std::string> debugMessages;
    std::vector<engine::Ptr<engine::Node>> kept;
};

}  // namespace profiletest
