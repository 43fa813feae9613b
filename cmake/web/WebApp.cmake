# The browser build (included by the top CMakeLists under emscripten): the game as snackstand.js
# and snackstand.wasm, its assets packed into snackstand.data, our page, the web app manifest and
# its icons, and the service worker, all in ${SNACK_WEB_SITE} (build-web/site/), ready to serve
# as static files; and the engine's unit tests as wasm programs that ctest runs under node.
#
# The generated sounds and the icon tool come from the native build (host programs):
# -DSNACK_WEB_NATIVE_BUILD=<native build folder>, where `make web` has built them.
set(SNACK_WEB_SITE ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${SNACK_WEB_SITE})
if(NOT SNACK_WEB_NATIVE_BUILD OR NOT EXISTS ${SNACK_WEB_NATIVE_BUILD}/assets/sounds/music_menu.ogg)
  message(FATAL_ERROR "the web build needs -DSNACK_WEB_NATIVE_BUILD=<native build folder> with its sounds "
                      "generated (cmake --build build --target game_sounds appicon); `make web` does this")
endif()
set(SNACK_WEB_SOUNDS ${SNACK_WEB_NATIVE_BUILD}/assets/sounds)
set(SNACK_WEB_ICON_TOOL ${SNACK_WEB_NATIVE_BUILD}/tools/appicon)
set(SNACK_WEB_NODE_ENV NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch)

# --- The game --------------------------------------------------------------------------------
# Nothing is installed beside the binary: the page mounts the packed assets at /assets, which
# app/web_main.cpp names (the runner's search beside the binary only needs a name to try).
target_compile_definitions(snack_app PRIVATE SNACK_ASSETS_FROM_BINARY="assets")
add_executable(snackstand_web ${CMAKE_SOURCE_DIR}/app/web_main.cpp)
target_link_libraries(snackstand_web PRIVATE snack::app snack::sdl snack::autoplay snack_warnings)
target_include_directories(snackstand_web PRIVATE ${CMAKE_BINARY_DIR}/include/snack_app ${CMAKE_BINARY_DIR}/include/snack_sdl)
set_target_properties(snackstand_web PROPERTIES OUTPUT_NAME snackstand RUNTIME_OUTPUT_DIRECTORY ${SNACK_WEB_SITE})
target_link_options(snackstand_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL 2.26's emscripten code calls runtime functions that 3.1.6 leaves out unless named; the
  # names start with '$', which a file keeps away from make's and the shell's quoting.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library_funcs.json
  # What the page and the tests call; naming them also links the parts of the back end's library
  # that nothing else refers to (platform/sdl/web_page.cpp).
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_snack_web_back','_snack_web_touch_point','_snack_web_page_covered']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  # The page downloads the wasm itself (one loading bar) and hands it over as Module.wasmBinary.
  -sASSERTIONS=0)

