/*
 * Derives each resample's own generator from the seed, the name and the resample number, then
 * turns its 64-bit outputs into unbiased indices below n. IndexDraw keeps an unused half word
 * between calls.
 */
#include "scoring/resample_draw.h"

#include <QByteArray>

namespace {

std::uint64_t fnv1a64(const QByteArray& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= std::uint8_t(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

std::uint64_t splitmix64(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t resampleBase(std::uint64_t seed, const QString& name)
{
    return splitmix64(seed ^ fnv1a64(name.toUtf8()));
}

IndexDraw::IndexDraw(std::uint64_t base, std::uint64_t resample)
    : m_engine(splitmix64(base + resample))
{
}

std::uint32_t IndexDraw::below(std::uint32_t n)
{
    // The high half of w·n is the index. Rejecting words whose low half is below 2^32 mod n
    // removes the bias: for n = 3 that remainder is 1, so only a low half of 0 is redrawn.
    std::uint64_t m = std::uint64_t(word()) * n;
    // The threshold is always below n, so the modulo is computed only when the low half could fall
    // under it.
    if (std::uint32_t(m) < n) {
        const std::uint32_t threshold = std::uint32_t(-n) % n; // 2^32 mod n
        while (std::uint32_t(m) < threshold)
            m = std::uint64_t(word()) * n;
    }
    return std::uint32_t(m >> 32);
}

std::uint32_t IndexDraw::word()
{
    if (m_haveHigh) {
        m_haveHigh = false;
        return std::uint32_t(m_bits >> 32);
    }
    m_bits = m_engine();
    m_haveHigh = true;
    return std::uint32_t(m_bits);
}
