# Stages the files listed in CONTENTS (lines "FILE|NAME|binary" or "FILE|NAME|text") in the folder
# FOLDER of STAGE, and packs that folder into the zip ZIP with every file dated EPOCH. The MSI is
# made from the same folder. Text files become UTF-8 with a byte-order mark and CR LF line ends,
# which every Notepad shows as they are meant.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE})
file(STRINGS ${CONTENTS} entries)
string(ASCII 239 187 191 byte_order_mark)
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 source)
  list(GET fields 1 name)
  list(GET fields 2 kind)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source}, packed as ${name}, is missing")
  endif()
  set(target ${STAGE}/${FOLDER}/${name})
  get_filename_component(folder ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  if(kind STREQUAL "text")
    file(READ ${source} lines)
    string(REPLACE "\r\n" "\n" lines "${lines}")
    string(REPLACE "\n" "\r\n" lines "${lines}")
    file(WRITE ${target} "${byte_order_mark}${lines}")
  else()
    file(COPY_FILE ${source} ${target})
  endif()
endforeach()
execute_process(
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../pack_zip.sh ${ZIP} ${STAGE} ${FOLDER} ${EPOCH}
  COMMAND_ERROR_IS_FATAL ANY)
