# The file viewer's speed on a 10 MB text: opening a viewer window until its first lines
# are shown, and paging through the open file. Included from bench/CMakeLists.txt.
add_executable(viewer_benchmark ${CMAKE_CURRENT_LIST_DIR}/viewer_benchmark.cpp)
target_link_libraries(viewer_benchmark PRIVATE qvl_shell benchmark::benchmark)
