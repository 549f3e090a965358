// The scenes of the game by name, and what other parts of the game reach of the running scene
// (its pause counter, its kind, the way into a battle).
#pragma once

/// Registers every scene of this folder with MyApp and fills the links to the running scene.
void RegisterGameScenes();
