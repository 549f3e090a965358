/*
 * Replaces the game's tables, its player and progress data and its network with small in-memory
 * versions that a test can fill and inspect. UseInfo2Fixture installs the CSV tables, which the
 * managers then read. FakeProgress and FakeNet plug themselves into global hooks when built and
 * clear those hooks when destroyed, so a test keeps one of each alive for as long as it makes
 * calls. Progress changes land in the cities map and in stamina, while events and alerts raised by
 * the code under test are collected in order for the test to check.
 */
#include "Info2Fixture.h"

#include "app/info/CommonInfoManager.h"

#include "support/FixtureTables.h"

#include <algorithm>

namespace {

// Each table holds the rows the tests of one rule need; the comments say which.
const testsupport::FixtureTable kTables[] = {
    {"Config/strings.csv", "id,CH,EN\nchar,char,char\nc1,Coast,Coast\nr1,Recruit,Recruit\n"},
    {"Config/monster.csv", "id,name,hp\nint,char,int\n5001,m,100\n5002,m,100\n"},
    // Normal chapters 1 and 2, hard chapter 1 (12 stars), nightmare chapter 1 (3 stars).
    {"Config/chapter.csv",
     "mode,chapter_id,name,unlock\nint,int,char,int\n1,1,c1,0\n1,2,c2,0\n2,1,c3,12\n3,1,c4,3\n"
     "4,1,c5,0\n"},
    // 1000: camera, stars, trailing "|" in the award; 1001 before 1000's chapter-mate 1002 in
    // file order; 1004 opens chapter 2 after 1003; 5000: a broken wave script.
    {"Config/mission.csv",
     "id,mode,chapter,name,vit,sweep,unlock_mission,award_1,tax,star_level,camera_dot,"
     "monster_plan,lock_camp\n"
     "int,int,int,char,int,int,int,char,char,char,char,char,char\n"
     "1000,1,1,c1,6,2,0,20001#5|20003#1|,20001#20,1#30|3,120#340,0,0\n"
     "1001,1,1,c1,6,2,1000,,20001#20|20003#5,,0,"
     "5#1|1#4#5001|3&5001#3|1%2;^#2|1#4#5002|2&5002#2|2@5001#1|f1%3,1#3\n"
     "1002,1,1,c1,6,2,1001,,0,,,0,\n1003,1,1,c1,6,2,1002,,20003#4,,,0,\n"
     "1004,1,2,c1,6,2,1003,,,,,0,\n"
     "2000,2,1,c1,8,1,0,,,,,0,\n2001,2,1,c1,8,1,2000,,,,,0,\n2002,2,1,c1,8,1,2001,,,,,0,\n"
     "2003,2,1,c1,8,1,2002,,,,,0,\n"
     "3000,3,1,c1,10,1,0,,,,,0,\n3001,3,1,c1,10,1,0,,,,,0,\n3002,3,1,c1,10,1,0,,,,,0,\n"
     "3003,3,1,c1,10,1,0,,,,,0,\n"
     "5000,0,0,c1,0,0,0,,,,,5#1|1#4#5009|2*3#1|1&5001|1%2:7777#2|1%2,\n"},
    {"Config/trial_level.csv",
     "id,mode,maps,award\nint,int,char,char\n101,1,1#2,a\n102,1,2,b\n201,2,3,c\n"},
    {"Config/trial.csv", "id,map,max_time\nint,char,int\n1,Map/t.tmx,180\n"},
    {"Config/ziyuanpos.csv", "id,oil,crystal\nint,char,char\n1003,0#20,5\n"},
    {"Config/mission_caidan.csv", "id,effectId\nint,char\n1000,2213#2214\n"},
    // VIP demands 0, 60, 300; level 1 adds 5 % gold income.
    {"Config/VIP.csv",
     "vip,diamond_demand,mission_purchase,gold_speed,sweep,award_vip\n"
     "int,int,int,int,char,char\n0,0,1,0,50004#1,\n1,60,2,5,50004#2,1#1100|20001#5\n"
     "2,300,3,10,50004#3,\n"},
    {"Config/arena_award.csv",
     "id,level,award\nint,char,char\n1,1#10,50000#100\n2,11#50,50000#50\n"},
    {"Config/store.csv",
     "id,item,price,quantity,max,consume_type\nint,int,int,int,int,int\n"
     "101,22001,10,1,5,1\n201,60003,500,1,1,2\n"},
    {"Config/charge.csv", "product_id,diamond\nchar,int\np1,60\np2,300\n"},
    {"Config/moon.csv", "days,diamond_give,diamond_mail\nint,int,char\n30,300,50000#100\n"},
    {"Config/base.csv", "id,exp\nint,int\n1,100\n2,300\n3,\n"},
    {"Config/open.csv", "id,open_condition\nint,char\n3,1#5\n29,2#1003\n30,3#10#1002\n31,9#1\n"},
    // Rank 1 needs 100.
    {"Config/honor.csv",
     "id,level,military_rank,honor_need,limit,atk_increase\nint,int,char,int,char,int\n"
     "1,1,r1,100,0#600,0\n2,2,r2,500,0#900,5\n3,3,r3,2000,0#1400,10\n"},
    {"Config/portrait.csv", "id,file,unlock\nint,char,char\n1,p/1,0\n2,p/2,1#301\n3,p/3,2\n"},
    // A piece of length 6 stands alone; after "Ash" no second piece fits.
    {"Config/name_1.csv", "name,length\nchar,int\nElowen,6\nAsh,3\n"},
    {"Config/name_2.csv", "name,length\nchar,int\nford,4\n"},
    {"Config/item.csv", "id,name,source,use_type\nint,char,char,char\n20001,g,1#1000|4#0,3#0\n"},
    {"Config/donation.csv", "id,reward\nint,char\n21001,20011#5|20001#100\n"},
    {"Config/item_exp.csv",
     "id,quantity,use_type\nint,int,int\n20008,100,1\n20009,80,2\n20012,60,1\n"},
    {"Config/achievement.csv",
     "id,type,get_type,award\nint,int,char,char\n1,0,5#100,20001#5|50000#1\n2,1,5#100,\n"},
    {"Config/task.csv",
     "id,type,award,target,time,guide,guide_widget\nint,int,char,char,char,char,char\n"
     "1,2,20001#5|20001#9,21#1000,12#14,1#2#3,Button_go#3\n2,2,,1#3,0,1#2,0\n"
     "3,2,20001#1,1#3,,1#2#3#4,\n"},
    {"Config/liveness.csv", "id,active,award\nint,int,char\n1,25,\n2,50,20001#10\n"},
    {"Config/check_in.csv", "id,reward\nint,char\n1,20001#1000#7\n7,1#1100\n"},
    {"Config/pokedex.csv", "id\nint\n101\n999\n1000\n4999\n5000\n9999\n10000\n50\n5001\n5001\n"},
    // A gap at id 3: the band of row 4 is never found.
    {"Config/boss_award.csv",
     "id,level,award\nint,char,char\n1,1#3,50000#10\n2,4#10,50000#5\n4,11#20,50000#1\n"},
    {"Config/league_skill.csv",
     "id,need,type,type_param,growth_rate\nint,char,int,char,int\n1,,4,,2\n2,100#200,1,1#2,3\n"},
    {"Config/league_donate.csv", "id,exchange\nint,int\n20001,1\n"},
    // Book 22001 teaches an active skill (type 0), book 22002 a passive one.
    {"Config/skill_hero.csv",
     "id,quality,type,itemId\nint,int,int,int\n4001,3,0,22001\n2001,3,1,22002\n"},
};

}  // namespace

