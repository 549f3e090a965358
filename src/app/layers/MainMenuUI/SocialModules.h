// The module router's entries of the mailbox and the task dialog.
#pragma once

void RegisterSocialModules();
