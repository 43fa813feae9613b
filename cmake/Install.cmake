# `make install` (cmake --install build --prefix P): the game as P/bin/snackstand, its assets in
# P/share/snackstand/assets (where the game looks when none sit beside it), a desktop entry in
# P/share/applications and the icon in P/share/icons/hicolor, so the desktop's menu lists it.
include(GNUInstallDirs)
set(SNACK_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/snackstand/assets)
# The game finds its installed assets relative to its own binary, so the prefix can move.
file(RELATIVE_PATH SNACK_ASSETS_FROM_BINARY /${CMAKE_INSTALL_BINDIR} /${SNACK_INSTALL_ASSETS})
target_compile_definitions(snack_app PRIVATE SNACK_ASSETS_FROM_BINARY="${SNACK_ASSETS_FROM_BINARY}")

install(TARGETS snackstand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The authored assets are links into the source tree in build/assets: install the files.
install(DIRECTORY assets/art assets/scenes assets/prefabs DESTINATION ${SNACK_INSTALL_ASSETS}
        PATTERN "*.md" EXCLUDE)
install(FILES assets/project.json assets/ads.json DESTINATION ${SNACK_INSTALL_ASSETS})
# The generated sounds and the staged fonts.
install(DIRECTORY ${SNACK_ASSET_DIR}/sounds ${SNACK_ASSET_DIR}/fonts DESTINATION ${SNACK_INSTALL_ASSETS})

foreach(size ${SNACK_ICON_SIZES})
  install(FILES ${SNACK_ICON_DIR}/${size}/snackstand.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES assets/art/menus/app_icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME snackstand.svg)

# The entry names the binary by its full path, known only at install time (--prefix).
install(CODE "
  set(SNACK_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/snackstand\")
  configure_file(\"${CMAKE_SOURCE_DIR}/cmake/snackstand.desktop.in\" \"${CMAKE_BINARY_DIR}/snackstand.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/snackstand.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
