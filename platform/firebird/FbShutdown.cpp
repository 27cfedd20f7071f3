#include "FbShutdown.h"

#include "FbClient.h"
#include "FbError.h"

namespace fb {

namespace {

// Asked by the client before it shuts down; an answer other than 0 refuses.
int refuseOnSignal(int reason, int, void*)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void keepClientThroughSignals()
{
    try {
        client::master(); // set up as for any other use, its lock folder chosen first
    } catch (const ClientError&) {
        return; // no client, nothing to keep
    }
    ISC_STATUS_ARRAY status = {};
    fb_shutdown_callback(status, refuseOnSignal, fb_shut_confirmation, nullptr);
}

void shutdownClient()
{
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

} // namespace fb
