#pragma once
// Eight bytes at a time in one 64-bit number: the line scanner and the word
// matcher test whole chunks for a byte instead of looping over each one. A
// chunk is loaded with its first byte in the lowest bits on any machine, and
// a test marks a byte by setting its bit 7, so the lowest marked bit names
// the first such byte.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace eight_bytes {

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

constexpr bool IsBigEndian() {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return true;
#else
    return false;
#endif
}

inline std::uint64_t FromLittleEndian(std::uint64_t chunk) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap64(chunk);
#else
    return chunk;
#endif
}

// Eight (four) bytes, the first in the lowest bits.
inline std::uint64_t Load8(const void* bytes) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, bytes, 8);
    return FromLittleEndian(chunk);
}
inline std::uint64_t Load4(const void* bytes) {
    std::uint32_t chunk = 0;
    std::memcpy(&chunk, bytes, 4);
    return FromLittleEndian(std::uint64_t{chunk}) >> (IsBigEndian() ? 32 : 0);
}

// The byte in each of the eight places.
constexpr std::uint64_t Broadcast(unsigned char b) {
    return b * 0x0101010101010101ULL;
}

// Bit 7 of each zero byte of `x`, and nothing else.
constexpr std::uint64_t ZeroBytes(std::uint64_t x) {
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Bit 7 of each byte of `chunk` equal to the byte broadcast in `bytes` once
// `setBits` are set in it. Setting bit 0x20 folds A-Z: it turns a capital
// into its lower-case letter, so a lower-case `bytes` matches both.
constexpr std::uint64_t EqualBytes(std::uint64_t chunk, std::uint64_t bytes,
                                   std::uint64_t setBits = 0) {
    return ZeroBytes((chunk | setBits) ^ bytes);
}

// The number of the lowest set bit of a value that is not zero.
inline int LowestBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return __builtin_ctzll(bits);
#else
    int n = 0;
    while ((bits & 1) == 0) {
        bits >>= 1;
        ++n;
    }
    return n;
#endif
}

// The place (0 to 7) of the first marked byte of a test that marked any.
inline std::size_t FirstMarked(std::uint64_t marks) {
    return static_cast<std::size_t>(LowestBit(marks)) / 8;
}

}  // namespace eight_bytes
