// What the compose, break-down and sell dialogs share: one item, the count owned read once at
// opening, a quantity picker whose + and - count while held (one step per 0.1 s tick), a preview
// the subclass draws, a confirm that sends one request, a cancel, and closing on a touch that
// begins outside the panel. A reply that is not Success keeps the dialog open with its quantity.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/RequestID.h"
#include "app/widgets/HoldStepper.h"
#include "app/widgets/RequestGuard.h"

#include <memory>
#include <string>

namespace engine::ui {
class Button;
}

class ItemQuantityDlg : public BaseDlg {
public:
    static constexpr const char* kAddHint = "UI_effect/UI_kezhitishi_01";
    static constexpr const char* kBreakEffect = "UI_effect/UI_fenjie_01";

    void onEnter() override;
    void onExit() override;

    /// Whether a step of +1 or -1 keeps the quantity within the dialog's bounds.
    virtual bool CheckQuantity(int direction) const = 0;
    /// Adds the variation to the quantity and redraws the quantity and the preview.
    void ModifyQuantity(int variation);
    /// The confirm tap: ignored while a request is out, else the dialog's rule.
    void OnConfirm();

    int GetItemId() const { return m_itemId; }
    int GetOwned() const { return m_owned; }
    int GetQuantity() const { return m_quantity; }
    bool IsSending() const { return m_guard.IsBusy(); }
    HoldStepper& GetStepper() { return m_stepper; }
    engine::Node* GetPanel() const { return m_bg; }
    engine::ui::Button* GetButton(const std::string& name) const;

protected:
    /// Loads the layout and reads the owned count; the subclass then reads its recipe and calls
    /// Ready.
    ItemQuantityDlg(td::UIModule module, const std::string& layout, int itemId);
    /// Captions, icon, the first preview; the + glow.
    void Ready(const std::string& caption);
    /// The item's icon with its stars on the named frame.
    engine::Node* PutIcon(const std::string& frameName, int itemId);
    /// Replaces the preview (the quantity label is redrawn by ModifyQuantity).
    virtual void ShowPreview() = 0;
    /// The confirm rule: sends the request (through Send) or refuses.
    virtual void Confirm() = 0;
    /// A Success reply of the dialog's request.
    virtual void OnSuccess(const engine::Value& cbData) = 0;
    /// A reply with another state.
    virtual void OnRefused() {}
    /// The request and reply id of the dialog.
    virtual td::RequestID RequestId() const = 0;
    void Send(std::shared_ptr<const google::protobuf::Message> request, engine::Value cbData);
    /// The break-apart effect on the icon, then `then` (also when the dialog has gone).
    void BreakApart(engine::Node* icon, std::function<void()> then);
    /// A preview line drawn at `relative` of the panel (replaced by the next call of the name).
    void PutLine(const std::string& name, engine::Ptr<engine::Node> line, engine::Vec2 relative);

    int m_itemId = 0;
    int m_owned = 0;
    int m_quantity = 1;
    bool m_bDone = false;  ///< the request succeeded; the effect and the popup follow
    engine::Node* m_bg = nullptr;
    HoldStepper m_stepper;
    RequestGuard m_guard;
};
