# The editor views: the editor over a text buffer with its dialog callback, the file editor,
# the indicator and the editor window, with their tests. Included from tv/CMakeLists.txt.
target_sources(qvl_tv PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/edit_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_editor_notices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator.cpp)
# The editor's stream numbers go with the other registered types, which need no views; that
# library is made by a unit included after this one.
cmake_language(DEFER CALL target_sources qvl_tv_streams PRIVATE
               ${CMAKE_CURRENT_LIST_DIR}/editor_types.cpp)

qvl_add_tests(tv_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_editing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_clipboard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/file_editor_notices_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_search_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/editor_window_test.cpp
  LIBS qvl_tv qvl_tv_streams qvl_platform)
