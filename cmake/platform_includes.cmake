# Run before every build of the platform pieces: a platform file includes
# of the program's own headers only those of platform/. The include folder
# of the platform pieces already hides every feature header, but a path
# with ".." walks out of it ("../lists/list_file.h" beside the file,
# <platform/../lists/list_file.h> through the link to src/platform); this
# stops every such spelling, quoted or in angle brackets.
#
# cmake -DDIR=<src/platform> -DSOURCE=<src> -P platform_includes.cmake
#
# An include passes when it is
# - "platform/name.h" or <platform/name.h>,
# - what the build makes for the file itself ("moc_name.cpp", "name.moc"),
# - a library's header in angle brackets (<QString>, <cups/cups.h>) whose
#   first folder is none of the program's own folders in SOURCE,
# and never holds a ".." or starts at "/". An include whose name the scan
# cannot read (a macro, a line continued) is refused as well.
cmake_minimum_required(VERSION 3.22)
file(GLOB files "${DIR}/*.h" "${DIR}/*.cpp")
set(ownFolders "")
if(SOURCE)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE}" "${SOURCE}/*")
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY "${SOURCE}/${entry}" AND NOT entry STREQUAL "platform")
            list(APPEND ownFolders "${entry}")
        endif()
    endforeach()
endif()

set(directive "^[ \t]*#[ \t]*include")
set(found "")
foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "${directive}")
    foreach(line IN LISTS lines)
        # A ';' in a line splits it in two list items; only the directive counts.
        if(NOT line MATCHES "${directive}")
            continue()
        endif()
        if(line MATCHES "${directive}[ \t]*\"([^\"]*)\"")
            set(header "${CMAKE_MATCH_1}")
            set(quoted TRUE)
        elseif(line MATCHES "${directive}[ \t]*<([^>]*)>")
            set(header "${CMAKE_MATCH_1}")
            set(quoted FALSE)
        else()
            string(APPEND found "\n  ${file}: ${line} (no header name to check)")
            continue()
        endif()
        string(REPLACE "\\" "/" path "${header}")
        set(bad FALSE)
        if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
            set(bad TRUE)
        elseif(path MATCHES "^platform/[^/]+$")
            # A platform header, either spelling.
        elseif(quoted)
            # Besides platform/, only what moc makes for the file itself.
            if(NOT path MATCHES "^moc_[^/]+$" AND NOT path MATCHES "^[^/]+\\.moc$")
                set(bad TRUE)
            endif()
        else()
            string(REGEX REPLACE "/.*" "" first "${path}")
            if(first IN_LIST ownFolders OR first STREQUAL "platform")
                set(bad TRUE)
            endif()
        endif()
        if(bad)
            string(APPEND found "\n  ${file}: ${line}")
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "A platform file includes only headers of platform/:${found}")
endif()
