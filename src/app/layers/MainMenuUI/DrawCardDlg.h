// The card draw: two buttons, each drawing one card for diamonds, or for nothing when its free
// draw is due again, with a countdown to the next free draw. A draw plays the portal with a
// white flash, holds the buttons and the top bar's back button until it has played, and then
// reveals the cards in the open-box popup.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/ServerEnums.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace native {
class SkeletonUnit;
}
namespace engine::ui {
class Button;
}

class DrawCardDlg : public BaseDlg {
public:
    struct Button {
        const char* label;
        int type;  ///< the draw kind sent to the server
        int num;   ///< cards per draw
    };
    static constexpr std::array<Button, 2> Config{{{"Draw", 1, 1}, {"Draw", 2, 1}}};
    static constexpr const char* kBg = "UI/supply/card_bg.png";
    static constexpr const char* kPortal = "UI_effect/UI_choujiang_02";
    static constexpr const char* kLight = "UI_effect/UI_choujiang_01";
    static constexpr const char* kPedestal = "UI_effect/UI_choujiangdizuo_01";
    static constexpr const char* kFlash = "Effect/baiping_01.plist";
    static constexpr float kFlashAt = 105.f / 30;
    static constexpr float kDoneAt = 140.f / 30;
    static constexpr int kDrawSound = 63;

    static engine::Ptr<DrawCardDlg> create();
    DrawCardDlg();

    void onEnter() override;
    void onExit() override;

    /// (can draw, for free) for button 1 or 2.
    std::pair<bool, bool> CheckCanDraw(int index) const;
    /// The tap on draw button 1 or 2.
    void OnDrawTapped(int index);

    bool IsDrawing() const { return m_drawing; }
    bool IsReady() const { return m_ready; }
    std::int64_t GetSecondsLeft(int index) const { return m_left[std::size_t(index - 1)]; }
    const std::vector<std::pair<int, int>>& GetItems() const { return m_items; }
    engine::ui::Button* GetDrawButton(int index) const;
    engine::Node* GetWhiteScreen() const { return m_whiteScreen.get(); }

private:
    struct Sent {
        int index = 0;
        bool free = false;
    };

    void InitUI();
    void PlayEnterAni(std::function<void()> cb);
    void InitCountDown();
    void OnTick();
    void AddEvents();
    void AddBtnEvents();
    /// The draw's animation, after its reply.
    void OnBtnClicked(int index);
    void SendDrawCardRequest(int type, int num, bool isFree);
    void DrawCardResponse(const google::protobuf::Message& reply);
    void RefreshUI();
    void ShowItems();
    void SetButtonsEnabled(bool enabled);
    bool IsFree(int index) const;
    int PriceOf(int index) const;

    std::array<std::int64_t, 2> m_left{};
    std::vector<std::pair<int, int>> m_items;
    std::deque<Sent> m_sent;
    bool m_drawing = false;
    bool m_ready = false;
    ReplyHandlers m_replies;
    engine::Ptr<native::SkeletonUnit> m_portal;
    engine::Ptr<native::SkeletonUnit> m_light;
    std::array<engine::Ptr<native::SkeletonUnit>, 2> m_pedestals;
    engine::Ptr<engine::Node> m_whiteScreen;
};
