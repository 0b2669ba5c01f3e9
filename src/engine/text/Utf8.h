#pragma once
// Decodes UTF-8 one code point at a time; a malformed byte reads as U+FFFD and is skipped.
#include <string_view>

namespace engine::Utf8 {

// Reads the code point at text[i] and moves i past it.
char32_t Next(std::string_view text, size_t& i);

}  // namespace engine::Utf8
