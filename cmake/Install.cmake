# Install rules and the Debian packages (`make install PREFIX=...`, `make package`).
#   bin/zestwick, bin/zestwick-tool
#   lib/zestwick/video-codecs.so      the video module, loaded when a video is recorded or played
#   share/zestwick/assets/            what the game loads (found beside the program as
#                                     ../share/zestwick/assets, so no source tree is needed)
#   share/applications/zestwick.desktop, share/icons/hicolor/<n>x<n>/apps/zestwick.png
#   share/man/man6/zestwick.6
# The generator indexes (ART.md, SOUNDS.md) and the icon sizes that only the desktop shows stay
# out of the assets; the window's own icon (appicon/256) stays in.
# Two components: `game` (everything above but the tool) and `tool`, the support tool, which
# mints invite codes and enciphers store values and so has no place on a player's machine; each
# becomes a .deb of its own (zestwick, zestwick-tool). `make install` installs both.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
install(TARGETS zestwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(TARGETS zestwick-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
# Not CMAKE_INSTALL_LIBDIR: the engine looks in ../lib/zestwick beside the program, multiarch or not.
install(TARGETS video-codecs LIBRARY DESTINATION lib/zestwick)
install(DIRECTORY ${ZW_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zestwick/assets
        PATTERN "*.md" EXCLUDE
        REGEX "/appicon/(48|128|512)\\.png$" EXCLUDE)
foreach(size 48 128 256 512)
  install(FILES ${ZW_ASSETS_DIR}/appicon/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zestwick.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/zestwick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/zestwick.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The .debs: installed under /usr, stripped, their library dependencies read from the binaries
# by dpkg-shlibdeps (dpkg-dev). The tool's package needs the game's (it checks its assets).
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game tool)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME zestwick)
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME zestwick-tool)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION devel)
# Both share the project's summary line (CPack has one); the text below it tells them apart.
string(CONCAT CPACK_DEBIAN_TOOL_DESCRIPTION
    "The support and design inspector of Zestwick, zestwick-tool: it prints the level tables, "
    "deciphers and enciphers store values, makes and checks invite codes, prints the cash formulas "
    "and checks an installation. Not needed to play.")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_TOOL_DEPENDS game)
set(CPACK_PACKAGE_NAME zestwick)
set(CPACK_PACKAGE_VENDOR "Zestwick developers")
set(CPACK_PACKAGE_CONTACT "Zestwick developers <zestwick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Throw knives into a spinning board")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zestwick is a casual arcade game: tap to throw knives into a turning wooden board without "
    "hitting the knives already stuck in it, cut the apples on its rim and break the boss boards.")
set(CPACK_DEBIAN_GAME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
include(CPack)
