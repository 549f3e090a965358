// Feeds arbitrary text to the servlet-reply reader: only a JSON object without a state, or with
// state Success, may reach a caller, and a refused reply always carries a state other than
// Success; the login road's field readers take any object it passes.
#include "app/data/ServerData.h"
#include "app/net/ServletReply.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ServletReply reply = ServletReply::Read(text);
    const int success = td::toInt(td::ResponseState::Success);
    switch (reply.kind) {
        case ServletReply::Kind::Ok:
            if (!reply.json || !reply.json->is_object() ||
                (reply.json->contains("state") && reply.json->at("state") != success)) {
                std::abort();
            }
            // The login road's readers take whatever fields the reply holds.
            for (const ServerData& server : ReadServerList(*reply.json)) {
                (void)server.ByteSizeLong();
            }
            (void)JsonText(*reply.json, "sessionId");
            (void)JsonWholeNumber(*reply.json, "version");
            break;
        case ServletReply::Kind::Refused:
            if (reply.json || reply.state == success) {
                std::abort();
            }
            break;
        case ServletReply::Kind::NotJson:
            if (reply.json) {
                std::abort();
            }
            break;
    }
    return 0;
}
