"""Backward small complete transforms: recipes, checks and emission.

Two families, both unscaled backward transforms y_k = sum_j x_j e^{+2 pi i jk/n}:

- es (layout 1, vectors adjacent, elements a stride apart): each length runs
  the forward contiguous-vector recipe of its length (recipes_leaf.py)
  conjugated. The recipe is built unchanged into a builder that exchanges the
  two lanes of every constant pair and sign mask it stores: a pair (c, c)
  stays, a sign pair (s, -s) becomes (-s, s), so every product by -i becomes
  one by +i and every twiddle w^e becomes w^-e, with the same index maps,
  groupings and operation counts. Exchanging the lanes of every constant is
  the same as exchanging the lanes of every input and output, so the body
  computes swap(F(swap x)) = conj(F(conj x)) with F the forward body, bit for
  bit (up to the sign of zero results).
- bv (layout 2, each vector contiguous): decompositions of its own, written
  out below with the backward sign (symmetric-pair form, reduced 5-point form,
  prime-factor and Cooley-Tukey splits, the length-16 form with real
  coefficients on the odd half).

Length 2 is the forward member in both layouts (the transform is its own
conjugate); the tables put the forward members in size class 1.
"""

from ir import Builder, K, RATIO
from recipes_z import c, s, rat, sq, SQRT3_2, SQRT_HALF  # noqa: F401
import check
import recipes_leaf


# ---- es: the forward recipes conjugated ------------------------------------------------


class ConjBuilder(Builder):
    """Builds a forward recipe with the lanes of every stored constant
    exchanged (the conjugated algorithm)."""

    def _const(self, k0, k1):
        return Builder._const(self, k1, k0)


def build_es(n, recipe):
    b = ConjBuilder(n, -1)
    recipe(b)
    b.finish()
    b.sigma = 1  # the body computes the backward transform
    return b


# ---- bv: recipes of their own -----------------------------------------------------------

MINUS_ONE, PLUS_ONE = K(RATIO, 1, 1, -1), K(RATIO, 1, 1)


def times_i_slot(b, x):
    """i*x: a lane exchange and the slot (-1, +1)."""
    return b.mulpair(b.swap(x), MINUS_ONE, PLUS_ONE)


def loads(b):
    return [b.load(j) for j in range(b.radix)]


def crt(q, L, u, M):
    return next(k for k in range(L * M) if k % L == q and k % M == u)


def sym(b, V):
    """Symmetric-pair form of odd length m with centre V[0]: s_j, d_j;
    y_0 = V_0 + s_1 + ... (left to right); A_k = V_0 + sum cos(2 pi jk/m) s_j
    with the signed cosines as constants; B_k = sum sin(2 pi jk/m) d_j with the
    slots (+sin, -sin) of the reduced angles, signs by addition and
    subtraction; y_k = A_k + i B_k, y_{m-k} = A_k - i B_k."""
    m = len(V)
    h = (m - 1) // 2
    S = [None] + [b.add(V[j], V[m - j]) for j in range(1, h + 1)]
    D = [None] + [b.sub(V[j], V[m - j]) for j in range(1, h + 1)]
    y = [None] * m
    acc = V[0]
    for j in range(1, h + 1):
        acc = b.add(acc, S[j])
    y[0] = acc
    for k in range(1, h + 1):
        A, B = V[0], None
        for j in range(1, h + 1):
            e = (j * k) % m
            red = min(e, m - e)
            A = b.add(A, b.scale(S[j], c(red, m)))
            t = b.mulpair(D[j], s(red, m), s(red, m).negated())
            if e > h:
                t = -t
            B = t if B is None else b.add(B, t)
        iB = b.swap(B)
        y[k], y[m - k] = b.add(A, iB), b.sub(A, iB)
    return y


