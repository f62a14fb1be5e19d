# The Windows programs link the system libraries that only a window (through SDL2) or an error
# box calls for delayed loading: Windows loads each the first time it is called, so that a console
# run that opens no window starts without them (under wine they took half the time of such a
# run). Import libraries of the same names, made here by dlltool from MinGW's own, come first on
# the linker's path; every other library stays as it was.
set(prism_delay_loaded user32 gdi32 winmm imm32 ole32 oleaut32 version setupapi shell32)
set(prism_delay_dir ${PROJECT_BINARY_DIR}/delay-load)
file(MAKE_DIRECTORY ${prism_delay_dir})
foreach(name IN LISTS prism_delay_loaded)
  unset(import_library)
  find_library(import_library NAMES lib${name}.a REQUIRED NO_CACHE)
  execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${import_library}
                  OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_NM} ${import_library}
                  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  # An export with a code thunk is a function; one with only its import pointer is data, which
  # cannot be loaded late and is imported as before.
  string(REGEX MATCHALL "\n[0-9a-f]+ T [^\n]+" functions "\n${symbols}")
  set(definitions "LIBRARY ${dll}\nEXPORTS\n")
  set(listed "")
  foreach(line IN LISTS functions)
    string(REGEX REPLACE ".* T " "" function "${line}")
    if(function MATCHES "^[A-Za-z_][A-Za-z0-9_@]*$" AND NOT function MATCHES "^_?_?head_|_iname$"
       AND NOT function IN_LIST listed)
      list(APPEND listed ${function})
      string(APPEND definitions "${function}\n")
    endif()
  endforeach()
  file(WRITE ${prism_delay_dir}/${name}.def "${definitions}")
  execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${name}.def --output-delaylib lib${name}.a
                  WORKING_DIRECTORY ${prism_delay_dir} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
add_link_options(-L${prism_delay_dir})
