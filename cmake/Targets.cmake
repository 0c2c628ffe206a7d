# One target per source folder: every .cpp under the folder (not its subfolders that are targets
# of their own) goes into it. Headers are included by their path from the source root, e.g.
# #include "platform/system/Event.h".

function(pl_sources out dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# pl_library(name KIND SHARED|STATIC|OBJECT DIR dir DEPS ...)
function(pl_library name)
  cmake_parse_arguments(A "" "KIND;DIR" "DEPS" ${ARGN})
  if(NOT A_KIND)
    set(A_KIND STATIC)
  endif()
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  pl_sources(srcs ${A_DIR})
  if(NOT srcs)
    # A folder with headers only (or nothing yet) still gives a target to link against.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PL_SOURCE_ROOT})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} ${A_KIND} ${srcs})
  target_include_directories(${name} PUBLIC ${PL_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# pl_test(name DIR dir DEPS ...): one GoogleTest executable for a folder of tests.
function(pl_test name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  pl_sources(srcs ${A_DIR})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PL_TEST_DATA="${PL_SOURCE_ROOT}/tests/data"
    PL_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "PL_SOURCE_ROOT=${PL_SOURCE_ROOT}")
endfunction()
