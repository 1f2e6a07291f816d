"""Writes the small complete codelets of lengths 1 to 16 and 32
(recipes_codelet.py): complex double, one complex value per register, in a
strided form (in, in stride, out, out stride) and a contiguous form (in, out);
and the same recipes in single precision, two complex floats per register
(two adjacent vectors, or one with the upper lanes zero), in the counted form
(in, in stride, out, out stride, count), the two-vector form and the
contiguous one-vector form.  Single bodies are simulated in single precision,
each operation rounded alone, with every constant rounded once from its exact
value to the nearest float.

Every recipe is simulated at generation on impulses and random vectors
against a 60-digit transform (check.py); a wrong recipe stops the run.  The
simulated outputs for one fixed input per member are written beside the
bodies, for the tests' bit-for-bit comparison.

    python3 scripts/dftgen/codelets.py          # regenerate
    python3 scripts/dftgen/codelets.py --check  # fail on any difference
"""

import math
import os
import random
import struct
import sys
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check  # noqa: E402
import outputs  # noqa: E402
import recipes_codelet as R  # noqa: E402
import order_z  # noqa: E402
from ir import MASK, Builder, simulate  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GEN = "src/dft/codelets/generated/"
HEAD = "// Written by scripts/dftgen/codelets.py; do not edit."
GROUPS_Z = [(1, 8), (9, 13), (14, 16), (32, 32)]


def members():
    """(n, sigma, builder) for every member; lengths 1 and 2 once."""
    out = []
    for n in R.LENGTHS:
        for sg in ((-1,) if n <= 2 else (-1, 1)):
            b = Builder(n, sg)
            R.build(b)
            b.finish()
            if n > 1:
                check.check(b)
            out.append((n, sg, b))
    return out


def suffix(n, sg):
    if n <= 2:
        return "%d" % n
    return "%s_%d" % ("fwd" if sg < 0 else "bwd", n)


def hexd(v):
    return v.hex() if v != 0 or str(v)[0] != "-" else "-0x0p+0"


# Lengths whose double bodies are written in the register-saving order of
# order_z.greedy (with its weights) and with base + scale * index addressing;
# the others keep every load first, the recipe's order, every store last.
ORDERED_Z = {9: (1, 1, 1), 10: (1, 1, 1), 11: (1, 1, 1), 12: (1, 1, 1), 13: (1, 1, 1), 14: (1, 1, 1),
             15: (1, 1, 2), 16: (1, 1, 1)}


def body_z(n, sg, b):
    """Inline body over __m128d: every load first, then the operations in
    the recipe's order, every store last; or, for the lengths of ORDERED_Z,
    a template over the strided form whose statements follow order_z."""
    if n in ORDERED_Z:
        return body_z_ordered(n, sg, b)
    name = "body_" + suffix(n, sg)
    out = ["// %d two-lane additions, %d multiplications, %d exchanges, %d masks."
           % (b.count["add"], b.count["mul"], b.count["swap"], b.count["xor"]),
           "NUO_CODELET_INLINE void %s(const double *in, int64_t is, double *out, int64_t os) {" % name]
    for i, (k0, k1) in enumerate(b.pool):
        out.append("  const __m128d k%d = _mm_set_pd(%s, %s);" % (i, hexd(k1.value()), hexd(k0.value())))
    stores = []
    for op, d, args in b.ops:
        if op == "ld":
            out.append("  const __m128d v%d = _mm_loadu_pd(in + 2 * %d * is);" % (d, args[0]))
        elif op == "st":
            stores.append("  _mm_storeu_pd(out + 2 * %d * os, v%d);" % (args[0], args[1]))
        else:
            out.append(operation_z(op, d, args))
    out += stores
    out.append("}")
    return out


def operation_z(op, d, args):
    if op in ("add", "sub"):
        return "  const __m128d v%d = _mm_%s_pd(v%d, v%d);" % (d, op, args[0], args[1])
    if op == "mul":
        return "  const __m128d v%d = _mm_mul_pd(v%d, k%d);" % (d, args[0], args[1])
    if op == "swp":
        return "  const __m128d v%d = _mm_shuffle_pd(v%d, v%d, 1);" % (d, args[0], args[0])
    if op == "xor":
        return "  const __m128d v%d = _mm_xor_pd(v%d, k%d);" % (d, args[0], args[1])
    raise AssertionError(op)


