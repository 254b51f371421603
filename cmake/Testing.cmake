enable_testing()
include(GoogleTest)

# A locale with a decimal comma, which tests select as "de_DE.UTF-8" on any machine.
set(WENDREL_TEST_LOCALES ${PROJECT_BINARY_DIR}/locales)
add_custom_command(
  OUTPUT ${WENDREL_TEST_LOCALES}/de_DE.UTF-8/LC_NUMERIC
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WENDREL_TEST_LOCALES}
  COMMAND localedef -i de_DE -f UTF-8 ${WENDREL_TEST_LOCALES}/de_DE.UTF-8)
add_custom_target(test-locales DEPENDS ${WENDREL_TEST_LOCALES}/de_DE.UTF-8/LC_NUMERIC)

# The main of a test program, which gives it by hand what ctest gives it. One for programs that
# need a display.
foreach(kind plain display)
  add_library(test-main-${kind} OBJECT ${PROJECT_SOURCE_DIR}/platform/base/tests/test_main.cpp)
  target_link_libraries(test-main-${kind} PRIVATE GTest::gmock)
  target_compile_definitions(test-main-${kind} PRIVATE
    WENDREL_TEST_LOCALES="${WENDREL_TEST_LOCALES}" $<$<STREQUAL:${kind},display>:WENDREL_TEST_NEEDS_DISPLAY>)
endforeach()

# wendrel_add_test(NAME SOURCES ... LIBRARIES ... [XVFB])
# Each test runs in a process of its own. With XVFB the whole program is one test, run on a
# virtual display, which also starts each test in a process of its own.
function(wendrel_add_test name)
  cmake_parse_arguments(ARG "XVFB" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} WendrelBase GTest::gmock
                        $<IF:$<BOOL:${ARG_XVFB}>,test-main-display,test-main-plain>)
  add_dependencies(${name} test-locales)

  set(environment ENVIRONMENT LOCPATH=${WENDREL_TEST_LOCALES})
  if(ARG_XVFB)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1600x1200x24" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ${environment} RESOURCE_LOCK display)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES PROPERTIES ${environment})
  endif()
endfunction()

# wendrel_add_benchmark(NAME SOURCES ... LIBRARIES ...): built with the tests, run by hand.
function(wendrel_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark)
endfunction()
