// The task-complete banner: one animation that fades away.
#pragma once

#include "app/layers/BannerLayer.h"

class TaskCompleteLayer : public BannerLayer {
public:
    static engine::Ptr<TaskCompleteLayer> create();
    TaskCompleteLayer();

    /// The end step: the animation fades out, then the layer goes.
    void Close();

protected:
    void OnAnimationDone() override { Close(); }
};
