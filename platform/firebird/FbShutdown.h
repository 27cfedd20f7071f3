#pragma once

namespace fb {

// The client library puts a handler of its own on SIGINT and SIGTERM when it attaches its
// first database. On either signal that handler calls the one that was in place before, and
// then shuts the client down on a thread of its own: it cuts every attachment and unloads the
// embedded engine, whatever the process is doing meanwhile (closing its forms, detaching, or
// already exiting, which then crashes).
//
// A process that ends on these signals by itself calls keepClientThroughSignals() before it
// attaches anything: the client then refuses to shut down on a signal and leaves its
// attachments to the process, which calls shutdownClient() once it has closed its databases,
// before it exits.
void keepClientThroughSignals();

// Ends whatever attachment is still open and unloads the engine: the last call into the client.
// Without it the client shuts down as the process exits.
void shutdownClient();

} // namespace fb
