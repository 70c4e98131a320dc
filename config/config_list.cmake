# The Available Configurations dialog with its list box and the start-up selection around
# it, editing, renaming and deleting configurations, and the Current Boot Drive
# Configuration dialog with the state record's reading for the list dialog, with their
# tests. Included from config/CMakeLists.txt.
target_sources(qvl_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/boot_drive_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_list_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_list_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delete_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rename_config.cpp)

qvl_add_tests(config_list_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/boot_drive_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/config_list_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/config_selection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/delete_config_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/edit_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/rename_config_test.cpp
  LIBS qvl_config)
