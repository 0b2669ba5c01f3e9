/*
 * Checks the service references by expanding the THUNK_SERVICES list into one report call per
 * field, so a service added to the list is checked without an edit here.
 */
#include "core/hub/ClassProvider.h"

#include <string>

#include "engine/log/Log.h"

namespace thunk {

int ClassProvider::ReportEmptyReferences() const {
  int empty = 0;
  auto report = [&empty](const char* field, bool set) {
    if (set) return;
    ++empty;
    engine::Log::Error(std::string("[ClassProvider] reference not set in the scene: ") + field);
  };
#define THUNK_REPORT_SERVICE(Type, field, folder) report(#field, static_cast<bool>(field));
  THUNK_SERVICES(THUNK_REPORT_SERVICE)
#undef THUNK_REPORT_SERVICE
  return empty;
}

}  // namespace thunk
