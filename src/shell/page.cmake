# The program of the browser page, prism.js and prism.wasm beside the page (src/host/web).
add_executable(prism web_main.cpp)
target_link_libraries(prism PRIVATE
  prism_program prism_glyph_file prism_host_web prism_run_loop prism_warnings)
# ASYNCIFY lets the program wait for a key in its own loop while the browser runs on.
target_link_options(prism PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=stringToUTF8,UTF8ToString,allocateUTF8
  -sINITIAL_MEMORY=16777216)
set_target_properties(prism PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PRISM_SITE_DIR})
