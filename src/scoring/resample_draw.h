#pragma once
// The draws of the bootstrap, repeatable on every system and on any number
// of threads: resample r of a group (or a measure's group) has a stream of
// its own, std::mt19937_64 seeded with
//   splitmix64(splitmix64(seed XOR FNV-1a-64 of the name in UTF-8) + r),
// each 64-bit output used as two 32-bit words (low half first), and an
// index below n taken from a word w as the high half of w·n, words whose
// low half falls below 2^32 mod n drawn again. A resample thus depends on
// the seed, the name and its own number only, not on which thread draws it.
#include <QString>
#include <cstdint>
#include <random>

std::uint64_t splitmix64(std::uint64_t z);

// The stream base of a name under a seed (the inner splitmix64 above).
std::uint64_t resampleBase(std::uint64_t seed, const QString& name);

// Indices below n for one resample.
class IndexDraw {
public:
    IndexDraw(std::uint64_t base, std::uint64_t resample);
    std::uint32_t below(std::uint32_t n);

private:
    std::uint32_t word();

    std::mt19937_64 m_engine;
    std::uint64_t m_bits = 0;
    bool m_haveHigh = false;
};
