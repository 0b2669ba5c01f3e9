# Checks the include arrows of the source tree: cmake -DROOT=<tree> -P CheckLayering.cmake
# Reads every header and source under <tree>/src and fails, naming each offending line, when
# a folder includes one it may not, or game code includes a device library's header.
#
# Layers of src/, lowest first. "floor" is src/core without hub/; "game" is every folder above
# the engine; app/ (the hosts) and tests/ are not checked: they may include anything.
#
#   folder                                        may include
#   engine                                        engine (and, in its backends, device libraries)
#   platform                                      engine, platform
#   floor (core)                                  engine, floor
#   hub (core/hub), its headers                   engine, floor, hub
#   hub (core/hub), its sources                   engine, floor, hub, platform, subsystems
#   subsystems (play, props, modes, screens,      engine, floor, hub, platform, subsystems
#     progression, services)
#   scene                                         engine, floor, hub, platform, subsystems, scene
cmake_minimum_required(VERSION 3.25)

set(layering_allowed_engine engine)
set(layering_allowed_platform engine platform)
set(layering_allowed_floor engine floor)
set(layering_allowed_hub_header engine floor hub)
set(layering_allowed_hub engine floor hub platform subsystem)
set(layering_allowed_subsystem engine floor hub platform subsystem)
set(layering_allowed_scene engine floor hub platform subsystem scene)

# Headers of the device libraries: only src/engine may include them.
set(layering_device_headers
    "^(SDL|SDL2/|GL/|GLES|EGL/|KHR/|bt[A-Z]|bullet/|BulletCollision/|BulletDynamics/|LinearMath/|sqlite3|curl/|ft2build|freetype|png\\.h|zlib\\.h|AL/|vorbis/|ogg/|sodium|libpq|httplib|libnotify/)")

# The layer of a path under src/ ("core/hub/X.h" -> hub); empty for a path in no layer.
function(layering_layer path out)
  set(layer "")
  if(path MATCHES "^engine/")
    set(layer engine)
  elseif(path MATCHES "^platform/")
    set(layer platform)
  elseif(path MATCHES "^core/hub/")
    set(layer hub)
  elseif(path MATCHES "^core/")
    set(layer floor)
  elseif(path MATCHES "^(play|props|modes|screens|progression|services)/")
    set(layer subsystem)
  elseif(path MATCHES "^scene/")
    set(layer scene)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -P CheckLayering.cmake")
endif()

file(GLOB_RECURSE files RELATIVE "${ROOT}/src" "${ROOT}/src/*.h" "${ROOT}/src/*.hpp" "${ROOT}/src/*.cpp")
list(SORT files)
set(faults 0)
foreach(file IN LISTS files)
  layering_layer("${file}" from)
  if(from STREQUAL "")
    continue()
  endif()
  set(rule "${from}")
  if(from STREQUAL "hub" AND file MATCHES "\\.(h|hpp)$")
    set(rule hub_header)
  endif()
  file(STRINGS "${ROOT}/src/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(bracket "${CMAKE_MATCH_1}")
    set(target "${CMAKE_MATCH_2}")
    if(NOT from STREQUAL "engine" AND target MATCHES "${layering_device_headers}")
      message("src/${file}: includes ${target}: only src/engine talks to the device libraries")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    if(bracket STREQUAL "<")
      continue()
    endif()
    layering_layer("${target}" to)
    if(to STREQUAL "")
      continue()  # beside the file, or outside the layers
    endif()
    if(NOT to IN_LIST layering_allowed_${rule})
      string(REPLACE ";" ", " allowed "${layering_allowed_${rule}}")
      string(REPLACE "_header" " header" rule_name "${rule}")
      message("src/${file}: includes ${target}: ${rule_name} may include only ${allowed}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layers in ${checked} files")
endif()
message("layers kept in ${checked} files")
