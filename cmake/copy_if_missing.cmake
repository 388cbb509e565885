# cmake -DSRC=... -DDST=... -P copy_if_missing.cmake: copies SRC to DST only
# when DST does not exist, so a settings file that a user changed survives.
if(NOT EXISTS "${DST}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
