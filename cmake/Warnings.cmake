# Our own code builds warning-free; third-party headers come in as SYSTEM includes.
add_library(thunk_warnings INTERFACE)
target_compile_options(thunk_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
