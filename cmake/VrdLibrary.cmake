# vrd_add_library(NAME DIR [DEPS ...])
# A shared library made of every .cpp/.h below DIR, except the sub-folders
# that have a CMakeLists.txt of their own: those are libraries of their own
# (the widgets of a library live in "widgets/" as "<library>_widgets", so
# the library itself links no Qt Widgets). Headers are included by their
# path from the project root ("platform/CArchive.h"), so every library
# exposes the root as its include directory.
function(vrd_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(GLOB_RECURSE own_lists "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file ${own_lists})
    get_filename_component(own_dir "${list_file}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    return()   # no code yet: no placeholder target
  endif()
  add_library(${name} SHARED ${sources})
  # Our libraries are linked when the program starts and never loaded later,
  # so their thread-local variables can live in the static TLS block: an
  # access is an offset from the thread pointer, not a call to
  # __tls_get_addr (painting takes several per text).
  target_compile_options(${name} PRIVATE -ftls-model=initial-exec)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# vrd_add_test(NAME DEPS ...): one GoogleTest executable per library, run
# by CTest as one test. Each test starting its own process cost about a
# second under the sanitizers (Qt and ASan start-up), most of a CI run.
function(vrd_add_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(dep ${ARG_DEPS})
    if(NOT TARGET ${dep})
      return()   # the library under test has no code yet
    endif()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/common/TestMain.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
      VRD_SAMPLES_DIR="${VRD_SAMPLES_DIR}"
      VRD_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=0)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900)
endfunction()
