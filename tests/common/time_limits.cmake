# Every test of the suite has a time limit (the TIMEOUT property), so that a
# test that hangs costs minutes, not CTest's default of 25 minutes each.
#   cmake -DBUILD_DIR=<build folder> -P time_limits.cmake
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --show-only=json-v1
                OUTPUT_VARIABLE json RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()
string(JSON tests GET "${json}" tests)
string(JSON count LENGTH "${tests}")
set(missing "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON test GET "${tests}" ${i})
  string(JSON name GET "${test}" name)
  string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
  if(none OR NOT properties MATCHES "\"name\" *: *\"TIMEOUT\"")
    list(APPEND missing "${name}")
  endif()
endforeach()
list(LENGTH missing n)
if(n GREATER 0)
  list(JOIN missing "\n  " names)
  message(FATAL_ERROR "${n} of ${count} tests have no time limit (set_tests_properties TIMEOUT, or "
                      "gtest_discover_tests PROPERTIES TIMEOUT):\n  ${names}")
endif()
message(STATUS "all ${count} tests have a time limit")
