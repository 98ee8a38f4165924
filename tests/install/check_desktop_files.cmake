# The desktop entry and the MIME types of the list files, as the desktop's
# own tools read them: valid, and naming the same types.
#   ENTRY     the desktop entry
#   MIME_XML  the shared-mime-info package
#   WORK      a scratch folder

function(need_program var name package)
    find_program(${var} ${name})
    if(NOT ${var})
        message(FATAL_ERROR "${name} fehlt (Paket ${package}).")
    endif()
endfunction()
need_program(DESKTOP_FILE_VALIDATE desktop-file-validate desktop-file-utils)
need_program(XMLLINT xmllint libxml2-utils)
need_program(UPDATE_MIME update-mime-database shared-mime-info)
# The database shared-mime-info installs for the whole system.
set(SYSTEM_MIME /usr/share/mime)

# The entry passes the validator without errors, warnings or hints.
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} --no-hints ${ENTRY}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
endif()

file(STRINGS ${ENTRY} entry ENCODING UTF-8)
foreach(key Name GenericName Comment Exec Icon Categories MimeType)
    set(${key} "")
    foreach(line IN LISTS entry)
        if(line MATCHES "^${key}=(.*)$")
            set(${key} "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()
if(NOT Exec STREQUAL "paukomat %F")
    message(FATAL_ERROR "Exec must pass the chosen files: '${Exec}'")
endif()
if(NOT Icon STREQUAL "paukomat" OR NOT Name STREQUAL "Paukomat")
    message(FATAL_ERROR "Name or Icon wrong: '${Name}', '${Icon}'")
endif()
if(NOT "${Categories};" MATCHES "(^|;)Education;")
    message(FATAL_ERROR "Categories lack Education: '${Categories}'")
endif()
if(NOT Comment MATCHES "Vokabel" OR NOT GenericName STREQUAL "Vokabeltrainer")
    message(FATAL_ERROR "Comment and GenericName are German: '${GenericName}', '${Comment}'")
endif()

# The XML is well-formed and the MIME database takes it without a word.
execute_process(COMMAND ${XMLLINT} --noout ${MIME_XML} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "xmllint:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/mime/packages)
file(COPY_FILE ${MIME_XML} ${WORK}/mime/packages/paukomat.xml)
# Searched there, so the tool has no reason to warn.
set(ENV{XDG_DATA_DIRS} ${WORK})
execute_process(COMMAND ${UPDATE_MIME} ${WORK}/mime
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "update-mime-database:\n${out}${err}")
endif()

# Each list ending leads to its own type, and nothing else is claimed.
file(STRINGS ${WORK}/mime/globs2 globs REGEX "^[0-9]+:")
list(TRANSFORM globs REPLACE "^[0-9]+:" "")
list(SORT globs)
set(expected "application/x-kvtml:*.kvtml" "application/x-paukomat-list:*.pauko1"
             "application/x-paukomat-old-list:*.pauko")
if(NOT globs STREQUAL expected)
    message(FATAL_ERROR "globs: '${globs}', expected '${expected}'")
endif()

# Every type of ours is described in German. The entry opens exactly them
# and the system's own types of the lists it reads, each of which the
# shared MIME database must know under that very name.
file(READ ${MIME_XML} xml)
string(REGEX MATCHALL "<mime-type type=\"[^\"]+\"" types "${xml}")
list(TRANSFORM types REPLACE "<mime-type type=\"([^\"]+)\"" "\\1")
string(REGEX MATCHALL "<comment xml:lang=\"de\">" german "${xml}")
list(LENGTH types typeCount)
list(LENGTH german germanCount)
if(NOT typeCount EQUAL germanCount)
    message(FATAL_ERROR "every type needs a German comment")
endif()
set(systemTypes text/csv text/tab-separated-values
    application/vnd.oasis.opendocument.spreadsheet
    application/vnd.openxmlformats-officedocument.spreadsheetml.sheet)
foreach(type IN LISTS systemTypes)
    if(NOT EXISTS ${SYSTEM_MIME}/${type}.xml)
        message(FATAL_ERROR "the MIME database in ${SYSTEM_MIME} knows no ${type}")
    endif()
endforeach()
string(REGEX REPLACE ";$" "" opened "${MimeType}")
set(wanted ${types} ${systemTypes})
list(SORT wanted)
list(SORT opened)
if(NOT opened STREQUAL wanted)
    message(FATAL_ERROR "MimeType '${opened}' differs from '${wanted}'")
endif()
