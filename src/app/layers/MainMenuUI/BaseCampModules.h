#pragma once

/// Registers the base-camp screen, the base-skill dialog and the codex with the module router.
void RegisterBaseCampModules();
