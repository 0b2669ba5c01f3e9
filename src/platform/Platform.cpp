// The platform layer's stand-ins land here as the online services are built.
namespace thunk::platform {}
