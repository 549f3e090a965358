// Feeds arbitrary bytes to the game-reply reader as the request layer runs it: framing, then
// decoding every block by its reply message. What it accepts must have sound framing and frame
// again to the same bytes (less one stray byte), and never more messages than blocks may come
// out.
#include "app/net/MessageFraming.h"
#include "app/net/TDHttpRequest.h"
#include "engine/net/ByteBuffer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setLevel(engine::LogLevel::Error);
    // The descriptor sets are built beside this program: <build>/fuzz/ and <build>/res-gen/.
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    engine::FileUtils::getInstance().setGeneratedResourcesFolder((build / "res-gen").string());
    TDHttpRequest::RegisterAllProtobuf();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReplyPackage reply = ReplyPackage::Read(bytes);
    const auto decoded = TDHttpRequest::UnPackage(bytes);
    if (decoded && !reply.ok()) {
        std::abort();
    }
    if (!decoded) {
        return 0;
    }
    if (decoded->size() > reply.blocks.size()) {
        std::abort();
    }
    engine::ByteBuffer again;
    for (const MessageBlock& block : reply.blocks) {
        if (!MessageBlock::Write(again, block.id, block.body)) {
            std::abort();
        }
    }
    if (bytes.size() - again.size() > 1 || bytes.substr(0, again.size()) != again.bytes()) {
        std::abort();
    }
    return 0;
}
