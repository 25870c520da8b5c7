#pragma once

#include <cstdio>
#include <cstdlib>

// A property that fails is a finding like a crash: name it and abort, so
// libFuzzer keeps the input that broke it.
inline void requireProperty(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
