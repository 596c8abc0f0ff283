# Runs a window test built for Windows under Wine and prints its log: under
# Wine, Qt Test's own output does not reach a pipe, so the test writes it to
# a file. Wine hands Windows programs no QT_ variable, so a scale is set the
# Windows way, as the desktop's DPI (96 at 100 %), and put back after.
#   cmake -DTEST=test.exe -DLOG=test.log [-DLOG_PIXELS=192] -P run_under_wine.cmake
function(set_log_pixels value)
  execute_process(COMMAND wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD
                    /d ${value} /f
                  OUTPUT_QUIET ERROR_QUIET)
endfunction()

if(NOT DEFINED LOG_PIXELS)
  set(LOG_PIXELS 96)
endif()
# Wine's desktop reads the DPI when it starts: for another one, Wine is
# stopped after the change and after putting it back, and starts afresh.
function(restart_wine)
  execute_process(COMMAND wineserver -k OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND wineserver -w OUTPUT_QUIET ERROR_QUIET)
endfunction()
if(NOT LOG_PIXELS EQUAL 96)
  set_log_pixels(${LOG_PIXELS})
  restart_wine()
endif()
execute_process(COMMAND wine ${TEST} -o ${LOG},txt RESULT_VARIABLE status)
if(NOT LOG_PIXELS EQUAL 96)
  set_log_pixels(96)
  restart_wine()
endif()
if(EXISTS ${LOG})
  file(READ ${LOG} log)
  message("${log}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST}: ${status}")
endif()