// Call this before anything that reads a table. That includes FakeProgress::UpdateCityData, which
// looks up the VIP row.
void UseInfo2Fixture() {
    testsupport::InstallFixtureTables(kTables);
}

// One object serves as both player model and progress model, so both views share the same cities,
// stamina and VIP level. The hooks receive this object's address, so it must stay where it was
// built.
FakeProgress::FakeProgress() {
    SetPlayerModel(this);
    SetProgressModel(this);
}

// Clears the hooks to null instead of restoring an earlier model. With two alive, destroying
// either would leave the other unplugged.
FakeProgress::~FakeProgress() {
    SetPlayerModel(nullptr);
    SetProgressModel(nullptr);
}

// Returns null for a mission without a record. Otherwise the pointer leads into cities, so a write
// through it changes the stored city; UpdateCityState and UpdateCityStar rely on that.
CityData* FakeProgress::GetCityData(int missionId) {
    auto it = cities.find(missionId);
    return it == cities.end() ? nullptr : &it->second;
}

// Replaces the whole record, so stars and occupation stored earlier survive only if data brings
// them along.
void FakeProgress::UpdateCityData(const CityData& data) {
    CityData& city = cities[data.missionId] = data;
    // A record without num gets the defaults: 10, and the purchases its VIP level allows. VIP
    // level 1 gives buy_num 2 from the fixture table; a missing row or an empty cell gives 0. A
    // record that brings num keeps its own buy_num as well.
    if (!city.num) {
        city.num = 10;
        const VipInfo* vip = CommonInfoManager::GetInstance()->GetVipInfo(vipLevel);
        city.buy_num = vip ? static_cast<int>(vip->mission_purchase.value_or(0)) : 0;
    }
}

