"""Real-data transforms: the whole transforms of the powers of two 2 to 64
(double and single) and their bit-exact test vectors.

A recipe is a graph of scalar operations on real lanes: load, add, sub and
multiply by a constant.  Constants are cosines of rational turns, kept
exactly (60 digits) and rounded once to the target precision.  A value may
carry a pending sign, folded into the next addition or subtraction (IEEE
negation is exact and rounding to nearest is symmetric, so the bits are the
same as with an explicit negation); a stored value with a pending sign is
negated explicitly.  Equal operations are formed once.

Forward: split-radix decimation in time on real data, only the outputs
0 .. m/2 of every sub-transform formed (the others are conjugates).
Backward: the mirror, split-radix decimation in frequency on a conjugate-even
half spectrum; the imaginary parts of X_0 and X_{m/2} are never read.

Every recipe is simulated in IEEE arithmetic of its precision, one rounding
per operation, on every impulse and on random vectors against a 60-digit
transform; a wrong recipe stops the generator.  The simulation's results on
fixed inputs are written as the test vectors that the C++ tests compare bit
for bit.

Run `python3 scripts/dftgen/real.py` to regenerate; `--check` compares with
the committed files instead of writing.
"""

import functools
import os
import random
import struct
import sys
from decimal import Decimal
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ir import cos_turn  # noqa: E402
import outputs  # noqa: E402
import real_vec  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HEADER = "// Written by scripts/dftgen/real.py; do not edit.\n"
LENGTHS = [2, 4, 8, 16, 32, 64]


def two_lane(n, prec, fwd):
    """Whole transforms written in the two-lane form (real_vec.py); the others
    stay scalar, where the lanes measured no faster (the short networks, whose
    operations are mostly the one butterfly of a pair of values, and the
    single-precision backward 16, whose lane-1 stores and shuffles cost more)."""
    return n >= 16 and (prec == "d" or fwd or n >= 32)

# ---- constants -------------------------------------------------------------------


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def next_f32(x, up):
    b = struct.unpack("<I", struct.pack("<f", x))[0]
    b = b + 1 if (x >= 0) == up else b - 1
    return struct.unpack("<f", struct.pack("<I", b))[0]


def round_to(v, prec):
    """v (Decimal) rounded once to the nearest double or float."""
    d = float(v)  # correctly rounded from the decimal string
    if prec == "d":
        return d
    f = f32(d)
    best = f
    for c in (next_f32(f, True), next_f32(f, False)):
        if abs(Decimal(c) - v) < abs(Decimal(best) - v):
            best = c
    return best


@functools.lru_cache(maxsize=None)
def turn_cos(t):
    """cos(2 pi t) for a Fraction t, exact to 60 digits."""
    t = t % 1
    return cos_turn(t.numerator, t.denominator)


# ---- the operation graph ---------------------------------------------------------


class Graph:
    def __init__(self):
        self.ops = []  # (kind, a, b): kind 'in' (a = index), 'add', 'sub', 'mul' (a = turn, b = node)
        self.memo = {}
        # Lane partners for the two-lane form (real_vec.py): node -> node. They
        # only guide the pairing; the operations are the same either way.
        self.partner = {}
        self.swaps = []

    def node(self, key):
        if key not in self.memo:
            self.memo[key] = len(self.ops)
            self.ops.append(key)
        return self.memo[key]

    def size(self):
        return len(self.ops)

    def _cls(self, i):
        return "mul" if self.ops[i][0] == "mul" else self.ops[i][0] in ("add", "sub")

    def pair(self, a, b, override):
        if a == b or self._cls(a) != self._cls(b) or self.ops[a][0] == "in":
            return
        if not override and (a in self.partner or b in self.partner):
            return
        for x in (a, b):
            old = self.partner.pop(x, None)
            if old is not None:
                self.partner.pop(old, None)
        self.partner[a], self.partner[b] = b, a

    def twins(self, a, b, c):
        """Nodes a .. b - 1 and b .. c - 1, formed by the same steps on other
        data, share lanes one to one (outer calls override inner ones)."""
        if b - a == c - b:
            for i in range(b - a):
                self.pair(a + i, b + i, True)

    def run_first(self, a, b, c):
        """In the two-lane form, nodes b .. c - 1 run before a .. b - 1 (independent
        blocks): the order in which fewer values wait in registers."""
        self.swaps.append((a, b, c))

    def schedule_order(self):
        seq = list(range(len(self.ops)))
        for a, b, c in self.swaps:
            blk = seq[a:c]
            seq[a:c] = [x for x in blk if x >= b] + [x for x in blk if x < b]
        return {x: k for k, x in enumerate(seq)}

    def pair_parts(self, x):
        """The real and imaginary parts of the complex value x share a register."""
        if x[0] is not None and x[1] is not None:
            self.pair(x[0][0], x[1][0], False)


