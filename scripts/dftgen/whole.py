"""Whole-transform codelets: one straight-line routine per length and direction.

Each length is described by its decomposition (LENGTH_FORMS below): the
two- and four-point transforms, the symmetric-pair form of the odd primes 3 to
11 (with the reduced five-point form where asked), prime-factor splits with the
Chinese-remainder output map, Cooley-Tukey splits with twiddle factors,
split radix for the powers of two, and Rader's form for the primes from 13 up:
the cyclic correlation over the multiplicative group is evaluated through a
transform of length p - 1 (built by the same rules), a multiplication by the
transformed kernel (the Gauss sums divided by p - 1, derived here and checked
against a direct evaluation) and the inverse transform, with x_0 folded into
the constant bin so that it reaches every output through additions only.

The builder works on complex values, one per 128-bit register: additions,
subtractions, products by a real constant pair, lane exchanges and sign-mask
exclusive-ors. A value carries a pending sign that the next addition,
subtraction or product absorbs (IEEE negation is exact, so the bits are those
of an explicit negation). Common subexpressions are formed once.

The forward routine computes X_k = sum_j x_j e^{-2 pi i jk/n}; the backward
routine is the same dataflow with output k stored at position (n - k) mod n,
which is the transform with the conjugate root, bit for bit the forward result
mirrored. Every output is multiplied by the scale just before its store and
stored as soon as it is formed; a routine whose output overlaps its input works
from a copy of the input, so every input value is read before the first store.

Every routine is simulated in IEEE double arithmetic (each operation rounded
alone, as the emitted code does) on impulses and random vectors against a
transform in 60-digit decimal arithmetic; a wrong routine stops the generator.
"""

from decimal import Decimal, getcontext
import math
import random
import struct

import ir

getcontext().prec = 60

# ---- the decompositions --------------------------------------------------------
# ("two",) ("four",) ("pair",) symmetric-pair form of an odd prime;
# ("pair5r",) the reduced five-point form; ("pfa", L, M) prime-factor split,
# the L-point transforms first; ("ct", R, M) Cooley-Tukey, R-point transforms
# over the elements j2 + M*j1 first, twiddles w^(j2*k1), then M-point
# transforms; ("split",) split radix; ("rader", g) Rader's form with generator g.
LENGTH_FORMS = {
    2: ("two",), 3: ("pair",), 4: ("four",), 5: ("pair",), 6: ("pfa", 2, 3),
    7: ("pair",), 8: ("split",), 9: ("ct", 3, 3), 10: ("pfa", 5, 2), 11: ("pair",),
    12: ("pfa", 3, 4), 13: ("rader", 2), 14: ("pfa", 2, 7), 15: ("pfa", 5, 3),
    16: ("split",), 17: ("rader", 3), 18: ("pfa", 9, 2), 19: ("rader", 2),
    20: ("pfa", 5, 4), 21: ("pfa", 7, 3), 22: ("pfa", 11, 2), 23: ("rader", 5),
    24: ("pfa", 8, 3), 25: ("ct", 5, 5), 26: ("pfa", 13, 2), 27: ("ct", 3, 9),
    28: ("pfa", 4, 7), 29: ("rader", 2), 30: ("pfa", 2, 15), 31: ("rader", 3),
    32: ("split",), 33: ("pfa", 11, 3), 34: ("pfa", 2, 17), 35: ("pfa", 5, 7),
    36: ("pfa", 4, 9), 37: ("rader", 2), 38: ("pfa", 2, 19), 39: ("pfa", 13, 3),
    40: ("pfa", 8, 5), 41: ("rader", 6), 42: ("pfa", 2, 21), 43: ("rader", 3),
    44: ("pfa", 4, 11), 45: ("pfa", 5, 9), 46: ("pfa", 2, 23), 47: ("rader", 5),
    48: ("pfa", 16, 3), 49: ("ct", 7, 7), 50: ("pfa", 2, 25), 51: ("pfa", 3, 17),
    52: ("pfa", 4, 13), 53: ("rader", 2), 54: ("pfa", 2, 27), 55: ("pfa", 5, 11),
    56: ("pfa", 8, 7), 57: ("pfa", 3, 19), 58: ("pfa", 2, 29), 59: ("rader", 2),
    60: ("pfa", 3, 20), 61: ("rader", 2), 62: ("pfa", 2, 31), 63: ("pfa", 7, 9),
    64: ("split",),
}
# Five-point transforms in the reduced form (one product fewer per part; a
# constant input gives exact zeros), by the length of the whole routine.
REDUCED5 = {10, 35, 40, 45, 50, 55, 60, 61}

