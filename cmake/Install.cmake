# `cmake --install build --prefix DIR` gives a game that runs from any folder:
#   DIR/bin/thunk
#   DIR/share/thunk/data             the data tables (Resources finds them beside bin/)
#   DIR/share/thunk/generated-data   the synthesised clips
#   DIR/share/applications/thunk.desktop and DIR/share/icons/hicolor/256x256/apps/thunk.png
install(TARGETS thunk RUNTIME DESTINATION bin)
# A player build installs no developer-console codes.
if(THUNK_DEVELOPER_CONSOLE)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/thunk/data)
else()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/thunk/data PATTERN "Cheats" EXCLUDE)
endif()
install(DIRECTORY ${THUNK_GENERATED_DATA_DIR}/ DESTINATION share/thunk/generated-data PATTERN "*.stamp" EXCLUDE)
install(FILES ${THUNK_ICON} DESTINATION share/icons/hicolor/256x256/apps)
# The entry names the installed program and icon by their paths under the prefix the
# install is made to, which may differ from the configured one.
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(WRITE "${root}/share/applications/thunk.desktop"
"[Desktop Entry]
Type=Application
Name=Thunk
Comment=Swipe to toss a spinning knife so that it sticks
Exec=${CMAKE_INSTALL_PREFIX}/bin/thunk
Icon=${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/256x256/apps/thunk.png
Terminal=false
Categories=Game;ArcadeGame;
")
  message(STATUS "Installing: ${root}/share/applications/thunk.desktop")
]])
