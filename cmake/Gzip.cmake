# cmake -DSOURCE=... -DTARGET=... -P Gzip.cmake
# Writes TARGET, SOURCE compressed as Debian wants documentation: best
# compression, no name or time stamp in the header, so that the same input
# always gives the same bytes.
execute_process(COMMAND gzip -9nc "${SOURCE}" OUTPUT_FILE "${TARGET}" COMMAND_ERROR_IS_FATAL ANY)
