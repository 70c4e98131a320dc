# Scroll bars, scrollers, list viewers and list boxes, and their tests.
target_sources(qvl_tv PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/list_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroller.cpp
)

qvl_add_tests(tv_list_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/list_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/scroll_bar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/scroller_test.cpp
  LIBS qvl_tv qvl_platform
)
