# Run by the zw_build_version target: writes OUT with the version VERSION and, when SOURCE_DIR is
# a git checkout, the abbreviated revision of its HEAD (empty otherwise: a source tarball).
# Only reads the repository: a build never takes git's index lock.
set(_rev "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE _rev OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    set(_rev "")
  endif()
endif()
file(WRITE ${OUT}.tmp
"// Generated at build time by cmake/WriteBuildVersion.cmake; do not edit.\n#pragma once\n\n#define ZW_BUILD_VERSION \"${VERSION}\"\n#define ZW_BUILD_REVISION \"${_rev}\"\n")
configure_file(${OUT}.tmp ${OUT} COPYONLY)
file(REMOVE ${OUT}.tmp)
