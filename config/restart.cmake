target_sources(qvl_config PRIVATE ${CMAKE_CURRENT_LIST_DIR}/restart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/restart_prompt.cpp)
qvl_add_tests(config_restart_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/restart_test.cpp
  LIBS qvl_config)
