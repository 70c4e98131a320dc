# Changes of several files that happen as a whole: the journal's layout, the staged change
# and its completion after a stop, with their tests. Included from config/CMakeLists.txt.
target_sources(qvl_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/change_journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journaled_change.cpp)

qvl_add_tests(config_journal_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/change_journal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/journaled_change_test.cpp
  LIBS qvl_config)
