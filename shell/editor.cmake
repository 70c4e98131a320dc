# The program's editor windows, clipboard and editor dialogs, with their tests. Included from
# shell/CMakeLists.txt.
target_sources(qvl_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editor_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_windows.cpp)

qvl_add_tests(shell_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_windows_test.cpp
  LIBS qvl_shell)
