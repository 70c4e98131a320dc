# The program's editor windows, clipboard and editor dialogs, and the texts kept when the
# program is ended from outside, with their tests. Included from
# shell/CMakeLists.txt.
target_sources(qvl_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editor_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_recovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recovered_edit_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recovery_index.cpp)

qvl_add_tests(shell_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_recovery_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_windows_test.cpp
  LIBS qvl_shell)
