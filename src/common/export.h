// Export helpers for the library's public entry points.
#pragma once

#include <cstdint>
#include "nuo/nuo_types.h"

// A symbol of the public interface (the library builds with hidden visibility).
#define NUO_API extern "C" __attribute__((visibility("default")))

// Exports `name_` as a second name of the already defined entry `name`, so
// Fortran programs (which append an underscore) and C programs both link.
#define NUO_FORTRAN_ALIAS(name) \
  extern "C" __typeof__(name) name##_ __attribute__((alias(#name), visibility("default")))
