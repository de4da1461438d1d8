#pragma once
// The whole program: global set-up, the application, its event loop and the global release.
// Returns the exit status; nothing of it is left running afterwards.
int ProgramMain(int argc, char** argv);
