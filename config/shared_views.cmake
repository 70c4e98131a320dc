# The views both programs show, QVLMGR and INSTALL: the title bar with the product line, and
# the file viewer window with the line reader it reads its file with. Included from
# config/CMakeLists.txt.
target_sources(qvl_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_line_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/title_bar.cpp)