def _bases(side, n):
    """Byte strides (one and three), the line start and the bases 1 to 3 the
    points of a length-n line use; NUO_OPAQUE hides each from the compiler in
    the strided form, so that it does not fold them back into one chain."""
    p, cst = side[0], "const " if side == "in" else ""
    out = ["  int64_t %s1 = 16 * %ss, %s3 = 48 * %ss;" % (p, p, p, p),
           "  NUO_OPAQUE(%s1);" % p, "  NUO_OPAQUE(%s3);" % p,
           "  %schar *const %sb0 = reinterpret_cast<%schar *>(%s);" % (cst, p, cst, side)]
    for k in (1, 2, 3):
        if any(order_z.ADDRESS[j][0] == k for j in range(n)):
            off = {1: "%s1" % p, 2: "2 * %s1" % p, 3: "%s3" % p}[k]
            out += ["  %schar *%sb%d = %sb0 + %s;" % (cst, p, k, p, off), "  NUO_OPAQUE(%sb%d);" % (p, k)]
    return out


def _point(side, j):
    p, cst = side[0], "const " if side == "in" else ""
    base, scale, index = order_z.ADDRESS[j]
    at = "%sb%d" % (p, base) if scale == 0 else "%sb%d + %d * %s%d" % (p, base, scale, p, index)
    return "reinterpret_cast<%sdouble *>(%s)" % (cst, at)


def body_z_ordered(n, sg, b):
    name = "body_" + suffix(n, sg)
    out = ["// %d two-lane additions, %d multiplications, %d exchanges, %d masks."
           % (b.count["add"], b.count["mul"], b.count["swap"], b.count["xor"]),
           "template <bool Strided>",
           "NUO_CODELET_INLINE void %s(const double *in, int64_t is, double *out, int64_t os) {" % name]
    for i, (k0, k1) in enumerate(b.pool):
        out.append("  const __m128d k%d = _mm_set_pd(%s, %s);" % (i, hexd(k1.value()), hexd(k0.value())))
    out += _bases("in", n)
    first_store = True
    for op, d, args in order_z.greedy(b, ORDERED_Z[n]):
        if op == "ld":
            out.append("  const __m128d v%d = _mm_loadu_pd(%s);" % (d, _point("in", args[0])))
        elif op == "st":
            if first_store:
                out += _bases("out", n)
                first_store = False
            out.append("  _mm_storeu_pd(%s, v%d);" % (_point("out", args[0]), args[1]))
        else:
            out.append(operation_z(op, d, args))
    out.append("}")
    return out


def file_z(lo, hi, ms):
    out = [HEAD,
           "// Complex double codelets of the lengths %d to %d: strided and contiguous forms." % (lo, hi),
           "#include <emmintrin.h>", "", "#include <cstdint>", "", '#include "dft/codelets/codelet_z.h"', "",
           "#define NUO_CODELET_INLINE static inline __attribute__((always_inline))", ""]
    if any(lo <= n <= hi for n in ORDERED_Z):
        out += ["// An empty assembly statement that claims to change x: the compiler can",
                "// no longer derive x from the stride, so each point's address stays one",
                "// base + scale * index form (contiguous form: no effect, constant offsets).",
                "#define NUO_OPAQUE(x) \\",
                "  if (Strided) __asm__(\"\" : \"+r\"(x))", ""]
    ents = []
    for n, sg, b in ms:
        if lo <= n <= hi:
            out += body_z(n, sg, b)
            out.append("")
            sfx = suffix(n, sg)
            strided, unit = ("<true>", "<false>") if n in ORDERED_Z else ("", "")
            ents += ["void nuo_dft_codelet_z_%s(const double *in, int64_t is, double *out, int64_t os) {" % sfx,
                     "  body_%s%s(in, is, out, os);" % (sfx, strided), "}",
                     "void nuo_dft_codelet_z_unit_%s(const double *in, double *out) { body_%s%s(in, 1, out, 1); }"
                     % (sfx, sfx, unit)]
    out += ['extern "C" {', ""] + ents + ["", '}  // extern "C"', ""]
    return "\n".join(out)


