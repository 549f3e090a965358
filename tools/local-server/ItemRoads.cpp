#include "ItemRoads.h"

#include "app/config/compose_config.h"
#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"

#include "LocalServer.h"
#include "pb/ErrorProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/SkillProto.pb.h"

#include <atomic>
#include <map>
#include <memory>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
constexpr int kChestItem = 30000;

template <typename Message>
Message parsed(const MessageBlock& block) {
    Message message;
    message.ParseFromArray(block.body.data(), static_cast<int>(block.body.size()));
    return message;
}

void addItem(google::protobuf::RepeatedPtrField<korvat::ItemProto>* list, int id, int num) {
    korvat::ItemProto* item = list->Add();
    item->set_itemid(id);
    item->set_num(num);
}

/// A compose answer: one made item, the consumed ones taken away; Fail without a recipe.
template <typename Reply>
Reply composed(int itemId) {
    Reply reply;
    std::optional<config::ComposeRule> rule = config::GetComposeConfig(itemId);
    reply.set_state(rule ? kSuccess : kFail);
    if (rule) {
        addItem(reply.mutable_itemproto(), rule->itemId, 1);
        addItem(reply.mutable_itemproto(), itemId, -rule->num);
    }
    return reply;
}

}  // namespace

void InstallItemRoads(LocalServer& server) {
    // Skill books and the skills they teach, read once here: the handlers run on the server's
    // own thread and share nothing with the game's managers.
    auto books = std::make_shared<std::map<int, int>>();
    info::ForEachRow("Config/skill_hero.csv", [&](const info::Row& row, int id) {
        if (std::optional<int> book = row.Whole("itemId")) {
            (*books)[*book] = id;
        }
    });
    auto nextSkillUid = std::make_shared<std::atomic<long long>>(900000);

    server.addGameHandler(RequestID::UseItem_req,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              korvat::StateResponse state;
                              state.set_state(parsed<korvat::UseItemRequest>(block).itemid() > 0
                                                  ? kSuccess
                                                  : kFail);
                              reply.add(RequestID::UseItem_req, state);
                          });
    server.addGameHandler(RequestID::OpenBox_req,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              const int chest = parsed<korvat::OpenBoxRequest>(block).itemid();
                              korvat::OpenBoxResponse opened;
                              opened.set_state(kSuccess);
                              addItem(opened.mutable_itemproto(), 20001, 500);
                              if (chest == kChestItem) {
                                  addItem(opened.mutable_itemproto(), 20107, 5);
                                  addItem(opened.mutable_itemproto(), 1001, 1);
                                  addItem(opened.mutable_itemproto(), 80001, 1);
                              }
                              addItem(opened.mutable_itemproto(), chest, -1);
                              reply.add(RequestID::OpenBox_req, opened);
                          });
    server.addGameHandler(RequestID::LearnSkill, [books, nextSkillUid](const GameRequest&,
                                                                      const MessageBlock& block,
                                                                      GameReply& reply) {
        korvat::LearnSkillResponse learnt;
        const auto book = books->find(parsed<korvat::LearnSkillRequest>(block).item_id());
        learnt.set_state(book != books->end() ? kSuccess : kFail);
        if (book != books->end()) {
            korvat::SkillProto* skill = learnt.mutable_skillproto();
            skill->set_id(++*nextSkillUid);
            skill->set_skill_id(book->second);
            skill->set_star(1);
        }
        reply.add(RequestID::LearnSkill, learnt);
    });
    server.addGameHandler(RequestID::HeChengSkill1, [books](const GameRequest&,
                                                           const MessageBlock& block,
                                                           GameReply& reply) {
        const auto asked = parsed<korvat::HeChengSkill1Request>(block);
        const int cost = asked.type() == 2 ? 30 : 15;
        korvat::HeChengSkill1Response made;
        // Choice 1 makes the first book of the table, choice 2 the second.
        auto book = books->begin();
        if (asked.type() == 2 && book != books->end()) {
            ++book;
        }
        made.set_state(book != books->end() ? kSuccess : kFail);
        if (book != books->end()) {
            addItem(made.mutable_itemproto(), book->first, 1);
            addItem(made.mutable_itemproto(), asked.itemid(), -cost);
        }
        reply.add(RequestID::HeChengSkill1, made);
    });
    server.addGameHandler(RequestID::HeChengItem_req,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              reply.add(RequestID::HeChengItem_req,
                                        composed<korvat::HeChengItemResponse>(
                                            parsed<korvat::HeChengItemRequest>(block).itemid()));
                          });
    server.addGameHandler(RequestID::HeChengSkill2,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              reply.add(RequestID::HeChengSkill2,
                                        composed<korvat::HeChengSkill2Response>(
                                            parsed<korvat::HeChengSkill2Request>(block).item_id()));
                          });
    server.addGameHandler(RequestID::FenJieItem_req,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              korvat::StateResponse state;
                              state.set_state(config::GetBreakConfig(
                                                  parsed<korvat::FenJieItemRequest>(block).itemid())
                                                  ? kSuccess
                                                  : kFail);
                              reply.add(RequestID::FenJieItem_req, state);
                          });
}

}  // namespace localserver