def reduced5(b, z):
    """Reduced 5-point form, backward sign."""
    s1, s2 = b.add(z[1], z[4]), b.add(z[2], z[3])
    d1, d2 = b.sub(z[1], z[4]), b.sub(z[2], z[3])
    T = b.add(s1, s2)
    y0 = b.add(z[0], T)
    a = b.sub(z[0], b.scale(T, rat(1, 4)))
    h = b.scale(b.sub(s1, s2), sq(5, 4))
    A1, A2 = b.add(a, h), b.sub(a, h)
    s72, s36 = s(1, 5), s(2, 5)
    iB1 = b.swap(b.add(b.mulpair(d1, s72, s72.negated()), b.mulpair(d2, s36, s36.negated())))
    iB2 = b.swap(b.sub(b.mulpair(d1, s36, s36.negated()), b.mulpair(d2, s72, s72.negated())))
    return [y0, b.add(A1, iB1), b.add(A2, iB2), b.sub(A2, iB2), b.sub(A1, iB1)]


def two(b, V):
    return [b.add(V[0], V[1]), b.sub(V[0], V[1])]


def four(b, V):
    """a = x0 + x2, b = x0 - x2, p = x1 + x3, e = i (x1 - x3); y0 = a + p,
    y2 = a - p, y1 = b + e, y3 = b - e; i by exchange and the +-1 slot."""
    a, bb = b.add(V[0], V[2]), b.sub(V[0], V[2])
    p = b.add(V[1], V[3])
    e = times_i_slot(b, b.sub(V[1], V[3]))
    return [b.add(a, p), b.add(bb, e), b.sub(a, p), b.sub(bb, e)]


def pfa(b, x, L, M, first, second):
    """Prime-factor split n = L x M, L-point first over x_{(M t + L r) mod n}
    for r = 0 .. M-1; second(q) is the M-point form of first-stage output q;
    (q, u) goes to k = q mod L, u mod M."""
    n = L * M
    Z = [first(b, [x[(M * t + L * r) % n] for t in range(L)]) for r in range(M)]
    y = [None] * n
    for q in range(L):
        Y = second(q)(b, [Z[r][q] for r in range(M)])
        for u in range(M):
            y[crt(q, L, u, M)] = Y[u]
    return y


def store_all(b, y):
    for k, v in enumerate(y):
        b.store(k, v)


def bv_sym(b):
    store_all(b, sym(b, loads(b)))


def bv4(b):
    store_all(b, four(b, loads(b)))


def bv6(b):
    store_all(b, pfa(b, loads(b), 3, 2, sym, lambda q: two))


def bv8(b):
    """Decimation in frequency 2 x 4: differences times w^r (r = 2: i by the
    slot; r = 1, 3: full products with e^{i pi/4}, e^{3 i pi/4})."""
    x = loads(b)
    u = [b.add(x[r], x[r + 4]) for r in range(4)]
    d = [b.sub(x[r], x[r + 4]) for r in range(4)]
    d[1] = b.rotate(d[1], SQRT_HALF, SQRT_HALF)
    d[2] = times_i_slot(b, d[2])
    d[3] = b.rotate(d[3], SQRT_HALF.negated(), SQRT_HALF)
    E, O = four(b, u), four(b, d)
    for k in range(4):
        b.store(2 * k, E[k])
        b.store(2 * k + 1, O[k])


def bv9(b):
    """Cooley-Tukey 3 x 3: 3-point forms over residue classes, outputs q = 1, 2
    of classes 1, 2 times w^{rq}, 3-point forms over r; k = q + 3u."""
    x = loads(b)
    Z = [sym(b, [x[r], x[r + 3], x[r + 6]]) for r in range(3)]
    for r in (1, 2):
        for q in (1, 2):
            Z[r][q] = b.rotate(Z[r][q], c(r * q, 9), s(r * q, 9))
    for q in range(3):
        Y = sym(b, [Z[r][q] for r in range(3)])
        for u in range(3):
            b.store(q + 3 * u, Y[u])


def bv10(b):
    store_all(b, pfa(b, loads(b), 2, 5, two, lambda q: sym if q == 0 else reduced5))


def bv12(b):
    store_all(b, pfa(b, loads(b), 4, 3, four, lambda q: sym))


def bv14(b):
    store_all(b, pfa(b, loads(b), 2, 7, two, lambda q: sym))


def bv15(b):
    store_all(b, pfa(b, loads(b), 3, 5, sym, lambda q: reduced5))