// Takes over occupation alone. A mission without a record is ignored, not created.
void FakeProgress::UpdateCityState(const CityData& data) {
    if (CityData* city = GetCityData(data.missionId)) {
        city->occupation = data.occupation;
    }
}

// Stars are merged, never taken away: with star 1 stored, data of star 1 off and star 2 on leaves
// both set. A mission without a record is ignored.
void FakeProgress::UpdateCityStar(const CityData& data) {
    if (CityData* city = GetCityData(data.missionId)) {
        for (const auto& [star, on] : data.star) {
            if (on == 1) {
                city->star[star] = 1;
            }
        }
    }
}

// Spends all or nothing. With stamina 6, an amount of 6 succeeds and leaves 0, while 7 returns
// false and leaves 6.
bool FakeProgress::ConsumeStamina(int amount) {
    if (amount > stamina) {
        return false;
    }
    stamina -= amount;
    return true;
}

// Writes the city straight into the map, past UpdateCityData, so no VIP row is read and buy_num
// keeps its default. An earlier record of the mission is replaced, and an empty list gives a
// record without stars.
void FakeProgress::Win(int missionId, std::vector<int> stars) {
    CityData city;
    city.missionId = missionId;
    for (int star : stars) {
        city.star[star] = 1;
    }
    city.num = 10;
    cities[missionId] = city;
}

FakeNet::FakeNet() {
    SetRequestSender(this);
    SetReplyRegistry(this);
    // The name arrives as a view that may not outlive the call, so it is copied into a string
    // before it is stored.
    SetEventSink([this](std::string_view name, const std::string& payload) {
        events.emplace_back(std::string(name), payload);
    });
    SetAlertSink([this](const std::string& code) { alerts.push_back(code); });
}

FakeNet::~FakeNet() {
    SetRequestSender(nullptr);
    SetReplyRegistry(nullptr);
    // Both sinks hold this object's address, so they are emptied before events and alerts go away;
    // a later event would otherwise write into a destroyed object.
    SetEventSink({});
    SetAlertSink({});
}

// Plays the server's answer. A message type that is not in forwarded is dropped silently, so a
// reply without effect can mean that its type was not registered.
void FakeNet::Reply(td::RequestID msgType, const google::protobuf::Message& reply) {
    if (forwarded.count(msgType)) {
        DeliverInfoReply(msgType, reply);
    }
}

// Counts events of exactly this name since the object was built, whatever their payload.
int FakeNet::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const auto& e) { return e.first == name; }));
}
