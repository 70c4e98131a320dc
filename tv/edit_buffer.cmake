# The editor's text engine: the gap buffer with its shared memory pool, the character
# classes of code page 437 text and the text search, with their tests. Included from
# tv/CMakeLists.txt.
target_sources(qvl_tv PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/edit_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_buffer_pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_chars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_search.cpp)

qvl_add_tests(tv_edit_buffer_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/edit_buffer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/text_search_test.cpp
  LIBS qvl_tv qvl_platform)
