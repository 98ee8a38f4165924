#pragma once
// Shared by the fuzz targets: a check that stops the run with a message, so
// libFuzzer keeps the input as a crash reproducer, and a scratch folder.

#include <QString>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// A fresh temporary folder for the whole run, ending with '/'; it is removed
// at exit.
QString ScratchFolder();
