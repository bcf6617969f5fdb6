# nimbolux_module(<name> DEPS <libs...>): a static library from every source
# file in the calling folder and below it.
function(nimbolux_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # Programs and their own parts stay out of the library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$|/tools/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE nimbolux_warnings)
endfunction()

# nimbolux_test(<name> DEPS <libs...>): one GoogleTest executable from every
# source file in the calling folder, registered with CTest.
function(nimbolux_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} nimbolux_testsupport nimbolux_testmain
                        GTest::gtest GTest::gmock nimbolux_warnings)
  # The shared test main fixes the platform, time zone and locale.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()
