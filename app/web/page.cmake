# The page: index.html, its script, the .wasm and the packaged files, in one folder that any
# static file server can serve.
set(SPLITFIRE_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder the page is written to")
set(font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
# The fonts cut down to what the game can show: the main one (a twentieth of the whole at gzip)
# and the fallbacks the text engine takes for Arabic and Thai lines, each kept where Debian
# keeps it, which is where the game looks for it.
set(fallback_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/tlwg/Loma.ttf)
set(text_dirs ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/app)
foreach(sub IN LISTS SPLITFIRE_SUBSYSTEMS)
  list(APPEND text_dirs ${CMAKE_SOURCE_DIR}/${sub})
endforeach()
file(GLOB_RECURSE text_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.xml)
set(page_fonts)
set(page_font_files)
foreach(source IN LISTS font fallback_fonts)
  get_filename_component(stem ${source} NAME_WE)
  set(cut ${CMAKE_BINARY_DIR}/page_font/${stem}.ttf)
  add_custom_command(OUTPUT ${cut}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page_font
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web_font.py ${source} ${cut} ${text_dirs}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/web_font.py ${text_files} ${GAME_SOURCES} ${APP_SOURCES}
    COMMENT "Cutting ${stem} down to the game's characters")
  list(APPEND page_font_files ${cut})
  list(APPEND page_fonts "--preload-file=${cut}@${source}")
endforeach()
add_custom_target(page_font DEPENDS ${page_font_files})
add_executable(splitfire web_main.cpp)
target_link_libraries(splitfire PRIVATE app_lib)
set_target_properties(splitfire PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                                           RUNTIME_OUTPUT_DIRECTORY "${SPLITFIRE_WEB_OUTPUT}")
# The loop waits for the browser's frames through Asyncify, so the game's own loop and its
# locals stay as on the desktop. Only the chain from main() to that wait is rewritten
# (asyncify_only.txt): rewriting all the game would cost it speed and size.
target_link_options(splitfire PRIVATE
  -sASYNCIFY "-sASYNCIFY_ONLY=@${CMAKE_CURRENT_SOURCE_DIR}/web/asyncify_only.txt" -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  -sEXIT_RUNTIME=0 -lidbfs.js
  "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/web/page_lib.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=splitfire_sdl_helpers
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/page.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${SPLITFIRE_WEB_SOUNDS}@/assets/Sounds"
  ${page_fonts})
add_dependencies(splitfire page_font)
set_property(TARGET splitfire APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js ${page_font_files}
  ${CMAKE_CURRENT_SOURCE_DIR}/web/asyncify_only.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/web/page_lib.js)
# The page itself is written by hand (the compiler's HTML step is broken in this version).
add_custom_command(OUTPUT ${SPLITFIRE_WEB_OUTPUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${SPLITFIRE_WEB_OUTPUT}/index.html
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html)
add_custom_target(page_html ALL DEPENDS ${SPLITFIRE_WEB_OUTPUT}/index.html)
