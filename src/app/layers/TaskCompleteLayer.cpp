/*
 * Names the banner's animation and ends it by fading with FadeAway(0) once done.
 */
#include "app/layers/TaskCompleteLayer.h"

engine::Ptr<TaskCompleteLayer> TaskCompleteLayer::create() {
    return engine::make<TaskCompleteLayer>();
}

TaskCompleteLayer::TaskCompleteLayer() : BannerLayer("UI_effect/UI_renwuwancheng_01") {}

void TaskCompleteLayer::Close() {
    FadeAway(0);
}
