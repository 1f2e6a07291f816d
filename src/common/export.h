// Export helpers for the library's public entry points.
#pragma once

#include <cstdint>
#include "nuo/nuo_types.h"

// A symbol of the public interface (the library builds with hidden visibility).
#define NUO_API extern "C" __attribute__((visibility("default")))

// An internal symbol that the hidden-visibility build would still export:
// GCC gives explicit specializations of function templates and inline
// variables of templates (unique objects) default visibility unless they are
// marked. Only the C names above belong to the library's interface.
#define NUO_INTERNAL __attribute__((visibility("hidden")))

// Exports `name_` as a second name of the already defined entry `name`, so
// Fortran programs (which append an underscore) and C programs both link.
#define NUO_FORTRAN_ALIAS(name) \
  extern "C" __typeof__(name) name##_ __attribute__((alias(#name), visibility("default")))

// Follows the last call of an exported Fortran-convention entry whose callee
// takes stack arguments. The call is then not a tail call: the callee's
// arguments are laid out in this entry's own frame instead of over the
// caller's argument area. A caller's argument area ends where its arguments
// end: C programs commonly leave out the hidden letter lengths, and the words
// a Fortran caller would have used for them are then the C caller's own.
#define NUO_NO_TAIL_CALL() __asm__ __volatile__("")
