# The real terminal back end: code page 437, the key decoder and the ncurses terminal,
# with their tests. Included from tv/CMakeLists.txt.
add_library(qvl_tv_terminal STATIC
  ${CMAKE_CURRENT_LIST_DIR}/codepage437.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ncurses_terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_mouse.cpp)
target_include_directories(qvl_tv_terminal PRIVATE ${CURSES_INCLUDE_DIRS})
target_compile_definitions(qvl_tv_terminal PRIVATE NCURSES_WIDECHAR=1)
target_link_libraries(qvl_tv_terminal PUBLIC ${CURSES_LIBRARIES})

qvl_add_tests(tv_terminal_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/codepage437_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/key_decoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ncurses_terminal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/terminal_mouse_test.cpp
  LIBS qvl_tv_terminal util)
