#include "app/layers/GuideCommon.h"

#include "app/layers/BaseDlg.h"
#include "app/scenes/GameSceneBase.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"

namespace guide {

engine::Node* AddContentPanel(engine::Node& layer) {
    engine::Ptr<engine::ui::Widget> root = LoadScreenLayout("EmptyLayer");
    layer.addChild(root);
    engine::Node* panel = engine::ui::LayoutLoader::find(*root, "Panel_content");
    if (!panel) {
        panel = root.get();  // the loader has said why
    }
    td::SetAutoScale(panel, td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    return panel;
}

td::GuideTarget TargetOf(const config::GuideStep& step) {
    td::GuideTarget target;
    target.nodeName = step.nodeName;
    if (step.childId) {
        target.childId = *step.childId;
    }
    target.offset = step.offset;
    target.size = step.size;
    if (!step.pos.empty()) {
        target.pos = step.pos.front();
    }
    return target;
}

engine::Node* RunningScene() {
    if (GameSceneBase* game = GameSceneBase::GetRunningScene()) {
        return game;
    }
    return engine::Director::getInstance()->getRunningScene();
}

bool AddToRunningScene(const engine::Ptr<engine::Node>& layer, bool found, td::ZORDER zOrder) {
    engine::Node* scene = RunningScene();
    if (!found || !scene) {
        return false;
    }
    scene->addChild(layer, td::toInt(zOrder));
    return true;
}

void RemoveAndReport(engine::Node& layer, GuideManager::StepTicket ticket, double delay) {
    auto finish = [&layer, ticket] {
        auto keep = layer.getPtr();
        layer.removeFromParent();
        GuideManager::GetInstance()->UpdateGuide(ticket);
    };
    if (delay > 0) {
        layer.scheduleOnce(finish, float(delay));
    } else {
        finish();
    }
}

void ScenePause::Take() {
    if (m_held) {
        return;
    }
    if (GameSceneBase* scene = GameSceneBase::GetRunningScene()) {
        scene->SetPause(true);
        m_scene = scene->getPtr();
    }
    m_held = true;
}

void ScenePause::Release() {
    if (!m_held) {
        return;
    }
    m_held = false;
    if (engine::Ptr<engine::Node> scene = m_scene.lock()) {
        static_cast<GameSceneBase*>(scene.get())->SetPause(false);
    }
    m_scene.reset();
}

}  // namespace guide
