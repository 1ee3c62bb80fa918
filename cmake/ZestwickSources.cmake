# Source lists are globbed so that adding a file to a folder needs no edit here;
# CONFIGURE_DEPENDS makes the build notice new files on its own.
function(zw_glob_sources out)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
