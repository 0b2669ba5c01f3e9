#pragma once
// The scene object that holds the services the registry hands out. The scene builder sets
// every reference; nothing else writes them.
#include "core/hub/ServiceTypes.h"
#include "core/Singleton.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class ClassProvider : public engine::Component, public Singleton<ClassProvider> {
 public:
  // Sets inited on the first call; nothing else.
  void Init() { inited = true; }
  // Logs one error per reference the scene left empty; returns how many there were.
  int ReportEmptyReferences() const;

  // One reference per line of ServiceList.h, named by its field.
#define THUNK_SERVICE_FIELD(Type, field, folder) engine::Ref<Type> field;
  THUNK_SERVICES(THUNK_SERVICE_FIELD)
#undef THUNK_SERVICE_FIELD
  bool inited = false;
};

}  // namespace thunk
