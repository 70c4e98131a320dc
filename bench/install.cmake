# The installer's copy of a 20 MB distribution under its progress window, beside cp of the
# same files. Included from bench/CMakeLists.txt.
add_executable(install_copy_benchmark ${CMAKE_CURRENT_LIST_DIR}/install_copy_benchmark.cpp)
target_link_libraries(install_copy_benchmark PRIVATE qvl_install benchmark::benchmark)
