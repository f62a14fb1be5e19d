# Reproducible artefacts: two builds of one commit give the same bytes. No release binary names the
# folder it was built in (a debugging build keeps it, for the debugger to find the sources), a
# Windows program carries no link time, and every date packed into an archive is
# PRISM_SOURCE_DATE_EPOCH: SOURCE_DATE_EPOCH when the environment sets it, else the time of the
# last commit, else the release date (a source tarball has no git history).
add_compile_options($<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>)
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(PRISM_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  # Only the source folder's own history counts (an unpacked tarball may lie inside another).
  set(PRISM_SOURCE_DATE_EPOCH "")
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(top AND top STREQUAL PROJECT_SOURCE_DIR)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE PRISM_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET)
    endif()
  endif()
  if(NOT PRISM_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d ${PRISM_RELEASE_DATE} +%s
                    OUTPUT_VARIABLE PRISM_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
if(NOT PRISM_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${PRISM_SOURCE_DATE_EPOCH}', not seconds since 1970")
endif()
