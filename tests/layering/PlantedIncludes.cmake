# The layering check on small trees, each with one planted include:
#   cmake -DCHECKER=<CheckLayering.cmake> -DWORK=<scratch folder> -P PlantedIncludes.cmake
# A tree of allowed arrows passes; every planted include fails the check and is named.
cmake_minimum_required(VERSION 3.25)

# A tree under WORK/<name> holding the allowed files plus one more file with one include.
function(planted_tree name file include)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/src/engine/base/Object.h" "#pragma once\n#include <SDL.h>\n#include \"engine/base/Other.h\"\n")
  file(WRITE "${root}/src/core/records/PlayerData.h" "#pragma once\n#include \"engine/base/Object.h\"\n#include \"core/types/GameMode.h\"\n")
  file(WRITE "${root}/src/core/hub/GameManager.h" "#pragma once\n#include \"core/records/PlayerData.h\"\n")
  file(WRITE "${root}/src/core/hub/GameManager.cpp" "#include \"core/hub/GameManager.h\"\n#include \"play/Generator.h\"\n")
  file(WRITE "${root}/src/play/Generator.cpp" "#include \"core/hub/GameManager.h\"\n#include \"screens/GuiManager.h\"\n#include <vector>\n")
  file(WRITE "${root}/src/scene/MainSceneBuilder.cpp" "#include \"play/Generator.h\"\n#include \"Local.h\"\n")
  if(file)
    file(WRITE "${root}/src/${file}" "#pragma once\n${include}\n")
  endif()
endfunction()

function(run_check name out_result out_output)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${WORK}/${name}" -P "${CHECKER}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(failures 0)

planted_tree(clean "" "")
run_check(clean result output)
if(NOT result EQUAL 0)
  message("the tree of allowed arrows failed:\n${output}")
  math(EXPR failures "${failures} + 1")
endif()

# name | planted file | its include | what the report says
set(cases
    "engine_into_game|engine/render/Mesh.h|#include \"play/KnifeControl.h\"|src/engine/render/Mesh.h: includes play/KnifeControl.h: engine may include only engine"
    "engine_into_hub|engine/runtime/World.cpp|#include \"core/hub/ServiceProvider.h\"|src/engine/runtime/World.cpp: includes core/hub/ServiceProvider.h: engine may include only engine"
    "floor_into_subsystem|core/records/PlayerDataU1.h|#include \"progression/ItemState.h\"|src/core/records/PlayerDataU1.h: includes progression/ItemState.h: floor may include only engine, floor"
    "floor_into_hub|core/SoundManager.cpp|#include \"core/hub/GameManager.h\"|src/core/SoundManager.cpp: includes core/hub/GameManager.h: floor may include only engine, floor"
    "hub_header_into_subsystem|core/hub/ClassProvider.h|#include \"play/Generator.h\"|src/core/hub/ClassProvider.h: includes play/Generator.h: hub header may include only engine, floor, hub"
    "subsystem_into_scene|screens/GuiManager.cpp|#include \"scene/MainSceneBuilder.h\"|src/screens/GuiManager.cpp: includes scene/MainSceneBuilder.h: subsystem may include only engine, floor, hub, platform, subsystem"
    "platform_into_game|platform/AdsDevice.h|#include \"core/records/PlayerData.h\"|src/platform/AdsDevice.h: includes core/records/PlayerData.h: platform may include only engine, platform"
    "game_into_sdl|play/Input.cpp|#include <SDL.h>|src/play/Input.cpp: includes SDL.h: only src/engine talks to the device libraries"
    "game_into_gl|scene/Shot.cpp|#include <GL/gl.h>|src/scene/Shot.cpp: includes GL/gl.h: only src/engine talks to the device libraries"
    "game_into_bullet|modes/boom/Blast.cpp|#include <btBulletDynamicsCommon.h>|src/modes/boom/Blast.cpp: includes btBulletDynamicsCommon.h: only src/engine talks to the device libraries"
    "game_into_sqlite|core/serialization/Store.cpp|#include <sqlite3.h>|src/core/serialization/Store.cpp: includes sqlite3.h: only src/engine talks to the device libraries"
    "game_into_curl|services/Http.cpp|#include <curl/curl.h>|src/services/Http.cpp: includes curl/curl.h: only src/engine talks to the device libraries"
    "platform_into_egl|platform/Share.cpp|#include <EGL/egl.h>|src/platform/Share.cpp: includes EGL/egl.h: only src/engine talks to the device libraries")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 include)
  list(GET fields 3 report)
  planted_tree("${name}" "${file}" "${include}")
  run_check("${name}" result output)
  string(FIND "${output}" "${report}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message("${name}: the planted include was not caught as \"${report}\"; the check said:\n${output}")
    math(EXPR failures "${failures} + 1")
  endif()
  file(REMOVE_RECURSE "${WORK}/${name}")
endforeach()
file(REMOVE_RECURSE "${WORK}/clean")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} planted tree(s) judged wrongly")
endif()