def header_z(ms):
    out = [HEAD,
           "// Complex double codelets: one unscaled transform of a fixed length n (1 to",
           "// 16 and 32) and direction, y_k = sum_j x_j exp(-+2 pi i jk/n), one complex",
           "// value per register. Strided form: x_j = in[j * is], y_k = out[k * os]",
           "// (complex elements, negative strides walk down); contiguous form: both",
           "// strides 1. Every input is loaded before the first store, so out may equal",
           "// in with equal strides. Lengths 1 and 2 have one member for both",
           "// directions; backward(x) is bit for bit conj(forward(conj x)).",
           "#pragma once", "", "#include <cstdint>", "", 'extern "C" {', "",
           "typedef void (*nuo_dft_codelet_z_fn)(const double *in, int64_t is, double *out, int64_t os);",
           "typedef void (*nuo_dft_codelet_z_unit_fn)(const double *in, double *out);", ""]
    for n, sg, b in ms:
        sfx = suffix(n, sg)
        out.append("void nuo_dft_codelet_z_%s(const double *in, int64_t is, double *out, int64_t os);" % sfx)
        out.append("void nuo_dft_codelet_z_unit_%s(const double *in, double *out);" % sfx)
    out += ["",
            "// Tables by direction (0 forward, 1 backward) and length n at n - 1;",
            "// lengths 17 to 31 are null. The two-lane additions of each member, for",
            "// the benchmark's rate figures.",
            "extern const nuo_dft_codelet_z_fn nuo_dft_codelet_z_table[2][32];",
            "extern const nuo_dft_codelet_z_unit_fn nuo_dft_codelet_z_unit_table[2][32];",
            "extern const int32_t nuo_dft_codelet_z_adds[32];", "",
            "// The generator's simulated outputs of every member on one fixed input per",
            "// length (inputs at offset 2 * (sum of the shorter lengths), outputs",
            "// forward then backward), for the bit-for-bit tests.",
            "enum { NUO_DFT_CODELET_Z_POINTS = %d };" % sum(R.LENGTHS),
            "extern const double nuo_dft_codelet_z_probe_in[NUO_DFT_CODELET_Z_POINTS][2];",
            "extern const double nuo_dft_codelet_z_probe_out[2][NUO_DFT_CODELET_Z_POINTS][2];", "",
            '}  // extern "C"', ""]
    return "\n".join(out)


def probe_input(n):
    return [(((j * 7919 + n * 31) % 2048 - 1024) / 1024.0, ((j * 104729 + n * 17) % 2048 - 1024) / 2048.0)
            for j in range(n)]


def tables_z(ms):
    by = {(n, sg): b for n, sg, b in ms}
    out = [HEAD, "// Member tables, addition counts and probe outputs of the complex double codelets.",
           '#include "dft/codelets/codelet_z.h"', "", 'extern "C" {', ""]
    for tab, fmt in (("nuo_dft_codelet_z_table", "nuo_dft_codelet_z_%s"),
                     ("nuo_dft_codelet_z_unit_table", "nuo_dft_codelet_z_unit_%s")):
        typ = "nuo_dft_codelet_z_fn" if "unit" not in tab else "nuo_dft_codelet_z_unit_fn"
        out.append("const %s %s[2][32] = {" % (typ, tab))
        for sg in (-1, 1):
            row = [fmt % suffix(n, sg) if n in R.LENGTHS else "nullptr" for n in range(1, 33)]
            out.append("    {" + ", ".join(row) + "},")
        out.append("};")
    adds = [str(by[(n, -1)].count["add"]) if n in R.LENGTHS else "0" for n in range(1, 33)]
    out.append("const int32_t nuo_dft_codelet_z_adds[32] = {" + ", ".join(adds) + "};")
    probe_tables(out, by, "double", "z", probe_input, simulate, hexd)
    return "\n".join(out)


