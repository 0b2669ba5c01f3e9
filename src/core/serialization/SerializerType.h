#pragma once

namespace thunk {

// Which serializer a DataManager uses.
enum class SerializerType { Binary = 0, Json = 1 };

}  // namespace thunk
