# The web build (make web): the game compiled to WebAssembly with emscripten against the
# libraries web/build-deps.sh made in build-web/sysroot. Included by the top CMakeLists only
# when the toolchain is emscripten; the desktop build never reads this file.
#   - No tests, benchmarks, tools or fuzzers; no libcurl, threads or FFmpeg: the network goes
#     through the browser's fetch, the store's syncer and the recorder have web forms in
#     engine/src/web/, and the program's entry is app/web/.
#   - emscripten's own SDL (-sUSE_SDL) stays out: it would shadow the sysroot's SDL2.
set(ZW_BUILD_TESTS OFF)
set(ZW_BUILD_BENCH OFF)
set(ZW_WEB_ASSETS_DIR ${CMAKE_BINARY_DIR}/web-assets)
# The faces of further scripts, beside the data file: the page fetches a language's own.
set(ZW_WEB_FACES_DIR ${CMAKE_BINARY_DIR}/web-faces)

add_compile_options(-sUSE_SDL=0 -fexceptions)
add_link_options(-sUSE_SDL=0 -fexceptions)
# Smaller code for the phone's download; the game's frame is far from CPU bound.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# Engine sources the browser has a form of its own for (engine/src/web/) or no use for.
function(zw_web_engine_sources var)
  set(_files ${${var}})
  list(FILTER _files EXCLUDE REGEX
       "/src/(Http|CurlLibrary|PreferencesFlusher|Recorder|RecorderFiles|VideoEncoder|VideoModuleLoad|VideoPlayer)\\.cpp$")
  set(${var} ${_files} PARENT_SCOPE)
endfunction()

function(zw_web_link_engine target)
  target_link_libraries(${target}
    PUBLIC nlohmann_json::nlohmann_json CLI11::CLI11 PkgConfig::SDL2 PkgConfig::SDL2_MIXER
    PRIVATE box2d::box2d OpenSSL::Crypto)
  # Preloaded files land under /assets of the browser's file system.
  target_compile_definitions(${target} PUBLIC ZW_SOURCE_ASSETS_DIR="/assets")
endfunction()

# The app's web entry replaces the desktop's main and window loop.
function(zw_web_app_sources var dir)
  set(_files ${${var}})
  list(FILTER _files EXCLUDE REGEX "/app/(main|WindowRunner)\\.cpp$")
  file(GLOB _web CONFIGURE_DEPENDS ${dir}/web/*.cpp)
  set(${var} ${_files} ${_web} PARENT_SCOPE)
endfunction()

# What a phone downloads as the game's data: the assets without the sample screens' templates
# and notes, fonts cut to the characters the game can show; the faces of further scripts are
# staged apart, for the page to fetch when their language is in use (web/stage-assets.sh).
function(zw_web_program target dir)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${ZW_ASSETS_DIR}/*)
  file(GLOB_RECURSE _texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
  add_custom_command(
    OUTPUT ${ZW_WEB_ASSETS_DIR}/.staged
    COMMAND ${CMAKE_SOURCE_DIR}/web/stage-assets.sh ${ZW_ASSETS_DIR} ${ZW_WEB_ASSETS_DIR}
            ${CMAKE_SOURCE_DIR}/game ${ZW_WEB_FACES_DIR}
    DEPENDS ${_assets} ${CMAKE_SOURCE_DIR}/web/stage-assets.sh ${CMAKE_SOURCE_DIR}/web/language-faces.py
    COMMENT "Staging the web build's assets")
  add_custom_target(zw_web_assets DEPENDS ${ZW_WEB_ASSETS_DIR}/.staged)
  add_dependencies(${target} zw_web_assets)
  target_link_options(${target} PRIVATE -Os
    -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sEXPORTED_FUNCTIONS=_main,_zestwick_dump,_zestwick_click_point,_zestwick_frame_cost,_zestwick_set_paused,_zestwick_throw_clear,_zestwick_fonts_ready
    -lidbfs.js --js-library ${dir}/web/library.js --post-js ${dir}/web/post.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=zw_keep_sdl_helpers
    "SHELL:--preload-file ${ZW_WEB_ASSETS_DIR}@/assets"
    "SHELL:--exclude-file ${ZW_WEB_ASSETS_DIR}/.staged")
  # A rebuilt library or a new staging relinks the program.
  file(GLOB _stamps ${CMAKE_FIND_ROOT_PATH}/.stamps/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${ZW_WEB_ASSETS_DIR}/.staged ${dir}/web/library.js ${dir}/web/post.js ${_stamps})
endfunction()
