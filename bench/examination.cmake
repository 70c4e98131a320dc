# The start-up examination of the machine on its own, on the host and on a machine profile.
# Included from bench/CMakeLists.txt.
add_executable(examination_benchmark ${CMAKE_CURRENT_LIST_DIR}/examination_benchmark.cpp)
target_link_libraries(examination_benchmark PRIVATE qvl_sysinfo benchmark::benchmark)
target_compile_definitions(examination_benchmark PRIVATE
  QVL_MACHINES_DIR="${CMAKE_SOURCE_DIR}/sysinfo/machines")
