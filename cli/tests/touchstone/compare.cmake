# Runs the batch over the touchstone cases and compares its output with the
# checked-in expectation byte for byte; a difference is shown as a unified diff.
# Expects EXE, CASES, EXPECTED and ACTUAL; EMULATOR runs EXE where it is set (wine).
execute_process(COMMAND ${EMULATOR} "${EXE}" --batch "${CASES}"
                OUTPUT_FILE "${ACTUAL}" ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pension-calc --batch exited with ${status}: ${err}")
endif()
execute_process(COMMAND diff -u "${EXPECTED}" "${ACTUAL}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "The batch output differs from ${EXPECTED} (diff above). "
                      "If the change is meant, copy ${ACTUAL} over it.")
endif()
