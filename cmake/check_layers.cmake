# Fails when a folder includes what it must not, and when a folder with sources
# has no rule here, so that every folder is checked. The layers: system/ holds
# what differs between operating systems and includes nothing else of the
# program, nor Qt; engine/ is plain C++ (no Qt) and includes nothing above it,
# nor the system layer; docs/ builds on the engine and the system layer and has
# no Qt either; print/, the documents on paper (Qt), builds on docs/, the engine
# and the system layer; staff/, the readers and writers of staff lists, builds on
# docs/, the engine and the system layer, without Qt; batch/, a staff list's
# rows computed and made into statements, builds on those and print/'s loader,
# without Qt; the front ends ui/, staffwin/ (the staff window), cli/ and web/
# build on those below them and include nothing of one another; the test
# support builds on the engine alone; the fuzz targets call the readers
# below the front ends and cli/'s, without Qt; the benchmarks may include anything.
# Expects ROOT, the source tree to check.
cmake_policy(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(above_engine "\"docs/|\"print/|\"staff/|\"batch/|\"ui/|\"cli/|\"web/|\"bench/|\"testsupport/|\"staffwin/")
set(rules
  "system|<Q|\"Q|\"engine/|${above_engine}"
  "engine|<Q|\"Q|\"system/|${above_engine}"
  "docs|<Q|\"Q|\"print/|\"staff/|\"batch/|\"ui/|\"cli/|\"web/|\"bench/"
  "print|\"staff/|\"batch/|\"ui/|\"cli/|\"web/|\"bench/"
  "staff|<Q|\"Q|\"print/|\"batch/|\"ui/|\"cli/|\"web/|\"bench/"
  "batch|<Q|\"Q|\"ui/|\"cli/|\"web/|\"bench/|\"staffwin/"
  "ui|\"cli/|\"web/|\"bench/|\"staffwin/"
  "staffwin|\"ui/|\"cli/|\"web/|\"bench/"
  "cli|\"ui/|\"web/|\"bench/|\"staffwin/"
  "web|<Q|\"Q|\"print/|\"batch/|\"ui/|\"cli/|\"bench/|\"staffwin/"
  "testsupport|<Q|\"Q|\"docs/|\"print/|\"staff/|\"batch/|\"ui/|\"cli/|\"web/|\"bench/"
  "fuzz|<Q|\"Q|\"ui/|\"web/|\"bench/|\"staffwin/"
  "bench")
# Tests may use the test support, whatever their layer.
set(test_allowed "/tests/")
# The check's own folder, holding its fixture.
set(unchecked cmake)
set(violations "")
set(known ${unchecked})
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  list(APPEND known ${layer})
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/node_modules/")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    set(forbidden_here ${parts})
    if(name MATCHES "${test_allowed}")
      list(REMOVE_ITEM forbidden_here "\"testsupport/")
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      foreach(forbidden IN LISTS forbidden_here)
        string(FIND "${line}" "${forbidden}" at)
        if(NOT at EQUAL -1)
          string(APPEND violations "\n  ${name}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
# Every other top-level folder with C++ sources lacks a rule. The sources are
# those git knows (tracked, or new and not ignored), so that build trees and
# unpacked third-party sources do not count; without git, every folder's.
execute_process(COMMAND git ls-files --cached --others --exclude-standard -- "*.h" "*.cpp"
                WORKING_DIRECTORY "${ROOT}" OUTPUT_VARIABLE listed RESULT_VARIABLE git_failed
                ERROR_QUIET)
if(git_failed)
  file(GLOB_RECURSE listed RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
else()
  string(REPLACE "\n" ";" listed "${listed}")
endif()
set(unruled "")
foreach(name IN LISTS listed)
  if(name MATCHES "^([^/]+)/" AND NOT CMAKE_MATCH_1 IN_LIST known)
    list(APPEND unruled ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES unruled)
foreach(folder IN LISTS unruled)
  string(APPEND violations "\n  ${folder}/: a folder without a rule in cmake/check_layers.cmake")
endforeach()
if(violations)
  message(FATAL_ERROR "Includes across the layers:${violations}")
endif()
