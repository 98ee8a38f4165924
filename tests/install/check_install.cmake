# Installs the build into a staging folder (DESTDIR, prefix /usr) and checks
# that it holds every file a desktop needs, and nothing else.
#   BUILD_DIR  the configured and built tree
#   STAGE      the staging folder
#   VERSION    the project's version
#   CACHES     whether an install by hand updates the desktop's caches

file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${out}${err}")
endif()

# The AppStream file is named after the component id it holds.
file(GLOB metainfos RELATIVE ${STAGE} ${STAGE}/usr/share/metainfo/*)
list(LENGTH metainfos metainfoCount)
if(NOT metainfoCount EQUAL 1)
    message(FATAL_ERROR "want one AppStream file in usr/share/metainfo: '${metainfos}'")
endif()
set(metainfo ${STAGE}/${metainfos})
file(READ ${metainfo} appstream)
string(REGEX MATCH "<id>([^<]+)</id>" id "${appstream}")
if(NOT metainfos STREQUAL "usr/share/metainfo/${CMAKE_MATCH_1}.metainfo.xml")
    message(FATAL_ERROR "${metainfos} does not hold the component it is named after")
endif()

set(expected
    usr/bin/paukomat
    usr/share/applications/paukomat.desktop
    usr/share/icons/hicolor/scalable/apps/paukomat.svg
    usr/share/mime/packages/paukomat.xml
    usr/share/man/man1/paukomat.1.gz
    usr/share/doc/paukomat/changelog.gz
    usr/share/doc/paukomat/copyright
    ${metainfos})
set(sizes 16 22 24 32 48 64 128 256)
foreach(size IN LISTS sizes)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/paukomat.png)
endforeach()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

# Every PNG is a PNG of the size its folder says.
foreach(size IN LISTS sizes)
    set(png ${STAGE}/usr/share/icons/hicolor/${size}x${size}/apps/paukomat.png)
    file(READ ${png} head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 signature)
    string(SUBSTRING "${head}" 32 16 dimensions)
    math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" hex "${hex}")
    string(LENGTH "${hex}" length)
    math(EXPR pad "8 - ${length}")
    string(REPEAT "0" ${pad} zeros)
    set(side "${zeros}${hex}")
    string(TOLOWER "${side}${side}" wanted)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL wanted)
        message(FATAL_ERROR "${png}: not a ${size} x ${size} PNG (${head})")
    endif()
endforeach()

# The installed program runs, and its entry still validates where it lies.
execute_process(COMMAND ${STAGE}/usr/bin/paukomat --version
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Paukomat ${VERSION}\n")
    message(FATAL_ERROR "installed program: ${rc} '${out}' '${err}'")
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE}
                            ${STAGE}/usr/share/applications/paukomat.desktop RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "installed desktop entry does not validate")
    endif()
endif()
# The desktop entry's types, for the AppStream data to match.
file(READ ${STAGE}/usr/share/applications/paukomat.desktop entry)
string(REGEX MATCH "\nMimeType=([^\n]*);\n" mimeLine "${entry}")
set(entryTypes "${CMAKE_MATCH_1}")
list(SORT entryTypes)
include(${CMAKE_CURRENT_LIST_DIR}/check_appstream.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/check_manual.cmake)
# The package's changelog begins with this version.
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -dc ${STAGE}/usr/share/doc/paukomat/changelog.gz
    RESULT_VARIABLE rc OUTPUT_VARIABLE changelog ERROR_VARIABLE err)
string(FIND "${changelog}" "paukomat (${VERSION}) " at)
if(NOT rc EQUAL 0 OR NOT at EQUAL 0)
    message(FATAL_ERROR "changelog does not begin with version ${VERSION}: '${changelog}' ${err}")
endif()

# Installed by hand into a prefix, the desktop learns at once that the list
# files open in Paukomat; the staging install above left no caches behind.
if(CACHES)
    set(prefix ${STAGE}/prefix)
    unset(ENV{DESTDIR})
    set(ENV{XDG_DATA_DIRS} ${prefix}/share)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "cmake --install --prefix failed:\n${out}${err}")
    endif()
    file(STRINGS ${prefix}/share/mime/globs2 globs REGEX "pauko|kvtml")
    file(STRINGS ${prefix}/share/applications/mimeinfo.cache opens REGEX "pauko")
    list(SORT globs)
    list(SORT opens)
    set(wantedGlobs "50:application/x-kvtml:*.kvtml"
                    "50:application/x-paukomat-list:*.pauko1"
                    "50:application/x-paukomat-old-list:*.pauko")
    set(wantedOpens "application/vnd.oasis.opendocument.spreadsheet=paukomat.desktop;"
                    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet=paukomat.desktop;"
                    "application/x-kvtml=paukomat.desktop;"
                    "application/x-paukomat-list=paukomat.desktop;"
                    "application/x-paukomat-old-list=paukomat.desktop;"
                    "text/csv=paukomat.desktop;"
                    "text/tab-separated-values=paukomat.desktop;")
    if(NOT globs STREQUAL wantedGlobs OR NOT opens STREQUAL wantedOpens)
        message(FATAL_ERROR "caches after install: '${globs}' '${opens}'")
    endif()
endif()
file(REMOVE_RECURSE ${STAGE})
