# Run by CPack in the staged tree just before it is packed: what Debian asks of a package beyond
# the installed files. Every manual page is compressed, whoever installed it, and the copyright
# file and the changelog join the documentation.
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(docdir ${root}/share/doc/${CPACK_PACKAGE_NAME})

# As Debian asks: gzip -9n, no file name or time stamp inside.
function(compress_into source target)
  execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${target} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

file(GLOB_RECURSE pages LIST_DIRECTORIES false ${root}/share/man/*)
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    compress_into(${page} ${page}.gz)
    file(REMOVE ${page})
  endif()
endforeach()

# The copyright file carries LICENSE's text, where Debian looks for it, so the copy goes.
file(MAKE_DIRECTORY ${docdir})
file(REMOVE ${docdir}/LICENSE)
file(COPY_FILE ${CPACK_PRISM_COPYRIGHT} ${docdir}/copyright)
file(CHMOD ${docdir}/copyright PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# A native package's changelog is changelog.gz; one with a Debian revision would name it
# changelog.Debian.gz.
compress_into(${CPACK_PRISM_CHANGELOG} ${docdir}/changelog.gz)
