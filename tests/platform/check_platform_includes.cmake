# Each include below is written into a scratch platform folder beside a
# scratch feature folder, and the check of the platform files' includes
# (cmake/platform_includes.cmake) must refuse it or let it pass as the
# table says, in a header and in a source file alike.
#
# cmake -DCHECK=<platform_includes.cmake> -DWORK=<scratch folder> -P check_platform_includes.cmake

cmake_minimum_required(VERSION 3.22)

# expected|include line. No ';' in a line: it would split the list item.
set(cases
    "pass|#include \"platform/text.h\""
    "pass|#include <platform/text.h>"
    "pass|#include <QString>"
    "pass|#include <QtCore/QString>"
    "pass|#include <cups/cups.h>"
    "pass|#include <sys/stat.h>"
    "pass|#include \"moc_scratch.cpp\""
    "pass|#include \"scratch.moc\""
    "pass|  #  include   <vector>"
    "fail|#include \"lists/imported_list.h\""
    "fail|#include <lists/imported_list.h>"
    "fail|#include \"../lists/imported_list.h\""
    "fail|#include <../lists/imported_list.h>"
    "fail|#include \"platform/../lists/imported_list.h\""
    "fail|#include <platform/../lists/imported_list.h>"
    "fail|#include <platform/../platform/text.h>"
    "fail|#include \"./../lists/imported_list.h\""
    "fail|#include <platform/../../src/lists/imported_list.h>"
    "fail|  #  include<platform/../lists/imported_list.h>"
    "fail|#include \"..\\\\lists\\\\imported_list.h\""
    "fail|#include \"/work/src/lists/imported_list.h\""
    "fail|#include </work/src/lists/imported_list.h>"
    "fail|#include <platform/more/text.h>"
    "fail|#include \"scratch.h\""
    "fail|#include PAUKOMAT_HEADER"
    "fail|#include \\"
)

set(src "${WORK}/src")
set(failures "")
foreach(case IN LISTS cases)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} expected)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${case}" ${start} -1 line)
    foreach(name scratch.h scratch.cpp)
        file(REMOVE_RECURSE "${src}")
        file(MAKE_DIRECTORY "${src}/platform" "${src}/lists")
        file(WRITE "${src}/lists/imported_list.h" "#pragma once\n")
        file(WRITE "${src}/platform/text.h" "#pragma once\n")
        file(WRITE "${src}/platform/${name}" "#pragma once\n${line}\nint scratch()\;\n")
        execute_process(COMMAND ${CMAKE_COMMAND} -DDIR=${src}/platform -DSOURCE=${src} -P ${CHECK}
                        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
        if(result EQUAL 0)
            set(got pass)
        else()
            set(got fail)
        endif()
        if(NOT got STREQUAL expected)
            string(APPEND failures "\n  ${name}: ${line}: expected ${expected}, got ${got}")
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE "${src}")
if(failures)
    message(FATAL_ERROR "The check of the platform files' includes:${failures}")
endif()
