// Asks the server for a number of an item (keys `itemId` and `itemNum`; no entry type builds
// it) with the waiting dialog; over when the reply comes, or at once when the connection is
// lost.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <memory>

namespace effectattr {
class PendingRequest;
}

class AddItemAttribute : public AttributeBase {
public:
    AddItemAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;

protected:
    int m_itemId;
    int m_itemNum;
    std::shared_ptr<effectattr::PendingRequest> m_request;
};
