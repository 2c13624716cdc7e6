# Unity builds for the sanitizer test build (scripts/test) only.
#
# scripts/test turns CMAKE_UNITY_BUILD on: every target's sources are then
# compiled a batch at a time, so the heavy shared headers (the document
# header pulls in every element type and the element map templates) are
# parsed once per batch instead of once per source. scripts/run, the
# release/bench build and the fuzz build stay non-unity, so a header or
# source that does not compile on its own still fails there.
#
# Sources that cannot share a unity file with others (file-local names that
# collide with a neighbour's, macros or using-declarations that leak) are
# listed in cmake/VrdUnitySkip.txt, one path from the project root a line
# (what follows '#' is a comment), and are compiled alone.

# vrd_apply_unity_skips(): marks each listed source SKIP_UNITY_BUILD_INCLUSION
# in every directory scope of the project (a source property is seen only by
# targets made in the directory that set it).
function(vrd_apply_unity_skips)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(list_file "${PROJECT_SOURCE_DIR}/cmake/VrdUnitySkip.txt")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  file(STRINGS "${list_file}" lines)
  set(skipped "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${line}")
      message(WARNING "cmake/VrdUnitySkip.txt: no such source: ${line}")
      continue()
    endif()
    list(APPEND skipped "${PROJECT_SOURCE_DIR}/${line}")
  endforeach()
  if(NOT skipped)
    return()
  endif()
  set(dirs "${PROJECT_SOURCE_DIR}")
  set(pending "${PROJECT_SOURCE_DIR}")
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    list(APPEND pending ${subdirs})
  endwhile()
  set_source_files_properties(${skipped} DIRECTORY ${dirs}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
