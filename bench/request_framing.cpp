// The request layer's framing of a batch of 50 messages (packing the request, reading and
// decoding the reply by message name) against protobuf's own serialising and parsing of the same
// 50 messages without framing, the floor. The ratio of the two RoundTrip figures is the cost of
// the framing; the aim is at most 1.3.
#include "app/net/MessageFraming.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/net/ByteBuffer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include "pb/HeroProto.pb.h"
#include "pb/MissionProto.pb.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 50;

// Both directions of the traffic, built once and only read afterwards. The framed and the floor
// benchmarks take the same request objects and the same reply bytes, so their times differ by the
// framing alone.
struct Batch {
    std::vector<MsgRecord> requests;
    std::vector<const MsgRecord*> records;
    std::vector<std::shared_ptr<korvat::GetHerosResponse>> replies;
    std::string replyBody;
    std::vector<std::string> replyBodies;  // the floor parses these

    Batch() {
        for (int i = 0; i < kMessages; ++i) {
            auto request = std::make_shared<korvat::AddMissionRequest>();
            request->set_missionid(1000 + i);
            request->set_type(1);
            request->add_star(1);
            request->add_star(3);
            requests.push_back({td::RequestID::AddMission_req, request, {}});

            auto reply = std::make_shared<korvat::GetHerosResponse>();
            for (int h = 0; h < 3; ++h) {
                korvat::HeroProto* hero = reply->add_heroprotos();
                // Steps of 10 per message leave room for the three heroes, so no id repeats:
                // message 0 has 7000000000 to 7000000002, message 49 ends at 7000000492. The
                // values need more than 32 bits.
                hero->set_id(7000000000 + i * 10 + h);
                hero->set_hid(1001 + h);
                hero->set_level(20 + h);
                hero->set_star(2);
                hero->add_activeskill(55);
                // A zero in a repeated field is still written, so each hero carries two skill
                // entries.
                hero->add_activeskill(0);
            }
            replies.push_back(reply);
            replyBodies.push_back(reply->SerializeAsString());
        }
        // Pointers are taken only once requests is full; a push_back after this could move the
        // elements and leave records dangling. For the same reason a copied Batch would still
        // point into the original's requests.
        for (const MsgRecord& r : requests) {
            records.push_back(&r);
        }
        engine::ByteBuffer out;
        // All 50 bodies go one after another into a single buffer, each in its own block under the
        // same request id.
        for (const std::string& body : replyBodies) {
            MessageBlock::Write(out, td::toInt(td::RequestID::GetHeros_req), body);
        }
        replyBody = out.bytes();
    }
};

// Built on the first call, which each benchmark makes before its loop, so the set-up is never
// timed.
const Batch& batch() {
    static const Batch b = [] {
        engine::log::setLevel(engine::LogLevel::Error);
        // Two steps up from the program file: build/bench/program gives build, where res-gen is
        // looked for. The path follows the binary, not the working directory.
        const auto build =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
        engine::FileUtils::getInstance().setGeneratedResourcesFolder((build / "res-gen").string());
        TDHttpRequest::RegisterAllProtobuf();
        // Returned as a temporary, so it is constructed directly in b and the pointers in records
        // stay valid.
        return Batch();
    }();
    return b;
}

void BM_FramedRoundTrip(benchmark::State& state) {
    const Batch& b = batch();
    for (auto _ : state) {
        auto body = TDHttpRequest::PackMessages(b.records, td::ORI_SESSION);
        auto decoded = TDHttpRequest::UnPackage(b.replyBody);
        benchmark::DoNotOptimize(body);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_FramedRoundTrip);

void BM_ProtobufFloorRoundTrip(benchmark::State& state) {
    const Batch& b = batch();
    for (auto _ : state) {
        // Fresh strings and messages on every pass, so the floor also pays for allocating and
        // freeing its results, as the framed loop does for body and decoded.
        std::vector<std::string> bodies(kMessages);
        for (int i = 0; i < kMessages; ++i) {
            b.requests[i].sendData->SerializeToString(&bodies[i]);
        }
        std::vector<std::unique_ptr<google::protobuf::Message>> parsed;
        parsed.reserve(kMessages);
        for (const std::string& body : b.replyBodies) {
            // New() gives a heap message of the default instance's own type, which the unique_ptr
            // then owns.
            parsed.emplace_back(korvat::GetHerosResponse::default_instance().New());
            parsed.back()->ParseFromString(body);
        }
        benchmark::DoNotOptimize(bodies);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ProtobufFloorRoundTrip);

// The sending half of BM_FramedRoundTrip alone; with BM_UnPackageReply it shows which direction
// the time goes to.
void BM_PackBatch(benchmark::State& state) {
    const Batch& b = batch();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TDHttpRequest::PackMessages(b.records, td::ORI_SESSION));
    }
}
BENCHMARK(BM_PackBatch);

void BM_UnPackageReply(benchmark::State& state) {
    const Batch& b = batch();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TDHttpRequest::UnPackage(b.replyBody));
    }
}
BENCHMARK(BM_UnPackageReply);

}  // namespace

BENCHMARK_MAIN();