def bv16(b):
    """Radix-2 decimation in frequency, the odd half with real coefficients:
    products h, gamma = cos(pi/8), sigma = sin(pi/8) in both lanes; every +-i
    by an exchange and a sign mask."""
    x = loads(b)
    h, g, sg = SQRT_HALF, c(1, 16), s(1, 16)

    def ti(v):
        return b.times_i(v, 1)

    u = [b.add(x[j], x[j + 8]) for j in range(8)]
    D = [b.sub(x[j], x[j + 8]) for j in range(8)]
    S = [b.add(u[j], u[j + 4]) for j in range(4)]
    e = [b.sub(u[j], u[j + 4]) for j in range(4)]
    y = [None] * 16
    s02, s13 = b.add(S[0], S[2]), b.add(S[1], S[3])
    y[0], y[8] = b.add(s02, s13), b.sub(s02, s13)
    d02, i13 = b.sub(S[0], S[2]), ti(b.sub(S[1], S[3]))
    y[4], y[12] = b.add(d02, i13), b.sub(d02, i13)
    he1, he3 = b.scale(e[1], h), b.scale(e[3], h)
    hd, hs = b.sub(he1, he3), b.add(he1, he3)
    P, Q = b.add(e[0], hd), b.add(e[2], hs)
    Pp, Qp = b.sub(e[0], hd), b.sub(e[2], hs)
    iQ, iQp = ti(Q), ti(Qp)
    y[2], y[14] = b.add(P, iQ), b.sub(P, iQ)
    y[6], y[10] = b.sub(Pp, iQp), b.add(Pp, iQp)
    h2, h6 = b.scale(D[2], h), b.scale(D[6], h)
    hd2, hs2 = b.sub(h2, h6), b.add(h2, h6)
    a, bb = b.add(D[0], hd2), b.sub(D[0], hd2)
    ap, bp = b.add(D[4], hs2), b.sub(D[4], hs2)
    gD = {j: b.scale(D[j], g) for j in (1, 3, 5, 7)}
    sD = {j: b.scale(D[j], sg) for j in (1, 3, 5, 7)}
    g1 = b.sub(gD[1], sD[5])
    g2 = b.add(sD[1], gD[5])
    g3 = b.sub(sD[3], gD[7])
    g4 = b.add(gD[3], sD[7])
    p, pp = b.add(g1, g3), b.sub(g1, g3)
    q, qp = b.add(g2, g4), b.sub(g2, g4)
    r1, i1 = b.add(a, p), ti(b.add(ap, q))
    y[1], y[15] = b.add(r1, i1), b.sub(r1, i1)
    r7, i7 = b.sub(a, p), ti(b.sub(ap, q))
    y[7], y[9] = b.sub(r7, i7), b.add(r7, i7)
    r3, i3 = b.add(bb, qp), ti(b.sub(bp, pp))
    y[3], y[13] = b.sub(r3, i3), b.add(r3, i3)
    r5, i5 = b.sub(bb, qp), ti(b.add(bp, pp))
    y[5], y[11] = b.add(r5, i5), b.sub(r5, i5)
    store_all(b, y)


# length: (recipe, real additions, real multiplications, sign inversions) of the design
BV_LENGTHS = {
    3: (bv_sym, 12, 4, 0), 4: (bv4, 16, 2, 0), 5: (bv_sym, 32, 16, 0), 6: (bv6, 36, 8, 0),
    7: (bv_sym, 60, 36, 0), 8: (bv8, 52, 14, 0), 9: (bv9, 80, 40, 0), 10: (bv10, 84, 28, 0),
    11: (bv_sym, 140, 100, 0), 12: (bv12, 96, 22, 0), 14: (bv14, 148, 72, 0),
    15: (bv15, 156, 56, 0), 16: (bv16, 144, 24, 7),
}


def build_bv(n):
    b = Builder(n, 1)
    BV_LENGTHS[n][0](b)
    b.finish()
    return b


# ---- emission ------------------------------------------------------------------------------

