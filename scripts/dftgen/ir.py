"""Constants, the 128-bit operation list a recipe builds, and its simulation.

A recipe describes one butterfly as a list of two-lane operations: load,
store, add, sub, multiply by a constant pair, lane exchange and exclusive-or
with a sign mask.  Values carry a pending sign: negating a value costs nothing
and is folded into the next addition, subtraction or constant, which gives the
same bits as an explicit negation (IEEE negation is exact and rounding to
nearest is symmetric).  A value with a pending sign is never stored.
"""

from decimal import Decimal, getcontext
import struct

getcontext().prec = 60

# ---- exact values ----------------------------------------------------------------


def _pi():
    getcontext().prec += 2
    three = Decimal(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    getcontext().prec -= 2
    return +s


PI = _pi()


def dcos(x):
    getcontext().prec += 2
    i, lasts, s, fact, num, sign = 0, 0, Decimal(1), 1, Decimal(1), 1
    while s != lasts:
        lasts = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    getcontext().prec -= 2
    return +s


def dsin(x):
    getcontext().prec += 2
    i, lasts, s, fact, num, sign = 1, 0, x, 1, x, 1
    while s != lasts:
        lasts = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    getcontext().prec -= 2
    return +s


def cos_turn(a, b):
    """cos(2 pi a / b), exact to the working precision."""
    a %= b
    return dcos(2 * PI * a / b)


def sin_turn(a, b):
    a %= b
    return dsin(2 * PI * a / b)


# Kinds of constant descriptions, mirrored by the C++ table for the tests.
COS, SIN, SQRT, RATIO, R13, MASK, TW13, C13 = 0, 1, 2, 3, 4, 5, 6, 7
KIND_NAMES = {COS: "cos", SIN: "sin", SQRT: "sqrt", RATIO: "ratio", R13: "r13", MASK: "mask",
              TW13: "tw13", C13: "c13"}


def r13_kernels():
    """The radix-13 kernel values, in the order of the description index:
    Re C1, Im C1, Re C1', Im C1', Re C2, Im C2, Re C2', Im C2',
    Re S1, Im S1, Re S3, Im S3, Re S5, Im S5."""
    C = [cos_turn(pow(2, m, 13), 13) for m in range(6)]
    S = [sin_turn(pow(2, m, 13), 13) for m in range(12)]

    def chat(r):
        re = sum(C[m] * cos_turn(m * r, 6) for m in range(6))
        im = -sum(C[m] * sin_turn(m * r, 6) for m in range(6))
        return re, im

    def shat(r):
        re = sum(S[m] * cos_turn(m * r, 12) for m in range(12))
        im = -sum(S[m] * sin_turn(m * r, 12) for m in range(12))
        return re, im

    h = Decimal(3).sqrt() / 2
    c1 = [v / 3 for v in chat(1)]
    c2 = [v / 3 for v in chat(2)]
    s1 = [v / 6 for v in shat(1)]
    s3 = [v / 6 for v in shat(3)]
    s5 = [v / 6 for v in shat(5)]
    return [c1[0], c1[1], h * c1[0], h * c1[1], c2[0], c2[1], h * c2[0], h * c2[1],
            s1[0], s1[1], s3[0], s3[1], s5[0], s5[1]]


_R13 = None
_TW13 = None


def tw13_constants():
    """The radix-13 weights of the twiddled kernel, in the order of the
    description index: kappa1 .. kappa9, lambda1 .. lambda6."""
    c = [None] + [cos_turn(j, 13) for j in range(1, 7)]
    s = [None] + [sin_turn(j, 13) for j in range(1, 7)]
    r3 = Decimal(3).sqrt()
    return [
        (2 * c[1] - c[2] - c[3] - c[4] + 2 * c[5] - c[6]) / 6,
        r3 * (-c[2] - c[3] + c[4] + c[6]) / 6,
        (2 * c[1] + c[2] - c[3] - c[4] - 2 * c[5] + c[6]) / 6,
        r3 * (-c[2] + c[3] - c[4] + c[6]) / 6,
        (c[1] - c[2] + c[3] + c[4] - c[5] - c[6]) / 6,
        (c[2] + c[3] - c[4] - c[6]) / 4,
        r3 * (-2 * c[1] + c[2] + c[3] + c[4] - 2 * c[5] + c[6]) / 12,
        (c[2] - c[3] + c[4] - c[6]) / 4,
        r3 * (-2 * c[1] - c[2] + c[3] + c[4] + 2 * c[5] - c[6]) / 12,
        (-s[1] - s[3] + s[4]) / 3,
        (s[2] + s[5] + s[6]) / 3,
        (-2 * s[1] + s[3] - s[4] + r3 * (s[2] - s[6])) / 6,
        (s[2] - 2 * s[5] + s[6] - r3 * (s[3] + s[4])) / 6,
        (-2 * s[1] + s[3] - s[4] - r3 * (s[2] - s[6])) / 6,
        (s[2] - 2 * s[5] + s[6] + r3 * (s[3] + s[4])) / 6,
    ]


_C13 = {}


def c13_constants(r):
    """The fifteen weights k1 .. k15 of the coset-split 13-point transform
    evaluated with the root w_13^r: built from the cosine (K) and sine (N) of
    2 pi r j / 13 over the cosets (1, 3, 9) and (8, 11, 7), each through its
    sum S, its U = f(j0) - (f(j1) + f(j2)) / 2 and its V = sqrt(3)/2 (f(j1) - f(j2))."""
    if r in _C13:
        return _C13[r]
    h3 = Decimal(3).sqrt() / 2
    q0, q2 = (1, 3, 9), (8, 11, 7)

    def parts(f, q):
        a, b_, c_ = (f(r * j, 13) for j in q)
        return a + b_ + c_, a - (b_ + c_) / 2, h3 * (b_ - c_)

    KS0, KU0, KV0 = parts(cos_turn, q0)
    KS2, KU2, KV2 = parts(cos_turn, q2)
    NS0, NU0, NV0 = parts(sin_turn, q0)
    NS2, NU2, NV2 = parts(sin_turn, q2)
    r6 = Decimal(3).sqrt() / 6
    v = [None,
         (KS0 - KS2) / 6,
         (NV0 + NU2) / 3, (NV2 - NU0) / 3,
         (KU0 - KU2) / 3, (KV2 - KV0) / 3, r6 * (KV2 - KV0), r6 * (KU0 - KU2),
         -NS2 / 3, -NS0 / 3,
         (KU0 + KU2) / 3, (KV0 + KV2) / 3, r6 * (KV0 + KV2), r6 * (KU0 + KU2),
         (NU2 - NV0) / 3, -(NU0 + NV2) / 3]
    _C13[r] = v
    return v


_VALUES = {}  # nearest doubles already computed, by (kind, a, b, sign)


class K:
    """One lane of a constant: sign * (value of kind with parameters a, b)."""

    __slots__ = ("kind", "a", "b", "sign")

    def __init__(self, kind, a, b, sign=1):
        self.kind, self.a, self.b, self.sign = kind, a, b, sign

    def exact(self):
        global _R13
        if self.kind == COS:
            v = cos_turn(self.a, self.b)
        elif self.kind == SIN:
            v = sin_turn(self.a, self.b)
        elif self.kind == SQRT:
            v = Decimal(self.a).sqrt() / self.b
        elif self.kind == RATIO:
            v = Decimal(self.a) / self.b
        elif self.kind == R13:
            if _R13 is None:
                _R13 = r13_kernels()
            v = _R13[self.a]
        elif self.kind == TW13:
            global _TW13
            if _TW13 is None:
                _TW13 = tw13_constants()
            v = _TW13[self.a]
        elif self.kind == C13:
            v = c13_constants(self.b)[self.a]
        else:
            v = Decimal(0)
        return self.sign * v

    def value(self):
        """The nearest double (a negative zero for a mask lane with sign -1)."""
        if self.kind == MASK:
            return -0.0 if self.sign < 0 else 0.0
        key = (self.kind, self.a, self.b, self.sign)
        v = _VALUES.get(key)
        if v is None:
            v = _VALUES[key] = float(self.exact())  # correctly rounded through the decimal string
        return v

    def negated(self):
        return K(self.kind, self.a, self.b, -self.sign)

    def key(self):
        return struct.pack("<d", self.value())


def one():
    return K(RATIO, 1, 1)


def half():
    return K(RATIO, 1, 2)


# ---- operation list ----------------------------------------------------------------


class V:
    """A value: an operation result with a pending sign."""

    __slots__ = ("id", "neg")

    def __init__(self, id_, neg=False):
        self.id, self.neg = id_, neg

    def __neg__(self):
        return V(self.id, not self.neg)


class SignedOps:
    """Value numbering and the sign-absorbing addition shared by the operation
    lists: a pending sign turns an addition into a subtraction (or stays
    pending on the sum), so it costs no instruction and keeps the bits."""

    def _new(self, op, *args):
        d = self.nvals
        self.nvals += 1
        self.ops.append((op, d, args))
        return d

    def add(self, x, y):
        self.count["add"] += 1
        if not x.neg and not y.neg:
            return V(self._new("add", x.id, y.id))
        if not x.neg and y.neg:
            return V(self._new("sub", x.id, y.id))
        if x.neg and not y.neg:
            return V(self._new("sub", y.id, x.id))
        return V(self._new("add", x.id, y.id), True)

    def sub(self, x, y):
        return self.add(x, -y)


class Builder(SignedOps):
    def __init__(self, radix, sigma, twiddled=False):
        self.radix, self.sigma, self.twiddled = radix, sigma, twiddled
        self.ops = []          # (op, dst, args)
        self.pool = []         # list of (K, K)
        self._pool_index = {}
        self.nvals = 0
        self.loaded = set()
        self.stored = set()
        self.count = {"add": 0, "mul": 0, "swap": 0, "xor": 0}

    # -- internals
    def _const(self, k0, k1):
        key = k0.key() + k1.key()
        if key not in self._pool_index:
            self._pool_index[key] = len(self.pool)
            self.pool.append((k0, k1))
        return self._pool_index[key]

    # -- the operations
    def load(self, j):
        assert 0 <= j < self.radix and j not in self.loaded, j
        assert not self.stored, "every load precedes the first store"
        self.loaded.add(j)
        return V(self._new("ld", j))

    def point(self, j):
        """Point j after its twiddle product W0_j (.) x_j + swap(x_j) (.) W1_j
        (point 0 has no factor); a plain load in an untwiddled body."""
        x = self.load(j)
        if not self.twiddled or j == 0:
            return x
        w0 = V(self._new("lw", j, 0))
        w1 = V(self._new("lw", j, 1))
        self.count["mul"] += 2
        p = V(self._new("mulv", x.id, w0.id))
        q = V(self._new("mulv", self.swap(x).id, w1.id))
        return self.add(p, q)

    def store(self, k, v):
        assert 0 <= k < self.radix and k not in self.stored, k
        assert not v.neg, "a value with a pending sign reached a store (output %d)" % k
        self.stored.add(k)
        self.ops.append(("st", None, (k, v.id)))

    def mulpair(self, x, k0, k1):
        """x multiplied lane by lane with the pair (k0, k1)."""
        self.count["mul"] += 1
        if x.neg:
            k0, k1 = k0.negated(), k1.negated()
        return V(self._new("mul", x.id, self._const(k0, k1)))

    def scale(self, x, k):
        return self.mulpair(x, k, k)

    def swap(self, x):
        self.count["swap"] += 1
        return V(self._new("swp", x.id), x.neg)

    def xor(self, x, lane):
        """Flip the sign bit of lane 0 (real) or lane 1 (imaginary)."""
        self.count["xor"] += 1
        m0 = K(MASK, 0, 0, -1 if lane == 0 else 1)
        m1 = K(MASK, 0, 0, -1 if lane == 1 else 1)
        return V(self._new("xor", x.id, self._const(m0, m1)), x.neg)

    # -- derived forms
    def times_i(self, x, s):
        """s*i*x for s = +1 or -1 by a lane mask and an exchange."""
        return self.swap(self.xor(x, 1 if s > 0 else 0))

    def times_i_pair(self, x, s, mag=None):
        """s*i*mag*x by one signed pair and an exchange: E(x (.) (s m, -s m))."""
        mag = mag or one()
        k0 = mag if s > 0 else mag.negated()
        return self.swap(self.mulpair(x, k0, k0.negated()))

    def rotate(self, x, c, s):
        """x * (c + sigma i s) as c*x + E(x) (.) (-sigma s, sigma s)."""
        sg = self.sigma
        p = self.scale(x, c)
        e = self.swap(x)
        k1 = s if sg > 0 else s.negated()
        q = self.mulpair(e, k1.negated(), k1)
        return self.add(p, q)

    def finish(self):
        assert len(self.loaded) == self.radix and len(self.stored) == self.radix


# ---- simulation ----------------------------------------------------------------------


def simulate(b, x, w=None):
    """Run the operation list on x (list of (re, im) floats), each operation
    rounded alone in double precision; w[j] = (W0_j, W1_j) are the factor
    vectors of a twiddled body. Returns the stored outputs."""
    vals = [None] * b.nvals
    pool = [(k0.value(), k1.value()) for k0, k1 in b.pool]
    out = [None] * b.radix
    for op, d, args in b.ops:
        if op == "ld":
            vals[d] = x[args[0]]
        elif op == "st":
            out[args[0]] = vals[args[1]]
        elif op == "add":
            a, c = vals[args[0]], vals[args[1]]
            vals[d] = (a[0] + c[0], a[1] + c[1])
        elif op == "sub":
            a, c = vals[args[0]], vals[args[1]]
            vals[d] = (a[0] - c[0], a[1] - c[1])
        elif op == "mul":
            a, k = vals[args[0]], pool[args[1]]
            vals[d] = (a[0] * k[0], a[1] * k[1])
        elif op == "swp":
            a = vals[args[0]]
            vals[d] = (a[1], a[0])
        elif op == "lw":
            vals[d] = w[args[0]][args[1]]
        elif op == "mulv":
            a, c = vals[args[0]], vals[args[1]]
            vals[d] = (a[0] * c[0], a[1] * c[1])
        elif op == "xor":
            a, (m0, m1) = vals[args[0]], b.pool[args[1]]
            vals[d] = (-a[0] if m0.sign < 0 else a[0], -a[1] if m1.sign < 0 else a[1])
    return out