# A value: None (exact zero) or (node, negated).


def neg(x):
    return None if x is None else (x[0], not x[1])


def add(g, x, y):
    if x is None:
        return y
    if y is None:
        return x
    (a, na), (b, nb) = x, y
    if a == b and na != nb:
        return None
    if na == nb:
        return (g.node(("add",) + tuple(sorted((a, b)))), na)
    if na:  # y - a
        a, b = b, a
    # a - b, formed as -(b - a) when b is the older node: one node per pair.
    if a < b:
        return (g.node(("sub", a, b)), False)
    return (g.node(("sub", b, a)), True)


def sub(g, x, y):
    return add(g, x, neg(y))


def cosv(t):
    """cos(2 pi t) as (sign, canonical turn in (0, 1/4)) or an exact value."""
    t = t % 1
    if t > Fraction(1, 2):
        t = 1 - t
    sign = 1
    if t > Fraction(1, 4):
        t, sign = Fraction(1, 2) - t, -1
    if t == 0:
        return ("one", sign)
    if t == Fraction(1, 4):
        return ("zero", 0)
    return ("turn", sign, t)


def mulc(g, c, x):
    """c * x for c = cosv(...)."""
    if x is None or c[0] == "zero":
        return None
    if c[0] == "one":
        return x if c[1] > 0 else neg(x)
    _, sign, t = c
    v = (g.node(("mul", t, x[0])), x[1])
    return v if sign > 0 else neg(v)


def cadd(g, x, y):
    return (add(g, x[0], y[0]), add(g, x[1], y[1]))


def csub(g, x, y):
    return (sub(g, x[0], y[0]), sub(g, x[1], y[1]))


def conj(x):
    return (x[0], neg(x[1]))


def times_i(x, s):
    """(s i) x for s = +1 or -1."""
    return (neg(x[1]), x[0]) if s > 0 else (x[1], neg(x[0]))


def rotate(g, x, t):
    """x * exp(2 pi i t), t a Fraction."""
    t = t % 1
    q = t * 4
    if q.denominator == 1:  # 1, i, -1, -i
        k = int(q)
        if k == 0:
            return x
        if k == 1:
            return times_i(x, 1)
        if k == 2:
            return (neg(x[0]), neg(x[1]))
        return times_i(x, -1)
    c, s = cosv(t), cosv(t - Fraction(1, 4))  # sin(2 pi t) = cos(2 pi (t - 1/4))
    if (t * 8).denominator == 1:
        # |cos| = |sin| = sqrt(1/2): (a +- b) once, then one product each.
        h = ("turn", 1, Fraction(1, 8))
        sc, ss = c[1], s[1]
        re = sub(g, x[0] if sc > 0 else neg(x[0]), x[1] if ss > 0 else neg(x[1]))
        im = add(g, x[0] if ss > 0 else neg(x[0]), x[1] if sc > 0 else neg(x[1]))
        return (mulc(g, h, re), mulc(g, h, im))
    a, b = x
    re = sub(g, mulc(g, c, a), mulc(g, s, b))
    im = add(g, mulc(g, s, a), mulc(g, c, b))
    return (re, im)


def half_get(X, k, m):
    """Element k (any integer) of a conjugate-even sequence of length m held as 0 .. m/2."""
    k %= m
    return X[k] if k <= m // 2 else conj(X[m - k])