# The routine files: one per group of lengths.
GROUPS = [
    ("whole_z_2_16", list(range(2, 17))),
    ("whole_z_17_28", list(range(17, 29))),
    ("whole_z_29_37", list(range(29, 38))),
    ("whole_z_38_44", list(range(38, 45))),
    ("whole_z_45_48", list(range(45, 49))),
    ("whole_z_49_53", list(range(49, 54))),
    ("whole_z_54_58", list(range(54, 59))),
    ("whole_z_59_61", list(range(59, 62))),
    ("whole_z_62_64", list(range(62, 65))),
]


def routine_name(n, backward):
    if n <= 44:
        return "nuo_dft_zsmall_%s%d" % ("b" if backward else "f", n)
    return "nuo_dft_zsmall_%s_%d" % ("bwd" if backward else "fwd", n)


# ---- exact constants -------------------------------------------------------------

_trig = {}


def dcos_turn(a, b):
    key = ("c", a % b, b)
    if key not in _trig:
        _trig[key] = ir.cos_turn(a, b)
    return _trig[key]


def dsin_turn(a, b):
    key = ("s", a % b, b)
    if key not in _trig:
        _trig[key] = ir.sin_turn(a, b)
    return _trig[key]


def dbl(d):
    """The nearest double of a Decimal."""
    return float(d)


TINY = Decimal(10) ** -45


# ---- the operation graph ---------------------------------------------------------


class Graph:
    """Nodes: ("ld", j), ("add", a, b), ("sub", a, b), ("mul", a, (c0, c1)),
    ("swap", a), ("xlo", a) (sign of lane 0 flipped), ("neg", a)."""

    def __init__(self):
        self.nodes = []
        self.index = {}

    def node(self, *key):
        if key[0] in ("add",) and key[1] > key[2]:
            key = (key[0], key[2], key[1])
        got = self.index.get(key)
        if got is None:
            got = len(self.nodes)
            self.nodes.append(key)
            self.index[key] = got
        return got


class V:
    __slots__ = ("g", "n", "neg", "zero")

    def __init__(self, g, n, neg=False, zero=False):
        self.g, self.n, self.neg, self.zero = g, n, neg, zero

    def __neg__(self):
        return self if self.zero else V(self.g, self.n, not self.neg)

    def __add__(self, o):
        if o.zero:
            return self
        if self.zero:
            return o
        g = self.g
        if self.neg == o.neg:
            return V(g, g.node("add", self.n, o.n), self.neg)
        if o.neg:  # a - b
            return V(g, g.node("sub", self.n, o.n), self.neg)
        return V(g, g.node("sub", o.n, self.n), False)  # -a + b

    def __sub__(self, o):
        return self + (-o)


def zero(g):
    return V(g, -1, False, True)


def mulr(v, c):
    """v times the real constant c (a Decimal)."""
    if v.zero:
        return v
    if abs(c) < TINY:
        return zero(v.g)
    if abs(c - 1) < TINY:
        return v
    if abs(c + 1) < TINY:
        return -v
    neg = v.neg ^ (c < 0)
    m = dbl(abs(c))
    return V(v.g, v.g.node("mul", v.n, (m, m)), neg)


def muli(v):
    """i times v: exchange the lanes, flip the sign of lane 0."""
    if v.zero:
        return v
    g = v.g
    return V(g, g.node("xlo", g.node("swap", v.n)), v.neg)


def mulic(v, c):
    """i*c times v with c real: exchange the lanes, multiply by {-c, +c}."""
    if v.zero:
        return v
    if abs(c) < TINY:
        return zero(v.g)
    if abs(abs(c) - 1) < TINY:
        return muli(v) if c > 0 else -muli(v)
    g = v.g
    m = dbl(abs(c))
    return V(g, g.node("mul", g.node("swap", v.n), (-m, m)), v.neg ^ (c < 0))


def mulc(v, re, im):
    """v times the complex constant re + i*im."""
    if abs(im) < TINY:
        return mulr(v, re)
    if abs(re) < TINY:
        return mulic(v, im)
    if abs(abs(re) - abs(im)) < TINY:
        # (re + i im) v = re * (v + i*(im/re) v): one product
        t = v + muli(v) if (im / re) > 0 else v - muli(v)
        return mulr(t, re)
    return mulr(v, re) + mulic(v, im)


def twiddle(v, e, n, sg):
    """v * exp(sg*2*pi*i*e/n)."""
    e %= n
    return mulc(v, dcos_turn(e, n), sg * dsin_turn(e, n))


# ---- the transforms ----------------------------------------------------------------
# dft(xs, sg, ctx) returns the transform y_k = sum_j x_j exp(sg*2 pi i jk/n).


