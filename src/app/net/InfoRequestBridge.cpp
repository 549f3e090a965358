/*
 * Builds protobuf requests from loosely typed tables by reflection and links the info managers to
 * the request layer in both directions. Outgoing, the bridge has MakeRequestMessage look up the
 * message name, create the message and fill it; FillMessage and setScalar call each other to
 * descend into nested messages. Incoming, forward registers a callback that passes a reply on to
 * DeliverInfoReply. One static Bridge object plays both roles, sender and registry.
 */
#include "app/net/InfoRequestBridge.h"

#include "app/UserDataManager.h"
#include "app/info/InfoLinks.h"
#include "app/info/RequestSender.h"
#include "app/net/KeptResults.h"
#include "app/net/ProtobufMsgConfig.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "engine/platform/Log.h"

#include <google/protobuf/descriptor.h>

#include <set>

namespace {

using google::protobuf::FieldDescriptor;

// Writes one value into one field: appended when the field is repeated, set otherwise. The switch
// must pick the accessor of the field's own C++ type, since protobuf reflection treats a
// mismatched accessor as a fatal usage error.
void setScalar(google::protobuf::Message& message, const FieldDescriptor* field,
               const engine::Value& value) {
    const auto* reflection = message.GetReflection();
    const bool repeated = field->is_repeated();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
        case FieldDescriptor::CPPTYPE_ENUM: {
            const auto n = static_cast<int32_t>(value.asInt());
            // Enums go in by number, so no enum value descriptor has to be looked up.
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_ENUM) {
                repeated ? reflection->AddEnumValue(&message, field, n)
                         : reflection->SetEnumValue(&message, field, n);
            } else {
                repeated ? reflection->AddInt32(&message, field, n)
                         : reflection->SetInt32(&message, field, n);
            }
            break;
        }
        case FieldDescriptor::CPPTYPE_INT64:
            repeated ? reflection->AddInt64(&message, field, value.asInt())
                     : reflection->SetInt64(&message, field, value.asInt());
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            // The cast wraps modulo 2^32, so -1 would be written as 4294967295.
            repeated ? reflection->AddUInt32(&message, field, static_cast<uint32_t>(value.asInt()))
                     : reflection->SetUInt32(&message, field, static_cast<uint32_t>(value.asInt()));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            repeated ? reflection->AddUInt64(&message, field, static_cast<uint64_t>(value.asInt()))
                     : reflection->SetUInt64(&message, field, static_cast<uint64_t>(value.asInt()));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            repeated ? reflection->AddDouble(&message, field, value.asNumber())
                     : reflection->SetDouble(&message, field, value.asNumber());
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            repeated ? reflection->AddFloat(&message, field, static_cast<float>(value.asNumber()))
                     : reflection->SetFloat(&message, field, static_cast<float>(value.asNumber()));
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            repeated ? reflection->AddBool(&message, field, value.truthy())
                     : reflection->SetBool(&message, field, value.truthy());
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            repeated ? reflection->AddString(&message, field, value.asString())
                     : reflection->SetString(&message, field, value.asString());
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            // AddMessage and MutableMessage make the nested message exist before it is filled. A
            // value that is not a table therefore still leaves an empty message, or an empty list
            // element, behind.
            FillMessage(repeated ? *reflection->AddMessage(&message, field)
                                 : *reflection->MutableMessage(&message, field),
                        value);
            break;
    }
}

class Bridge : public RequestSender, public ReplyRegistry {
public:
    void Send(td::RequestID msgType, const engine::Value& sendData, bool showWaiting) override {
        // The request layer's flag has the opposite sense of showWaiting, hence the negation.
        TDHttpRequest::getInstance()->Send(
            MsgRecord{msgType, MakeRequestMessage(td::toInt(msgType), sendData), {}}, !showWaiting);
    }

    void SendKept(td::RequestID msgType, const engine::Value& sendData) override {
        MsgRecord record{msgType, MakeRequestMessage(td::toInt(msgType), sendData), {}};
        // The result is kept under the account id before anything is sent, so it is already on
        // record if the connection is down. What Keep returns travels with the request as its
        // onAnswered.
        record.onAnswered =
            kept_results::Keep(UserDataManager::GetInstance()->GetUId(), msgType, sendData);
        TDHttpRequest* layer = TDHttpRequest::getInstance();
        if (layer->IsLostConnect()) {
            // The post cannot go now; the player hears that the result is not lost.
            td::alert(g_LM().getBy(kept_results::kKeptText));
        }
        layer->Send(std::move(record));
    }

    void forward(td::RequestID msgType) override {
        // insert reports false for an id seen before, so each id gets one standing setup however
        // many managers ask for it.
        if (!m_forwarded.insert(msgType).second) {
            return;
        }
        // The layer comes in as an argument and only the id is captured, so the setup is not bound
        // to one layer object.
        TDHttpRequest::AddStandingSetup([msgType](TDHttpRequest& layer) {
            layer.registerCallback(msgType,
                                   [msgType](const google::protobuf::Message& reply,
                                             const engine::Value&) {
                                       DeliverInfoReply(msgType, reply);
                                   });
        });
    }

private:
    std::set<td::RequestID> m_forwarded;
};

}  // namespace

void FillMessage(google::protobuf::Message& message, const engine::Value& fields) {
    if (!fields.isTable()) {
        return;
    }
    const auto* descriptor = message.GetDescriptor();
    for (const auto& [key, value] : fields.entries()) {
        // Number keys are list positions and cannot name a field.
        if (key.isNumber()) {
            continue;
        }
        const FieldDescriptor* field = descriptor->FindFieldByName(key.string());
        if (!field) {
            engine::log::warn("{} has no field {}", descriptor->full_name(), key.string());
            continue;
        }
        if (field->is_repeated()) {
            // Lists count from 1: a list of 5 and 7 is read at positions 1 and 2, and an empty one
            // adds nothing.
            for (int64_t i = 1; i <= value.length(); ++i) {
                setScalar(message, field, value[static_cast<double>(i)]);
            }
        } else {
            setScalar(message, field, value);
        }
    }
}

std::shared_ptr<google::protobuf::Message> MakeRequestMessage(int msgType,
                                                              const engine::Value& fields) {
    std::shared_ptr<google::protobuf::Message> body;
    const ProtobufMsgNames* names = ProtobufMsgConfig::Get(static_cast<td::RequestID>(msgType));
    // An empty table is not nil, so it still yields a message, with no field set; only nil sends
    // the request without a body.
    if (names && !names->request.empty() && !fields.isNil()) {
        body = TDHttpRequest::NewMessage(names->request);
        if (body) {
            FillMessage(*body, fields);
        }
    }
    return body;
}

void InstallInfoRequestBridge() {
    // Static because the sender and registry slots keep its address after this function returns. A
    // repeated call hands over the same object.
    static Bridge bridge;
    SetRequestSender(&bridge);
    SetReplyRegistry(&bridge);
    SetEventSink([](std::string_view name, const std::string& payload) {
        // An empty payload is passed on as a default Value, not as an empty text.
        td::dispatchEvent(name, payload.empty() ? engine::Value() : engine::Value(payload));
    });
    // The code is turned into text when the alert is raised, so it follows the language in use at
    // that moment.
    SetAlertSink([](const std::string& textCode) { td::alert(g_LM().getBy(textCode)); });
}
