#pragma once
// SIGTERM (a desktop logout) and SIGINT (Ctrl-C) ask the game to quit: the host ends its loop
// and quits as it would on a window close, so the records are saved. A second signal while
// the quit runs is left to the same flag.
namespace thunk::app {

void InstallQuitSignals();
// The signal that asked for the quit, 0 when none came.
int QuitSignal();

}  // namespace thunk::app