def probe_tables(out, by, ctype, letter, inputs, sim, fmt):
    """Appends the probe inputs of every length and the simulated outputs of
    both directions (the bit-exact test vectors), then closes the file."""
    ins, outs = [], {-1: [], 1: []}
    for n in R.LENGTHS:
        x = inputs(n)
        ins += x
        for sg in (-1, 1):
            outs[sg] += sim(by[(n, sg if n > 2 else -1)], x)
    up = letter.upper()
    out.append("const %s nuo_dft_codelet_%s_probe_in[NUO_DFT_CODELET_%s_POINTS][2] = {" % (ctype, letter, up))
    out += ["    {%s, %s}," % (fmt(a), fmt(c)) for a, c in ins]
    out.append("};")
    out.append("const %s nuo_dft_codelet_%s_probe_out[2][NUO_DFT_CODELET_%s_POINTS][2] = {" % (ctype, letter, up))
    for sg in (-1, 1):
        out.append("    {")
        out += ["        {%s, %s}," % (fmt(a), fmt(c)) for a, c in outs[sg]]
        out.append("    },")
    out += ["};", "", '}  // extern "C"', ""]


# ---- single precision -------------------------------------------------------------

GROUPS_C = [(1, 8), (9, 13), (14, 16), (32, 32)]


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def _f32_step(v, up):
    bits = struct.unpack("<I", struct.pack("<f", v))[0]
    if v == 0:
        return 1.4e-45 if up else -1.4e-45
    if (v > 0) == up:
        bits += 1
    else:
        bits -= 1
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def nearest_float(k):
    """The constant lane k rounded once from its exact value to the nearest
    float (ties to even by the candidates' order)."""
    if k.kind == MASK:
        return -0.0 if k.sign < 0 else 0.0
    exact = k.exact()
    c = f32(float(exact))
    best = min((c, _f32_step(c, True), _f32_step(c, False)), key=lambda f: abs(Decimal(f) - exact))
    return best


def simulate_f(b, x):
    """The operation list in IEEE single arithmetic: each operation computed
    in double and rounded to single (exact: double holds more than twice the
    single precision plus two bits, so one rounding of +, -, * is correct)."""
    vals = [None] * b.nvals
    pool = [(nearest_float(k0), nearest_float(k1)) for k0, k1 in b.pool]
    out = [None] * b.radix
    for op, d, args in b.ops:
        if op == "ld":
            vals[d] = x[args[0]]
        elif op == "st":
            out[args[0]] = vals[args[1]]
        elif op in ("add", "sub", "mul"):
            a = vals[args[0]]
            c = pool[args[1]] if op == "mul" else vals[args[1]]
            if op == "add":
                vals[d] = (f32(a[0] + c[0]), f32(a[1] + c[1]))
            elif op == "sub":
                vals[d] = (f32(a[0] - c[0]), f32(a[1] - c[1]))
            else:
                vals[d] = (f32(a[0] * c[0]), f32(a[1] * c[1]))
        elif op == "swp":
            a = vals[args[0]]
            vals[d] = (a[1], a[0])
        elif op == "xor":
            a, (m0, m1) = vals[args[0]], b.pool[args[1]]
            vals[d] = (-a[0] if m0.sign < 0 else a[0], -a[1] if m1.sign < 0 else a[1])
        else:
            raise AssertionError(op)
    return out


