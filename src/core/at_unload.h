#pragma once

namespace korvo {

/// Has `cleanup` run when the library is unloaded, while the list of loaded modules still exists. There is room for one
/// such function.
///
/// A static destructor would not do: one that is registered on first use may run before those of the host's own static
/// objects, and the order of those that are registered at load differs between linkers.
void run_at_unload(void (*cleanup)());

}  // namespace korvo
