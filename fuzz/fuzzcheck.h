// What the fuzz targets require of one input, shared with the test that replays fuzz/regressions/.
// A broken rule throws FuzzCheckFailure; the target turns it into a crash, the test into a failure.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace fuzzcheck {

class FuzzCheckFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

inline void check(bool condition, const char* what)
{
    if (!condition)
        throw FuzzCheckFailure(what);
}

// For the fuzz targets: a broken rule or an exception the loaders should have caught ends the run.
template <class Run>
int runOrAbort(const char* target, Run run)
{
    try {
        run();
    } catch (const FuzzCheckFailure& failure) {
        std::fprintf(stderr, "%s: %s\n", target, failure.what());
        std::abort();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: uncaught exception: %s\n", target, error.what());
        std::abort();
    }
    return 0;
}

} // namespace fuzzcheck
