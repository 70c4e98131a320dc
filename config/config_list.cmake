# The Available Configurations dialog with its list box and the start-up selection around
# it, editing, renaming and deleting configurations, and the Current Boot Drive
# Configuration dialog with the state record's reading for the list dialog, with their
# tests. Included from config/CMakeLists.txt.
target_sources(qvl_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/boot_drive_dialog.cpp)

qvl_add_tests(config_list_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/boot_drive_dialog_test.cpp
  LIBS qvl_config)
