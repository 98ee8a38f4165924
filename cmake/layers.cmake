# What each layer may see, so an arrow pointing up fails to compile.
#
# The logic sees Qt's Core-level modules only. Qt's own targets put the top
# folder of Qt's headers on the include path, from which
# <QtWidgets/QApplication> is found as well as <QtCore/QString>. The logic
# gets instead a folder of its own in the build tree that holds the allowed
# module folders alone (QtCore, and whatever else is named below), so that
# <QString> and <QtCore/QString> are found and every Gui or Widgets header
# is not, in every target that compiles a logic file.
#
# paukomat_core_level_links(TARGET lib...) links TARGET with the libraries
# and takes over only their own include folders, definitions, options and
# features: a Qt module folder through the folder above, a library's own
# folder as it is, never Qt's top folder (which a library such as QuaZip
# brings along with Qt Core). The libraries each library links are linked
# as well; only what they would add to the compile is left out.

# Qt's top folder of headers: the one above QtCore.
get_target_property(_paukomat_core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
foreach(_dir IN LISTS _paukomat_core_dirs)
    if(_dir MATCHES "/QtCore$")
        get_filename_component(PAUKOMAT_QT_TOP_INCLUDE "${_dir}" DIRECTORY)
    endif()
endforeach()
if(NOT PAUKOMAT_QT_TOP_INCLUDE)
    message(FATAL_ERROR "Qt Core's header folder not found in Qt6::Core")
endif()
set(PAUKOMAT_CORE_LEVEL_INCLUDE ${CMAKE_BINARY_DIR}/core_level_include)
file(MAKE_DIRECTORY ${PAUKOMAT_CORE_LEVEL_INCLUDE})

function(paukomat_core_level_links target)
    foreach(lib IN LISTS ARGN)
        # A stand-in per library: it links the library, which gives it
        # nothing for the compile (a target's own link would), and carries
        # what the library may give.
        string(MAKE_C_IDENTIFIER "paukomat_core_level_${lib}" standIn)
        if(NOT TARGET ${standIn})
            add_library(${standIn} INTERFACE)
            target_link_libraries(${standIn} INTERFACE $<LINK_ONLY:${lib}>)
            target_include_directories(${standIn} SYSTEM INTERFACE ${PAUKOMAT_CORE_LEVEL_INCLUDE})
            if(TARGET ${lib})
                get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
                foreach(dir IN LISTS dirs)
                    if(NOT dir OR dir STREQUAL PAUKOMAT_QT_TOP_INCLUDE)
                        continue()
                    endif()
                    get_filename_component(parent "${dir}" DIRECTORY)
                    if(parent STREQUAL PAUKOMAT_QT_TOP_INCLUDE)
                        # A Qt module: <QtSql/QSqlQuery> as well as <QSqlQuery>.
                        get_filename_component(module "${dir}" NAME)
                        file(CREATE_LINK "${dir}" "${PAUKOMAT_CORE_LEVEL_INCLUDE}/${module}"
                             SYMBOLIC)
                    endif()
                    target_include_directories(${standIn} SYSTEM INTERFACE "${dir}")
                endforeach()
                get_target_property(values ${lib} INTERFACE_COMPILE_DEFINITIONS)
                if(values)
                    target_compile_definitions(${standIn} INTERFACE ${values})
                endif()
                get_target_property(values ${lib} INTERFACE_COMPILE_OPTIONS)
                if(values)
                    target_compile_options(${standIn} INTERFACE ${values})
                endif()
                get_target_property(values ${lib} INTERFACE_COMPILE_FEATURES)
                if(values)
                    target_compile_features(${standIn} INTERFACE ${values})
                endif()
            endif()
        endif()
        target_link_libraries(${target} PUBLIC ${standIn})
    endforeach()
endfunction()

# Platform files never include a feature header: they are compiled with an
# include folder that holds nothing but `platform` (a link to src/platform),
# so "lists/list_file.h" is not found there.
set(PAUKOMAT_PLATFORM_INCLUDE ${CMAKE_BINARY_DIR}/platform_include)
file(MAKE_DIRECTORY ${PAUKOMAT_PLATFORM_INCLUDE})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform ${PAUKOMAT_PLATFORM_INCLUDE}/platform SYMBOLIC)

# ... and a platform file that reaches a feature header by a path with ".."
# (quoted or in angle brackets, beside the file or through that link), or
# names one in angle brackets, stops the build (cmake/platform_includes.cmake,
# run before every build of the platform pieces).
add_custom_target(paukomat_platform_includes
                  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_SOURCE_DIR}/src/platform
                          -DSOURCE=${CMAKE_SOURCE_DIR}/src -P
                          ${CMAKE_SOURCE_DIR}/cmake/platform_includes.cmake
                  COMMENT "Checking the includes of the platform files" VERBATIM)