def check_f(b):
    """Single simulation against the 60-digit transform: impulse at 0 exact,
    random vectors within 8 eps log2(n) |x| (eps = 2^-24)."""
    n, sg = b.radix, b.sigma
    roots = check._roots(n, sg)
    x = [(0.0, 0.0)] * n
    x[0] = (1.0, 0.0)
    if any(v != (1.0, 0.0) for v in simulate_f(b, x)):
        raise AssertionError("single n=%d: impulse at 0" % n)
    rng = random.Random(500 + 2 * n + (sg > 0))
    for _ in range(3):
        x = [(rng.randint(-2 ** 12, 2 ** 12) / 2 ** 12, rng.randint(-2 ** 12, 2 ** 12) / 2 ** 12) for _ in range(n)]
        norm = math.sqrt(sum(a * a + c * c for a, c in x))
        ref = check.exact_dft(x, roots)
        y = simulate_f(b, x)
        for k in range(n):
            err = math.hypot(y[k][0] - float(ref[k][0]), y[k][1] - float(ref[k][1]))
            if err > 8 * 2.0 ** -24 * max(1.0, math.log2(n)) * norm:
                raise AssertionError("single n=%d sigma %d: error %g at %d" % (n, sg, err, k))


def hexf(v):
    return v.hex() + "f"


def body_c(n, sg, b):
    """Inline body over __m128, two complex floats per register; Two selects
    16-byte units (two adjacent vectors) or 8-byte units (upper lanes zero)."""
    name = "body_" + suffix(n, sg)
    out = ["// %d four-lane additions, %d multiplications, %d exchanges, %d masks."
           % (b.count["add"], b.count["mul"], b.count["swap"], b.count["xor"]),
           "template <bool Two>",
           "NUO_CODELET_INLINE void %s(const float *in, int64_t is, float *out, int64_t os) {" % name]
    for i, (k0, k1) in enumerate(b.pool):
        a, c = hexf(nearest_float(k0)), hexf(nearest_float(k1))
        out.append("  const __m128 k%d = _mm_setr_ps(%s, %s, %s, %s);" % (i, a, c, a, c))
    stores = []
    for op, d, args in b.ops:
        if op == "ld":
            out.append("  const __m128 v%d = ld<Two>(in + 2 * %d * is);" % (d, args[0]))
        elif op == "st":
            stores.append("  st<Two>(out + 2 * %d * os, v%d);" % (args[0], args[1]))
        elif op in ("add", "sub"):
            out.append("  const __m128 v%d = _mm_%s_ps(v%d, v%d);" % (d, op, args[0], args[1]))
        elif op == "mul":
            out.append("  const __m128 v%d = _mm_mul_ps(v%d, k%d);" % (d, args[0], args[1]))
        elif op == "swp":
            out.append("  const __m128 v%d = _mm_shuffle_ps(v%d, v%d, 0xB1);" % (d, args[0], args[0]))
        elif op == "xor":
            out.append("  const __m128 v%d = _mm_xor_ps(v%d, k%d);" % (d, args[0], args[1]))
        else:
            raise AssertionError(op)
    out += stores
    out.append("}")
    return out


def c_names(n, sg):
    """(counted, two-vector, contiguous, five-argument alias, four-argument alias)."""
    sfx = suffix(n, sg)
    alt = "%d" % n if n <= 2 else "%s%d" % ("fwd" if sg < 0 else "bwd", n)
    two = "nuo_dft_codelet_c_" + sfx if n > 1 else "nuo_dft_cpair_1_s"
    return ("nuo_dft_codelet_c_multi_" + sfx, two, "nuo_dft_codelet_c_unit_" + sfx,
            "nuo_dft_ccol_%s_s" % alt, "nuo_dft_cpair_%s_s" % alt if n > 1 else None)


ARGS5 = "const float *in, int64_t is, float *out, int64_t os, int64_t count"
ARGS4 = "const float *in, int64_t is, float *out, int64_t os"


