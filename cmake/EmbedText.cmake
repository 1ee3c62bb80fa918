# Embeds the game's configuration texts (assets/config/*.txt) into the game library.
#
# Each text becomes a generated fragment, build/generated/content/<name>.inc: a list of C
# string literals, one per source line, that game/content/ConfigFile.cpp includes into an
# array. The bytes come out exactly as in the file (CR LF kept, nothing trimmed), so the
# shipped texts never depend on how the compiler treats line ends inside raw strings.
# A ${NAME} in a text becomes the build setting game::BuildSettings::NAME, which is how the
# ad unit ids reach the configuration without living in two places.
#
# Included from game/CMakeLists.txt after the game target exists. The same file is the
# generator script when run as: cmake -DZW_EMBED_IN=file -DZW_EMBED_OUT=file -P EmbedText.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.22)
  # Read as hex: CMake's text read drops carriage returns, and they must survive.
  file(READ "${ZW_EMBED_IN}" _hex HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" _text "${_hex}")
  # One literal per source line keeps the fragment diffable when a text changes.
  string(REPLACE "\\x0a" "\\x0a\"\n\"" _text "${_text}")
  # ${NAME} (24 7b, capitals, digits or underscores, 7d) -> the build setting NAME.
  set(_name_byte [=[\\x(3[0-9]|4[1-9a-f]|5[0-9a]|5f)]=])
  while(TRUE)
    string(REGEX MATCH "\\\\x24\\\\x7b(${_name_byte})+\\\\x7d" _placeholder "${_text}")
    if(NOT _placeholder)
      break()
    endif()
    string(REGEX MATCHALL "x[0-9a-f][0-9a-f]" _bytes "${_placeholder}")
    list(SUBLIST _bytes 2 -1 _bytes)
    list(POP_BACK _bytes)
    set(_setting "")
    foreach(_byte IN LISTS _bytes)
      string(SUBSTRING "${_byte}" 1 2 _byte)
      math(EXPR _code "0x${_byte}")
      string(ASCII ${_code} _char)
      string(APPEND _setting "${_char}")
    endforeach()
    string(REPLACE "${_placeholder}" "\", ::game::BuildSettings::${_setting}, \"" _text "${_text}")
  endwhile()
  get_filename_component(_name "${ZW_EMBED_IN}" NAME)
  file(WRITE "${ZW_EMBED_OUT}"
       "// Generated from ${_name} by cmake/EmbedText.cmake; edit the text file instead.\n\"${_text}\"\n")
  return()
endif()

set(ZW_EMBED_TEXT_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# zw_embed_text(<target> <consumer .cpp> <input text> <output fragment>)
function(zw_embed_text target consumer input output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DZW_EMBED_IN=${input} -DZW_EMBED_OUT=${output} -P ${ZW_EMBED_TEXT_SCRIPT}
    DEPENDS ${input} ${ZW_EMBED_TEXT_SCRIPT}
    COMMENT "Embedding ${input}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  # The fragment is included, not compiled: tell every generator to build it first.
  set_property(SOURCE ${consumer} APPEND PROPERTY OBJECT_DEPENDS ${output})
endfunction()

foreach(_zw_text gameConfig levels levelIds)
  zw_embed_text(game ${PROJECT_SOURCE_DIR}/game/content/ConfigFile.cpp
                ${PROJECT_SOURCE_DIR}/assets/config/${_zw_text}.txt
                ${ZW_GENERATED_DIR}/content/${_zw_text}.inc)
endforeach()