ES_FILES = [("bwd_z_es_n3_n8", [3, 4, 5, 6, 7, 8]), ("bwd_z_es_n9_n15", [9, 10, 11, 12, 14, 15])]
BV_FILES = [("bwd_z_bv_n3_n8", [3, 4, 5, 6, 7, 8]), ("bwd_z_bv_n9_n16", [9, 10, 11, 12, 14, 15, 16])]
SIZE_CLASSES = recipes_leaf.SIZE_CLASSES
ARGS = ("const void *node, double *out, const double *in, uint64_t *reserved, int64_t index,\n"
        "    int64_t count, int64_t out_index")
FAMILIES = (
    # key, member name, body prefix, frame
    ("es", "nuo_dft_complete_zb_es%d", "nuo_dft_complete_zb_es", "leaf_adjacent"),
    ("bv", "nuo_dft_zcomplete_bv%d", "nuo_dft_zcomplete_bv", "leaf_contiguous"),
)


def build(verbose):
    fwd = dict(recipes_leaf.LENGTHS)
    bodies = {"es": {}, "bv": {}}
    lines = ["backward  length  adds  muls  exch  masks  pool  err(eps log n)  design(real adds, muls, masks)"]
    warn = []
    for n in sorted(fwd):
        if n == 2:
            continue
        bodies["es"][n] = build_es(n, fwd[n])
    for n in sorted(BV_LENGTHS):
        bodies["bv"][n] = build_bv(n)
    for fam in ("es", "bv"):
        for n, b in sorted(bodies[fam].items()):
            err = check.check(b)
            cnt = b.count
            design = ""
            if fam == "bv":
                _, da, dm, dx = BV_LENGTHS[n]
                design = "%d, %d, %d" % (da, dm, dx)
                got = (2 * cnt["add"], 2 * cnt["mul"], cnt["xor"])
                if got != (da, dm, dx):
                    warn.append("warning: bv%d: %d real additions, %d real multiplications, %d "
                                "sign inversions; the design has %s" % ((n,) + got + (design,)))
            lines.append("%-8s  %6d  %4d  %4d  %4d  %5d  %4d  %5.2f  %s" % (
                fam, n, cnt["add"], cnt["mul"], cnt["swap"], cnt["xor"], len(b.pool), err, design))
    if verbose:
        print("\n".join(lines))
    for w in warn:
        print(w)
    if warn:
        raise AssertionError("backward bodies differ from their design counts")
    return bodies


def generate(verbose, files, header, emit_pool, emit_function):
    bodies = build(verbose)
    for fam, files_of in (("es", ES_FILES), ("bv", BV_FILES)):
        covered = []
        for name, ls in files_of:
            parts = [header,
                     "// Straight-line bodies of the backward small complete transforms (%s"
                     " family): length %s.\n" % (fam, ", ".join(str(n) for n in ls)),
                     "#include <emmintrin.h>\n", "#include <cstdint>\n",
                     '#include "dft/codelets/codelets_bwd.h"\n']
            prefix = dict((f[0], f[2]) for f in FAMILIES)[fam]
            for n in ls:
                b = bodies[fam][n]
                out = emit_pool(b, (prefix, "n%d" % n), "length-%d body" % n)
                out += emit_function(b, "%s_body_n%d" % (prefix, n), "%s_pool_n%d" % (prefix, n), None)
                parts.append("\n".join(out) + "\n")
            files["src/dft/codelets/generated/%s.cpp" % name] = "\n".join(parts)
            covered += ls
        assert sorted(covered) == sorted(bodies[fam]), "every %s body in exactly one file" % fam
    files["src/dft/codelets/bwd_z_members.h"] = emit_members_h(header, bodies)
    files["src/dft/codelets/bwd_z_members.cpp"] = emit_members_cpp(header, bodies)


