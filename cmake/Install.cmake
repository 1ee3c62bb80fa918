# Install rules and the Debian package (`make install PREFIX=...`, `make package`).
#   bin/zestwick, bin/zestwick-tool
#   lib/zestwick/video-codecs.so      the video module, loaded when a video is recorded or played
#   share/zestwick/assets/            what the game loads (found beside the program as
#                                     ../share/zestwick/assets, so no source tree is needed)
#   share/applications/zestwick.desktop, share/icons/hicolor/<n>x<n>/apps/zestwick.png
#   share/man/man6/zestwick.6
# The generator indexes (ART.md, SOUNDS.md) and the icon sizes that only the desktop shows stay
# out of the assets; the window's own icon (appicon/256) stays in.
include(GNUInstallDirs)

install(TARGETS zestwick zestwick-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

# The .deb: installed under /usr, stripped, its library dependencies read from the binaries by
# dpkg-shlibdeps (dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zestwick)
set(CPACK_PACKAGE_VENDOR "Zestwick developers")
set(CPACK_PACKAGE_CONTACT "Zestwick developers <zestwick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Throw knives into a spinning board")
set(CPACK_PACKAGE_DESCRIPTION
    "Zestwick is a casual arcade game: tap to throw knives into a turning wooden board without "
    "hitting the knives already stuck in it, cut the apples on its rim and break the boss boards.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
include(CPack)
