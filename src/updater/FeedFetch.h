#pragma once
#include "updater/UpdateController.h"

namespace rv {

// Fetches the update feed: one GET over https (a redirect may not leave https), at most 15
// seconds in all, a reply over the feed's size limit dropped. Calls back once on the main
// thread, with none on any failure or a status other than 200.
void fetchFeed(const QUrl &feed, UpdateController::FetchCompletion completion);

} // namespace rv
