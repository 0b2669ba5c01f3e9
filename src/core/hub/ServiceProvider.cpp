#include "core/hub/ServiceProvider.h"

#include "core/hub/ClassProvider.h"

namespace thunk {
namespace {

// Every accessor: take the provider, initialise it, take it again and read the field.
template <class T>
T* Provided(engine::Ref<T> ClassProvider::*field) {
  ClassProvider* provider = Singleton<ClassProvider>::Instance();
  if (!provider) return nullptr;
  provider->Init();
  provider = Singleton<ClassProvider>::Instance();
  return provider ? (provider->*field).Get() : nullptr;
}

}  // namespace

// A reference reads through to its object with the class only declared, so the registry
// needs none of the services' headers.
#define THUNK_SERVICE_ACCESSOR(Type, field, folder) \
  thunk::Type* ServiceProvider::Type() { return Provided(&ClassProvider::field); }
THUNK_SERVICES(THUNK_SERVICE_ACCESSOR)
#undef THUNK_SERVICE_ACCESSOR

}  // namespace thunk
