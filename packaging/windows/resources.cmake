# The icon and version resource of prism.exe and console\prism.exe. The icon is data/prism.svg
# drawn at the sizes Explorer, the taskbar and the title bar ask for (the largest kept as PNG, as
# Windows takes it); windres compiles prism.rc.in, made once for each program, into it.
find_program(PRISM_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PRISM_ICOTOOL icotool REQUIRED)

set(PRISM_ICON ${CMAKE_CURRENT_BINARY_DIR}/prism.ico)
set(icon_svg ${PROJECT_SOURCE_DIR}/data/prism.svg)
set(icon_folder ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(draw_icons "")
set(small_icons "")
foreach(size 16 20 24 32 40 48 64)
  list(APPEND draw_icons
    COMMAND ${PRISM_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon_folder}/${size}.png ${icon_svg})
  list(APPEND small_icons ${icon_folder}/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${PRISM_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
  ${draw_icons}
  COMMAND ${PRISM_RSVG_CONVERT} -w 256 -h 256 -o ${icon_folder}/256.png ${icon_svg}
  COMMAND ${PRISM_ICOTOOL} -c -o ${PRISM_ICON} ${small_icons} -r ${icon_folder}/256.png
  DEPENDS ${icon_svg}
  COMMENT "Drawing the Windows icon from data/prism.svg"
  VERBATIM)
add_custom_target(prism_icon DEPENDS ${PRISM_ICON})

# Each program: its file name and its description in Japanese and English.
foreach(program
    "prism|prism.exe|プリズムによる光線の屈折|Prism: Refraction of Light"
    "prism_console|prism.exe|プリズムによる光線の屈折（コンソール用）|Prism: Refraction of Light (console)")
  string(REPLACE "|" ";" fields "${program}")
  list(GET fields 0 target)
  list(GET fields 1 PRISM_FILE_NAME)
  list(GET fields 2 PRISM_DESCRIPTION_JA)
  list(GET fields 3 PRISM_DESCRIPTION_EN)
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(prism.rc.in ${resources} @ONLY)
  target_sources(${target} PRIVATE ${resources})
  # windres reads the icon, which CMake does not know: the resources are compiled again when it
  # changes.
  set_source_files_properties(${resources} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS ${PRISM_ICON})
  add_dependencies(${target} prism_icon)
endforeach()
