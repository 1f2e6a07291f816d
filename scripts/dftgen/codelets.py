"""Writes the small complete codelets of lengths 1 to 16 and 32
(recipes_codelet.py): complex double, one complex value per register, in a
strided form (in, in stride, out, out stride) and a contiguous form (in, out).

Every recipe is simulated at generation on impulses and random vectors
against a 60-digit transform (check.py); a wrong recipe stops the run.  The
simulated outputs for one fixed input per member are written beside the
bodies, for the tests' bit-for-bit comparison.

    python3 scripts/dftgen/codelets.py          # regenerate
    python3 scripts/dftgen/codelets.py --check  # fail on any difference
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check  # noqa: E402
import recipes_codelet as R  # noqa: E402
from ir import Builder, simulate  # noqa: E402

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


def body_z(n, sg, b):
    """Inline body over __m128d: every load first, then the operations in
    the recipe's order, every store last."""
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
        elif op in ("add", "sub"):
            out.append("  const __m128d v%d = _mm_%s_pd(v%d, v%d);" % (d, op, args[0], args[1]))
        elif op == "mul":
            out.append("  const __m128d v%d = _mm_mul_pd(v%d, k%d);" % (d, args[0], args[1]))
        elif op == "swp":
            out.append("  const __m128d v%d = _mm_shuffle_pd(v%d, v%d, 1);" % (d, args[0], args[0]))
        elif op == "xor":
            out.append("  const __m128d v%d = _mm_xor_pd(v%d, k%d);" % (d, args[0], args[1]))
        else:
            raise AssertionError(op)
    out += stores
    out.append("}")
    return out


def file_z(lo, hi, ms):
    out = [HEAD,
           "// Complex double codelets of the lengths %d to %d: strided and contiguous forms." % (lo, hi),
           "#include <emmintrin.h>", "", "#include <cstdint>", "", '#include "dft/codelets/codelet_z.h"', "",
           "#define NUO_CODELET_INLINE static inline __attribute__((always_inline))", ""]
    ents = []
    for n, sg, b in ms:
        if lo <= n <= hi:
            out += body_z(n, sg, b)
            out.append("")
            sfx = suffix(n, sg)
            ents += ["void nuo_dft_codelet_z_%s(const double *in, int64_t is, double *out, int64_t os) {" % sfx,
                     "  body_%s(in, is, out, os);" % sfx, "}",
                     "void nuo_dft_codelet_z_unit_%s(const double *in, double *out) { body_%s(in, 1, out, 1); }"
                     % (sfx, sfx)]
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
    ins, outs = [], {-1: [], 1: []}
    for n in R.LENGTHS:
        x = probe_input(n)
        ins += x
        for sg in (-1, 1):
            outs[sg] += simulate(by[(n, sg if n > 2 else -1)], x)
    out.append("const double nuo_dft_codelet_z_probe_in[NUO_DFT_CODELET_Z_POINTS][2] = {")
    out += ["    {%s, %s}," % (hexd(a), hexd(c)) for a, c in ins]
    out.append("};")
    out.append("const double nuo_dft_codelet_z_probe_out[2][NUO_DFT_CODELET_Z_POINTS][2] = {")
    for sg in (-1, 1):
        out.append("    {")
        out += ["        {%s, %s}," % (hexd(a), hexd(c)) for a, c in outs[sg]]
        out.append("    },")
    out += ["};", "", '}  // extern "C"', ""]
    return "\n".join(out)


def generate():
    ms = members()
    files = {"src/dft/codelets/codelet_z.h": header_z(ms), GEN + "codelet_z_tables.cpp": tables_z(ms)}
    for lo, hi in GROUPS_Z:
        name = "codelet_z_n%d.cpp" % lo if lo == hi else "codelet_z_n%d_n%d.cpp" % (lo, hi)
        files[GEN + name] = file_z(lo, hi, ms)
    return files


def main():
    files = generate()
    if "--check" in sys.argv:
        bad = [p for p, text in files.items()
               if not os.path.exists(os.path.join(ROOT, p)) or open(os.path.join(ROOT, p)).read() != text]
        for p in bad:
            print("differs from the generator: " + p)
        sys.exit(1 if bad else 0)
    for p, text in files.items():
        with open(os.path.join(ROOT, p), "w") as f:
            f.write(text)
    if "--quiet" not in sys.argv:
        print("wrote %d files" % len(files))


if __name__ == "__main__":
    main()
