#pragma once
// What every fuzz target shares: a property that fails stops the run with the
// reason, so that libFuzzer keeps the input and the replay test fails on it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pension::fuzz {

inline void Check(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %.*s\n", int(what.size()), what.data());
    std::abort();
}

}  // namespace pension::fuzz
