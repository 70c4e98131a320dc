# Menus and the status line: the menu tree, the menu bar and boxes, and the status line.
target_sources(qvl_tv PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_line.cpp
)

qvl_add_tests(tv_menu_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/menu_tree_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/menu_bar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/menu_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/status_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/screen_mode_test.cpp
  LIBS qvl_tv qvl_platform
)
