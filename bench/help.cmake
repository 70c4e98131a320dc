# F1 to the help window drawn, against opening README.DOC in the file viewer, in the same run.
# Included from bench/CMakeLists.txt.
add_executable(help_benchmark ${CMAKE_CURRENT_LIST_DIR}/help_benchmark.cpp)
target_link_libraries(help_benchmark PRIVATE qvl_shell benchmark::benchmark)
target_compile_definitions(help_benchmark PRIVATE QVL_DISK_DIR="${QVL_DISK_DIR}")
add_dependencies(help_benchmark qvl_disk_texts)
