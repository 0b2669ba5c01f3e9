#pragma once
// `thunk-server patch --id ID --gold N | --knife N | --achievement N [--force-load] [--db D]`:
// attaches a gift to a cloud profile; the next load of the profile carries it until a resolve
// confirms its receipt. Prints the patch's id.
namespace thunk::server {

// argv[0] is "patch"; the exit status.
int RunPatchCommand(int argc, char** argv);

}  // namespace thunk::server
