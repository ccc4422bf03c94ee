#pragma once

#include <sys/resource.h>

// The process's largest resident size so far, in MB: a benchmark that reports it runs one case at a
// time (--benchmark_filter) to read it for that case alone.
inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
