# Our own code builds warning-free; third-party headers come in as SYSTEM includes.
add_library(thunk_warnings INTERFACE)
target_compile_options(thunk_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# g++ 12 and 13 at -O3 report overlapping copies inside std::string's own concatenation
# (a false -Wrestrict from the library's char_traits, GCC bug 105651): every build type
# must build, so that one check is off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
  target_compile_options(thunk_warnings INTERFACE -Wno-restrict)
endif()
