# The program's editor windows, clipboard and editor dialogs, with their tests. Included from
# shell/CMakeLists.txt.
target_sources(qvl_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editor_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_windows.cpp)
