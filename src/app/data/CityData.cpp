#include "app/data/CityData.h"

namespace {
ProgressModel* s_progressModel = nullptr;
}  // namespace

ProgressModel* GetProgressModel() {
    return s_progressModel;
}

void SetProgressModel(ProgressModel* model) {
    s_progressModel = model;
}
