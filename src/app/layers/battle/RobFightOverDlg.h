// The end of a won robbery: the raid is reported to the server (amount gathered and the robbery
// report), the dial spins to the multiplier the server answers, the amount counts up to amount
// x multiplier and a got-item popup shows it.
#pragma once

#include "app/layers/battle/ResultDlg.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/constants/BattleEnums.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace google::protobuf {
class Message;
}
namespace engine {
class Label;
}

class RobFightOverDlg : public ResultDlg {
public:
    static constexpr int kWinSound = 51;
    static constexpr int kSpinSound = 57;

    static engine::Ptr<RobFightOverDlg> create();
    RobFightOverDlg();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// The report's text (see td::RobReport) of this raid.
    static std::string ReportText();
    /// The dial's angle in degrees that brings the sector of `multiplier` where the sector of 2
    /// stood: ((multiplier - 2) x 72) mod 360, never negative.
    static float GetRotation(int multiplier);

    /// Sends RobAfter with the amount gathered and the report.
    void SendRequest();
    /// The reply: the multiplier, the spin, then the count.
    void GetRobAwardCallback(const google::protobuf::Message& reply);
    /// The end of the count: ready, the burst, then the popup.
    void ActionOver();

    td::ResourceType GetResourceType() const { return m_type; }
    int GetItemId() const { return m_itemId; }
    std::int64_t GetGathered() const { return m_gathered; }
    std::int64_t GetShown() const { return m_shown; }
    std::int64_t GetEnd() const { return m_end; }
    bool IsCounting() const { return m_bCounting; }
    /// The turn of the last spin in degrees (T) and its seconds.
    float GetSpinDegrees() const { return m_spinDegrees; }

private:
    void OnSpinEnd();
    void ClearEffects();
    void ShowAmount();

    td::ResourceType m_type = td::ResourceType::Gold;
    int m_itemId = 0;
    std::int64_t m_gathered = 0;
    std::int64_t m_shown = 0;
    std::int64_t m_end = 0;
    int m_multiplier = 0;
    bool m_bCounting = false;
    bool m_bAnswered = false;
    bool m_bEntered = false;
    float m_spinDegrees = 0;
    engine::Node* m_bg = nullptr;
    engine::Node* m_dial = nullptr;
    engine::Ptr<engine::Label> m_amount;
    std::vector<engine::WeakPtr<engine::Node>> m_effects;
    std::optional<TDHttpRequest::CallbackHandle> m_replyHandle;
};
