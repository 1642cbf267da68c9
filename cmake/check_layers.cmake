# Fails when a layer includes what it must not: engine/ is plain C++ (no Qt,
# nothing of docs/, ui/ or cli/), docs/ has no Qt either, apart from the report
# laid out on paper (paged_report.*, a library of its own), and knows nothing of
# ui/ or cli/, the browser edition's bindings (web/) stand on the engine and the
# documents alone, and the test support, shared by the tests of every layer,
# builds on the engine alone.
# Expects ROOT, the source tree to check.
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(rules
  "engine|<Q|\"Q|\"docs/|\"ui/|\"cli/"
  "docs|<Q|\"Q|\"ui/|\"cli/"
  "web|<Q|\"Q|\"ui/|\"cli/"
  "testsupport|<Q|\"Q|\"docs/|\"ui/|\"cli/")
set(qt_allowed "^docs/paged_report\\.")
set(violations "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    set(forbidden_here ${parts})
    if(name MATCHES "${qt_allowed}")
      list(REMOVE_ITEM forbidden_here "<Q" "\"Q")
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
if(violations)
  message(FATAL_ERROR "Includes across the layers:${violations}")
endif()
