# Part of check_install.cmake: the installed manual page. Uses STAGE and
# VERSION.

find_program(GZIP gzip REQUIRED)
set(page ${STAGE}/usr/share/man/man1/paukomat.1.gz)
execute_process(COMMAND ${GZIP} -dc ${page}
    RESULT_VARIABLE rc OUTPUT_VARIABLE manual ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${page}: ${err}")
endif()
if(NOT manual MATCHES "(^|\n)\\.TH PAUKOMAT 1 \"[0-9-]+\" \"Paukomat ${VERSION}\"")
    message(FATAL_ERROR "the manual page's title line does not name version ${VERSION}")
endif()

# Every option the help names is described under OPTIONEN.
execute_process(COMMAND ${STAGE}/usr/bin/paukomat --help
    RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
if(NOT rc EQUAL 0 OR options STREQUAL "")
    message(FATAL_ERROR "paukomat --help: ${rc} '${help}' '${err}'")
endif()
if(NOT manual MATCHES "\n\\.SH OPTIONEN\n(.*)")
    message(FATAL_ERROR "the manual page has no section OPTIONEN")
endif()
string(REGEX REPLACE "\n\\.SH .*" "" described "${CMAKE_MATCH_1}")
foreach(option IN LISTS options)
    string(REPLACE "-" "\\-" escaped "${option}")
    string(FIND "${described}" "${escaped}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manual page does not describe ${option}")
    endif()
endforeach()

# The page renders without a single warning, as groff and man see it.
set(plain ${STAGE}/paukomat.1)
file(WRITE ${plain} "${manual}")
find_program(GROFF groff)
if(GROFF)
    execute_process(COMMAND ${GROFF} -ww -z -man ${plain}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
        message(FATAL_ERROR "groff -ww:\n${out}${err}")
    endif()
    find_program(MAN man)
    if(MAN)
        set(ENV{MANWIDTH} 80)
        execute_process(COMMAND ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${plain}
            RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
        if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
            message(FATAL_ERROR "man --warnings:\n${err}")
        endif()
    endif()
else()
    message(STATUS "groff missing (package groff-base): manual page not rendered")
endif()
file(REMOVE ${plain})
