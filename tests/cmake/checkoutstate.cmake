# What the tests leave in the source checkout, from `git status`: run as
#   cmake -DSOURCE=<checkout> -DSTATE=<file> -DMODE=record|compare -P checkoutstate.cmake
# before the tests (record) and after them (compare). A status line that was not there before
# fails the comparison: a test wrote into the checkout. Untracked folders count as one line,
# so build trees inside the checkout do not count. Without git or outside a git checkout (a
# source archive) there is nothing to compare.
cmake_minimum_required(VERSION 3.25)
find_program(git_program git)
set(status "")
if(git_program)
  execute_process(COMMAND "${git_program}" -C "${SOURCE}" status --porcelain
                  OUTPUT_VARIABLE status RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(status "")
  endif()
endif()
if(MODE STREQUAL "record")
  file(WRITE "${STATE}" "${status}")
  return()
endif()
if(NOT EXISTS "${STATE}")
  message(FATAL_ERROR "no state recorded before the tests: ${STATE}")
endif()
file(READ "${STATE}" before)
string(REPLACE "\n" ";" before "${before}")
string(REPLACE "\n" ";" after "${status}")
set(added "")
foreach(line IN LISTS after)
  if(line AND NOT line IN_LIST before)
    string(APPEND added "\n  ${line}")
  endif()
endforeach()
if(added)
  message(FATAL_ERROR "the tests wrote into the checkout ${SOURCE}:${added}")
endif()
