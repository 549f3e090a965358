#include "app/data/PlayerModel.h"

namespace {
PlayerModel* s_playerModel = nullptr;
}  // namespace

PlayerModel* GetPlayerModel() {
    return s_playerModel;
}

void SetPlayerModel(PlayerModel* model) {
    s_playerModel = model;
}
