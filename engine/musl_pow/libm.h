/* What pow.c and its tables take from musl's internal src/internal/libm.h, for a
 * build outside musl. */
#ifndef PENSION_MUSL_LIBM_H
#define PENSION_MUSL_LIBM_H

#include <stdint.h>

#include "features.h"

#define WANT_ROUNDING 1
#define TOINT_INTRINSICS 0
/* Tells the compiler that x is normally 0, so the rare branch is laid out off the main path; the
   value of x is unchanged. */
#define predict_false(x) __builtin_expect(x, 0)

static inline uint64_t asuint64(double f) {
    union { double f; uint64_t i; } u = {f};
    return u.i;
}
static inline double asdouble(uint64_t i) {
    union { uint64_t i; double f; } u = {i};
    return u.f;
}
static inline double eval_as_double(double x) { return x; }
static inline double fp_barrier(double x) {
    volatile double y = x;
    return y;
}
static inline void fp_force_eval(double x) {
    volatile double y;
    y = x;
    (void)y;
}

static inline int issignaling_inline(double x) {
    uint64_t ix = asuint64(x);
    /* Doubling shifts the sign out, and the XOR flips the quiet bit. A signaling NaN then lands
       above 0x7ff8000000000000, a quiet NaN below it, and infinity exactly on it, so the strict
       comparison excludes infinity. */
    return 2 * (ix ^ 0x0008000000000000ULL) > 2 * 0x7ff8000000000000ULL;
}

static inline double __math_xflow(uint32_t sign, double y) {
    return fp_barrier(sign ? -y : y) * y;
}
static inline double __math_oflow(uint32_t sign) { return __math_xflow(sign, 0x1p769); }
static inline double __math_uflow(uint32_t sign) { return __math_xflow(sign, 0x1p-767); }
static inline double __math_invalid(double x) { return (x - x) / (x - x); }

#endif
