# Install rules and the Debian packages (`make install PREFIX=...`, `make package`).
#   games/zestwick, games/zestwick-tool (a games package keeps its programs in games/)
#   lib/zestwick/modules/video-codecs.so  the video module, loaded when a video is recorded or played
#   share/zestwick/assets/             what the game loads (found beside the program as
#                                      ../share/zestwick/assets, so no source tree is needed)
#   share/applications/zestwick.desktop, share/metainfo/com.zestwick.game.metainfo.xml,
#   share/icons/hicolor/<n>x<n>/apps/zestwick.png
#   share/man/man6/zestwick.6.gz, share/man/man1/zestwick-tool.1.gz
#   share/doc/zestwick/copyright, changelog.gz
# The generator indexes (ART.md, SOUNDS.md) and the icon sizes that only the desktop shows stay
# out of the assets; the window's own icon (appicon/256) stays in. Installed under /usr (the
# package), the fonts are links to Debian's fonts-dejavu-core, which the package depends on;
# anywhere else they are copied with their licence.
# Two components: `game` (everything above but the tool and its man page) and `tool`, the
# support tool, which mints invite codes and enciphers store values and so has no place on a
# player's machine; each becomes a .deb of its own (zestwick, zestwick-tool). `make install`
# installs both.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
set(ZW_DIST_DIR ${CMAKE_SOURCE_DIR}/dist/linux)
set(ZW_DIST_OUT ${CMAKE_BINARY_DIR}/dist)

# The changelog's newest entry names the version the package is built as.
file(STRINGS ${ZW_DIST_DIR}/changelog _zw_changelog_top LIMIT_COUNT 1)
if(NOT _zw_changelog_top MATCHES "^zestwick \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/linux/changelog: the newest entry is not version ${PROJECT_VERSION}")
endif()

# Man pages and the changelog are installed compressed, without a time stamp in the header so
# that the same sources make the same package.
set(_zw_gz_files)
foreach(page zestwick.6 zestwick-tool.1 changelog)
  add_custom_command(OUTPUT ${ZW_DIST_OUT}/${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${ZW_DIST_OUT}
                     COMMAND gzip -9n -c ${ZW_DIST_DIR}/${page} > ${ZW_DIST_OUT}/${page}.gz
                     DEPENDS ${ZW_DIST_DIR}/${page} VERBATIM)
  list(APPEND _zw_gz_files ${ZW_DIST_OUT}/${page}.gz)
endforeach()
add_custom_target(zw_dist_files ALL DEPENDS ${_zw_gz_files})

install(TARGETS zestwick RUNTIME DESTINATION games COMPONENT game)
install(TARGETS zestwick-tool RUNTIME DESTINATION games COMPONENT tool)
# Not CMAKE_INSTALL_LIBDIR: the engine looks in ../lib/zestwick/modules beside the program,
# multiarch or not.
install(TARGETS video-codecs LIBRARY DESTINATION lib/zestwick/modules)
install(DIRECTORY ${ZW_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zestwick/assets
        PATTERN "*.md" EXCLUDE
        PATTERN ".gitattributes" EXCLUDE
        PATTERN "fonts" EXCLUDE
        REGEX "/appicon/(48|128|512)\\.png$" EXCLUDE)
install(CODE "set(ZW_FONTS_SOURCE \"${ZW_ASSETS_DIR}/fonts\")
              set(ZW_FONTS_DESTINATION \"${CMAKE_INSTALL_DATADIR}/zestwick/assets/fonts\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallFonts.cmake)
foreach(size 48 128 256 512)
  install(FILES ${ZW_ASSETS_DIR}/appicon/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zestwick.png)
endforeach()
install(FILES ${ZW_DIST_DIR}/zestwick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZW_DIST_DIR}/com.zestwick.game.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZW_DIST_OUT}/zestwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZW_DIST_OUT}/zestwick-tool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
install(FILES ${ZW_DIST_DIR}/copyright ${ZW_DIST_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zestwick)
# Where Debian's own checker is asked to accept a text that is the game's own (see the file).
install(FILES ${ZW_DIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zestwick)

# The .debs: installed under /usr, stripped, their library dependencies read from the binaries
# by dpkg-shlibdeps (dpkg-dev). The tool's package needs the game's (it checks its assets).
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game tool)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME zestwick)
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME zestwick-tool)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION devel)
# Both share the project's summary line (CPack has one); the text below it tells them apart.
string(JOIN "\n" CPACK_DEBIAN_TOOL_DESCRIPTION
       "The support and design inspector of Zestwick, zestwick-tool: it prints"
       "the level tables, deciphers and enciphers store values, makes and checks"
       "invite codes, prints the cash formulas and checks an installation. Not"
       "needed to play.")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_TOOL_DEPENDS game)
set(CPACK_PACKAGE_NAME zestwick)
set(CPACK_PACKAGE_VENDOR "Zestwick developers")
set(CPACK_PACKAGE_CONTACT "Zestwick developers <${ZW_SETTING_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Throw knives into a spinning board")
# One string: CPack writes a list as it is, semicolons and all. The synopsis is the summary
# above; lines of the extended description stay under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Zestwick is a casual arcade game: tap, click or press a key or a gamepad"
       "button to throw knives into a turning wooden board without hitting the"
       "knives already stuck in it. Cut the apples on its rim for coins, unlock"
       "knife designs, spin the lucky wheel and break a boss board every fifth"
       "level. Three lives a run, and a lost run can be continued once.")
set(CPACK_DEBIAN_GAME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The game loads libcurl when it first fetches something and SDL_mixer beside its start, so
# dpkg-shlibdeps cannot see them; the transfer options it sets (CURLOPT_PROTOCOLS_STR) came
# with curl 7.85, Mix_MusicDuration with SDL_mixer 2.6.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "fonts-dejavu-core, libcurl4 (>= 7.85.0), libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
include(CPack)
