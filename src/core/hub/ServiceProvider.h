#pragma once
// The static registry of the scene's services: one read-only accessor per service, each
// returning the reference the scene's ClassProvider holds (null when the scene left it empty).

#include "core/hub/ServiceTypes.h"

namespace thunk {

struct ServiceProvider {
  // thunk::GuiManager* GuiManager(), thunk::Generator* Generator(), ...: one per line of
  // ServiceList.h.
#define THUNK_SERVICE_ACCESSOR(Type, field, folder) static thunk::Type* Type();
  THUNK_SERVICES(THUNK_SERVICE_ACCESSOR)
#undef THUNK_SERVICE_ACCESSOR
};

}  // namespace thunk
