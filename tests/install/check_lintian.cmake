# Debian's own check of the package scripts/package built for this version:
# no error and no warning. Skipped where lintian or the package is missing,
# since building the package is not part of a test run.
#   DEB_DIR  where scripts/package leaves the package
#   VERSION  the project's version

find_program(LINTIAN lintian)
file(GLOB debs ${DEB_DIR}/paukomat_${VERSION}_*.deb)
if(NOT LINTIAN OR debs STREQUAL "")
    message(STATUS "SKIPPED: needs lintian and a package from scripts/package in ${DEB_DIR}")
    return()
endif()
foreach(deb IN LISTS debs)
    execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR "${out}" MATCHES "(^|\n)[EW]: ")
        message(FATAL_ERROR "lintian ${deb} (rebuild it with scripts/package after a change):\n${out}${err}")
    endif()
endforeach()