def forward(g, xs, sign=-1):
    """Half spectrum X_0 .. X_{m/2} of the real values xs (split radix, DIT)."""
    m = len(xs)
    if m == 1:
        return [(xs[0], None)]
    if m == 2:
        return [(add(g, xs[0], xs[1]), None), (sub(g, xs[0], xs[1]), None)]
    E = forward(g, xs[0::2], sign)
    a = g.size()
    O1 = forward(g, xs[1::4], sign)
    b = g.size()
    O3 = forward(g, xs[3::4], sign)
    g.twins(a, b, g.size())
    X = [None] * (m // 2 + 1)
    q = m // 4
    for k in range(q):
        a = g.size()
        t1 = rotate(g, half_get(O1, k, q), Fraction(sign * k, m))
        b = g.size()
        t3 = rotate(g, half_get(O3, k, q), Fraction(sign * 3 * k, m))
        g.twins(a, b, g.size())
        s = cadd(g, t1, t3)
        d = csub(g, t1, t3)
        X[k] = cadd(g, half_get(E, k, 2 * q), s)
        X[k + q] = cadd(g, half_get(E, k + q, 2 * q), times_i(d, sign))
        if k == 0:
            X[2 * q] = csub(g, half_get(E, 0, 2 * q), s)
        for v in (s, d, X[k], X[k + q], X[2 * q] if k == 0 else (None, None)):
            g.pair_parts(v)
    X[0] = (X[0][0], None)
    X[m // 2] = (X[m // 2][0], None)
    return X


def backward(g, X):
    """y_j = sum_k X_k exp(+2 pi i jk/m) of the conjugate-even X_0 .. X_{m/2}
    (split radix, DIF, m a power of two); returns the m reals."""
    m = 2 * (len(X) - 1) if len(X) > 1 else 1
    X = list(X)
    X[0] = (X[0][0], None)
    X[-1] = (X[-1][0], None)
    if m == 1:
        return [X[0][0]]
    if m == 2:
        return [add(g, X[0][0], X[1][0]), sub(g, X[0][0], X[1][0])]
    q = m // 4
    U = [cadd(g, half_get(X, k, m), half_get(X, k + 2 * q, m)) for k in range(q + 1)]
    for u in U:
        g.pair_parts(u)
    V, W = [], []
    for k in range(q // 2 + 1):
        a = csub(g, half_get(X, k, m), half_get(X, k + 2 * q, m))
        b = csub(g, half_get(X, k + q, m), half_get(X, k + 3 * q, m))
        g.pair_parts(a)
        g.pair_parts(b)
        p = cadd(g, a, times_i(b, 1))
        r = csub(g, a, times_i(b, 1))
        g.pair_parts(p)
        g.pair_parts(r)
        c0 = g.size()
        V.append(rotate(g, p, Fraction(k, m)))
        c1 = g.size()
        W.append(rotate(g, r, Fraction(3 * k, m)))
        g.twins(c0, c1, g.size())
    cu = g.size()
    ye = backward(g, U)
    c0 = g.size()
    y1 = backward(g, V)
    c1 = g.size()
    y3 = backward(g, W)
    g.twins(c0, c1, g.size())
    g.run_first(cu, c0, g.size())
    y = [None] * m
    y[0::2] = ye
    y[1::4] = y1
    y[3::4] = y3
    return y


def smallest_factor(m):
    p = 2
    while m % p:
        p += 1
    return p


def forward_any(g, xs):
    """Half spectrum X_0 .. X_{m//2} of the real values xs, any length:
    split radix for powers of two, the pair-symmetric direct form for primes,
    else decimation in time by the smallest prime factor p, every output
    combining the p sub-spectra directly."""
    m = len(xs)
    if m & (m - 1) == 0:
        return forward(g, xs)
    p = smallest_factor(m)
    h = m // 2
    if p == m:
        a = [add(g, xs[j], xs[m - j]) for j in range(1, h + 1)]
        b = [sub(g, xs[j], xs[m - j]) for j in range(1, h + 1)]
        X = [(None, None)] * (h + 1)
        r0 = xs[0]
        for v in a:
            r0 = add(g, r0, v)
        X[0] = (r0, None)
        for k in range(1, h + 1):
            re, im = xs[0], None
            for j in range(1, h + 1):
                t = Fraction(j * k, m)
                re = add(g, re, mulc(g, cosv(t), a[j - 1]))
                im = sub(g, im, mulc(g, cosv(t - Fraction(1, 4)), b[j - 1]))
            X[k] = (re, im)
        return X
    q = m // p
    S = [forward_any(g, xs[r::p]) for r in range(p)]
    X = []
    for k in range(h + 1):
        acc = half_get(S[0], k, q)
        for r in range(1, p):
            acc = cadd(g, acc, rotate(g, half_get(S[r], k, q), Fraction(-r * k, m)))
        X.append(acc)
    X[0] = (X[0][0], None)
    if m % 2 == 0:
        X[h] = (X[h][0], None)
    return X


def backward_any(g, X, m):
    """y_j = sum_k X_k exp(+2 pi i jk/m) of the conjugate-even X_0 .. X_{m//2},
    any length: split radix for powers of two, the pair-symmetric direct form
    for primes, else decimation in frequency by the smallest prime factor."""
    X = list(X)
    X[0] = (X[0][0], None)
    if m % 2 == 0:
        X[m // 2] = (X[m // 2][0], None)
    if m & (m - 1) == 0:
        return backward(g, X)
    p = smallest_factor(m)
    h = m // 2
    if p == m:
        # Doubled once (exact), then y_j = c_j - s_j and y_{m-j} = c_j + s_j.
        R2 = [add(g, X[k][0], X[k][0]) for k in range(1, h + 1)]
        I2 = [add(g, X[k][1], X[k][1]) for k in range(1, h + 1)]
        y = [None] * m
        y0 = X[0][0]
        for v in R2:
            y0 = add(g, y0, v)
        y[0] = y0
        for j in range(1, h + 1):
            c, sn = X[0][0], None
            for k in range(1, h + 1):
                t = Fraction(j * k, m)
                c = add(g, c, mulc(g, cosv(t), R2[k - 1]))
                sn = add(g, sn, mulc(g, cosv(t - Fraction(1, 4)), I2[k - 1]))
            y[j] = sub(g, c, sn)
            y[m - j] = add(g, c, sn)
        return y
    q = m // p
    y = [None] * m
    for r in range(p):
        V = []
        for k1 in range(q // 2 + 1):
            acc = (None, None)
            for k2 in range(p):
                acc = cadd(g, acc, rotate(g, half_get(X, k1 + q * k2, m), Fraction(r * (k1 + q * k2), m)))
            V.append(acc)
        y[r::p] = backward_any(g, V, q)
    return y


class Recipe:
    """One length and direction: the graph, its inputs and its outputs.
    Forward outputs: R_0 .. R_{n/2}, then I_1 .. I_{n/2-1}; backward inputs in
    the same order, outputs y_0 .. y_{n-1}."""

    def __init__(self, n, fwd):
        self.n, self.fwd = n, fwd
        g = self.g = Graph()
        h, ni = n // 2, (n - 1) // 2  # last R index, number of imaginary parts
        if fwd:
            xs = [(g.node(("in", j)), False) for j in range(n)]
            X = forward_any(g, xs)
            self.outs = [X[k][0] for k in range(h + 1)] + [X[k][1] for k in range(1, ni + 1)]
        else:
            R = [(g.node(("in", k)), False) for k in range(h + 1)]
            I = [None] + [(g.node(("in", h + k)), False) for k in range(1, ni + 1)]
            I += [None] * (h + 1 - len(I))
            self.outs = backward_any(g, [(R[k], I[k]) for k in range(h + 1)], n)
        self.live = self._live()

    def _live(self):
        live = set()
        stack = [v[0] for v in self.outs if v is not None]
        while stack:
            i = stack.pop()
            if i in live:
                continue
            live.add(i)
            op = self.g.ops[i]
            if op[0] in ("add", "sub"):
                stack += [op[1], op[2]]
            elif op[0] == "mul":
                stack.append(op[2])
        return sorted(live)

    def counts(self):
        a = sum(1 for i in self.live if self.g.ops[i][0] in ("add", "sub"))
        mu = sum(1 for i in self.live if self.g.ops[i][0] == "mul")
        ng = sum(1 for v in self.outs if v is not None and v[1])
        return a, mu, ng

    def turns(self):
        return sorted({self.g.ops[i][1] for i in self.live if self.g.ops[i][0] == "mul"})

    def simulate(self, inputs, prec):
        rnd = (lambda v: v) if prec == "d" else f32
        consts = {t: round_to(turn_cos(t), prec) for t in self.turns()}
        val = {}
        for i in self.live:
            op = self.g.ops[i]
            if op[0] == "in":
                val[i] = inputs[op[1]]
            elif op[0] == "add":
                val[i] = rnd(val[op[1]] + val[op[2]])
            elif op[0] == "sub":
                val[i] = rnd(val[op[1]] - val[op[2]])
            else:
                val[i] = rnd(consts[op[1]] * val[op[2]])
        out = []
        for v in self.outs:
            if v is None:
                out.append(0.0)
            else:
                out.append(-val[v[0]] if v[1] else val[v[0]])
        return out


# ---- checks against a 60-digit transform -----------------------------------------


def exact_forward(x):
    n = len(x)
    X = []
    for k in range(n // 2 + 1):
        re = sum(Decimal(x[j]) * turn_cos(Fraction(j * k, n)) for j in range(n))
        im = -sum(Decimal(x[j]) * turn_cos(Fraction(j * k, n) - Fraction(1, 4)) for j in range(n))
        X.append((re, im))
    return [X[k][0] for k in range(n // 2 + 1)] + [X[k][1] for k in range(1, (n - 1) // 2 + 1)]


def exact_backward(v, n):
    h, ni = n // 2, (n - 1) // 2
    R = v[: h + 1]
    I = [0.0] + v[h + 1:] + [0.0]
    y = []
    for j in range(n):
        s = Decimal(R[0])
        if n % 2 == 0 and n > 1:
            s += Decimal(R[h]) * (1 if j % 2 == 0 else -1)
        for k in range(1, ni + 1):
            s += 2 * (Decimal(R[k]) * turn_cos(Fraction(j * k, n))
                      - Decimal(I[k]) * turn_cos(Fraction(j * k, n) - Fraction(1, 4)))
        y.append(s)
    return y


def check(rec, prec, rng):
    n = rec.n
    tol = Decimal("1e-13") if prec == "d" else Decimal("2e-5")
    cases = [[1.0 if j == i else 0.0 for j in range(n)] for i in range(n)]
    cases += [[round_to(Decimal(rng.uniform(-1, 1)), prec) for _ in range(n)] for _ in range(3)]
    for x in cases:
        got = rec.simulate(x, prec)
        want = exact_forward(x) if rec.fwd else exact_backward(x, n)
        scale = max(Decimal(1), max(abs(w) for w in want))
        for a, b in zip(got, want):
            if abs(Decimal(a) - b) > tol * scale * n:
                raise SystemExit("real.py: recipe %s%d (%s) is wrong" % ("fb"[not rec.fwd], n, prec))


# ---- emission --------------------------------------------------------------------


def hexf(v, prec):
    if prec == "d":
        return float.hex(v)
    return float.hex(v) + "f"


def cname(t):
    return "k%d_%d" % (t.numerator, t.denominator)


def body(rec, prec, name):
    """A template over the layout F: loads, operations, stores."""
    T = "double" if prec == "d" else "float"
    n, h = rec.n, rec.n // 2
    lines = ["template <int F>\ninline void %s(const %s *in, %s *out) {\n" % (name, T, T)]
    names = {}
    for i in rec.live:
        op = rec.g.ops[i]
        v = "v%d" % len(names)
        names[i] = v
        if op[0] == "in":
            j = op[1]
            if rec.fwd:
                src = "in[%d]" % j
            elif j <= h:
                src = "in[rs_place_r(F, %d, %d)]" % (n, j)
            else:
                src = "in[rs_place_i(F, %d, %d)]" % (n, j - h)
            lines.append("  const %s %s = %s;\n" % (T, v, src))
    for i in rec.live:
        op = rec.g.ops[i]
        v = names[i]
        if op[0] == "add":
            e = "%s + %s" % (names[op[1]], names[op[2]])
        elif op[0] == "sub":
            e = "%s - %s" % (names[op[1]], names[op[2]])
        elif op[0] == "mul":
            e = "%s * %s" % (cname(op[1]), names[op[2]])
        else:
            continue
        lines.append("  const %s %s = %s;\n" % (T, v, e))
    for k, o in enumerate(rec.outs):
        if rec.fwd:
            dst = "out[rs_place_r(F, %d, %d)]" % (n, k) if k <= h else "out[rs_place_i(F, %d, %d)]" % (n, k - h)
        else:
            dst = "out[%d]" % k
        if o is None:
            e = "%s(0)" % T
        else:
            e = ("-" if o[1] else "") + names[o[0]]
        lines.append("  %s = %s;\n" % (dst, e))
    lines.append("}\n\n")
    return "".join(lines)


def vector_body(rec, prec, name):
    """The two-lane form of one whole transform (real_vec.py), a template over
    the layout F like the scalar body."""
    T = "double" if prec == "d" else "float"
    n, h = rec.n, rec.n // 2

    def spec_ref(k):  # R_0 .. R_{n/2}, I_1 .. in layout 54
        return 2 * k if k <= h else 2 * (k - h) + 1

    def spec_expr(k):
        return "rs_place_r(F, %d, %d)" % (n, k) if k <= h else "rs_place_i(F, %d, %d)" % (n, k - h)

    if rec.fwd:
        lanes = real_vec.Lanes(rec, prec, lambda j: j, str, spec_ref, spec_expr, cname)
    else:
        lanes = real_vec.Lanes(rec, prec, spec_ref, spec_expr, lambda k: k, str, cname)
        # The single backward joins adjacent results into one store (measured
        # faster at 64; the double bodies gain nothing).
        lanes.join_stores = prec == "s"
    text = lanes.body("template <int F>\ninline void %s(const %s *in, %s *out) {\n" % (name, T, T))
    return text, lanes.stats


def emit_members(prec, recipes):
    T = "double" if prec == "d" else "float"
    out = [HEADER]
    if prec == "d":
        out.append("// Real whole transforms of double vectors, lengths 2, 4, .., 64: the\n"
                   "// straight-line networks and the members nuo_dft_rcodelet_d_f<n>/_b<n>.\n")
    else:
        out.append("// Real whole transforms of float vectors, lengths 2, 4, .., 64: the\n"
                   "// straight-line networks and the members nuo_dft_real_small_fwd<n>_s and\n"
                   "// nuo_dft_real_small_bwd<n>_s.\n")
    out.append('#include "dft/codelets/real_small_frame.h"\n\nnamespace {\n\n')
    turns = sorted({t for r in recipes for t in r.turns()})
    for t in turns:
        out.append("constexpr %s %s = %s;  // cos(2 pi %s)\n" % (T, cname(t), hexf(round_to(turn_cos(t), prec), prec), t))
    out.append("\n")
    for r in recipes:
        name = "%s%d" % ("fwd" if r.fwd else "bwd", r.n)
        if two_lane(r.n, prec, r.fwd):
            out.append(vector_body(r, prec, name)[0])
        else:
            out.append(body(r, prec, name))
    out.append("}  // namespace\n\nextern \"C\" {\n\n")
    for n in LENGTHS:
        for fwd in (True, False):
            if prec == "d":
                nm = "nuo_dft_rcodelet_d_%s%d" % ("f" if fwd else "b", n)
            else:
                nm = "nuo_dft_real_small_%s%d_s" % ("fwd" if fwd else "bwd", n)
            b = "%s%d" % ("fwd" if fwd else "bwd", n)
            out.append("int32_t %s(void *in, void *out, nuo_dft_descriptor *d, void *) {\n"
                       "  return rs_%s<%s, %d, %s<54>, %s<55>, %s<56>>(in, out, d);\n}\n"
                       % (nm, "forward" if fwd else "backward", T, n, b, b, b))
    out.append("\n}  // extern \"C\"\n")
    return "".join(out)


ROW_LENGTHS = list(range(1, 17)) + [32]


def row_place(n, j):
    """Place in the packed row order of recipe value j (R_0 .. R_{n//2},
    then I_1 .. ): even n R_0, R_{n/2}, R_1, I_1, ..; odd n R_0, R_1, I_1, .."""
    h = n // 2
    if j <= h:
        k = j
        if k == 0:
            return 0
        if n % 2 == 0:
            return 1 if k == h else 2 * k
        return 2 * k - 1
    k = j - h
    return 2 * k + 1 if n % 2 == 0 else 2 * k


def row_body(rec, prec, name):
    """One row codelet: every load first, then the operations, then the stores."""
    T = "double" if prec == "d" else "float"
    n = rec.n
    lines = ["void %s(const %s *in, %s *out) {\n" % (name, T, T)]
    names = {}
    for i in rec.live:
        op = rec.g.ops[i]
        if op[0] == "in":
            names[i] = "v%d" % len(names)
            src = op[1] if rec.fwd else row_place(n, op[1])
            lines.append("  const %s %s = in[%d];\n" % (T, names[i], src))
    for i in rec.live:
        op = rec.g.ops[i]
        if op[0] == "in":
            continue
        names[i] = v = "v%d" % len(names)
        if op[0] == "add":
            e = "%s + %s" % (names[op[1]], names[op[2]])
        elif op[0] == "sub":
            e = "%s - %s" % (names[op[1]], names[op[2]])
        else:
            e = "%s * %s" % (cname(op[1]), names[op[2]])
        lines.append("  const %s %s = %s;\n" % (T, v, e))
    for k, o in enumerate(rec.outs):
        dst = row_place(n, k) if rec.fwd else k
        e = "%s(0)" % T if o is None else ("-" if o[1] else "") + names[o[0]]
        lines.append("  out[%d] = %s;\n" % (dst, e))
    lines.append("}\n\n")
    return "".join(lines)


def row_vector_body(rec, prec, name):
    """The two-lane form of one row codelet (the whole transform's graph, the
    packed row order at the spectrum's side)."""
    T = "double" if prec == "d" else "float"
    n = rec.n

    def place(k):
        return row_place(n, k)

    def text(k):
        return str(row_place(n, k))

    if rec.fwd:
        lanes = real_vec.Lanes(rec, prec, lambda j: j, str, place, text, cname)
    else:
        lanes = real_vec.Lanes(rec, prec, place, text, lambda k: k, str, cname)
    return lanes.body("void %s(const %s *in, %s *out) {\n" % (name, T, T))


def emit_rows(prec, recipes):
    T = "double" if prec == "d" else "float"
    fam = "nuo_dft_codelet_" + prec
    out = [HEADER,
           "// Real row codelets %s_fwd_<n> / %s_bwd_<n>, n = 1 .. 16 and 32: one\n"
           "// row of n %ss to its half spectrum in the packed row order and back,\n"
           "// unscaled. Every input is read before the first store.\n" % (fam, fam, T),
           '#include "dft/codelets/real_lanes.h"\n#include "dft/codelets/real_rows.h"\n\nnamespace {\n\n']
    turns = sorted({t for r in recipes for t in r.turns()})
    for t in turns:
        out.append("constexpr %s %s = %s;  // cos(2 pi %s)\n" % (T, cname(t), hexf(round_to(turn_cos(t), prec), prec), t))
    out.append("\n}  // namespace\n\nextern \"C\" {\n\n")
    for r in recipes:
        name = "%s_%s_%d" % (fam, "fwd" if r.fwd else "bwd", r.n)
        if r.n & (r.n - 1) == 0 and two_lane(r.n, prec, r.fwd):
            out.append(row_vector_body(r, prec, name))
        else:
            out.append(row_body(r, prec, name))
    rows = []
    for fwd in (True, False):
        ent = []
        for n in range(1, 33):
            ent.append("%s_%s_%d" % (fam, "fwd" if fwd else "bwd", n) if n in ROW_LENGTHS else "nullptr")
        rows.append("{" + ", ".join(ent) + "}")
    out.append("// Rows 0 (forward) and 1 (backward) of the small methods' codelet tables,\n"
               "// entry n - 1 for length n.\n")
    out.append("const nuo_dft_row_codelet_%s %s_rows[2][32] = {\n    %s};\n" % (prec, fam, ",\n    ".join(rows)))
    out.append("\n}  // extern \"C\"\n")
    return "".join(out)


def emit_vectors(recipes_by_prec, rng):
    """Inputs and the simulated outputs for the bit-exact tests: two random
    vectors per length, direction and precision; forward outputs and backward
    inputs in the recipe order R_0 .. R_{n/2}, I_1 .. I_{n/2-1}."""
    out = [HEADER,
           "// Bit-exact test vectors of the real whole transforms: inputs and the\n"
           "// generator's IEEE simulation of each network on them.\n#pragma once\n\n#include <cstdint>\n\n"
           "struct RealSmallVector {\n  int n;\n  bool forward;\n  const double *in;\n  const double *out;\n};\n"
           "struct RealSmallVectorF {\n  int n;\n  bool forward;\n  const float *in;\n  const float *out;\n};\n\n"]
    table = {"d": [], "s": []}
    for prec in ("d", "s"):
        T = "double" if prec == "d" else "float"
        for r in recipes_by_prec[prec]:
            for v in range(2):
                x = [round_to(Decimal(rng.uniform(-1, 1)), prec) for _ in range(r.n)]
                y = r.simulate(x, prec)
                tag = "rsv_%s_%s%d_%d" % (prec, "f" if r.fwd else "b", r.n, v)
                out.append("static const %s %s_in[] = {%s};\n" % (T, tag, ", ".join(hexf(a, prec) for a in x)))
                out.append("static const %s %s_out[] = {%s};\n" % (T, tag, ", ".join(hexf(a, prec) for a in y)))
                table[prec].append("{%d, %s, %s_in, %s_out}" % (r.n, "true" if r.fwd else "false", tag, tag))
    out.append("\nstatic const RealSmallVector kRealSmallVectorsD[] = {\n    %s};\n" % ",\n    ".join(table["d"]))
    out.append("static const RealSmallVectorF kRealSmallVectorsS[] = {\n    %s};\n" % ",\n    ".join(table["s"]))
    return "".join(out)


def emit_row_vectors(recipes, rng):
    """Row codelet vectors, both sides in the packed row order."""
    out = [HEADER,
           "// Bit-exact test vectors of the real row codelets: inputs and the\n"
           "// generator's IEEE simulation, spectra in the packed row order.\n#pragma once\n\n"
           '#include "real_small_vectors.h"\n\n']
    table = {"d": [], "s": []}
    for prec in ("d", "s"):
        T = "double" if prec == "d" else "float"
        for r in recipes:
            n = r.n
            x = [round_to(Decimal(rng.uniform(-1, 1)), prec) for _ in range(n)]
            y = r.simulate(x, prec)
            if r.fwd:
                xin, yout = x, [0.0] * n
                for j, v in enumerate(y):
                    yout[row_place(n, j)] = v
            else:
                xin = [0.0] * n
                for j, v in enumerate(x):
                    xin[row_place(n, j)] = v
                yout = y
            tag = "rrv_%s_%s%d" % (prec, "f" if r.fwd else "b", n)
            out.append("static const %s %s_in[] = {%s};\n" % (T, tag, ", ".join(hexf(a, prec) for a in xin)))
            out.append("static const %s %s_out[] = {%s};\n" % (T, tag, ", ".join(hexf(a, prec) for a in yout)))
            table[prec].append("{%d, %s, %s_in, %s_out}" % (n, "true" if r.fwd else "false", tag, tag))
    out.append("\nstatic const RealSmallVector kRealRowVectorsD[] = {\n    %s};\n" % ",\n    ".join(table["d"]))
    out.append("static const RealSmallVectorF kRealRowVectorsS[] = {\n    %s};\n" % ",\n    ".join(table["s"]))
    return "".join(out)


def build(quiet):
    rng = random.Random(85)
    recipes = [Recipe(n, fwd) for n in LENGTHS for fwd in (True, False)]
    for r in recipes:
        for prec in ("d", "s"):
            check(r, prec, rng)
        if not quiet:
            a, mu, ng = r.counts()
            print("%s%-3d adds/subs %4d  muls %4d  negations %3d" % ("fb"[not r.fwd], r.n, a, mu, ng))
    rows = [Recipe(n, fwd) for n in ROW_LENGTHS for fwd in (True, False)]
    for r in rows:
        if r.n & (r.n - 1) == 0 and r.n > 1:
            continue  # the same graphs as the whole transforms, checked above
        for prec in ("d", "s"):
            check(r, prec, rng)
        if not quiet:
            a, mu, ng = r.counts()
            print("row %s%-3d adds/subs %4d  muls %4d  negations %3d" % ("fb"[not r.fwd], r.n, a, mu, ng))
    files = {
        "src/dft/codelets/generated/real_rows_d.cpp": emit_rows("d", rows),
        "src/dft/codelets/generated/real_rows_s.cpp": emit_rows("s", rows),
        "tests/dft/codelets/real_row_vectors.h": emit_row_vectors(rows, random.Random(858585)),
        "src/dft/codelets/generated/real_small_d.cpp": emit_members("d", recipes),
        "src/dft/codelets/generated/real_small_s.cpp": emit_members("s", recipes),
        "tests/dft/codelets/real_small_vectors.h": emit_vectors({"d": recipes, "s": recipes}, random.Random(8585)),
    }
    return files


def main():
    import argparse

    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    return outputs.write_or_check(ROOT, build(args.quiet), args.check)


if __name__ == "__main__":
    sys.exit(main())
