# The dialog controls (static texts, labels, buttons, input lines, check boxes and radio
# buttons) and message boxes, with their tests. Included from tv/CMakeLists.txt.
target_sources(qvl_tv PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/check_boxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cluster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hot_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radio_buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static_text.cpp)

qvl_add_tests(tv_control_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/button_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/cluster_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/input_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/label_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/message_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/static_text_test.cpp
  LIBS qvl_tv qvl_platform)
