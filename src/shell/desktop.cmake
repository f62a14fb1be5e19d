# The command line on its own, for the fuzz target that reads it.
add_library(prism_options STATIC options.cpp)
target_link_libraries(prism_options PUBLIC prism_screen PRIVATE prism_program prism_i18n prism_warnings)

add_library(prism_shell STATIC exploration.cpp font_coverage.cpp session.cpp)
target_link_libraries(prism_shell
  PUBLIC prism_options prism_program prism_host_headless prism_host_window prism_png_file
    prism_standard_input prism_standard_streams prism_stop_signals prism_run_loop prism_pass_watcher
  PRIVATE prism_display_answer prism_file_path prism_i18n prism_warnings)

add_executable(prism main.cpp)
target_compile_definitions(prism PRIVATE PRISM_VERSION="${PROJECT_VERSION}")
target_link_libraries(prism PRIVATE prism_shell prism_i18n prism_warnings)
# The message catalogues in the build tree, where the program looks for them first.
if(TARGET prism_catalogues)
  add_dependencies(prism prism_catalogues)
endif()
set_target_properties(prism PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(PRISM_MODULES)
  # The modules bind to the program's own symbols (the runtime, the PNG writer, the stop signals,
  # the messages), which it exports; the path to them is fixed relative to the program's folder.
  # A headless screenshot takes its glyphs from the glyph data the build makes.
  file(RELATIVE_PATH module_dir_from_program ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${PRISM_MODULE_DIR})
  file(RELATIVE_PATH data_dir_from_program ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_DATADIR}/prism)
  target_sources(prism_shell PRIVATE front_ends_modules.cpp)
  set_source_files_properties(front_ends_modules.cpp PROPERTIES COMPILE_DEFINITIONS
    "PRISM_MODULE_DIR=\"${module_dir_from_program}\";PRISM_DATA_DIR=\"${data_dir_from_program}\"")
  target_link_libraries(prism_shell PUBLIC prism_glyph_file prism_local_clock prism_program_files)
  set_target_properties(prism PROPERTIES ENABLE_EXPORTS ON)
  # The C++ runtime is linked into the program, which then starts without loading and relocating
  # libstdc++.so (0.7 ms of a headless run here). The modules, linked without it, bind to the
  # program's copy: every runtime symbol they use is named in a linker script made from the
  # modules themselves, so that the program carries and exports it. The process has one runtime,
  # whose exception count and streams the program and the modules share.
  if(PRISM_OWN_CXX_RUNTIME)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so
                    OUTPUT_VARIABLE cxx_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(module_runtime ${PROJECT_BINARY_DIR}/module_runtime.ld)
    add_custom_command(
      OUTPUT ${module_runtime}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DRUNTIME=${cxx_runtime} -DOUTPUT=${module_runtime}
        "-DMODULES=$<TARGET_FILE:prism_font_module>;$<TARGET_FILE:prism_window_module>"
        -P ${PROJECT_SOURCE_DIR}/cmake/module_runtime.cmake
      DEPENDS prism_font_module prism_window_module ${PROJECT_SOURCE_DIR}/cmake/module_runtime.cmake
      COMMENT "Listing the C++ runtime symbols the modules use"
      VERBATIM)
    add_custom_target(prism_module_runtime DEPENDS ${module_runtime})
    add_dependencies(prism prism_module_runtime)
    target_link_options(prism PRIVATE -static-libstdc++ ${module_runtime})
    set_property(TARGET prism APPEND PROPERTY LINK_DEPENDS ${module_runtime})
  endif()
  # Its relative relocations, most of them the runtime's tables, packed (DT_RELR, glibc 2.36): the
  # loader reads 640 bytes of them rather than 89 KB, a dozen page faults fewer.
  target_link_options(prism PRIVATE -Wl,-z,pack-relative-relocs)
  # All of the window's shared code, which the window module binds to, is in the program.
  target_sources(prism PRIVATE $<TARGET_OBJECTS:prism_host_window>)
  add_dependencies(prism prism_font_module prism_window_module prism_glyph_data)
elseif(WIN32)
  # Windows reads its glyphs from the glyph data file beside the program.
  target_sources(prism_shell PRIVATE front_ends_linked.cpp open_font_windows.cpp)
  target_link_libraries(prism_shell PUBLIC prism_glyph_file prism_host_sdl
    PRIVATE prism_program_file prism_windows)
else()
  target_sources(prism_shell PRIVATE front_ends_linked.cpp open_font_linked.cpp)
  target_link_libraries(prism_shell PUBLIC prism_font_file prism_host_sdl)
endif()
# The command line as the system gives it.
if(WIN32)
  target_sources(prism_shell PRIVATE command_line_windows.cpp)
else()
  target_sources(prism_shell PRIVATE command_line_posix.cpp)
endif()
install(TARGETS prism RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
  # Two programs, as Windows programs with a window and a command line have them: prism.exe is a
  # window program, so that started from Explorer it opens no console window; console\prism.exe
  # is the same program for the console, whose shell waits for it and shows what it writes. It
  # lies in a folder of its own so that Explorer, which hides extensions, shows one prism.
  set_target_properties(prism PROPERTIES WIN32_EXECUTABLE ON)
  add_executable(prism_console main.cpp)
  target_compile_definitions(prism_console PRIVATE PRISM_VERSION="${PROJECT_VERSION}")
  target_link_libraries(prism_console PRIVATE prism_shell prism_i18n prism_warnings)
  set_target_properties(prism_console PROPERTIES
    OUTPUT_NAME prism RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/console)
endif()

# The page's first glyphs, made from the glyph data file by the Linux build: the browser build
# takes them from here as it takes the whole set (make web builds both; a whole build, as make
# dist's, makes them too).
if(NOT WIN32)
  add_executable(make_first_glyphs tools/make_first_glyphs.cpp)
  target_link_libraries(make_first_glyphs PRIVATE prism_shell prism_glyph_file prism_warnings)
  set(PRISM_FIRST_GLYPHS ${PROJECT_BINARY_DIR}/prism-first-glyphs.bin)
  add_custom_command(
    OUTPUT ${PRISM_FIRST_GLYPHS}
    COMMAND make_first_glyphs ${PRISM_GLYPH_DATA} ${PRISM_FIRST_GLYPHS}
    DEPENDS make_first_glyphs ${PRISM_GLYPH_DATA}
    COMMENT "Taking the page's first glyphs from the glyph data"
    VERBATIM)
  add_custom_target(prism_first_glyphs ALL DEPENDS ${PRISM_FIRST_GLYPHS})
endif()
