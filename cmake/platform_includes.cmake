# Run before every build of the platform pieces: a platform file includes
# of the program's own headers only those of platform/. The include folder
# of the platform pieces already hides every feature header, but a
# relative include ("../lists/list_file.h") is found beside the file; this
# stops that too.
#
# cmake -DDIR=<src/platform> -P platform_includes.cmake
file(GLOB files "${DIR}/*.h" "${DIR}/*.cpp")
set(found "")
foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
        # platform/x.h, or what the build makes for the file itself.
        if(NOT header MATCHES "^platform/[^/]+$" AND NOT header MATCHES "^moc_[^/]+$"
           AND NOT header MATCHES "^[^/]+\\.moc$")
            string(APPEND found "\n  ${file}: #include \"${header}\"")
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "A platform file includes only headers of platform/:${found}")
endif()
