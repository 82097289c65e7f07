# The browser build (Emscripten): the libraries come from the prefix scripts/web-deps.sh makes
# (build/web-deps), under the same target names the native build gets from pkg-config and CMake
# packages, so the rest of the tree builds unchanged.
set(STARHAUL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Prefix of the web dependencies")
if(NOT EXISTS "${STARHAUL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web dependencies at ${STARHAUL_WEB_DEPS}: run scripts/web-deps.sh first")
endif()
set(WEB_INCLUDE "${STARHAUL_WEB_DEPS}/include")
set(WEB_LIB "${STARHAUL_WEB_DEPS}/lib")

function(starhaul_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

starhaul_web_library(PkgConfig::SQLITE INCLUDES ${WEB_INCLUDE} LIBS ${WEB_LIB}/libsqlite3.a)
starhaul_web_library(PkgConfig::BULLET INCLUDES ${WEB_INCLUDE}/bullet
  LIBS "${WEB_LIB}/libBulletCollision.a;${WEB_LIB}/libLinearMath.a")
starhaul_web_library(fmt::fmt INCLUDES ${WEB_INCLUDE} DEFINES FMT_HEADER_ONLY)
starhaul_web_library(spdlog::spdlog INCLUDES ${WEB_INCLUDE} LIBS fmt::fmt)
starhaul_web_library(PkgConfig::SDL2 INCLUDES ${WEB_INCLUDE}/SDL2 LIBS ${WEB_LIB}/libSDL2.a)
starhaul_web_library(PkgConfig::SDL2_MIXER INCLUDES ${WEB_INCLUDE}/SDL2 LIBS "${WEB_LIB}/libSDL2_mixer.a;PkgConfig::SDL2")
starhaul_web_library(PkgConfig::EPOXY)  # WebGL2 functions come with Emscripten's GLES3 headers
starhaul_web_library(PkgConfig::IMGUI INCLUDES "${WEB_INCLUDE}/imgui;${WEB_INCLUDE}"
  LIBS ${WEB_LIB}/libimgui.a DEFINES IMGUI_IMPL_OPENGL_ES3)

set(GTest_DIR "${WEB_LIB}/cmake/GTest")
set(nlohmann_json_DIR "${STARHAUL_WEB_DEPS}/share/cmake/nlohmann_json")
set(STARHAUL_BENCH OFF CACHE BOOL "" FORCE)  # benchmarks are native figures

# The wasm runs under node for the tests; node 20 refuses the option Emscripten's default adds, and
# its own fetch must stay off for the wasm to load from disk. NODE_PATH finds Debian's acorn for
# emcc's link step.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "" FORCE)

set(CMAKE_CXX_LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs" CACHE STRING "" FORCE)

# Every program: memory that grows, no Emscripten port fetched from the internet (SDL is ours).
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sUSE_SDL=0)

# The game as a page: the shell, WebGL2, the packed font and the data folder kept in IndexedDB.
function(starhaul_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/engine/platform/web)
  target_sources(starhaul_desktop PRIVATE ${web}/WebPage.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${web}/shell.html;${web}/DataFolder.js;${web}/Library.js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall
    --js-library ${web}/Library.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=starhaul_sdl_audio_helpers
    -lidbfs.js --pre-js ${web}/DataFolder.js --shell-file ${web}/shell.html
    --preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf)
  # Installable and offline: the manifest, the icons drawn by a script, and the service worker
  # stamped with a version made of the four game files' contents (cmake/WebOffline.cmake).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/manifest.webmanifest $<TARGET_FILE_DIR:${target}>/
    COMMAND node ${web}/icons.mjs $<TARGET_FILE_DIR:${target}>
    COMMAND ${CMAKE_COMMAND} -DFOLDER=$<TARGET_FILE_DIR:${target}> -DGAME=${target}
            -DTEMPLATE=${web}/service-worker.js -P ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake
    VERBATIM)
endfunction()
