/*
 * Splits the resample numbers into contiguous blocks, runs all but the first block on new threads
 * and the first on the caller, then joins them.
 */
#include "scoring/resample_threads.h"

#include <algorithm>
#include <thread>
#include <vector>

int resampleThreads(int threads)
{
    if (threads > 0)
        return threads;
    // hardware_concurrency may report 0, hence the floor of one.
    return std::max(1, int(std::thread::hardware_concurrency()));
}

void forEachResampleBlock(int count, int threads, const std::function<void(int begin, int end)>& work)
{
    // Never more threads than resamples, so no block is empty; a count of 0 still calls work(0, 0)
    // once.
    const int used = std::clamp(resampleThreads(threads), 1, std::max(1, count));
    if (used == 1) {
        work(0, count);
        return;
    }
    std::vector<std::thread> helpers;
    helpers.reserve(std::size_t(used - 1));
    // Computed in 64 bits so that count·t cannot overflow; a count of 10 on 3 threads gives the
    // blocks [0,3), [3,6) and [6,10).
    const auto blockStart = [&](int t) { return int(static_cast<long long>(count) * t / used); };
    for (int t = 1; t < used; ++t)
        helpers.emplace_back(work, blockStart(t), blockStart(t + 1));
    work(0, blockStart(1));
    for (std::thread& helper : helpers)
        helper.join();
}
