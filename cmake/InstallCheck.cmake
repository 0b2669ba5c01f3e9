# Installs the build into a fresh prefix and runs the installed game from another folder:
#   cmake -DBUILD_DIR=build -DWORK_DIR=/tmp/x -P cmake/InstallCheck.cmake
# Fails when a file is missing from the prefix, when the run fails, or when its log names a
# missing table or clip.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(file bin/thunk share/thunk/data/Localization/LocalizationData.csv share/thunk/data/SoundData/SoundListData.json
             share/applications/thunk.desktop share/icons/hicolor/256x256/apps/thunk.png)
  if(NOT EXISTS ${WORK_DIR}/prefix/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB clips ${WORK_DIR}/prefix/share/thunk/generated-data/SoundData/Clips/*.wav)
if(NOT clips)
  message(FATAL_ERROR "no generated clips installed")
endif()
file(READ ${WORK_DIR}/prefix/share/applications/thunk.desktop entry)
if(NOT entry MATCHES "Exec=${WORK_DIR}/prefix/bin/thunk\n")
  message(FATAL_ERROR "the desktop entry does not name the installed program:\n${entry}")
endif()
# The environment may not point the game at a data folder: it finds its own.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=THUNK_DATA --unset=THUNK_GENERATED_DATA
                        ${WORK_DIR}/prefix/bin/thunk --headless --frames 60 --dump d.json --home ${WORK_DIR}/home
                        --log log.txt
                WORKING_DIRECTORY ${WORK_DIR}/elsewhere RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(READ ${WORK_DIR}/elsewhere/log.txt log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${log}")
endif()
if(log MATCHES "not found|no text table|no sound table|missing")
  message(FATAL_ERROR "the installed game misses data:\n${log}")
endif()
if(NOT EXISTS ${WORK_DIR}/elsewhere/d.json)
  message(FATAL_ERROR "the installed game wrote no dump")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
