// The hero tests' fixture: the dialog fixture (a running scene, the request layer over a fake
// HTTP client, the shipped tables, the forced tutorial over) with the hero area's modules
// registered, a player who has joined with a wallet, and helpers that fill the player model the
// way the server's replies do, read the messages the dialogs post and answer them.
#pragma once

#include "app/dialogs/DialogFixture.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/layers/MainMenuUI/HeroModules.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/MessageFraming.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include "pb/GemstoneProtos.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/UserProto.pb.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace herotest {

using td::RequestID;

inline korvat::HeroProto heroProto(std::int64_t id, int hid, int level, int star = 1,
                                   int battle = 0) {
    korvat::HeroProto hero;
    hero.set_id(id);
    hero.set_hid(hid);
    hero.set_level(level);
    hero.set_star(star);
    hero.set_battle(battle);
    return hero;
}

inline korvat::SkillProto skillProto(std::int64_t id, int skillId, int star,
                                     const std::string& items = "") {
    korvat::SkillProto skill;
    skill.set_id(id);
    skill.set_skill_id(skillId);
    skill.set_star(star);
    skill.set_items(items);
    return skill;
}

/// One message a dialog posted.
using Posted = nettest::PostedMessage;

class HeroTest : public dialogtest::DialogTest {
protected:
    static constexpr td::UIModule kModules[] = {td::UIModule::Strengthen, td::UIModule::Hero,
                                                td::UIModule::HeroSkill, td::UIModule::Gem};

    void SetUp() override {
        DialogTest::SetUp();
        InstallInfoRequestBridge();  // the line-up goes through the growth manager's sender
        RegisterHeroModules();
        korvat::UserDetail detail;
        detail.set_camp(20);
        detail.set_gold(5000);
        detail.set_diamond(300);
        detail.set_stamina(30);
        detail.set_mission_level(1);
        detail.set_arena_level(1);
        join(1000000, detail);
    }

    void TearDown() override {
        for (td::UIModule id : kModules) {
            g_MC().RegisterModule(id, nullptr);
        }
        DialogTest::TearDown();
    }

    void setHeroes(const std::vector<korvat::HeroProto>& heroes) {
        korvat::GetHerosResponse reply;
        for (const auto& hero : heroes) {
            *reply.add_heroprotos() = hero;
        }
        deliver(RequestID::GetHeros_req, reply);
    }
    void setSkills(const std::vector<korvat::SkillProto>& skills) {
        korvat::GetSkillLibResponse reply;
        for (const auto& skill : skills) {
            *reply.add_skillproto() = skill;
        }
        deliver(RequestID::GetSkillLib, reply);
    }
    /// Gems: unique id, gem id, wearer.
    void setGems(const std::vector<std::tuple<std::int64_t, int, std::int64_t>>& gems) {
        korvat::GetGemsResponse reply;
        for (const auto& [id, gemId, hero] : gems) {
            korvat::GemstoneProto* gem = reply.add_gemstone();
            gem->set_id(id);
            gem->set_gemstoneid(gemId);
            gem->set_hero_id(hero);
        }
        deliver(RequestID::GetGems, reply);
    }
    /// The backpack, as the pack load sends it.
    void setItems(const std::map<int, int>& items) {
        korvat::GetPackResponse reply;
        reply.set_state(td::toInt(td::ResponseState::Success));
        for (const auto& [item, num] : items) {
            korvat::ItemProto* entry = reply.add_itemproto();
            entry->set_itemid(item);
            entry->set_num(num);
        }
        deliver(RequestID::GetPack, reply);
    }
    /// Item changes pushed by the server (signed counts).
    void pushItems(const std::map<int, int>& changes) {
        korvat::UpdateItemsResponse reply;
        reply.set_state(td::toInt(td::ResponseState::Success));
        for (const auto& [item, num] : changes) {
            korvat::ItemProto* entry = reply.add_itemproto();
            entry->set_itemid(item);
            entry->set_num(num);
        }
        deliver(RequestID::UpdateItems, reply);
    }
    void setGold(int gold) {
        korvat::UpgradeResponse wallet;
        wallet.set_gold(gold);
        deliver(RequestID::UpdateUser_req, wallet);
    }

    /// Every message in the posts not answered yet, in order.
    std::vector<Posted> posted() const { return nettest::PostedMessages(*http); }
    std::vector<Posted> posted(RequestID id) const { return nettest::PostedMessages(*http, id); }
    /// Answers the oldest post with the blocks.
    void answer(const std::vector<std::pair<RequestID, const google::protobuf::Message*>>& blocks) {
        ASSERT_FALSE(http->pending.empty());
        http->reply(0, 200, nettest::replyOf(blocks));
    }
    void answerState(RequestID id, td::ResponseState state) {
        korvat::StateResponse reply;
        reply.set_state(td::toInt(state));
        answer({{id, &reply}});
    }

    /// Opens the hero hub the way the router does and waits out its entry.
    HeroInfoNewDlg* openHub(std::optional<std::vector<int>> subIndex = {}) {
        auto* hub =
            dynamic_cast<HeroInfoNewDlg*>(g_MC().OpenModule(td::UIModule::Hero, {}, subIndex));
        run(2.5f);
        return hub;
    }

    template <typename T = engine::Node>
    static T* find(engine::Node& root, const std::string& name) {
        return engine::ui::LayoutLoader::find<T>(root, name);
    }
    static std::string textOf(engine::Node& root, const std::string& name) {
        auto* text = find<engine::ui::Text>(root, name);
        return text ? text->getString() : "";
    }
    /// GUIDE_FINISHED reports with the module's id.
    std::size_t guideReports(td::UIModule id) const {
        std::size_t n = 0;
        for (const auto& [name, payload] : dialogEvents.raised) {
            n += name == td::GUIDE_FINISHED && payload == std::to_string(td::toInt(id));
        }
        return n;
    }
    /// The caption the code gave a layout button.
    static std::string titleOf(engine::Node* button) {
        engine::Node* title =
            button ? button->getChildByName(engine::ui::Button::kTitleName) : nullptr;
        if (auto* label = dynamic_cast<engine::Label*>(title)) {
            return label->getString();
        }
        auto* text = dynamic_cast<engine::ui::Text*>(title);
        return text ? text->getString() : "";
    }
};

}  // namespace herotest
