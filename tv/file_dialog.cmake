# History lists with their button, DOS wildcards and the standard file dialog, with their
# tests. Included from tv/CMakeLists.txt.
target_sources(qvl_tv PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dos_wildcard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/history_list.cpp)

qvl_add_tests(tv_file_dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/dos_wildcard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/file_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/history_test.cpp
  LIBS qvl_tv qvl_platform)
