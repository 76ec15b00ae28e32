#pragma once

#include <QtGlobal>

// The size a benchmark runs at: `normal`, or `smallest` when the environment
// has VEXARO_BENCH_PIENIN, as the test suite runs every benchmark once to see
// that none has broken.
inline int benchKoko(int normal, int smallest)
{
    return qEnvironmentVariableIsSet("VEXARO_BENCH_PIENIN") ? smallest : normal;
}
