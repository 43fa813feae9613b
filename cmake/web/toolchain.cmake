# The web build's toolchain: Debian's emscripten (3.1.6) with the libraries that
# tools/web/build-libs.sh built into its cache, and the compatibility headers our code needs on
# emscripten's libc++ 13. Configure with
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/web/toolchain.cmake \
#         -DSNACK_WEB_PREFIX=$(tools/web/build-libs.sh)
# (`make web` does both). The build's own link flags are in cmake/web/WebApp.cmake.
if(NOT EMSCRIPTEN_ROOT_PATH)
  execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE EMSCRIPTEN_ROOT_PATH
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT EMSCRIPTEN_ROOT_PATH)
    set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
  endif()
endif()
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# Try-compiles see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SNACK_WEB_PREFIX)
if(NOT SNACK_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DSNACK_WEB_PREFIX=<the folder tools/web/build-libs.sh prints>")
endif()
# Before the sysroot, whose SDL2 package stands for emscripten's own downloaded port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${SNACK_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${SNACK_WEB_PREFIX})

# emscripten's tools run on the machine's node 20: they need Debian's acorn, and node 20's fetch
# breaks emscripten 3.1.6's generated code. Links (and node tests) go through this environment.
set(SNACK_WEB_NODE_ENV NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env ${SNACK_WEB_NODE_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env ${SNACK_WEB_NODE_ENV})

# Exceptions are caught (the loaders and routines rely on it). A routine's symmetric transfer
# is a call that must be a tail call, so wasm tail calls are on; every other call stays an
# ordinary one: clang 14 also turns plain calls into wasm tail calls, and there a struct passed
# by value lives in the caller's stack frame, which the tail call has already released (a tween
# read its end value as zeros). The compatibility headers stand in for what libc++ 13 lacks.
# Clang 14 calls the coroutine traits that libc++ 13 has (std::experimental's, brought into std
# by cmake/compat/libcxx13/coroutine) deprecated at every coroutine: the very stand-in meant here.
get_filename_component(_snack_compat ${CMAKE_CURRENT_LIST_DIR}/../compat ABSOLUTE)
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine \
-isystem ${_snack_compat}/libcxx13 -isystem ${_snack_compat}/clang14")
set(CMAKE_C_FLAGS_INIT "-mtail-call -fno-optimize-sibling-calls")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -mtail-call")
