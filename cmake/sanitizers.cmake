# Everything about the sanitizers in one place: the option, the compile and
# link flags, and the settings their run-time libraries read. The tests get
# the settings through ctest (PAUKOMAT_SANITIZER_ENV); programs started by
# hand, the fuzz targets, from sanitizers.env in the build folder.

option(PAUKOMAT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(PAUKOMAT_SANITIZER_ENV "")
if(PAUKOMAT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)

    # Stop at the first fault; leaks are faults too, but for the few inside
    # the system libraries that are listed in lsan.supp.
    set(PAUKOMAT_SANITIZER_ENV
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    set(lines "")
    foreach(setting ${PAUKOMAT_SANITIZER_ENV})
        string(REGEX REPLACE "^([A-Z_]+)=(.*)$" "export \\1='\\2'\n" line "${setting}")
        string(APPEND lines "${line}")
    endforeach()
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/sanitizers.env CONTENT "${lines}" @ONLY)
endif()
