# Checks that no source file includes a header of a higher layer.
#
#   cmake -DROOT=<tree> -P check_includes.cmake
#
# The layers, lowest first. A file may include headers of its own layer and of the layers
# before it in this list; folders named tests/ and tv/testing/ (test support, which runs a
# whole program) are not checked, and nothing else may include them.
set(layers
  platform
  tv/terminal
  tv/objects
  core
  tv/views
  tv/controls
  tv/menus
  tv/dialogs
  tv/editor
  tv/help
  tv/app
  config
  sysinfo
  install
  shell)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# The layer a path inside the tree belongs to, or "" when it is in none.
function(layer_of path out)
  set(found "")
  foreach(layer ${layers})
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}/" 0 ${length} head)
    if(head STREQUAL "${layer}/")
      set(found ${layer})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(rank_of layer out)
  list(FIND layers "${layer}" index)
  set(${out} ${index} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
set(climbs "")
foreach(source ${sources})
  if(source MATCHES "(^|/)tests/" OR source MATCHES "^tv/testing/" OR source MATCHES "^build")
    continue()
  endif()
  layer_of(${source} own)
  if(own STREQUAL "")
    continue()
  endif()
  rank_of(${own} ownRank)
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(header MATCHES "(^|/)tests/" OR header MATCHES "^tv/testing/")
      string(APPEND climbs "  ${source}: ${header} (test support)\n")
      continue()
    endif()
    layer_of(${header} target)
    if(target STREQUAL "")
      continue()
    endif()
    rank_of(${target} targetRank)
    if(targetRank GREATER ownRank)
      string(APPEND climbs "  ${source} (${own}) includes ${header} (${target})\n")
    endif()
  endforeach()
endforeach()

if(climbs)
  message(FATAL_ERROR "Includes that climb to a higher layer:\n${climbs}")
endif()
message(STATUS "No include climbs to a higher layer (${ROOT})")
