/*
 * Reports an achievement to the server when the attribute becomes active and marks it finished in
 * the player's data once the server answers with success. Active either ends the attribute at once
 * or sends a request whose callbacks later record the result and end the attribute. IsWaiting
 * reflects that request and is false before one is sent.
 */
#include "app/effect/attribute/AddAchievementAttribute.h"

#include "app/UserDataManager.h"
#include "app/data/ProgressRecords.h"
#include "app/effect/attribute/PendingRequest.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/ServerEnums.h"

#include "pb/AchievementProto.pb.h"

AddAchievementAttribute::AddAchievementAttribute(EffectBase* effect, double timeNext,
                                                 const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::OverAchievement, effect, timeNext) {
    if (std::optional<int> id = td::WholeNumber(entry.Number("achievementId"))) {
        m_achievementId = *id;
    }
    if (std::optional<int> item = td::WholeNumber(entry.Number("itemId"))) {
        m_itemId = *item;
    }
}

bool AddAchievementAttribute::IsWaiting() const {
    return m_request && m_request->IsWaiting();
}

void AddAchievementAttribute::Active() {
    AttributeBase::Active();
    // Without a usable id, or with the achievement already reached, there is nothing to ask for,
    // so the attribute ends without a request.
    if (!m_achievementId ||
        progress::IsAchieveReached(UserDataManager::GetInstance()->GetAchievements(),
                                   *m_achievementId)) {
        SetOver();
        return;
    }
    auto request = std::make_shared<korvat::AddAchievementRequest>();
    request->set_tid(*m_achievementId);
    // The attribute may be gone when the callback runs: the weak pointer then fails to lock and
    // nothing is ended. The reply callback needs just the copied id.
    std::weak_ptr<AttributeBase> weak = weak_from_this();
    const int id = *m_achievementId;
    m_request = effectattr::PendingRequest::Send(
        {td::RequestID::AddAchieventment, request, {}}, true,
        [id](const google::protobuf::Message& reply) { AddItemCallback(id, reply); },
        [weak] {
            if (auto attribute = weak.lock()) {
                attribute->SetOver();
            }
        });
    if (!m_request) {
        SetOver();  // the connection is lost: nothing will answer
    }
}

void AddAchievementAttribute::AddItemCallback(int achievementId,
                                              const google::protobuf::Message& reply) {
    const auto* answer = dynamic_cast<const korvat::AddAchievementResponse*>(&reply);
    if (!answer || answer->state() != td::toInt(td::ResponseState::Success)) {
        return;
    }
    UserDataManager* player = UserDataManager::GetInstance();
    // Checked again because the achievement may have been reached while the request was under way;
    // it is then not finished twice.
    if (!progress::IsAchieveReached(player->GetAchievements(), achievementId)) {
        player->FinishAchieve(achievementId);
    }
}
