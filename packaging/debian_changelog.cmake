# Writes a Debian changelog from the project's NEWS, for the package's
# /usr/share/doc/<package>/changelog.gz. Run with cmake -P:
#   -DNEWS=<NEWS> -DPACKAGE=<name> -DVERSION=<newest version expected>
#   -DMAINTAINER="<Name <address>>" -DOUTPUT=<changelog>
#
# NEWS holds releases newest first, each a line "VERSION (YYYY-MM-DD)"
# followed by items "  * ..." whose further lines are indented by four.
# Lines before the first release are its header and are not copied.
file(STRINGS "${NEWS}" lines ENCODING UTF-8)

set(changelog "")
set(release "")
set(first_version "")

# Closes the release being written: its maintainer line, with the
# release's date at midnight UTC, so the same NEWS gives the same bytes.
macro(close_release)
  if(release)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d "${release_date}"
      OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "NEWS: ${release_date} is not a date")
    endif()
    string(APPEND changelog "\n -- ${MAINTAINER}  ${stamp}\n")
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    close_release()
    set(release "${CMAKE_MATCH_1}")
    set(release_date "${CMAKE_MATCH_2}")
    if(NOT first_version)
      set(first_version "${release}")
    else()
      string(APPEND changelog "\n")
    endif()
    string(APPEND changelog "${PACKAGE} (${release}) unstable; urgency=medium\n\n")
  elseif(release AND line MATCHES "^  \\* ")
    string(APPEND changelog "${line}\n")
  elseif(release AND line MATCHES "^    [^ ]")
    string(APPEND changelog "${line}\n")
  elseif(release AND NOT line STREQUAL "")
    message(FATAL_ERROR "NEWS: not an item of release ${release}: '${line}'")
  endif()
endforeach()
close_release()

if(NOT first_version STREQUAL VERSION)
  message(FATAL_ERROR "NEWS: the newest release is '${first_version}', the project's version is ${VERSION}")
endif()
file(WRITE "${OUTPUT}" "${changelog}")
