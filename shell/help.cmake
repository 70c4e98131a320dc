# Help, the About box and the product's documents: the help commands and their tests, and the
# build steps that compile the help source into QVLHELP.HLP and turn the documents' sources
# into DOS text, both in the distribution directory. Included from shell/CMakeLists.txt.
target_sources(qvl_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/about_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_help.cpp)

set(QVL_HELP_SOURCE ${CMAKE_CURRENT_LIST_DIR}/help/qvlhelp.txt)
set(QVL_HELP_FILE ${QVL_DISK_DIR}/QVLHELP.HLP)
add_custom_command(OUTPUT ${QVL_HELP_FILE}
  COMMAND helpc ${QVL_HELP_SOURCE} ${QVL_HELP_FILE}
  DEPENDS helpc ${QVL_HELP_SOURCE}
  COMMENT "Compiling the help into QVLHELP.HLP"
  VERBATIM)

set(QVL_DOCUMENTS "")
foreach(document README HISTORY LICENSE)
  set(source ${CMAKE_CURRENT_LIST_DIR}/documents/${document}.txt)
  set(output ${QVL_DISK_DIR}/${document}.DOC)
  add_custom_command(OUTPUT ${output}
    COMMAND dostext ${source} ${output}
    DEPENDS dostext ${source}
    COMMENT "Making ${document}.DOC"
    VERBATIM)
  list(APPEND QVL_DOCUMENTS ${output})
endforeach()
add_custom_target(qvl_disk_texts ALL DEPENDS ${QVL_HELP_FILE} ${QVL_DOCUMENTS})
add_dependencies(distribution qvl_disk_texts)

qvl_add_tests(shell_help_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/about_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/disk_texts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/help_command_test.cpp
  LIBS qvl_shell)
target_compile_definitions(shell_help_tests PRIVATE QVL_DISK_DIR="${QVL_DISK_DIR}")
add_dependencies(shell_help_tests qvl_disk_texts)
