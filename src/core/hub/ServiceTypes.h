#pragma once
// The classes of the scene's services, as the registry and its provider name them.
#include "core/hub/ServiceList.h"

namespace thunk {

#define THUNK_DECLARE_SERVICE(Type, field, folder) class Type;
THUNK_SERVICES(THUNK_DECLARE_SERVICE)
#undef THUNK_DECLARE_SERVICE

}  // namespace thunk