def file_c(lo, hi, ms):
    out = [HEAD,
           "// Complex single codelets of the lengths %d to %d: counted, two-vector and" % (lo, hi),
           "// contiguous forms, and their second names.",
           "#include <emmintrin.h>", "", "#include <cstdint>", "#include <cstring>", "",
           '#include "dft/codelets/codelet_c.h"', "",
           "#define NUO_CODELET_INLINE static inline __attribute__((always_inline))", "",
           "namespace {", "",
           "// One 16-byte unit (element k of two adjacent vectors) or one 8-byte element",
           "// in the lower lanes, the upper lanes zero; stores write the same width.",
           "template <bool Two>",
           "inline __m128 ld(const float *p) {",
           "  if (Two) return _mm_loadu_ps(p);",
           "  double d;",
           "  std::memcpy(&d, p, 8);",
           "  return _mm_castpd_ps(_mm_set_sd(d));",
           "}",
           "template <bool Two>",
           "inline void st(float *p, __m128 v) {",
           "  if (Two) {",
           "    _mm_storeu_ps(p, v);",
           "  } else {",
           "    const double d = _mm_cvtsd_f64(_mm_castps_pd(v));",
           "    std::memcpy(p, &d, 8);",
           "  }",
           "}", ""]
    ents = []
    for n, sg, b in ms:
        if not lo <= n <= hi:
            continue
        out += body_c(n, sg, b)
        out.append("")
        sfx = suffix(n, sg)
        multi, two, unit, ccol, cpair = c_names(n, sg)
        ents += ["// Count <= 0 does nothing, 1 transforms one vector, 2 or more two.",
                 "void %s(%s) {" % (multi, ARGS5),
                 "  if (count >= 2)",
                 "    body_%s<true>(in, is, out, os);" % sfx,
                 "  else if (count == 1)",
                 "    body_%s<false>(in, is, out, os);" % sfx,
                 "}",
                 "void %s(%s) { body_%s<true>(in, is, out, os); }" % (two, ARGS4, sfx),
                 "void %s(const float *in, float *out) { body_%s<false>(in, 1, out, 1); }" % (unit, sfx),
                 "void %s(%s) __attribute__((alias(\"%s\")));" % (ccol, ARGS5, multi)]
        if cpair is not None:
            ents.append("void %s(%s) __attribute__((alias(\"%s\")));" % (cpair, ARGS4, two))
    out += ["}  // namespace", "", 'extern "C" {', ""] + ents + ["", '}  // extern "C"', ""]
    return "\n".join(out)


def header_c(ms):
    out = [HEAD,
           "// Complex single codelets of lengths 1 to 16 and 32: the double codelets'",
           "// recipes on four-lane registers, element k of two adjacent vectors in one",
           "// register (vector 1 one complex value behind vector 0). Strides count",
           "// 8-byte complex values; x_j of vector v at in + j * is + v, y_k at",
           "// out + k * os + v. Unscaled, y_k = sum_j x_j exp(-+2 pi i jk/n).",
           "//   nuo_dft_codelet_c_multi_*: (in, is, out, os, count); count <= 0 does",
           "//     nothing, 1 transforms one vector with 8-byte accesses (no other byte",
           "//     touched), 2 or more two vectors with 16-byte accesses.",
           "//   nuo_dft_codelet_c_*: (in, is, out, os), always two vectors.",
           "//   nuo_dft_codelet_c_unit_*: (in, out), one contiguous vector.",
           "// Second names: nuo_dft_ccol_{fwd,bwd}<n>_s, nuo_dft_ccol_{1,2}_s are the",
           "// counted members, nuo_dft_cpair_{fwd,bwd}<n>_s, nuo_dft_cpair_{1,2}_s the",
           "// two-vector members (nuo_dft_cpair_1_s the only four-argument length 1).",
           "// Every input is loaded before the first store (in place with equal strides",
           "// is safe); lengths 1 and 2 serve both directions; the two vectors never mix.",
           "#pragma once", "", "#include <cstdint>", "", 'extern "C" {', "",
           "typedef void (*nuo_dft_codelet_c_multi_fn)(%s);" % ARGS5,
           "typedef void (*nuo_dft_codelet_c_fn)(%s);" % ARGS4,
           "typedef void (*nuo_dft_codelet_c_unit_fn)(const float *in, float *out);", ""]
    for n, sg, b in ms:
        multi, two, unit, ccol, cpair = c_names(n, sg)
        out.append("void %s(%s);" % (multi, ARGS5))
        out.append("void %s(%s);" % (two, ARGS4))
        out.append("void %s(const float *in, float *out);" % unit)
        out.append("void %s(%s);" % (ccol, ARGS5))
        if cpair is not None:
            out.append("void %s(%s);" % (cpair, ARGS4))
    out += ["",
            "// Tables by direction (0 forward, 1 backward) and length n at n - 1 (17 to",
            "// 31 null); the two-vector table holds nuo_dft_cpair_1_s at length 1.",
            "extern const nuo_dft_codelet_c_multi_fn nuo_dft_codelet_c_multi_table[2][32];",
            "extern const nuo_dft_codelet_c_fn nuo_dft_codelet_c_table[2][32];",
            "extern const nuo_dft_codelet_c_unit_fn nuo_dft_codelet_c_unit_table[2][32];",
            "// The same tables under the second names' entries.",
            "extern const nuo_dft_codelet_c_multi_fn nuo_dft_ccol_table[2][32];",
            "extern const nuo_dft_codelet_c_fn nuo_dft_cpair_table[2][32];", "",
            "// The generator's single-precision simulated outputs on the probe inputs of",
            "// codelet_z.h (rounded to float), one vector, forward then backward.",
            "enum { NUO_DFT_CODELET_C_POINTS = %d };" % sum(R.LENGTHS),
            "extern const float nuo_dft_codelet_c_probe_in[NUO_DFT_CODELET_C_POINTS][2];",
            "extern const float nuo_dft_codelet_c_probe_out[2][NUO_DFT_CODELET_C_POINTS][2];", "",
            '}  // extern "C"', ""]
    return "\n".join(out)


