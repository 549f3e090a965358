// Registers the activity dialog, the seven-day sign-in, the daily treasure box and the video
// advert offer with the module router.
#pragma once

void RegisterActivityModules();
