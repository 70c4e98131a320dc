# Filtered and masked input lines, the DOS file name rule, password hashing and the password
# question, the configuration description dialog and "~N~ew", with their tests. Included
# from config/CMakeLists.txt.
target_sources(qvl_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/describe_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_file_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filtered_input_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password_hash.cpp)

qvl_add_tests(config_password_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/add_config_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/describe_config_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/dos_file_name_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/filtered_input_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/password_hash_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/password_test.cpp
    ${CMAKE_SOURCE_DIR}/platform/tests/temp_dir.cpp
  LIBS qvl_config)
