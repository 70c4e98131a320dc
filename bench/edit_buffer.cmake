# The editor text engine's speed on a 10 MB text: load, typing, page moves, search again.
# Included from bench/CMakeLists.txt.
add_executable(edit_buffer_benchmark ${CMAKE_CURRENT_LIST_DIR}/edit_buffer_benchmark.cpp)
target_link_libraries(edit_buffer_benchmark PRIVATE qvl_tv qvl_platform benchmark::benchmark)
