#pragma once
#include "updater/UpdateFeed.h"

namespace rv {

// Announces a release with one desktop notification (org.freedesktop.Notifications): "Tesmar
// Pelda <version>" over the release's title as plain text; its action opens the release's page.
// Without a notification server nothing shows.
void announceRelease(const updateFeed::Release &release);

} // namespace rv
