# The editor window's speed and memory on a 10 MB text: opening it until its first lines are
# shown, typing and moving by pages at its end, "search again" across it, and the memory it
# takes. Included from bench/CMakeLists.txt.
add_executable(editor_benchmark ${CMAKE_CURRENT_LIST_DIR}/editor_benchmark.cpp)
target_link_libraries(editor_benchmark PRIVATE qvl_shell benchmark::benchmark)
