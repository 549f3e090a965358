/*
 * Sends a single GetItem request when the attribute starts and leaves it to the request's callback
 * to end the attribute.
 */
#include "app/effect/attribute/AddItemAttribute.h"

#include "app/effect/attribute/PendingRequest.h"

#include "pb/ItemProto.pb.h"

// An entry without `itemNum` asks for 1; one without `itemId` sends the id 0.
AddItemAttribute::AddItemAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::AddItem, effect, timeNext),
      m_itemId(int(entry.Number("itemId").value_or(0))),
      m_itemNum(int(entry.Number("itemNum").value_or(1))) {}

void AddItemAttribute::Active() {
    AttributeBase::Active();
    auto request = std::make_shared<korvat::GetItemRequest>();
    request->set_itemid(m_itemId);
    request->set_itemnum(m_itemNum);
    // Held weakly, so the callback does not keep the attribute alive and does nothing once it is
    // gone.
    std::weak_ptr<AttributeBase> weak = weak_from_this();
    m_request = effectattr::PendingRequest::Send({td::RequestID::GetItem, request, {}}, false, {},
                                                 [weak] {
                                                     if (auto attribute = weak.lock()) {
                                                         attribute->SetOver();
                                                     }
                                                 });
    // Without a request object the attribute ends here, as there is nothing left to wait for.
    if (!m_request) {
        SetOver();
    }
}
