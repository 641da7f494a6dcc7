# cmake -DSOURCE=... -DTARGET=... -P CopyIfAbsent.cmake
# Copies SOURCE to TARGET unless TARGET is already there, so that a user's
# own file survives every build.
if(NOT EXISTS "${TARGET}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
