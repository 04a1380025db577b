# The browser build (emscripten): the same sources, with the toolchain's gaps filled and the
# page's pieces linked in. Included from the top level when EMSCRIPTEN is set.

# Exceptions are off by default in emscripten; the engine reports errors with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The game's code for its smallest download: the first picture waits for it on a slow link,
# and the frames do not get slower for it (scripts/web bench).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
# No format of the game asks for the locale's digits, and fmt's locale support would bring
# the C++ library's whole locale machinery into the download.
add_compile_definitions(FMT_STATIC_THOUSANDS_SEPARATOR=',')
# Its C++ library keeps coroutines under std::experimental.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# The compiler takes them from there too, and warns that a later one will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(UNLIT_BENCH OFF CACHE BOOL "" FORCE)
# Stack guards and relocation tables are for native executables; wasm has neither.
set(UNLIT_HARDENING OFF CACHE BOOL "" FORCE)
set(UNLIT_FUZZ OFF CACHE BOOL "" FORCE)
set(UNLIT_WEB ON)

# Tests run under node with the real file system, so fixtures are read where they lie.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
set(UNLIT_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sENVIRONMENT=node)

# The static installs of the SDL libraries name their targets with a -static suffix.
function(unlit_web_alias_targets)
  foreach(t SDL2 SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${t}::${t} AND TARGET ${t}::${t}-static)
      add_library(${t}::${t} ALIAS ${t}::${t}-static)
    endif()
  endforeach()
endfunction()
