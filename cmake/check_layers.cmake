# Fails when a layer includes what it must not: engine/ is plain C++ (no Qt,
# nothing of docs/, ui/ or cli/), docs/ knows nothing of ui/ or cli/, and the
# test support, shared by the tests of every layer, builds on the engine alone.
# Expects ROOT, the source tree to check.
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(rules
  "engine|<Q|\"Q|\"docs/|\"ui/|\"cli/"
  "docs|\"ui/|\"cli/"
  "testsupport|<Q|\"Q|\"docs/|\"ui/|\"cli/")
set(violations "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      foreach(forbidden IN LISTS parts)
        string(FIND "${line}" "${forbidden}" at)
        if(NOT at EQUAL -1)
          file(RELATIVE_PATH name "${ROOT}" "${source}")
          string(APPEND violations "\n  ${name}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Includes across the layers:${violations}")
endif()
