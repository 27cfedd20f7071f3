#pragma once

class QWidget;

// Closes the program as its own close does when it is asked to end with SIGTERM (a logout,
// kill), SIGINT (Ctrl+C) or SIGHUP (its terminal gone): the open forms close innermost first,
// each closing its datasets, then the main form, which saves its settings and disconnects the
// databases (their transactions end as on exit), and the event loop ends. No question is
// shown meanwhile: each gets its negative answer, and a form that would still stay open is
// hidden. A hangup that was ignored when the program started (nohup) stays ignored.
//
// The handler only writes the signal's number into a pipe; the read end is watched on the
// user-interface thread. The start-up installs it before any database is connected: the
// embedded database engine, which puts its own handler in place when it first connects, then
// passes these signals on to this one and leaves them alone. Without one of the program's
// own, the engine takes them itself and the program runs on.
void closeOnTerminationSignals(QWidget* mainForm);
