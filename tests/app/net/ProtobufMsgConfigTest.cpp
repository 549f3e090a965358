// The message table against the generated protocol classes and the descriptor sets the request
// layer registers.
#include "app/net/ProtobufMsgConfig.h"
#include "app/net/TDHttpRequest.h"
#include "engine/platform/FileUtils.h"

#include "support/TestSupport.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using google::protobuf::DescriptorPool;
using td::RequestID;

TEST(ProtobufMsgConfig, EveryNameIsAGeneratedMessage) {
    const DescriptorPool* pool = DescriptorPool::generated_pool();
    for (const ProtobufMsgNames& row : ProtobufMsgConfig::GetAll()) {
        for (std::string_view name : {row.request, row.reply}) {
            if (name.empty()) {
                continue;
            }
            EXPECT_TRUE(name.starts_with("korvat.")) << name;
            EXPECT_NE(pool->FindMessageTypeByName(std::string(name)), nullptr)
                << "id " << td::toInt(row.id) << ": no message " << name;
        }
    }
}

TEST(ProtobufMsgConfig, EveryRequestIdHasItsRow) {
    for (const auto& member : td::EnumTraits<RequestID>::members) {
        const ProtobufMsgNames* row = ProtobufMsgConfig::Get(member.value);
        ASSERT_NE(row, nullptr) << member.name;
        EXPECT_EQ(row->id, member.value) << member.name;
    }
    // Ids the server may put in a block that are no member: 1004 is free, 0 and 65535 are not ids.
    for (int unknown : {0, 1004, 65535}) {
        EXPECT_EQ(ProtobufMsgConfig::Get(static_cast<RequestID>(unknown)), nullptr) << unknown;
    }
}

TEST(ProtobufMsgConfig, FixedRowsCarryTheirNames) {
    struct Case {
        RequestID id;
        int number;
        std::string_view request;
        std::string_view reply;
    };
    const Case cases[] = {
        {RequestID::ServerInfo, 1, "", "korvat.ErrorProto"},
        {RequestID::SendHeartBeat, 2, "", "korvat.ToolProtoResponse"},
        {RequestID::Achieventment, 100, "", "korvat.AchieventmentResponse"},
        {RequestID::AddAchieventment, 101, "korvat.AddAchievementRequest",
         "korvat.AddAchievementResponse"},
        {RequestID::GetAchievementAward, 102, "korvat.GetAchievementAwardRequest", ""},
        {RequestID::UpAchieventment, 103, "korvat.AddByTypeRequest", "korvat.AddByTypeResponse"},
        {RequestID::Topup, 110, "korvat.PayRequest", "korvat.PayResponse"},
        {RequestID::Validation, 111, "korvat.IOSPayRequest", "korvat.IOSPayResponse"},
        {RequestID::CheckUpdate, 112, "", "korvat.IsDebugResponse"},
        {RequestID::Register_req, 999, "korvat.RegisterRequest", "korvat.RegisterResponse"},
        {RequestID::GetServerList, 1000, "", "korvat.SelectServerResponse"},
        {RequestID::Login, 1001, "korvat.UserLoginRequest", "korvat.UserLoginResponse"},
        {RequestID::JoinGame, 1002, "korvat.JoinGameRequest", "korvat.JoinGameResponse"},
        {RequestID::UpdateUser_req, 1003, "korvat.LoginRequest", "korvat.UpgradeResponse"},
        {RequestID::RankZhanli_req, 1005, "", "korvat.RankZhanliResponse"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(td::toInt(c.id), c.number);
        const ProtobufMsgNames* row = ProtobufMsgConfig::Get(c.id);
        ASSERT_NE(row, nullptr) << c.number;
        EXPECT_EQ(row->request, c.request) << c.number;
        EXPECT_EQ(row->reply, c.reply) << c.number;
    }
}

TEST(ProtobufMsgConfig, IdsFitTheSixteenBitHeader) {
    // Kept below 32768 as well, so a reader taking the field as signed sees the same id.
    for (const ProtobufMsgNames& row : ProtobufMsgConfig::GetAll()) {
        EXPECT_LT(td::toInt(row.id), 32768);
    }
}

// The build writes one descriptor set per file, with its imports, as the request layer loads
// them: together they must build into a pool of their own that knows every name of the table.
TEST(ProtobufMsgConfig, DescriptorSetsBuildIntoAPoolWithEveryName) {
    DescriptorPool pool;
    std::set<std::string> files;
    for (std::string_view file : ProtobufMsgConfig::GetDescriptorFiles()) {
        const auto path = testsupport::binaryDir() / "res-gen" / std::string(file);
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        google::protobuf::FileDescriptorSet set;
        ASSERT_TRUE(set.ParseFromIstream(&in)) << path;
        const std::string stem = path.stem().string();
        bool holdsItsOwnFile = false;
        for (const auto& proto : set.file()) {
            holdsItsOwnFile = holdsItsOwnFile || proto.name() == stem + ".proto";
            EXPECT_EQ(proto.package(), "korvat") << proto.name();
            if (files.insert(proto.name()).second) {
                ASSERT_NE(pool.BuildFile(proto), nullptr) << proto.name();
            }
        }
        EXPECT_TRUE(holdsItsOwnFile) << path;
    }
    EXPECT_EQ(files.size(), 21u);
    for (const ProtobufMsgNames& row : ProtobufMsgConfig::GetAll()) {
        for (std::string_view name : {row.request, row.reply}) {
            if (!name.empty()) {
                EXPECT_NE(pool.FindMessageTypeByName(std::string(name)), nullptr) << name;
            }
        }
    }
}

/// Read before the resource folders were set up (a test or tool that makes the request layer
/// early), the descriptor files are read when the layer is asked for again.
TEST(ProtobufMsgConfig, DescriptorFilesMissingAtFirstAreReadOnceThereAreFolders) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({});
    TDHttpRequest::RegisterAllProtobuf();  // finds none, unless a test before has read them
    files.setSearchPaths(saved);
    files.addSearchPath((testsupport::binaryDir() / "res-gen").string());
    TDHttpRequest::RegisterAllProtobuf();
    files.setSearchPaths(saved);
    EXPECT_NE(TDHttpRequest::NewMessage("korvat.JoinGameResponse"), nullptr);
    EXPECT_NE(TDHttpRequest::NewMessage("korvat.ToolProtoResponse"), nullptr);
}

}  // namespace
