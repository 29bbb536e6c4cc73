#pragma once
// Where the updater looks for updates. The application context's endpoint
// and key always, except under --automation, where a test names its own
// update server and key with TARNEL_TEST_UPDATE_ENDPOINT and
// TARNEL_TEST_UPDATE_PUBKEY (both set, or neither is used); only such a test
// server may be reached over plain http, and only on the loopback address.
#include "host/app_context.h"
#include "update/updater.h"

namespace tarnel::host {

update::UpdateSource update_source(const UpdaterSettings& settings, bool automation);

}  // namespace tarnel::host
