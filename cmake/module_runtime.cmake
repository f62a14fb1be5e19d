# Run as a script (cmake -P) by the program's build: writes OUTPUT, a linker script that names as
# EXTERN every symbol of the C++ runtime RUNTIME (libstdc++.so) that the modules MODULES use, so
# that the program, which links the runtime in, carries each of them and exports it to the
# modules when they are loaded. NM is the nm to read the symbols with.
cmake_minimum_required(VERSION 3.25)

function(dynamic_symbols file kind out)
  execute_process(COMMAND ${NM} -D --${kind}-only ${file}
                  OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  # Each line's last field is the name, with its version after an @.
  string(REGEX MATCHALL "[^ \n]+\n" names "${listing}")
  list(TRANSFORM names REPLACE "@.*|\n" "")
  set(${out} ${names} PARENT_SCOPE)
endfunction()

dynamic_symbols(${RUNTIME} defined runtime)
set(used "")
foreach(module IN LISTS MODULES)
  dynamic_symbols(${module} undefined undefined)
  list(APPEND used ${undefined})
endforeach()
list(REMOVE_DUPLICATES used)
list(SORT used)
set(wanted "")
foreach(name IN LISTS used)
  if(name IN_LIST runtime)
    string(APPEND wanted "  ${name}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.partial "EXTERN(\n${wanted})\n")
file(RENAME ${OUTPUT}.partial ${OUTPUT})
