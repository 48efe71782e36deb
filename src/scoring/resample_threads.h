#pragma once
// The resamples of a bootstrap shared out over the machine's cores: each
// thread takes a contiguous block of resample numbers and writes its
// results at their numbers, so that the output is the same on any number
// of threads (each resample draws from its own stream, resample_draw.h).
#include <functional>

// The threads to use for `threads` as the tools take it: 0 is every core.
int resampleThreads(int threads);

// Calls work(begin, end) for blocks covering [0, count), on up to `threads`
// threads (0: every core); returns when all are done.
void forEachResampleBlock(int count, int threads, const std::function<void(int begin, int end)>& work);
