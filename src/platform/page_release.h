#pragma once
// Memory of a large buffer that is read once from front to back can go back
// to the system as the reading moves on, so that a file's bytes and what is
// built from them are never both held whole.

#include <cstddef>
#include <string>

// Gives back the whole pages under bytes [0, upTo) of `bytes` while the
// buffer itself stays; what was there reads as zero bytes afterwards. Does
// nothing where the system offers no such call.
void ReleaseFront(std::string& bytes, std::size_t upTo);
