// The guild's scene stands outside this game: the router switches to this stand-in, which says
// so and goes back to the home scene on a tap of its button or the back key.
#pragma once

#include "engine/core/Node.h"

class GuildScene : public engine::Scene {
public:
    static constexpr const char* kMessage = "The guild is not part of this game yet";

    static engine::Ptr<GuildScene> create();

    void onEnter() override;
    /// Enters the home scene (the login scene while there is no home scene).
    void GoBack();
};
