# Run by CPack in the staged tree just before it is packed: what Debian asks of a package beyond
# the installed files. Every manual page is compressed, whoever installed it, and the copyright
# and the changelog are added to the documentation.
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(docdir ${root}/share/doc/${CPACK_PACKAGE_NAME})

# gzip -n leaves out the name and time, so the same files make the same package.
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

file(MAKE_DIRECTORY ${docdir})
file(COPY_FILE ${CPACK_PRISM_COPYRIGHT} ${docdir}/copyright)
file(CHMOD ${docdir}/copyright PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# A native package's changelog is changelog.gz; one with a Debian revision would name it
# changelog.Debian.gz.
compress_into(${CPACK_PRISM_CHANGELOG} ${docdir}/changelog.gz)