# --- Assets: the same files the native build stages, packed by emscripten's file packager --------
set(SNACK_WEB_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
find_program(SNACK_PYTHON3 python3 REQUIRED)
file(GLOB_RECURSE SNACK_WEB_ASSET_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/art/*.svg ${CMAKE_SOURCE_DIR}/assets/scenes/*.json ${CMAKE_SOURCE_DIR}/assets/prefabs/*.json)
file(GLOB SNACK_WEB_SOUND_FILES CONFIGURE_DEPENDS ${SNACK_WEB_SOUNDS}/*.ogg ${SNACK_WEB_SOUNDS}/*.wav)
set(assets ${CMAKE_SOURCE_DIR}/assets)
add_custom_command(
  OUTPUT ${SNACK_WEB_SITE}/snackstand.data ${SNACK_WEB_SITE}/snackstand.data.js
  COMMAND ${CMAKE_COMMAND} -E env ${SNACK_WEB_NODE_ENV} ${SNACK_PYTHON3} ${SNACK_WEB_PACKAGER}
    ${SNACK_WEB_SITE}/snackstand.data --js-output=${SNACK_WEB_SITE}/snackstand.data.js --no-node
    --preload ${assets}/art@/assets/art ${assets}/scenes@/assets/scenes ${assets}/prefabs@/assets/prefabs
      ${assets}/project.json@/assets/project.json ${assets}/ads.json@/assets/ads.json
      ${SNACK_FONT_DIR}@/assets/fonts ${SNACK_WEB_SOUNDS}@/assets/sounds
    --exclude "*.md"
  DEPENDS ${SNACK_WEB_ASSET_FILES} ${SNACK_WEB_SOUND_FILES} ${assets}/project.json ${assets}/ads.json
    ${SNACK_FONT_DIR}/DejaVuSans.ttf ${SNACK_FONT_DIR}/DejaVuSans-Bold.ttf
  COMMENT "Packing the assets into ${SNACK_WEB_SITE}/snackstand.data"
  VERBATIM)

# --- The page, the manifest and its icons ------------------------------------------------------
set(SNACK_WEB_PAGE_FILES index.html page.css page.js manifest.webmanifest)
set(page_outputs)
foreach(file ${SNACK_WEB_PAGE_FILES})
  add_custom_command(OUTPUT ${SNACK_WEB_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${file} ${SNACK_WEB_SITE}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${file} VERBATIM)
  list(APPEND page_outputs ${SNACK_WEB_SITE}/${file})
endforeach()
# The game's own icon, as on the desktop, at the sizes a home screen asks for.
set(SNACK_WEB_ICON ${assets}/art/menus/app_icon.svg)
add_custom_command(OUTPUT ${SNACK_WEB_SITE}/icon-192.png ${SNACK_WEB_SITE}/icon-512.png
  COMMAND ${SNACK_WEB_ICON_TOOL} ${SNACK_WEB_ICON} ${CMAKE_BINARY_DIR}/icons 192 512
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/192/snackstand.png ${SNACK_WEB_SITE}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/512/snackstand.png ${SNACK_WEB_SITE}/icon-512.png
  DEPENDS ${SNACK_WEB_ICON_TOOL} ${SNACK_WEB_ICON} VERBATIM)
list(APPEND page_outputs ${SNACK_WEB_SITE}/icon-192.png ${SNACK_WEB_SITE}/icon-512.png)

# --- The service worker and site.json: the version is the hash of every other file -------------
set(SNACK_WEB_CACHED_FILES index.html page.css page.js manifest.webmanifest icon-192.png icon-512.png
    snackstand.js snackstand.wasm snackstand.data snackstand.data.js)
add_custom_command(
  OUTPUT ${SNACK_WEB_SITE}/sw.js ${SNACK_WEB_SITE}/site.json
  COMMAND ${CMAKE_COMMAND} -DSITE=${SNACK_WEB_SITE} "-DFILES=${SNACK_WEB_CACHED_FILES}"
    -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in -P ${CMAKE_SOURCE_DIR}/cmake/web/StampSite.cmake
  DEPENDS snackstand_web ${page_outputs} ${SNACK_WEB_SITE}/snackstand.data ${CMAKE_SOURCE_DIR}/web/sw.js.in
    ${CMAKE_SOURCE_DIR}/cmake/web/StampSite.cmake
  COMMENT "Stamping the service worker with this build's version"
  VERBATIM)
add_custom_target(snackstand_site ALL DEPENDS ${SNACK_WEB_SITE}/sw.js ${SNACK_WEB_SITE}/site.json)

# --- The engine's unit tests, as wasm programs under node ---------------------------------------
if(SNACK_TESTS)
  enable_testing()
  find_package(GTest CONFIG REQUIRED)
  # The engine's own tests, and the page's command line; those that start other processes stay native.
  set(SNACK_WEB_TESTS
    engine_object_test:platform/object_test.cpp
    engine_routine_test:platform/routine_test.cpp
    engine_tween_test:platform/tween_test.cpp
    engine_physics_test:platform/physics_test.cpp
    engine_input_test:platform/input_test.cpp
    engine_draw_test:platform/draw_test.cpp
    engine_ui_test:platform/ui_test.cpp
    engine_scene_loader_test:platform/scene_loader_test.cpp
    engine_object_copier_test:platform/object_copier_test.cpp
    engine_scene_manager_test:platform/scene_manager_test.cpp
    engine_animator_test:platform/animator_test.cpp
    engine_particle_test:platform/particle_test.cpp
    engine_save_notice_test:platform/save_notice_test.cpp
    app_query_string_test:app/query_string_test.cpp)
  foreach(entry ${SNACK_WEB_TESTS})
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 source)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/tests/${source})
    target_link_libraries(${name} PRIVATE snack::app snack::game snack::platform SQLite::SQLite3
                          GTest::gtest_main GTest::gmock snack_warnings)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE SNACK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               SNACK_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # node's own file system, so the tests read the fixtures and write their temporary files as
    # they do natively; the exit status is the test run's.
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                        -sALLOW_MEMORY_GROWTH=1 -O1)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME web_${name} COMMAND ${name})
    set_tests_properties(web_${name} PROPERTIES ENVIRONMENT "${SNACK_WEB_NODE_ENV}" TIMEOUT 300)
  endforeach()
endif()
