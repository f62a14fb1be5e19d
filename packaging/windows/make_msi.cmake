# Builds the MSI from the folder FOLDER staged in STAGE (what the zip holds, as it holds it): each
# file a component of its own, found again by its path on an upgrade, and prism.exe with the
# Start-menu entry, which starts it in the user's Documents (F12 saves into the current folder,
# and Program Files is not the user's to write). TEMPLATE is the .wxs to fill, ICON the programs' icon, MSI the file to make,
# VERSION the product's version, WORK a folder for what is made on the way.
#
# wixl stamps the package with the time of the build and a random package code: it runs at the
# time EPOCH (faketime), and msibuild then writes a package code made from the version and that
# time, so that two builds of one commit give the same bytes.
cmake_minimum_required(VERSION 3.25)

set(root ${STAGE}/${FOLDER})
# The product's own namespace for the codes made from names.
set(namespace 9B0C6AB4-54C7-4B1E-9A43-6F1F2C1E5D21)
string(UUID product_code NAMESPACE ${namespace} NAME "product ${VERSION}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${namespace} NAME "package ${VERSION} ${EPOCH}" TYPE SHA1 UPPER)

set(files_xml "")
set(refs_xml "")
# Emits the components of the folder RELATIVE (below root) and, nested, those of its subfolders.
function(emit_folder relative indent)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${root}/${relative} ${root}/${relative}*)
  set(subfolders "")
  foreach(entry IN LISTS entries)
    set(path ${relative}${entry})
    if(IS_DIRECTORY ${root}/${path})
      list(APPEND subfolders ${entry})
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${path}" id)
    set(extra "")
    if(path STREQUAL "prism.exe")
      set(extra "\n${indent}    <Shortcut Id=\"start_menu\" Directory=\"ProgramMenuFolder\" Name=\"prism\" WorkingDirectory=\"PersonalFolder\" Icon=\"prism.ico\"/>")
    endif()
    if(extra)
      set(file_xml "${indent}  <File Id=\"f_${id}\" Source=\"${FOLDER}/${path}\" KeyPath=\"yes\">${extra}\n${indent}  </File>")
    else()
      set(file_xml "${indent}  <File Id=\"f_${id}\" Source=\"${FOLDER}/${path}\" KeyPath=\"yes\"/>")
    endif()
    string(APPEND files_xml "${indent}<Component Id=\"c_${id}\" Guid=\"*\">\n${file_xml}\n${indent}</Component>\n")
    string(APPEND refs_xml "      <ComponentRef Id=\"c_${id}\"/>\n")
  endforeach()
  foreach(subfolder IN LISTS subfolders)
    string(MAKE_C_IDENTIFIER "${relative}${subfolder}" id)
    string(APPEND files_xml "${indent}<Directory Id=\"d_${id}\" Name=\"${subfolder}\">\n")
    emit_folder("${relative}${subfolder}/" "${indent}  ")
    string(APPEND files_xml "${indent}</Directory>\n")
  endforeach()
  set(files_xml "${files_xml}" PARENT_SCOPE)
  set(refs_xml "${refs_xml}" PARENT_SCOPE)
endfunction()
emit_folder("" "          ")

set(PRISM_MSI_PRODUCT_CODE ${product_code})
set(PRISM_MSI_FILES "${files_xml}")
set(PRISM_MSI_COMPONENT_REFS "${refs_xml}")
# wixl takes the files' paths relative to the folder it runs in (and refuses absolute ones); what
# it reads and writes besides goes into the folder WORK.
file(RELATIVE_PATH PRISM_ICON ${STAGE} ${ICON})
set(PROJECT_VERSION ${VERSION})
set(wxs ${WORK}/prism.wxs)
configure_file(${TEMPLATE} ${wxs} @ONLY)

execute_process(COMMAND date -u -d @${EPOCH} "+%Y-%m-%d %H:%M:%S"
                OUTPUT_VARIABLE at OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${MSI})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} ${at}
                        ${WIXL} -a x64 -o ${MSI} ${wxs}
                WORKING_DIRECTORY ${STAGE}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSIBUILD} ${MSI} -s "プリズムによる光線の屈折 ${VERSION}"
                        "the prism authors" "x64;1041" "{${package_code}}"
                COMMAND_ERROR_IS_FATAL ANY)

# wixl writes a database of no code page, whose strings are ASCII only, and shortcuts that are
# advertised only: the database is made UTF-8, and the texts in Japanese and the shortcut's target
# (prism.exe itself) are written into it.
set(name "プリズムによる光線の屈折")
set(codepage ${WORK}/_ForceCodepage.idt)
file(WRITE ${codepage} "\r\n\r\n65001\t_ForceCodepage\r\n")
execute_process(COMMAND ${MSIBUILD} ${MSI} -i ${codepage} COMMAND_ERROR_IS_FATAL ANY)
foreach(query
    "UPDATE `Property` SET `Value` = '${name}' WHERE `Property` = 'ProductName'"
    "UPDATE `Shortcut` SET `Name` = 'prism|${name}', `Description` = 'ガラスのプリズムによる光の屈折と分散', `Target` = '[#f_prism_exe]' WHERE `Shortcut` = 'start_menu'"
    "UPDATE `LaunchCondition` SET `Description` = 'より新しい版のプリズムがすでにインストールされています。A newer version of prism is already installed.' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'")
  execute_process(COMMAND ${MSIBUILD} ${MSI} -q ${query} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
