// The break-down of one owned equipment piece (module WeaponDecompose): the piece's icon, the
// fixed yield of its definition's break-down row, cancel and confirm. A confirmed reply takes
// the piece out of the player model at once (WEAPON_UPDATE), plays the break-down effect on its
// icon, then shows the got-item popup of the yield and closes; the yield itself arrives with
// the server's own item update.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/widgets/RequestGuard.h"

#include <cstdint>
#include <optional>

namespace engine {
class Scale9Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class WeaponDecomposeDlg : public BaseDlg {
public:
    static constexpr engine::Size kFrameSize{490, 430};
    static constexpr const char* kFrame = "UI/scale9/yijitankuang2.png";
    static constexpr const char* kEffect = "UI_effect/UI_fenjie_01";

    /// {id = the piece's unique id}.
    static engine::Ptr<WeaponDecomposeDlg> create(const engine::Value& data);
    explicit WeaponDecomposeDlg(const engine::Value& data);

    void onEnter() override;
    void onExit() override;

    void SetData(std::int64_t id);
    void RefreshUI();
    void DecomposeRequest(std::int64_t targetId);

    bool IsSending() const { return m_guard.IsBusy(); }
    engine::ui::Button* GetConfirm() const { return m_confirm.get(); }
    engine::ui::Button* GetCancel() const { return m_cancel.get(); }
    engine::Node* GetFrame() const;
    engine::Node* GetIcon() const { return m_icon.get(); }
    /// The yield: item id and count, when the piece's definition has a break-down row.
    std::optional<std::pair<int, int>> GetYield() const { return m_yield; }

private:
    void InitUI();
    void AddTouch();
    void AddBtnEvents();
    void DecomposeCallback(const engine::Value& cbData);

    std::int64_t m_id = 0;
    int m_weaponId = 0;
    int m_star = 1;
    std::optional<std::pair<int, int>> m_yield;
    bool m_bDone = false;  ///< the piece is gone; the effect and the popup follow
    RequestGuard m_guard;
    engine::Ptr<engine::Scale9Sprite> m_frame;
    engine::Ptr<engine::Node> m_icon;
    engine::Ptr<engine::Node> m_yieldText;
    engine::Ptr<engine::ui::Button> m_confirm;
    engine::Ptr<engine::ui::Button> m_cancel;
};
