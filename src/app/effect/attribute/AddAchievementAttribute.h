// Asks the server to grant an achievement (a tapped bottle), unless the player has it already.
// Only a reply that says success counts: the achievement is then marked reached, so the later
// stages of the prop do not ask again. The attribute is over when the reply comes, or at once
// when nothing is asked or the connection is lost.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <memory>
#include <optional>

namespace effectattr {
class PendingRequest;
}
namespace google::protobuf {
class Message;
}

class AddAchievementAttribute : public AttributeBase {
public:
    AddAchievementAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;

    /// The reply: success marks the achievement reached.
    static void AddItemCallback(int achievementId, const google::protobuf::Message& reply);

    std::optional<int> GetAchievementId() const { return m_achievementId; }
    bool IsWaiting() const;

protected:
    std::optional<int> m_achievementId;
    std::optional<int> m_itemId;  ///< kept with the attribute; nothing uses it
    std::shared_ptr<effectattr::PendingRequest> m_request;
};
