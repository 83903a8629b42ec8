// Internal: the one-time set-up of the controls layer.
#pragma once

namespace vcl {

// Registers the control classes; every control constructor calls it (cheap after the first time).
void EnsureControlsInitialized();
// Once a window system has windows: the release of cached canvas DCs after every message there; once in the
// run of the program, the freeing of the application object at exit.
void EnsureWindowHooks();

}  // namespace vcl
