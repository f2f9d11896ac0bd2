# One ctest per GoogleTest suite of a test program: ctest lists the program's suites when it
# starts (--gtest_list_tests) and runs the program once per suite (--gtest_filter=Suite.*).
# A failure names its suite, and gtest's output names the test; suites run side by side, and
# the start-up of a program (large under the sanitizers, an X server for the windows) is paid
# once per suite, not once per test.
#
#   orvex_gtest_suites(<target> [PREFIX p] [TIMEOUT s] [RESOURCES groups] [LABELS l...]
#                      [LAUNCHER cmd...])
#
# LAUNCHER runs the program (for the suites, not for the listing, which needs no display).
# RESOURCES is what a suite takes of ctest's resources while it runs (e.g. xserver:1).
# Every suite needs the fixture `checkout` (tests/CMakeLists.txt): no suite writes into the
# source checkout.
function(orvex_gtest_suites target)
  cmake_parse_arguments(arg "" "PREFIX;TIMEOUT;RESOURCES" "LABELS;LAUNCHER" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(launcher "")
  foreach(word IN LISTS arg_LAUNCHER)
    string(APPEND launcher " [==[${word}]==]")
  endforeach()
  file(GENERATE OUTPUT "${script}" CONTENT "
set(program [==[$<TARGET_FILE:${target}>]==])
if(NOT EXISTS \"\${program}\")
  add_test([==[${arg_PREFIX}${target}-not-built]==] \"\${program}\")
  return()
endif()
execute_process(COMMAND \"\${program}\" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  add_test([==[${arg_PREFIX}${target}-list]==] \"\${program}\" --gtest_list_tests)
  return()
endif()
string(REPLACE \"\\n\" \";\" lines \"\${listing}\")
foreach(line IN LISTS lines)
  # A suite line starts in column 1 and ends its name with a dot (a typed suite adds a comment).
  if(line MATCHES \"^([^ #][^ ]*)\\\\.\")
    set(suite \"\${CMAKE_MATCH_1}\")
    add_test(\"${arg_PREFIX}\${suite}\"${launcher} \"\${program}\" \"--gtest_filter=\${suite}.*\")
    set_tests_properties(\"${arg_PREFIX}\${suite}\" PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS \"${arg_LABELS}\"
                       RESOURCE_GROUPS \"${arg_RESOURCES}\" FIXTURES_REQUIRED checkout)
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# The whole program once more, in one process and in an order of its own each run: a test that
# leans on what an earlier test left behind, or on another having run before it, fails here,
# where a process per suite hides it. The output names the seed that replays the order; a new
# seed each run tries a new order, where a fixed one would try the same order forever.
#
#   orvex_gtest_shuffled(<target> [PREFIX p] [TIMEOUT s] [LABELS l...] [LAUNCHER cmd...])
function(orvex_gtest_shuffled target)
  cmake_parse_arguments(arg "" "PREFIX;TIMEOUT" "LABELS;LAUNCHER" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 1800)
  endif()
  add_test(NAME ${arg_PREFIX}${target}-shuffled
    COMMAND sh -c [=[seed=$(($(date +%s) % 99999 + 1)); echo "Order: $* --gtest_shuffle --gtest_random_seed=$seed"; exec "$@" --gtest_shuffle --gtest_random_seed=$seed --gtest_brief=1]=]
            sh ${arg_LAUNCHER} $<TARGET_FILE:${target}>)
  # The longest test: started first, so that it does not end the run alone.
  set_tests_properties(${arg_PREFIX}${target}-shuffled PROPERTIES
    TIMEOUT ${arg_TIMEOUT} LABELS "${arg_LABELS}" COST 10000)
endfunction()
