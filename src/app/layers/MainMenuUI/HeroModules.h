// Registers the dialogs of the strengthen menu and the hero area with the module router.
#pragma once

/// Strengthen, Hero, HeroSkill and Gem.
void RegisterHeroModules();
