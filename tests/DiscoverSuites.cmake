# Run as a post-build step of a test program: lists its test suites and writes a CTest file that
# runs each suite as one test, in one process. A process per test case starts the application and
# loads the fonts hundreds of times over; a suite is small enough that a failure still points at a
# few cases, and its output names the failing one.
#
# Inputs (-D): TEST_EXECUTABLE, TEST_PREFIX (the folder), CTEST_FILE (written), WORKING_DIRECTORY,
# ENVIRONMENT (one "NAME=value" for every suite), SANITIZER_MODIFICATION (an ENVIRONMENT_MODIFICATION
# entry or empty), UNCHECKED (","-separated Suite.Test names that run as their own test without the
# leak check, or empty).
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
    ${TEST_EXECUTABLE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}")
endif()

# Suite lines start in the first column and end with a dot, before an optional "# TypeParam" remark.
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)

function(quarvel_bracket out value)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" UNCHECKED "${UNCHECKED}")
set(content "# Written by DiscoverSuites.cmake from ${TEST_EXECUTABLE}\n")
quarvel_bracket(exe "${TEST_EXECUTABLE}")
quarvel_bracket(dir "${WORKING_DIRECTORY}")
quarvel_bracket(env "${ENVIRONMENT}")
quarvel_bracket(sanitizer "${SANITIZER_MODIFICATION}")
foreach(suite IN LISTS suites)
  set(filter "${suite}.*")
  set(own)
  foreach(test IN LISTS UNCHECKED)
    if(test MATCHES "^([^.]+)\\." AND CMAKE_MATCH_1 STREQUAL suite)
      list(APPEND own "${test}")
    endif()
  endforeach()
  if(own)
    list(JOIN own ":" excluded)
    string(APPEND filter ":-${excluded}")
  endif()
  quarvel_bracket(name "${TEST_PREFIX}.${suite}")
  quarvel_bracket(arg "--gtest_filter=${filter}")
  string(APPEND content "add_test(${name} ${exe} ${arg})\n")
  string(APPEND content "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${dir} ENVIRONMENT ${env}")
  if(SANITIZER_MODIFICATION)
    string(APPEND content " ENVIRONMENT_MODIFICATION ${sanitizer}")
  endif()
  string(APPEND content ")\n")
  foreach(test IN LISTS own)
    quarvel_bracket(name "${TEST_PREFIX}.${test}")
    quarvel_bracket(arg "--gtest_filter=${test}")
    string(APPEND content "add_test(${name} ${exe} ${arg})\n")
    string(APPEND content "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${dir} ENVIRONMENT ${env} ENVIRONMENT_MODIFICATION [==[ASAN_OPTIONS=set:detect_leaks=0]==])\n")
  endforeach()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
