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
// user-interface thread. The start-up installs it before any database is connected. The
// database client puts a handler of its own on SIGTERM and SIGINT when it first connects; that
// one calls this one, and would then shut the client down on a thread of its own, under the
// closing forms and the exit. The client is told to refuse that (fb::keepClientThroughSignals),
// so the end is one sequence: the program's close, then the client's shutdown (the start-up's,
// once the main form is gone), then the process's exit.
void closeOnTerminationSignals(QWidget* mainForm);

// Once the program has closed: these signals are ignored from then on, so that none breaks into
// the rest of the exit (nor has the client start a shutdown of its own within it).
void ignoreTerminationSignals();
