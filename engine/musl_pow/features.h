/* What musl's pow_data.h and exp_data.h take from musl's internal features.h, for a
 * build outside musl: their tables are the library's own, not exported. */
#ifndef PENSION_MUSL_FEATURES_H
#define PENSION_MUSL_FEATURES_H

#define hidden

#endif
