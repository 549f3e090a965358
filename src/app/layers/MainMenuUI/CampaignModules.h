// The dialogs of the campaign and the side-mode entries register with the module router here.
#pragma once

/// The chapter map, the mission detail, the play and dungeon hubs and the entries of the
/// endless, bombardment, collect and trial-tower modes.
void RegisterCampaignModules();