def plan_of(n):
    if n in LENGTH_FORMS:
        return LENGTH_FORMS[n]
    if n == 1:
        return ("one",)
    raise ValueError("no decomposition for %d" % n)


def dft(xs, sg, ctx):
    n = len(xs)
    form = plan_of(n)
    kind = form[0]
    if kind == "one":
        return list(xs)
    if kind == "two":
        return [xs[0] + xs[1], xs[0] - xs[1]]
    if kind == "four":
        a, b = xs[0] + xs[2], xs[1] + xs[3]
        c, d = xs[0] - xs[2], xs[1] - xs[3]
        t = muli(d) if sg > 0 else -muli(d)
        return [a + b, c + t, a - b, c - t]
    if kind == "pair":
        if n == 5 and ctx.get("reduced5"):
            return dft5_reduced(xs, sg)
        return dft_pair(xs, sg)
    if kind == "pfa":
        return dft_pfa(xs, sg, ctx, form[1], form[2])
    if kind == "ct":
        return dft_ct(xs, sg, ctx, form[1], form[2])
    if kind == "split":
        return dft_split(xs, sg, ctx)
    if kind == "rader":
        return dft_rader(xs, sg, ctx, form[1])
    raise ValueError(kind)


def dft_pair(xs, sg):
    """Symmetric-pair form around the centre x_0: cosine parts from the pair
    sums, sine parts from the pair differences, i applied last."""
    n = len(xs)
    m = (n - 1) // 2
    s = [None] + [xs[j] + xs[n - j] for j in range(1, m + 1)]
    d = [None] + [xs[j] - xs[n - j] for j in range(1, m + 1)]
    y = [None] * n
    tot = s[1]
    for j in range(2, m + 1):
        tot = tot + s[j]
    y[0] = xs[0] + tot
    for k in range(1, m + 1):
        if n == 3:
            a = xs[0] - mulr(s[1], Decimal(1) / 2)
            b = mulic(d[1], sg * dsin_turn(1, 3))
            y[k], y[n - k] = a + b, a - b
            continue
        acc = None
        for j in range(1, m + 1):
            t = mulr(s[j], dcos_turn(j * k, n))
            acc = t if acc is None else acc + t
        a = xs[0] + acc
        acc = None
        for j in range(1, m + 1):
            t = mulr(d[j], dsin_turn(j * k, n))
            acc = t if acc is None else acc + t
        b = muli(acc) if sg > 0 else -muli(acc)
        y[k], y[n - k] = a + b, a - b
    return y


def dft5_reduced(w, sg):
    s1, s2 = w[1] + w[4], w[2] + w[3]
    d1, d2 = w[1] - w[4], w[2] - w[3]
    ss = s1 + s2
    y0 = w[0] + ss
    a = w[0] - mulr(ss, Decimal(1) / 4)
    r = mulr(s1 - s2, Decimal(5).sqrt() / 4)
    a1, a2 = a + r, a - r
    c1, c2 = dsin_turn(1, 5), dsin_turn(2, 5)
    b1 = mulr(d1, c1) + mulr(d2, c2)
    b2 = mulr(d1, c2) - mulr(d2, c1)
    t1 = muli(b1) if sg > 0 else -muli(b1)
    t2 = muli(b2) if sg > 0 else -muli(b2)
    return [y0, a1 + t1, a2 + t2, a2 - t2, a1 - t1]


def dft_pfa(xs, sg, ctx, L, M):
    n = L * M
    assert math.gcd(L, M) == 1
    # L-point transforms over x_{(M*j1 + L*j2) mod n}, j1 = 0..L-1, for each j2
    inner = []
    for j2 in range(M):
        inner.append(dft([xs[(M * j1 + L * j2) % n] for j1 in range(L)], sg, ctx))
    y = [None] * n
    for k1 in range(L):
        out = dft([inner[j2][k1] for j2 in range(M)], sg, ctx)
        for k2 in range(M):
            # k = k1 mod L, k = k2 mod M
            k = next(k for k in range(k1, n, L) if k % M == k2)
            y[k] = out[k2]
    return y


def dft_ct(xs, sg, ctx, R, M):
    n = R * M
    t = []
    for j2 in range(M):
        v = dft([xs[j2 + M * j1] for j1 in range(R)], sg, ctx)
        t.append([twiddle(v[k1], j2 * k1, n, sg) for k1 in range(R)])
    y = [None] * n
    for k1 in range(R):
        out = dft([t[j2][k1] for j2 in range(M)], sg, ctx)
        for k2 in range(M):
            y[k1 + R * k2] = out[k2]
    return y


