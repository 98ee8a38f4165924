# Part of check_install.cmake: the installed AppStream file, as software
# centres read it. Uses metainfo (its path), appstream (its text), VERSION
# and entryTypes (the desktop entry's MIME types, sorted).

# It describes this version, launches the installed entry and offers the
# same file types, so the centre and the file manager agree.
string(REGEX MATCH "<release version=\"([^\"]+)\"" release "${appstream}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "AppStream release '${CMAKE_MATCH_1}' is not the version ${VERSION}")
endif()
if(NOT appstream MATCHES "<launchable type=\"desktop-id\">paukomat.desktop</launchable>")
    message(FATAL_ERROR "AppStream data does not launch paukomat.desktop")
endif()
string(REGEX MATCHALL "<mediatype>[^<]+</mediatype>" offered "${appstream}")
list(TRANSFORM offered REPLACE "</?mediatype>" "")
list(SORT offered)
if(NOT offered STREQUAL entryTypes)
    message(FATAL_ERROR "AppStream media types '${offered}' differ from the entry's '${entryTypes}'")
endif()

# The texts a centre shows come in English and in German; a picture and a
# content rating it wants too, though the validator does not insist.
set(wanted)
foreach(element summary p)
    list(APPEND wanted "<${element}>" "<${element} xml:lang=\"de\">")
endforeach()
list(APPEND wanted "<screenshot type=\"default\">" "<content_rating type=\"oars-1.1\"")
foreach(element IN LISTS wanted)
    string(FIND "${appstream}" "${element}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "AppStream data lacks ${element}")
    endif()
endforeach()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "(^|\n)[EW]:")
        message(FATAL_ERROR "appstreamcli validate:\n${out}${err}")
    endif()
else()
    message(STATUS "appstreamcli missing (package appstream): AppStream file not validated")
endif()
