/*
 * Picks the serializer once, at construction: Json gets a JsonSerializer, and every other value
 * falls to BinarySerializer.
 */
#include "core/serialization/DataManager.h"

#include "core/serialization/BinarySerializer.h"
#include "core/serialization/JsonSerializer.h"

namespace thunk {

DataManager::DataManager(SerializerType serializerType) {
  if (serializerType == SerializerType::Json)
    serializer = std::make_unique<JsonSerializer>();
  else
    serializer = std::make_unique<BinarySerializer>();
}

}  // namespace thunk
