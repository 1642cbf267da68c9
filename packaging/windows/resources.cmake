# Windows: each program gets its icon, version and manifest through a resource script.
function(pension_windows_resources target description)
  set(RC_NAME ${target})
  set(RC_FILE ${target}.exe)
  set(RC_DESCRIPTION "${description}")
  set(RC_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/pension-calculator.ico)
  set(RC_MANIFEST ${PROJECT_BINARY_DIR}/generated/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${RC_MANIFEST} @ONLY)
  set(rc ${PROJECT_BINARY_DIR}/generated/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# The window program is a GUI program: no console window behind it.
if(TARGET pension-calculator)
  pension_windows_resources(pension-calculator "Pension calculator")
  set_target_properties(pension-calculator PROPERTIES WIN32_EXECUTABLE ON)
endif()
pension_windows_resources(pension-calc "Pension calculator, command line")
