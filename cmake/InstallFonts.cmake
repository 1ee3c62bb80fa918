# Installs the game's fonts (run by `cmake --install`, ZW_FONTS_SOURCE and ZW_FONTS_DESTINATION
# set by Install.cmake). Under /usr, where the package installs, the fonts are relative links to
# Debian's fonts-dejavu-core, so the system keeps one copy; elsewhere (a prefix of the player's
# own) the files themselves are copied with their licence.
set(_dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ZW_FONTS_DESTINATION}")
file(MAKE_DIRECTORY "${_dest}")
file(GLOB _fonts RELATIVE "${ZW_FONTS_SOURCE}" "${ZW_FONTS_SOURCE}/*.ttf")
foreach(font IN LISTS _fonts)
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    message(STATUS "Installing: ${_dest}/${font} -> fonts-dejavu-core")
    file(CREATE_LINK "../../../fonts/truetype/dejavu/${font}" "${_dest}/${font}" SYMBOLIC)
  else()
    file(INSTALL "${ZW_FONTS_SOURCE}/${font}" DESTINATION "${_dest}")
  endif()
endforeach()
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  file(INSTALL "${ZW_FONTS_SOURCE}/LICENSE-DejaVu.txt" DESTINATION "${_dest}")
endif()
