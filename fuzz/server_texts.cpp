// Feeds arbitrary text to every reader of the packed texts the server sends: the arena and
// guild-war formations ("id:x:y" joined by ";"), and the fields the player model splits itself
// (the join's assisting friends, first purchases, claimed chests and city income; the stars of
// the city list; the collected income; the books of a skill; the awards of an activity), each
// through the reply that carries it. None may crash, and what a reader keeps stays within what
// the text holds. The be-robbed report's reader takes the kill log and the heartbeat's raid
// entries.
// Input: one byte picks the text, the rest is the text.
#include "GameReplies.h"

#include "app/data/FormationString.h"
#include "app/data/PlayerRecords.h"
#include "app/data/ProgressRecords.h"
#include "app/data/RobReport.h"
#include "app/layers/MainMenuUI/BeRobedReportDlg.h"
#include "app/utils/constants/ServerEnums.h"

#include "pb/ArenaProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzgame::BringUpGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 1 + 20000) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t pieces = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1;
    const int success = td::toInt(td::ResponseState::Success);
    UserDataManager* model = UserDataManager::GetInstance();
    switch (data[0] % 8) {
        case 0: {
            if (FormationString::Read(text).size() > pieces) {
                std::abort();
            }
            korvat::GetPVPDataResponse reply;
            reply.mutable_arenaproto()->set_hero_item(text);
            reply.mutable_arenaproto()->set_soldier_item(text);
            fuzzgame::Deliver(td::RequestID::GetPVPData_req, reply.SerializeAsString());
            korvat::OtherArenaProto rival;
            rival.set_uid("rival");
            rival.set_soldier_item(text);
            model->SetEnemyPVPData(&rival, false);
            break;
        }
        case 1: {
            korvat::JoinGameResponse reply;
            reply.set_systime(1798000000000);
            korvat::UserDetail* detail = reply.mutable_userdetail();
            detail->set_friend_name(text);
            detail->set_money_type(text);
            detail->set_liveness_award(text);
            detail->set_reward(text);
            detail->set_reward_time(1798000000 - 3600);
            fuzzgame::Deliver(td::RequestID::JoinGame, reply.SerializeAsString());
            if (model->GetLivenessAward().size() != 5 ||
                progress::ParseLivenessAward(text).size() != 5) {
                std::abort();
            }
            break;
        }
        case 2: {
            korvat::GetMissionsResponse reply;
            korvat::MissionProto* city = reply.add_missions();
            city->set_missionid(1000);
            city->set_star(text);
            fuzzgame::Deliver(td::RequestID::GetMissions_req, reply.SerializeAsString());
            break;
        }
        case 3: {
            korvat::GetAllMissionRewardResponse reply;
            reply.set_state(success);
            reply.set_reward(text);
            fuzzgame::Deliver(td::RequestID::GetAllMissionReward_req, reply.SerializeAsString());
            break;
        }
        case 4: {
            korvat::GetSkillLibResponse reply;
            korvat::SkillProto* skill = reply.add_skillproto();
            skill->set_id(1);
            skill->set_skill_id(2050);
            skill->set_items(text);
            fuzzgame::Deliver(td::RequestID::GetSkillLib, reply.SerializeAsString());
            break;
        }
        case 5: {
            korvat::GetActivityListResponse reply;
            korvat::ActivityProto* activity = reply.add_activityproto();
            activity->set_type(1);
            activity->set_icon(text);
            activity->add_activityproto()->add_award(text);
            fuzzgame::Deliver(td::RequestID::GetActivityList, reply.SerializeAsString());
            break;
        }
        case 6:
            model->InitCityData(0, text);
            break;
        default: {
            const std::size_t entries =
                static_cast<std::size_t>(std::count(text.begin(), text.end(), '&')) + 1;
            if (BeRobedReportDlg::ReadReports(text).size() > entries) {
                std::abort();
            }
            const std::size_t raids =
                static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1;
            if (td::ReadRobReports(text).size() > raids) {
                std::abort();
            }
            break;
        }
    }
    return 0;
}
