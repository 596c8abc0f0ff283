# Runs a window test built for Windows under Wine and prints its log: under
# Wine, Qt Test's own output does not reach a pipe, so the test writes it to
# a file.
#   cmake -DTEST=test.exe -DLOG=test.log -P run_under_wine.cmake
execute_process(COMMAND wine ${TEST} -o ${LOG},txt RESULT_VARIABLE status)
if(EXISTS ${LOG})
  file(READ ${LOG} log)
  message("${log}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST}: ${status}")
endif()
