# The WebAssembly build: the libraries come from the prefix tools/web_deps.sh fills (each built
# from its Debian source), the header-only ones from the system's packages linked into it.
set(SPLITFIRE_WEB_PREFIX "" CACHE PATH "Install prefix of the WebAssembly libraries (tools/web_deps.sh)")
if(NOT IS_DIRECTORY "${SPLITFIRE_WEB_PREFIX}/include")
  message(FATAL_ERROR "SPLITFIRE_WEB_PREFIX='${SPLITFIRE_WEB_PREFIX}' holds no libraries: run tools/web_deps.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${SPLITFIRE_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${SPLITFIRE_WEB_PREFIX}")

find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
# SDL_image decodes PNG with the decoder it carries, yet its installed config still asks for
# libpng; an empty stand-in target answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
# HarfBuzz's installed config names a threads library and an include folder that a build
# without threads does not have.
set_target_properties(harfbuzz::harfbuzz PROPERTIES INTERFACE_LINK_LIBRARIES Freetype::Freetype
                      INTERFACE_INCLUDE_DIRECTORIES "${SPLITFIRE_WEB_PREFIX}/include/harfbuzz")
find_package(pugixml REQUIRED)
# Static-only installs name their targets *-static; the game links the plain names.
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
if(NOT TARGET pugixml::pugixml)
  add_library(pugixml::pugixml INTERFACE IMPORTED)
  set_target_properties(pugixml::pugixml PROPERTIES INTERFACE_LINK_LIBRARIES pugixml::static)
endif()

function(splitfire_header_only name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SPLITFIRE_WEB_PREFIX}/include"
                                           INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()
splitfire_header_only(fmt::fmt FMT_HEADER_ONLY)
splitfire_header_only(spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
splitfire_header_only(nlohmann_json::nlohmann_json)
splitfire_header_only(CLI11::CLI11)

# No sound generator runs inside this build: the clips come from a desktop build's output.
set(SPLITFIRE_WEB_SOUNDS "" CACHE PATH "Folder of the synthesised sound clips (a desktop build's app/assets/Sounds)")
if(NOT EXISTS "${SPLITFIRE_WEB_SOUNDS}/Music1.wav")
  message(FATAL_ERROR "SPLITFIRE_WEB_SOUNDS='${SPLITFIRE_WEB_SOUNDS}' holds no sound clips: build the desktop game first")
endif()

# Saves that cannot be read are caught and kept aside, so the page needs exceptions. The
# browser's own (wasm) ones cannot be combined with Asyncify in this compiler: JavaScript's.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web_include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# WebAssembly's 128-bit vectors, with the SSE2 intrinsics mapped onto them, for the rasteriser's
# four-pixel blends.
add_compile_options(-msimd128 -msse2)
add_link_options(-msimd128)
