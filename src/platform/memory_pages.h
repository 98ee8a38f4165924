#pragma once
// Memory of a large buffer that is read once from front to back can go back
// to the system as the reading moves on, so that a file's bytes and what is
// built from them are never both held whole. And a large buffer about to be
// filled can ask for large pages: the first touch of every fresh page traps
// into the kernel, and one trap for 2 MB costs little more than one for 4 KB.

#include <cstddef>
#include <string>
#include <vector>

// Gives back the whole pages under bytes [0, upTo) of `bytes` while the
// buffer itself stays; what was there reads as zero bytes afterwards. Does
// nothing where the system offers no such call.
void ReleaseFront(std::string& bytes, std::size_t upTo);

// Asks for large pages under the whole pages of [data, data + size), before
// they are first touched, when that is several megabytes. Does nothing where
// the system offers no such call; a refusal only means the filling takes
// longer.
void PreferLargePages(char* data, std::size_t size);

// Room for `count` elements in `items`, in large pages where the room is new.
template <typename T>
void ReserveInLargePages(std::vector<T>& items, std::size_t count) {
    items.reserve(count);
    PreferLargePages(reinterpret_cast<char*>(items.data()), items.capacity() * sizeof(T));
}
