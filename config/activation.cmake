# Configuration activation, the root file consistency check with its "Configuration Error"
# dialog, the root and configuration file names, and the shared user messages, with their
# tests. Included from config/CMakeLists.txt.
target_sources(qvl_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/activation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configuration_error_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/consistency_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/execute_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/root_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_messages.cpp)

qvl_add_tests(config_activation_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/activation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/confined_activation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/consistency_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/root_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/user_messages_test.cpp
  LIBS qvl_config)