def tables_c(ms):
    by = {(n, sg): b for n, sg, b in ms}
    out = [HEAD, "// Member tables and probe outputs of the complex single codelets.",
           '#include "dft/codelets/codelet_c.h"', "", 'extern "C" {', ""]
    for tab, typ, idx in (("nuo_dft_codelet_c_multi_table", "nuo_dft_codelet_c_multi_fn", 0),
                          ("nuo_dft_codelet_c_table", "nuo_dft_codelet_c_fn", 1),
                          ("nuo_dft_codelet_c_unit_table", "nuo_dft_codelet_c_unit_fn", 2),
                          ("nuo_dft_ccol_table", "nuo_dft_codelet_c_multi_fn", 3),
                          ("nuo_dft_cpair_table", "nuo_dft_codelet_c_fn", 4)):
        out.append("const %s %s[2][32] = {" % (typ, tab))
        for sg in (-1, 1):
            row = []
            for n in range(1, 33):
                if n not in R.LENGTHS:
                    row.append("nullptr")
                    continue
                names = c_names(n, sg if n > 2 else -1)
                row.append(names[idx] or names[1])
            out.append("    {" + ", ".join(row) + "},")
        out.append("};")
    probe_tables(out, by, "float", "c", lambda n: [(f32(a), f32(c)) for a, c in probe_input(n)], simulate_f, hexf)
    return "\n".join(out)


def generate():
    ms = members()
    files = {"src/dft/codelets/codelet_z.h": header_z(ms), GEN + "codelet_z_tables.cpp": tables_z(ms)}
    for lo, hi in GROUPS_Z:
        name = "codelet_z_n%d.cpp" % lo if lo == hi else "codelet_z_n%d_n%d.cpp" % (lo, hi)
        files[GEN + name] = file_z(lo, hi, ms)
    for _, _, b in ms:
        if b.radix > 1:
            check_f(b)
    files["src/dft/codelets/codelet_c.h"] = header_c(ms)
    files[GEN + "codelet_c_tables.cpp"] = tables_c(ms)
    for lo, hi in GROUPS_C:
        name = "codelet_c_n%d.cpp" % lo if lo == hi else "codelet_c_n%d_n%d.cpp" % (lo, hi)
        files[GEN + name] = file_c(lo, hi, ms)
    return files


def main():
    files = generate()
    if "--check" in sys.argv:
        sys.exit(outputs.write_or_check(ROOT, files, True))
    outputs.write_or_check(ROOT, files, False)
    if "--quiet" not in sys.argv:
        print("wrote %d files" % len(files))


if __name__ == "__main__":
    main()
