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

# pl_core_library(name DIR dir DEPS ...): a folder of the platform and outside libraries, compiled
# as name_objects and linked into the one shared library libpltools (shared-library/), which every
# target that links name loads. One library keeps one copy of each singleton (message queue,
# registered messages, device root) in a process however many libraries link them, and a program
# starts without finding, mapping and binding a library a folder. DEPS name core folders by their
# own names; the other DEPS are linked by libpltools and passed on to its users.
function(pl_core_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  get_property(core GLOBAL PROPERTY PL_CORE_LIBRARIES)
  set(deps)
  foreach(dep ${A_DEPS})
    if(dep IN_LIST core)
      list(APPEND deps ${dep}_objects)
    else()
      list(APPEND deps ${dep})
      set_property(GLOBAL APPEND PROPERTY PL_CORE_OUTSIDE_DEPS ${dep})
    endif()
  endforeach()
  pl_sources(srcs ${A_DIR})
  add_library(${name}_objects OBJECT ${srcs})
  target_include_directories(${name}_objects PUBLIC ${PL_SOURCE_ROOT})
  target_link_libraries(${name}_objects PUBLIC ${deps})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE pltools)
  set_property(GLOBAL APPEND PROPERTY PL_CORE_LIBRARIES ${name})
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