def emit_members_h(header, bodies):
    out = [header,
           "// The backward small complete transforms built so far (see codelets_bwd.h).",
           "// Included by codelets_bwd.h.",
           "#pragma once", "", "#include <cstdint>", "", 'extern "C" {', ""]
    for fam, member, prefix, frame in FAMILIES:
        for n in sorted(bodies[fam]):
            out.append("int64_t %s(%s);" % (member % n, ARGS))
    out.append("")
    out.append("enum { NUO_DFT_COMPLETE_ZB_ES_BUILT = %d, NUO_DFT_ZCOMPLETE_BV_BUILT = %d };"
               % (len(bodies["es"]), len(bodies["bv"])))
    out += ["", '}  // extern "C"', ""]
    out.append("// The engine's names of the members: b1 layout 1, b2 layout 2; length 2 is the")
    out.append("// forward member of the layout.")
    out.append("inline constexpr auto nuo_dft_complete_z_b1_n2 = nuo_dft_leaf_z_f_adj_n2;")
    out.append("inline constexpr auto nuo_dft_complete_z_b2_n2 = nuo_dft_complete_zf_vc2;")
    for fam, member, prefix, frame in FAMILIES:
        for n in sorted(bodies[fam]):
            out.append("inline constexpr auto nuo_dft_complete_z_%s_n%d = %s;"
                       % ("b1" if fam == "es" else "b2", n, member % n))
    out.append("")
    return "\n".join(out)


def emit_members_cpp(header, bodies):
    out = [header,
           "// Entries and tables of the backward small complete transforms: each member is",
           "// the loop frame of its layout (frame_leaf.h) around its family's body.",
           "", '#include "dft/codelets/codelets_bwd.h"', '#include "dft/codelets/frame_leaf.h"', "",
           'extern "C" {', ""]
    for fam, member, prefix, frame in FAMILIES:
        for n in sorted(bodies[fam]):
            out.append("void %s_body_n%d(const double *, double *, const int64_t *, "
                       "const int64_t *, int64_t, int64_t, int64_t);" % (prefix, n))
            k = len(bodies[fam][n].pool)
            if k:
                out.append("extern const double %s_pool_n%d[%d][2];" % (prefix, n, k))
                out.append("extern const nuo_dft_const_desc %s_pdesc_n%d[%d][2];" % (prefix, n, k))
    out.append("")
    for fam, member, prefix, frame in FAMILIES:
        for n in sorted(bodies[fam]):
            out.append("int64_t %s(%s) {" % (member % n, ARGS))
            out.append("  return nuo_dft_frame::%s<%d>(%s_body_n%d, node, out, in, index, count, "
                       "out_index);" % (frame, n, prefix, n))
            out.append("}")
        out.append("")
    for fam, member, prefix, frame in FAMILIES:
        cap = "ES" if fam == "es" else "BV"
        arr = "nuo_dft_complete_zb_es_bodies" if fam == "es" else "nuo_dft_zcomplete_bv_bodies"
        out.append("const nuo_dft_bfly_body_info_z %s[NUO_DFT_%s_BUILT] = {" % (
            arr, "COMPLETE_ZB_ES" if cap == "ES" else "ZCOMPLETE_BV"))
        for n in sorted(bodies[fam]):
            b = bodies[fam][n]
            k = len(b.pool)
            pool = "%s_pool_n%d" % (prefix, n) if k else "nullptr"
            desc = "%s_pdesc_n%d" % (prefix, n) if k else "nullptr"
            cnt = b.count
            out.append("    {%d, 1, %s_body_n%d, %s, %s, %d, %d, %d, %d, %d}," % (
                n, prefix, n, pool, desc, k, cnt["add"], cnt["mul"], cnt["swap"], cnt["xor"]))
        out.append("};")
        out.append("")
    for fam, member, prefix, frame in FAMILIES:
        table = "nuo_dft_complete_zb_es_table" if fam == "es" else "nuo_dft_zcomplete_bv_table"
        first = "nuo_dft_leaf_z_f_adj_n2" if fam == "es" else "nuo_dft_complete_zf_vc2"
        out.append("const nuo_dft_small_codelet_z %s[NUO_DFT_LEAF_CLASSES + 1] = {" % table)
        row = ["nullptr", first] + [(member % n) if n in bodies[fam] else "nullptr"
                                    for n in SIZE_CLASSES[1:]]
        for i in range(0, len(row), 4):
            out.append("    %s," % ", ".join(row[i:i + 4]))
        out.append("};")
        out.append("")
    out += ['}  // extern "C"', ""]
    return "\n".join(out)