def dft_split(xs, sg, ctx):
    n = len(xs)
    if n == 1:
        return list(xs)
    if n == 2:
        return [xs[0] + xs[1], xs[0] - xs[1]]
    if n == 4:
        return dft(xs, sg, ctx)
    u = dft_split(xs[0::2], sg, ctx)
    z = dft_split(xs[1::4], sg, ctx)
    z3 = dft_split(xs[3::4], sg, ctx)
    q = n // 4
    y = [None] * n
    for k in range(q):
        a = twiddle(z[k], k, n, sg)
        b = twiddle(z3[k], 3 * k, n, sg)
        s, d = a + b, a - b
        t = muli(d) if sg > 0 else -muli(d)
        y[k] = u[k] + s
        y[k + 2 * q] = u[k] - s
        y[k + q] = u[k + q] + t
        y[k + 3 * q] = u[k + q] - t
    return y


def primitive_root_ok(g, p):
    return len({pow(g, t, p) for t in range(p - 1)}) == p - 1


def rader_kernel(p, g, sg):
    """K_r = (1/N) sum_t w^(g^t) e^(sg 2 pi i t r/N), N = p - 1, w = e^(sg 2 pi i/p):
    the transform that diagonalises the correlation below. Derived as the
    Gauss sums G_r = sum_u w^u chi_r(u), chi_r(g^t) = e^(sg 2 pi i r t/N),
    divided by N, and checked against the identities G_0 = -1, |G_r|^2 = p
    and against a direct evaluation of the angle sums."""
    N = p - 1
    assert primitive_root_ok(g, p), (p, g)
    log = {pow(g, t, p): t for t in range(N)}
    wu = {u: (dcos_turn(u, p), sg * dsin_turn(u, p)) for u in range(1, p)}
    ch = [(dcos_turn(m, N), sg * dsin_turn(m, N)) for m in range(N)]
    ks = []
    for r in range(N):
        re = Decimal(0)
        im = Decimal(0)
        for u in range(1, p):
            a, b = wu[u]
            c, d = ch[(r * log[u]) % N]
            re += a * c - b * d
            im += a * d + b * c
        ks.append((re, im))
    eps = Decimal(10) ** -40
    assert abs(ks[0][0] + 1) < eps and abs(ks[0][1]) < eps
    for r in range(1, N):
        assert abs(ks[r][0] ** 2 + ks[r][1] ** 2 - p) < eps, (p, r)
    for r in (1, N // 2, N - 1):
        re = sum(dcos_turn(pow(g, t, p) * N + r * t * p, p * N) for t in range(N))
        im = sum(sg * dsin_turn(pow(g, t, p) * N + r * t * p, p * N) for t in range(N))
        assert abs(re - ks[r][0]) < eps and abs(im - ks[r][1]) < eps, (p, r)
    return [(re / N, im / N) for re, im in ks]


_kernels = {}


def dft_rader(xs, sg, ctx, g):
    """y_{g^-m} = x_0 + sum_q x_{g^q} w^{g^(q-m)}: with a_q = x_{g^q} and
    A = DFT_N^(-sg)(a), the correlation is DFT_N^(+sg)(A * K), K the kernel
    above. x_0 joins the constant bin (tau = x_0 + A_0 * K_0 = x_0 - A_0/N)."""
    p = len(xs)
    N = p - 1
    key = (p, g, sg)
    if key not in _kernels:
        _kernels[key] = rader_kernel(p, g, sg)
    kern = _kernels[key]
    a = [xs[pow(g, q, p)] for q in range(N)]
    A = dft(a, -sg, ctx)
    C = [None] * N
    C[0] = xs[0] + mulr(A[0], kern[0][0])
    for r in range(1, N):
        C[r] = mulc(A[r], kern[r][0], kern[r][1])
    c = dft(C, sg, ctx)
    y = [None] * p
    y[0] = xs[0] + A[0]
    ginv = pow(g, p - 2, p)
    for m in range(N):
        y[pow(ginv, m, p)] = c[m]
    return y


# ---- building a routine -------------------------------------------------------------


def operands(nd):
    """The operand nodes of a node (a load has none)."""
    return () if nd[0] == "ld" else [a for a in nd[1:] if isinstance(a, int)]


class Routine:
    def __init__(self, n):
        self.n = n
        g = Graph()
        self.g = g
        xs = [V(g, g.node("ld", j)) for j in range(n)]
        ctx = {"reduced5": n in REDUCED5}
        ys = dft(xs, -1, ctx)
        # materialise pending signs with an exclusive-or of both sign bits
        self.outs = []
        for y in ys:
            assert not y.zero
            self.outs.append(g.node("neg", y.n) if y.neg else y.n)
        self.order = self.live()

    def live(self):
        """The nodes the outputs need, in the order of their creation (the
        order of the decomposition's stages, operands before users); each
        output is stored as soon as it is formed."""
        nodes = self.g.nodes
        seen = set()
        stack = list(self.outs)
        while stack:
            i = stack.pop()
            if i not in seen:
                seen.add(i)
                stack.extend(operands(nodes[i]))
        return sorted(seen)

    def counts(self):
        c = {"add": 0, "mul": 0, "swap": 0, "mask": 0}
        for i in self.order:
            op = self.g.nodes[i][0]
            if op in ("add", "sub"):
                c["add"] += 1
            elif op == "mul":
                c["mul"] += 1
            elif op == "swap":
                c["swap"] += 1
            elif op in ("xlo", "neg"):
                c["mask"] += 1
        return c

    def simulate(self, x):
        """x: list of (re, im) doubles; returns the unscaled outputs."""
        val = {}
        for i in self.order:
            nd = self.g.nodes[i]
            op = nd[0]
            if op == "ld":
                val[i] = x[nd[1]]
            elif op == "add":
                a, b = val[nd[1]], val[nd[2]]
                val[i] = (a[0] + b[0], a[1] + b[1])
            elif op == "sub":
                a, b = val[nd[1]], val[nd[2]]
                val[i] = (a[0] - b[0], a[1] - b[1])
            elif op == "mul":
                a, c = val[nd[1]], nd[2]
                val[i] = (a[0] * c[0], a[1] * c[1])
            elif op == "swap":
                a = val[nd[1]]
                val[i] = (a[1], a[0])
            elif op == "xlo":
                a = val[nd[1]]
                val[i] = (-a[0], a[1])
            elif op == "neg":
                a = val[nd[1]]
                val[i] = (-a[0], -a[1])
        return [val[o] for o in self.outs]


def reference(x, n):
    """Forward transform in decimal arithmetic."""
    out = []
    xd = [(Decimal(a), Decimal(b)) for a, b in x]
    for k in range(n):
        re = Decimal(0)
        im = Decimal(0)
        for j in range(n):
            c, s = dcos_turn(j * k, n), dsin_turn(j * k, n)
            xr, xi = xd[j]
            re += xr * c + xi * s
            im += xi * c - xr * s
        out.append((re, im))
    return out


def check(rt):
    """Simulates the routine on every impulse and on random vectors against
    the decimal transform; returns the worst error in units of
    eps * log2(n) * |x|."""
    n = rt.n
    rng = random.Random(1000 + n)
    worst = 0.0
    unit = 2.220446049250313e-16 * max(1.0, math.log2(n))
    cases = []
    for j in range(n):
        x = [(0.0, 0.0)] * n
        x[j] = (1.0, 0.0)
        ref = [(dcos_turn(j * k, n), -dsin_turn(j * k, n)) for k in range(n)]
        cases.append((x, ref))
    for _ in range(2):
        x = [(rng.uniform(-1, 1), rng.uniform(-1, 1)) for _ in range(n)]
        cases.append((x, reference(x, n)))
    for x, ref in cases:
        y = rt.simulate(x)
        norm = math.sqrt(sum(a * a + b * b for a, b in x))
        for k in range(n):
            e = math.hypot(float(Decimal(y[k][0]) - ref[k][0]), float(Decimal(y[k][1]) - ref[k][1]))
            worst = max(worst, e / (norm * unit))
    if worst > 4.0:
        raise SystemExit("whole-transform routine of length %d is wrong (error %.3g units)" % (n, worst))
    return worst


# ---- emission -----------------------------------------------------------------------

HEADER = "// Written by scripts/dftgen/whole.py; do not edit.\n"


def hexd(v):
    return float.hex(v) if v != 0 else ("-0x0p+0" if math.copysign(1, v) < 0 else "0x0p+0")


def bits(v):
    return struct.unpack("<Q", struct.pack("<d", v))[0]


def pool_rows():
    """The shared pool, in its row order: (value pair, note)."""
    h = Decimal(3).sqrt() / 2
    rows = []

    def bc(v, note):
        rows.append(((dbl(v), dbl(v)), note))

    def it(v, note):
        rows.append(((-dbl(v), dbl(v)), note))

    bc(Decimal(1) / 2, "1/2")
    it(h, "i-type sin(2pi/3)")
    rows.append(((-0.0, 0.0), "sign mask of lane 0"))
    bc(dcos_turn(1, 5), "cos(2pi/5)")
    bc(dcos_turn(1, 10), "cos(pi/5)")
    it(dsin_turn(2, 5), "i-type sin(4pi/5)")
    it(dsin_turn(1, 5), "i-type sin(2pi/5)")
    bc(dcos_turn(1, 7), "cos(2pi/7)")
    bc(-dcos_turn(2, 7), "-cos(4pi/7)")
    bc(-dcos_turn(3, 7), "-cos(6pi/7)")
    bc(dsin_turn(2, 7), "sin(4pi/7)")
    bc(dsin_turn(1, 7), "sin(2pi/7)")
    bc(dsin_turn(3, 7), "sin(6pi/7)")
    bc(Decimal("0.5").sqrt(), "sqrt(1/2)")
    bc(h, "sin(2pi/3)")
    bc(dcos_turn(1, 9), "cos(2pi/9)")
    bc(dsin_turn(1, 9), "sin(2pi/9)")
    bc(dcos_turn(2, 9), "cos(4pi/9)")
    bc(dsin_turn(2, 9), "sin(4pi/9)")
    bc(Decimal(1) / 4, "1/4")
    bc(dsin_turn(1, 5), "sin(2pi/5)")
    bc(dsin_turn(2, 5), "sin(4pi/5)")
    bc(Decimal(5).sqrt() / 4, "sqrt(5)/4")
    bc(dcos_turn(1, 11), "cos(2pi/11)")
    bc(-dcos_turn(5, 11), "-cos(10pi/11)")
    bc(-dcos_turn(3, 11), "-cos(6pi/11)")
    bc(-dcos_turn(4, 11), "-cos(8pi/11)")
    bc(dcos_turn(2, 11), "cos(4pi/11)")
    bc(dsin_turn(5, 11), "sin(10pi/11)")
    bc(dsin_turn(1, 11), "sin(2pi/11)")
    bc(dsin_turn(3, 11), "sin(6pi/11)")
    bc(dsin_turn(4, 11), "sin(8pi/11)")
    bc(dsin_turn(2, 11), "sin(4pi/11)")
    bc(Decimal(1) / 12, "1/12")
    # 13-point module kernels: Gamma_r(k) = (1/12) sum_t exp(2 pi i (r 2^t/13 + t k/12))
    def gamma(r, k):
        re = im = Decimal(0)
        for t in range(12):
            num = r * pow(2, t, 13) * 12 + t * k * 13
            re += dcos_turn(num, 156)
            im += dsin_turn(num, 156)
        return re / 12, im / 12

    g1 = [gamma(1, k) for k in (1, 2, 4, 5)]
    mags = [abs(2 * v[0]) for v in g1] + [abs(2 * v[1]) for v in g1]
    for v in mags[:4]:
        bc(v, "|2 Re/Im Gamma_1(k)|")
    g43 = gamma(4, 3)
    bc(2 * g43[0], "2 Re Gamma_4(3)")
    bc(-2 * g43[1], "-2 Im Gamma_4(3)")
    for v in mags[4:]:
        bc(v, "|2 Re/Im Gamma_1(k)|")
    bc(Decimal(13).sqrt() / 12, "sqrt(13)/12")
    bc(Decimal(3).sqrt() / 4, "sqrt(3)/4")
    bc(Decimal(3) / 4, "3/4")
    bc(dcos_turn(1, 16), "cos(2pi/16)")
    bc(dsin_turn(1, 16), "sin(2pi/16)")
    assert len(rows) == 49
    return rows


def emit_pool_cpp(rows):
    out = [HEADER, "// The constant pool shared by the whole-transform routines: 49 pairs.\n",
           '#include "dft/codelets/whole_z.h"\n\n',
           'extern "C" {\n\nalignas(16) const double nuo_dft_zsmall_pool[NUO_DFT_ZSMALL_POOL][2] = {\n']
    for i, ((a, b), note) in enumerate(rows):
        out.append("    {%s, %s},  // %d %s\n" % (hexd(a), hexd(b), i + 1, note))
    out.append("};\n\n}  // extern \"C\"\n")
    return "".join(out)


def emit_routine(rt, pool_index, local):
    """The C++ body of one length, shared by its two routines (mirror 1: the
    backward routine, output k stored at (n - k) mod n); local: the file's own
    constant table (extended here), pool_index: pair bits -> pool row."""
    n = rt.n
    g = rt.g
    lines = []
    lines.append("__attribute__((noinline)) void body%d(const double *__restrict x, double *__restrict y, "
                 "__m128d scale, bool mirror) {\n" % n)
    names = {}
    stores = {}
    for k in range(n):
        stores.setdefault(rt.outs[k], []).append(k)

    def const_ref(pair):
        key = (bits(pair[0]), bits(pair[1]))
        if key in pool_index:
            return "P(%d)" % pool_index[key]
        if key not in local["index"]:
            local["index"][key] = len(local["rows"])
            local["rows"].append(pair)
        return "K(%d)" % local["index"][key]

    for i in rt.order:
        nd = g.nodes[i]
        op = nd[0]
        v = "v%d" % len(names)
        names[i] = v
        if op == "ld":
            e = "_mm_loadu_pd(x + %d)" % (2 * nd[1])
        elif op == "add":
            e = "_mm_add_pd(%s, %s)" % (names[nd[1]], names[nd[2]])
        elif op == "sub":
            e = "_mm_sub_pd(%s, %s)" % (names[nd[1]], names[nd[2]])
        elif op == "mul":
            e = "_mm_mul_pd(%s, %s)" % (names[nd[1]], const_ref(nd[2]))
        elif op == "swap":
            e = "_mm_shuffle_pd(%s, %s, 1)" % (names[nd[1]], names[nd[1]])
        elif op == "xlo":
            e = "_mm_xor_pd(%s, P(%d))" % (names[nd[1]], pool_index["mask"])
        elif op == "neg":
            e = "_mm_xor_pd(%s, %s)" % (names[nd[1]], const_ref((-0.0, -0.0)))
        lines.append("  const __m128d %s = %s;\n" % (v, e))
        for k in stores.get(i, ()):
            if k == 0 or 2 * k == n:
                where = "y + %d" % (2 * k)
            else:
                where = "y + (mirror ? %d : %d)" % (2 * (n - k), 2 * k)
            lines.append("  _mm_storeu_pd(%s, _mm_mul_pd(%s, scale));\n" % (where, v))
    lines.append("}\n")
    return "".join(lines)


def emit_entries(n):
    out = []
    for backward in (False, True):
        field = "committed_backward_scale" if backward else "committed_forward_scale"
        out.append("int32_t %s(void *in, void *out, nuo_dft_descriptor *record, void *) {\n"
                   "  run<%d>(body%d, in, out, _mm_load1_pd(&record->%s), %s);\n  return 0;\n}\n" %
                   (routine_name(n, backward), n, n, field, "true" if backward else "false"))
    return "\n".join(out)


RUN_HELPER = """// The bodies read x and write y as separate arrays (each output is stored as
// soon as it is formed). When the output overlaps the input, the body works
// from a copy of the input, so that every input value is read before the first
// output is written, whatever the overlap.
typedef void (*Body)(const double *__restrict, double *__restrict, __m128d, bool);
template <int N>
inline void run(Body body, void *in, void *out, __m128d scale, bool mirror) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(in), b = reinterpret_cast<uintptr_t>(out);
  if (a < b + 16 * N && b < a + 16 * N) {
    alignas(16) double copy[2 * N];
    std::memcpy(copy, in, sizeof copy);
    body(copy, static_cast<double *>(out), scale, mirror);
  } else {
    body(static_cast<const double *>(in), static_cast<double *>(out), scale, mirror);
  }
}

"""


def emit_group_file(fname, lengths, routines, pool_index):
    local = {"rows": [], "index": {}}
    funcs = []
    for n in lengths:
        funcs.append(emit_routine(routines[n], pool_index, local))
    out = [HEADER,
           "// Whole-transform routines of the lengths %d to %d, forward and backward.\n" %
           (lengths[0], lengths[-1]),
           "#include <emmintrin.h>\n\n#include <cstdint>\n#include <cstring>\n\n",
           '#include "dft/codelets/whole_z.h"\n#include "dft/descriptor/descriptor.h"\n\n',
           "namespace {\n\n"]
    out.append("// This file's own constants (twiddle factors, kernels), 16-byte pairs.\n")
    out.append("alignas(16) const double kOwn[%d][2] = {\n" % max(1, len(local["rows"])))
    for a, b in local["rows"] or [(0.0, 0.0)]:
        out.append("    {%s, %s},\n" % (hexd(a), hexd(b)))
    out.append("};\n\n")
    out.append("inline __m128d P(int i) { return _mm_load_pd(nuo_dft_zsmall_pool[i]); }\n")
    out.append("inline __m128d K(int i) { return _mm_load_pd(kOwn[i]); }\n\n")
    out.append(RUN_HELPER)
    out.append("\n".join(funcs))
    out.append("\n}  // namespace\n\nextern \"C\" {\n\n")
    out.append("\n".join(emit_entries(n) for n in lengths))
    out.append("\n}  // extern \"C\"\n")
    return "".join(out)


def emit_header(lengths_done):
    out = [HEADER, """// Whole-transform routines of complex double vectors of the lengths 2 to 64:
// for each length n a forward routine (nuo_dft_zsmall_f<n> for n <= 44,
// nuo_dft_zsmall_fwd_<n> above) and a backward one (b<n>, bwd_<n>). Each
// transforms one contiguous vector of n complex doubles from in to out (in
// may equal out or overlap it: the routine then works from a copy of the
// input, so every input value is read before the first store),
// y_k = s * sum_j x_j exp(-+2 pi i jk/n) with s the record's committed scale
// of the direction, multiplied into every output last (also when it is 1).
// The fourth argument is not touched; the result is always 0. The backward
// routine stores at k, bit for bit, what the forward one stores at (n - k) mod n
// when the two scales are equal.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

enum { NUO_DFT_ZSMALL_POOL = 49, NUO_DFT_ZSMALL_LENGTHS = 63 };

// Constants shared by the routines (16-byte pairs).
extern const double nuo_dft_zsmall_pool[NUO_DFT_ZSMALL_POOL][2];

"""]
    for n in lengths_done:
        out.append("int32_t %s(void *in, void *out, nuo_dft_descriptor *record, void *work);\n" %
                   routine_name(n, False))
        out.append("int32_t %s(void *in, void *out, nuo_dft_descriptor *record, void *work);\n" %
                   routine_name(n, True))
    out.append("\n// Operation counts of one routine (vector operations on pairs of doubles,\n"
               "// the products by the scale not included), index n - 2.\n")
    out.append("typedef struct nuo_dft_zsmall_counts {\n  int32_t adds, muls, swaps, masks;\n"
               "} nuo_dft_zsmall_counts;\n"
               "extern const nuo_dft_zsmall_counts nuo_dft_zsmall_op_counts[NUO_DFT_ZSMALL_LENGTHS];\n\n"
               "}  // extern \"C\"\n\n")
    out.append("// The routines by length: entry n - 2 is the routine of length n (null for a\n"
               "// length not built).\n")
    for tab, bw in (("fwd", False), ("bwd", True)):
        out.append("inline constexpr nuo_dft_vector_fn nuo_dft_zsmall_table_%s[NUO_DFT_ZSMALL_LENGTHS] = {\n" % tab)
        for n in range(2, 65):
            out.append("    %s,\n" % (routine_name(n, bw) if n in lengths_done else "nullptr"))
        out.append("};\n")
    return "".join(out)


def emit_counts_cpp(routines):
    out = [HEADER, '#include "dft/codelets/whole_z.h"\n\n',
           "// Operation counts of the whole-transform routines, index n - 2.\n",
           'extern "C" const nuo_dft_zsmall_counts nuo_dft_zsmall_op_counts[NUO_DFT_ZSMALL_LENGTHS] = {\n']
    for n in range(2, 65):
        if n in routines:
            c = routines[n].counts()
            out.append("    {%d, %d, %d, %d},  // %d\n" % (c["add"], c["mul"], c["swap"], c["mask"], n))
        else:
            out.append("    {0, 0, 0, 0},  // %d\n" % n)
    out.append("};\n")
    return "".join(out)


# ---- driver -------------------------------------------------------------------------

# Lengths built so far.
LENGTHS = list(range(2, 65))


def generate(verbose):
    import os
    routines = {}
    for n in LENGTHS:
        rt = Routine(n)
        err = check(rt)
        routines[n] = rt
        if verbose:
            c = rt.counts()
            print("length %2d: %4d adds %4d muls %3d swaps %3d masks (real: %d adds, %d muls), "
                  "error %.2f units" % (n, c["add"], c["mul"], c["swap"], c["mask"], 2 * c["add"],
                                        2 * c["mul"], err))
    rows = pool_rows()
    pool_index = {(bits(a), bits(b)): i for i, ((a, b), _) in enumerate(rows)}
    pool_index["mask"] = 2
    files = {}
    base = "src/dft/codelets/"
    files[base + "whole_z.h"] = emit_header(set(LENGTHS))
    files[base + "generated/whole_z_pool.cpp"] = emit_pool_cpp(rows)
    files[base + "generated/whole_z_counts.cpp"] = emit_counts_cpp(routines)
    for fname, lengths in GROUPS:
        ls = [n for n in lengths if n in routines]
        if ls:
            files[base + "generated/%s.cpp" % fname] = emit_group_file(fname, ls, routines, pool_index)
    return files


def main():
    import argparse
    import os
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    files = generate(not args.quiet)
    bad = 0
    for rel, text in sorted(files.items()):
        path = os.path.join(root, rel)
        if args.check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs from the generator: " + rel)
                bad += 1
        else:
            with open(path, "w") as f:
                f.write(text)
    if bad:
        raise SystemExit(1)


if __name__ == "__main__":
    main()
