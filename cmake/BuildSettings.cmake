# Reads config/build-settings.ini and writes one generated header with every setting
# as a constexpr string. -DZW_<KEY>=value on the cmake line overrides a default.
# The file is a configure dependency: editing it re-runs cmake on the next plain build.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/config/build-settings.ini)
file(STRINGS ${CMAKE_SOURCE_DIR}/config/build-settings.ini _zw_lines)
set(_zw_body "")
foreach(_line IN LISTS _zw_lines)
  if(_line MATCHES "^[ \t]*#" OR _line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT _line MATCHES "^[ \t]*([A-Z0-9_]+)[ \t]*=[ \t]*(.*)$")
    message(FATAL_ERROR "build-settings.ini: cannot read line '${_line}'")
  endif()
  set(_key ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" _value)
  if(DEFINED ZW_${_key})
    set(_value "${ZW_${_key}}")
  endif()
  # The package's maintainer address is the contact address.
  if(_key STREQUAL "CONTACT_EMAIL")
    set(ZW_SETTING_${_key} "${_value}")
  endif()
  string(REPLACE "\\" "\\\\" _value "${_value}")
  string(REPLACE "\"" "\\\"" _value "${_value}")
  string(APPEND _zw_body "inline constexpr const char* ${_key} = \"${_value}\";\n")
endforeach()
set(ZW_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(WRITE ${ZW_GENERATED_DIR}/BuildSettings.h.tmp
"// Generated from config/build-settings.ini by cmake/BuildSettings.cmake; do not edit.\n#pragma once\n\nnamespace game::BuildSettings {\n${_zw_body}inline constexpr const char* APP_VERSION = \"${PROJECT_VERSION}\";\n}\n")
configure_file(${ZW_GENERATED_DIR}/BuildSettings.h.tmp ${ZW_GENERATED_DIR}/BuildSettings.h COPYONLY)
