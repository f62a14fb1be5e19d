# The program of the browser page, prism.js and prism.wasm beside the page (src/host/web).
# ASYNCIFY lets the program wait for a key in its own loop while the browser runs on; only the
# functions that can be on the stack while it waits are instrumented, those named in
# web_waiting_functions.txt (the stack from main down to the host's waits, and emscripten's
# thunks that calls inside a try block go through). A function missing from it breaks the page at
# its first wait through that function: prism_checked is the same program built with ASYNCIFY's
# assertions, which trap there, and the browser tests run it through every wait.
set(waiting_functions ${CMAKE_CURRENT_SOURCE_DIR}/web_waiting_functions.txt)
set(eager_compile ${CMAKE_CURRENT_SOURCE_DIR}/web_eager_compile.js)
set(web_link_options
  --extern-pre-js ${eager_compile}
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_ONLY=@${waiting_functions}
  -sENVIRONMENT=web -sFILESYSTEM=0 -sINITIAL_MEMORY=16777216 -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_web_scale_picture
  -sEXPORTED_RUNTIME_METHODS=stringToUTF8,UTF8ToString,allocateUTF8)
foreach(target prism prism_checked)
  add_executable(${target} exploration.cpp web_main.cpp)
  target_link_libraries(${target} PRIVATE
    prism_program prism_glyph_file prism_host_web prism_pass_watcher prism_run_loop prism_warnings)
  target_link_options(${target} PRIVATE ${web_link_options})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${waiting_functions} ${eager_compile})
endforeach()
set_target_properties(prism PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PRISM_SITE_DIR})
# It keeps its functions' names, by which a test finds that no stream library is in it.
target_link_options(prism_checked PRIVATE -sASSERTIONS=1 --profiling-funcs)
set_target_properties(prism_checked PROPERTIES
  OUTPUT_NAME prism RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/checked)
# The link writes prism.wasm beside prism.js: named as its product, so that what is made from it
# (the service worker's list) can be built in a fresh build folder.
add_custom_command(TARGET prism POST_BUILD COMMAND ${CMAKE_COMMAND} -E true
                   BYPRODUCTS ${PRISM_SITE_DIR}/prism.wasm VERBATIM)
