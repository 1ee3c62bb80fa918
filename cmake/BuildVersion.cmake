# The build's version for --version: generated/BuildVersion.h, written at every build by
# cmake/WriteBuildVersion.cmake (the project's version and, in a git checkout, the revision) and
# touched only when its text changes, so a new commit rebuilds only what prints the version.
add_custom_target(zw_build_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
          -DOUT=${ZW_GENERATED_DIR}/BuildVersion.h -P ${CMAKE_SOURCE_DIR}/cmake/WriteBuildVersion.cmake
  BYPRODUCTS ${ZW_GENERATED_DIR}/BuildVersion.h
  COMMENT "" VERBATIM)
