# The game as a static site: the font subset and the settings it names, the sounds, the data package,
# the link options of the page, and build-web/site/ (see web/make-site.py).

# Fonts: the face the desktop uses, cut to the characters of the language resources and
# ASCII, so no wording can show a missing glyph and the download stays small.
# Debian's fontTools (python3-fonttools) belongs to the system's python.
find_program(UNLIT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(UNLIT_PYTHON python3 REQUIRED)
set(UNLIT_WEB_DATA ${CMAKE_BINARY_DIR}/web-data)
# Sounds: the longer ones as IMA ADPCM, to keep the download small.
file(GLOB UNLIT_LANGUAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/il8n/*)
file(GLOB UNLIT_SOUND_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/*.wav)
set(UNLIT_WEB_DATA_FILES ${UNLIT_WEB_DATA}/fonts/unlit-sans.ttf ${UNLIT_WEB_DATA}/settings.ini)
foreach(sound IN LISTS UNLIT_SOUND_FILES)
  get_filename_component(name ${sound} NAME)
  list(APPEND UNLIT_WEB_DATA_FILES ${UNLIT_WEB_DATA}/audio/${name})
endforeach()
# The later pack (web/make-data.py names its files): left out of the first one below. The
# start's pictures (ui, t1) come in the first pack as make-data.py writes them.
set(UNLIT_WEB_LATE ${UNLIT_WEB_DATA}/unlit.late)
file(GLOB UNLIT_LATE_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/T/*.png
     ${CMAKE_SOURCE_DIR}/assets/t[2-9]/*.png ${CMAKE_SOURCE_DIR}/assets/t1[0-9]/*.png)
file(GLOB UNLIT_START_PICTURES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
     ${CMAKE_SOURCE_DIR}/assets/ui/*.png ${CMAKE_SOURCE_DIR}/assets/t1/*.png)
foreach(picture IN LISTS UNLIT_START_PICTURES)
  list(APPEND UNLIT_WEB_DATA_FILES ${UNLIT_WEB_DATA}/pictures/${picture})
endforeach()
list(TRANSFORM UNLIT_START_PICTURES PREPEND ${CMAKE_SOURCE_DIR}/assets/)
add_custom_command(
  OUTPUT ${UNLIT_WEB_DATA_FILES} ${UNLIT_WEB_LATE}
  COMMAND ${UNLIT_PYTHON} ${CMAKE_SOURCE_DIR}/web/make-data.py --settings ${CMAKE_SOURCE_DIR}/settings.ini
          --audio ${CMAKE_SOURCE_DIR}/assets/audio --out ${UNLIT_WEB_DATA}
          --assets ${CMAKE_SOURCE_DIR}/assets --late ${UNLIT_WEB_LATE} ${UNLIT_LANGUAGE_FILES}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/make-data.py ${CMAKE_SOURCE_DIR}/settings.ini ${UNLIT_LANGUAGE_FILES}
          ${UNLIT_SOUND_FILES} ${UNLIT_LATE_PICTURES} ${UNLIT_START_PICTURES}
  COMMENT "Font subset, settings, sounds, start pictures and later pack of the browser build")
add_custom_target(unlit_web_data DEPENDS ${UNLIT_WEB_DATA_FILES} ${UNLIT_WEB_LATE})
add_dependencies(unlit unlit_web_data)

file(GLOB_RECURSE UNLIT_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(unlit PROPERTIES SUFFIX .js LINK_DEPENDS
  "${UNLIT_WEB_DATA_FILES};${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/late.js;${CMAKE_SOURCE_DIR}/web/mirror.js;${UNLIT_ASSET_FILES}")
target_link_options(unlit PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMAX_WEBGL_VERSION=2
  # SDL's audio code calls these from JS; a literal dollar sign would not survive ninja.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  -sEXPORTED_FUNCTIONS=_main,_unlit_web_page_hidden,_unlit_web_page_leaving,_unlit_web_inspect,_unlit_web_back,_unlit_web_wake,_unlit_web_write_lost,_unlit_web_mirror,_unlit_web_tap,_unlit_web_files_arrived,_unlit_web_let_go
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/mirror.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/late.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/unlit/assets"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/README.md"
  # The sounds come in the later pack, the start's pictures as make-data.py writes them.
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/audio"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/ui"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/t1"
  "SHELL:--preload-file ${UNLIT_WEB_DATA}/pictures@/unlit/assets"
  "SHELL:--preload-file ${UNLIT_WEB_DATA}/settings.ini@/unlit/settings.ini"
  "SHELL:--preload-file ${UNLIT_WEB_DATA}/fonts@/unlit/fonts")

foreach(set T t2 t3 t4 t5 t6 t7 t8 t9 t10 t11 t12)
  target_link_options(unlit PRIVATE "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/${set}")
endforeach()

# The static site, written after every link.
add_custom_command(TARGET unlit POST_BUILD
  COMMAND ${UNLIT_PYTHON} ${CMAKE_SOURCE_DIR}/web/make-site.py --bin $<TARGET_FILE_DIR:unlit> --late ${UNLIT_WEB_LATE}
          --web ${CMAKE_SOURCE_DIR}/web --icon ${CMAKE_SOURCE_DIR}/data/icons/hicolor/512x512/apps/unlit.png --out ${CMAKE_BINARY_DIR}/site
  COMMENT "Static site in ${CMAKE_BINARY_DIR}/site")
