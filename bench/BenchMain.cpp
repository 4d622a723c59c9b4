// The benchmarks run with the heap set up as the program sets it up.
#include "core/base/MemoryPolicy.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    rh::keepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
