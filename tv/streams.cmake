# The framework's object streams, type registry and collections: a library of their own, so
# that the record code of both programs can use them without the views.
add_library(qvl_tv_streams STATIC
  ${CMAKE_CURRENT_LIST_DIR}/buf_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream_registry.cpp
)
target_link_libraries(qvl_tv_streams PUBLIC qvl_platform)
