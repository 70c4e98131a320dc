# The memory map window against the file viewer on a file of the report's size, in the
# same run. Included from bench/CMakeLists.txt.
add_executable(report_windows_benchmark ${CMAKE_CURRENT_LIST_DIR}/report_windows_benchmark.cpp)
target_link_libraries(report_windows_benchmark PRIVATE qvl_shell benchmark::benchmark)
