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

import sys

from ir import Builder, K, RATIO, V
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


def rooted(form, R):
    """The transform of form with root w^R: output t is the standard output
    R t mod L (the same arithmetic, the outputs permuted)."""
    def f(b, V):
        Y = form(b, V)
        L = len(V)
        return [Y[(R * t) % L] for t in range(L)]
    return f


def ct9(b, u, R=1):
    """9-point transform with root w_9^R as Cooley-Tukey 3 x 3: 3-point forms
    (root w_3^R) over the classes (u_h, u_{h+3}, u_{h+6}), outputs rho = 1, 2 of
    classes 1, 2 rotated by w_9^{R h rho}, 3-point forms (root w_3^R) over h;
    output rho + 3 sigma."""
    W = [rooted(sym, R)(b, [u[h], u[h + 3], u[h + 6]]) for h in range(3)]
    for h in (1, 2):
        for rho in (1, 2):
            e = (R * h * rho) % 9
            W[h][rho] = b.rotate(W[h][rho], c(e, 9), s(e, 9))
    y = [None] * 9
    for rho in range(3):
        Y = rooted(sym, R)(b, [W[h][rho] for h in range(3)])
        for sg in range(3):
            y[rho + 3 * sg] = Y[sg]
    return y


def bv9(b):
    """Cooley-Tukey 3 x 3: 3-point forms over residue classes, outputs q = 1, 2
    of classes 1, 2 times w^{rq}, 3-point forms over r; k = q + 3u."""
    store_all(b, ct9(b, loads(b)))


def rotate_e(b, v, e, m):
    """v w_m^e by a rotation; e = m/4 and 3m/4 (i and -i) by the +-1 slot."""
    e %= m
    if e == 0:
        return v
    if 4 * e == m:
        return times_i_slot(b, v)
    if 4 * e == 3 * m:
        return b.mulpair(b.swap(v), PLUS_ONE, MINUS_ONE)
    return b.rotate(v, c(e, m), s(e, m))


def four_mask(b, V):
    """4-point transform, i by a sign mask and an exchange."""
    a, bb = b.add(V[0], V[2]), b.sub(V[0], V[2])
    p = b.add(V[1], V[3])
    e = b.times_i(b.sub(V[1], V[3]), 1)
    return [b.add(a, p), b.add(bb, e), b.sub(a, p), b.sub(bb, e)]


def dif8(b, u, R=1):
    """8-point transform with root w_8^R as decimation in frequency 2 x 4:
    differences rotated by w_8^{R r}, 4-point transforms with root w_4^R."""
    S = [b.add(u[r], u[r + 4]) for r in range(4)]
    D = [rotate_e(b, b.sub(u[r], u[r + 4]), R * r, 8) for r in range(4)]
    E, O = rooted(four, R)(b, S), rooted(four, R)(b, D)
    y = [None] * 8
    for k in range(4):
        y[2 * k], y[2 * k + 1] = E[k], O[k]
    return y


def pfa_rot(b, x, a, bb, first, second):
    """Prime-factor split m = a x b with the same map on both sides: group r
    holds x_{(b p + a r) mod m}, the a-point transforms have root w_a^{b mod a},
    the b-point ones root w_b^{a mod b}; (q, t) goes to y_{(b q + a t) mod m}.
    first and second take the root exponent and return the form; second also
    the column q."""
    m = a * bb
    Z = [first(bb % a)(b, [x[(bb * p + a * r) % m] for p in range(a)]) for r in range(bb)]
    y = [None] * m
    for q in range(a):
        Y = second(a % bb, q)(b, [Z[r][q] for r in range(bb)])
        for t in range(bb):
            y[(bb * q + a * t) % m] = Y[t]
    return y


def bv18(b):
    store_all(b, pfa_rot(b, loads(b), 2, 9, lambda R: two,
                         lambda R, q: (lambda b_, u: ct9(b_, u, R))))


def bv20(b):
    store_all(b, pfa_rot(b, loads(b), 4, 5, lambda R: rooted(four_mask, R),
                         lambda R, q: rooted(sym, R)))


def bv_pfa_sym(a, bb):
    def f(b):
        store_all(b, pfa_rot(b, loads(b), a, bb, lambda R: rooted(sym, R) if a > 2 else two,
                             lambda R, q: rooted(sym, R)))
    return f


def bv24(b):
    store_all(b, pfa_rot(b, loads(b), 3, 8, lambda R: rooted(sym, R),
                         lambda R, q: (lambda b_, u: dif8(b_, u, R))))


def bv27(b):
    """Cooley-Tukey 9 x 3: 9-point transforms of the classes x_{3p+h}, rotations
    by w_27^{h p'}, 3-point forms over h; output p' + 9 sigma."""
    x = loads(b)
    Z = [ct9(b, [x[3 * p + h] for p in range(9)]) for h in range(3)]
    for h in (1, 2):
        for p in range(1, 9):
            Z[h][p] = b.rotate(Z[h][p], c(h * p, 27), s(h * p, 27))
    y = [None] * 27
    for p in range(9):
        Y = sym(b, [Z[h][p] for h in range(3)])
        for sg in range(3):
            y[p + 9 * sg] = Y[sg]
    store_all(b, y)


def bv28(b):
    store_all(b, pfa_rot(b, loads(b), 7, 4, lambda R: rooted(sym, R),
                         lambda R, q: rooted(four, R)))


def bv30(b):
    """Prime-factor 2 x 5 x 3: j = (15 j1 + 6 j2 + 10 j3) mod 30 on both sides,
    standard roots; 2-point over j1, 5-point over j2 (sums: symmetric-pair
    form, differences: reduced form), 3-point over j3."""
    x = loads(b)
    V = {}
    for j2 in range(5):
        for j3 in range(3):
            j = (6 * j2 + 10 * j3) % 30
            V[0, j2, j3], V[1, j2, j3] = two(b, [x[j], x[(j + 15) % 30]])
    W = {}
    for k1 in range(2):
        for j3 in range(3):
            Y = (sym if k1 == 0 else reduced5)(b, [V[k1, j2, j3] for j2 in range(5)])
            for k2 in range(5):
                W[k1, k2, j3] = Y[k2]
    y = [None] * 30
    for k1 in range(2):
        for k2 in range(5):
            Y = sym(b, [W[k1, k2, j3] for j3 in range(3)])
            for k3 in range(3):
                y[(15 * k1 + 6 * k2 + 10 * k3) % 30] = Y[k3]
    store_all(b, y)


def bv10(b):
    store_all(b, pfa(b, loads(b), 2, 5, two, lambda q: sym if q == 0 else reduced5))


def bv12(b):
    store_all(b, pfa(b, loads(b), 4, 3, four, lambda q: sym))


def bv14(b):
    store_all(b, pfa(b, loads(b), 2, 7, two, lambda q: sym))


def bv15(b):
    store_all(b, pfa(b, loads(b), 3, 5, sym, lambda q: reduced5))


def bv16(b):
    store_all(b, sixteen(b, loads(b)))


def sixteen(b, x):
    """Radix-2 decimation in frequency, the odd half with real coefficients:
    products h, gamma = cos(pi/8), sigma = sin(pi/8) in both lanes; every +-i
    by an exchange and a sign mask."""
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
    return y


# ---- lengths 33 to 48 ----------------------------------------------------------------------


def bv_pfa(L, M, first, second):
    def f(b):
        store_all(b, pfa(b, loads(b), L, M, first, lambda q: second))
    return f


def bv39(b):
    lam = bv13_multipliers()
    store_all(b, pfa(b, loads(b), 13, 3, lambda b_, z: rader13(b_, z, lam), lambda q: sym))


def bv40(b):
    """Prime-factor 5 x 8: reduced 5-point forms, then 8-point transforms in
    frequency with the differences rotated by w_8^{5r} (odd outputs at
    u = 5 + 2v mod 8)."""
    def eight(b_, w):
        a = [b_.add(w[r], w[r + 4]) for r in range(4)]
        d = [rotate_e(b_, b_.sub(w[r], w[r + 4]), 5 * r, 8) for r in range(4)]
        E, O = four(b_, a), four(b_, d)
        y = [None] * 8
        for v in range(4):
            y[2 * v], y[(5 + 2 * v) % 8] = E[v], O[v]
        return y
    store_all(b, pfa(b, loads(b), 5, 8, reduced5, lambda q: eight))


def bv42(b):
    """Prime-factor 2 x 3 x 7 in one map x_{(21 a + 14 b + 6 h) mod 42}; outputs
    by the remainders mod 2, 3, 7."""
    x = loads(b)
    V = {}
    for bb in range(3):
        for h in range(7):
            j = (14 * bb + 6 * h) % 42
            V[0, bb, h], V[1, bb, h] = two(b, [x[j], x[(j + 21) % 42]])
    W = {}
    for a in range(2):
        for h in range(7):
            Y = sym(b, [V[a, bb, h] for bb in range(3)])
            for k3 in range(3):
                W[a, k3, h] = Y[k3]
    y = [None] * 42
    for a in range(2):
        for k3 in range(3):
            Y = sym(b, [W[a, k3, h] for h in range(7)])
            for k7 in range(7):
                y[next(k for k in range(42) if k % 2 == a and k % 3 == k3 and k % 7 == k7)] = Y[k7]
    store_all(b, y)


def bv45(b):
    """Prime-factor 5 x 9: reduced 5-point forms, then 9-point transforms as
    Cooley-Tukey 3 x 3 with the representative 5 for the third branch."""
    def nine(b_, w):
        U = [sym(b_, [w[r0], w[r0 + 3], w[r0 + 6]]) for r0 in range(3)]
        for r0 in (1, 2):
            U[r0][1] = b_.rotate(U[r0][1], c(r0, 9), s(r0, 9))
            U[r0][2] = b_.rotate(U[r0][2], c(5 * r0, 9), s(5 * r0, 9))
        y = [None] * 9
        for br, base in ((0, 0), (1, 1), (2, 5)):
            Y = sym(b_, [U[r0][br] for r0 in range(3)])
            for v in range(3):
                y[(base + 3 * v) % 9] = Y[v]
        return y
    store_all(b, pfa(b, loads(b), 5, 9, reduced5, lambda q: nine))


def bv36(b):
    """Cooley-Tukey 3 x 12 with the branches 0, +1, -1: the 3-point sums, and
    the cosine and sine parts A_r, B_r rotated together into P_r, Q_r; 12-point
    transforms of S (3 x 4), of P and of Q (4 x 3); y_{3u+1} = P_u + i Q_u,
    y_{3u-1} = P_u - i Q_u (formed from the parts of the two transforms)."""
    x = loads(b)
    S, P, Q = [], [], []
    for r in range(12):
        u, v = x[r + 12], x[r + 24]
        sm, d = b.add(u, v), b.sub(u, v)
        S.append(b.add(x[r], sm))
        A = b.sub(x[r], b.scale(sm, rat(1, 2)))
        B = b.scale(d, s(1, 3))
        if r == 0:
            P.append(A)
            Q.append(B)
        elif r == 9:
            P.append(-B)
            Q.append(A)
        else:
            cr, sr = c(r, 36), s(r, 36)
            P.append(b.sub(b.scale(A, cr), b.scale(B, sr)))
            Q.append(b.add(b.scale(A, sr), b.scale(B, cr)))
    y = [None] * 36
    Y0 = pfa(b, S, 3, 4, sym, lambda q: four_mask)
    for u in range(12):
        y[3 * u] = Y0[u]
    # Branches +-1: the 12-point transforms of P and Q (4 x 3, 4-point first)
    # keep the odd 4-point outputs as their parts R +- i I, run the 3-point
    # forms on R and on I, and every output pair takes one product by i.
    def twelve_parts(X):
        even, Rs, Is = {0: [], 2: []}, [], []
        for cc in range(3):
            g = [X[(3 * tt + 4 * cc) % 12] for tt in range(4)]
            s02, d02 = b.add(g[0], g[2]), b.sub(g[0], g[2])
            s13, d13 = b.add(g[1], g[3]), b.sub(g[1], g[3])
            even[0].append(b.add(s02, s13))
            even[2].append(b.sub(s02, s13))
            Rs.append(d02)
            Is.append(d13)
        return {0: sym(b, even[0]), 2: sym(b, even[2])}, sym(b, Rs), sym(b, Is)

    def crt12(q1, t3):
        return next(u for u in range(12) if u % 4 == q1 and u % 3 == t3)

    EP, RP, IP = twelve_parts(P)
    EQ, RQ, IQ = twelve_parts(Q)
    for q1 in (0, 2):
        for t3 in range(3):
            u = crt12(q1, t3)
            iq = b.times_i(EQ[q1][t3], 1)
            y[3 * u + 1], y[(3 * u - 1) % 36] = b.add(EP[q1][t3], iq), b.sub(EP[q1][t3], iq)
    for t3 in range(3):
        u1, u3 = crt12(1, t3), crt12(3, t3)
        X1, Y1 = b.sub(RP[t3], IQ[t3]), b.add(IP[t3], RQ[t3])
        X2, Y2 = b.add(RP[t3], IQ[t3]), b.sub(IP[t3], RQ[t3])
        i1, i2 = b.times_i(Y1, 1), b.times_i(Y2, 1)
        y[3 * u1 + 1], y[(3 * u3 - 1) % 36] = b.add(X1, i1), b.sub(X1, i1)
        y[(3 * u1 - 1) % 36], y[3 * u3 + 1] = b.add(X2, i2), b.sub(X2, i2)
    store_all(b, y)


def bv48(b):
    store_all(b, pfa(b, loads(b), 16, 3, sixteen, lambda q: sym))


# ---- bv13: the Rader-type form ------------------------------------------------------------
#
# The 13-point transform through a cyclic convolution of length 12 over the
# positions in generator order (generator 2), split 3 x 4 along the subgroups
# {1, 3, 9} and {1, 5, 12, 8}. Every slot holds one value in both lanes (the
# values of the real lane of the design's slots): the whole body is then a real
# linear map applied to both lanes alike, and y_k = A_k +- i B_k. The fifteen
# block multipliers are parts of the transformed kernel
#   K(p, q) = 1/12 sum_{m<3, l<4} w^{3^m 5^l mod 13} e^{-2 pi i (m p/3 + l q/4)},
# w = e^{+2 pi i/13}; which part, with which factor and sign, each block slot
# takes is derived here: the outputs are affine in the block multipliers, so
# a least-squares solve over the thirteen impulses gives their values, each is
# matched to a part of K (2 Re, 2 Im, sqrt 3 Re, sqrt 3 Im, up to sign) and
# the result is checked against the exact transform like every body.

from decimal import Decimal  # noqa: E402
import functools  # noqa: E402
import ir  # noqa: E402
from ir import cos_turn, sin_turn, simulate  # noqa: E402

KIND_BV13 = 20  # descriptor kind of a block multiplier: a = 4 p + q, b = 2 f + part
ir.KIND_NAMES[KIND_BV13] = "bv13"
_FACTORS = [Decimal(2), Decimal(3).sqrt()]  # f = 0: 2 x part, f = 1: sqrt(3) x part


@functools.lru_cache(maxsize=None)
def kernel13(p, q):
    """K(p, q) as (re, im) in decimal arithmetic."""
    re = im = Decimal(0)
    for m in range(3):
        for l in range(4):
            j = (pow(3, m) * pow(5, l)) % 13
            wr, wi = cos_turn(j, 13), sin_turn(j, 13)
            num, den = 4 * m * p + 3 * l * q, 12  # e^{-2 pi i (m p/3 + l q/4)}
            er, ei = cos_turn(num, den), -sin_turn(num, den)
            re += wr * er - wi * ei
            im += wr * ei + wi * er
    return re / 12, im / 12


class Mult(K):
    """A block multiplier: an exact part of K, or a trial value while the
    signs and parts are being derived."""

    __slots__ = ("trial",)

    def __init__(self, a, b, sign=1, trial=None):
        K.__init__(self, KIND_BV13, a, b, sign)
        self.trial = trial

    def exact(self):
        if self.trial is not None:
            return self.sign * self.trial
        re, im = kernel13(self.a // 4, self.a % 4)
        return self.sign * _FACTORS[self.b // 2] * (im if self.b % 2 else re)

    def value(self):
        if self.trial is not None:  # trial values are not kept
            return float(self.exact())
        return K.value(self)

    def negated(self):
        return Mult(self.a, self.b, -self.sign, self.trial)


BV13_BLOCKS = [("G", 2), ("H", 4), ("J", 4), ("L", 2), ("M", 2)]
BV13_SLOTS = [(name, i) for name, k in BV13_BLOCKS for i in range(k)]
_BV13_LAM = None


def rader13_parts(b, x, lam):
    """The 13-point transform of x (x[0] the centre) with the block
    multipliers lam[(block, i)] (root w_13): output 0, and the cosine and
    sine parts A_k, B_k of the pairs k, 13 - k (k = 1 .. 6)."""
    half, k3 = rat(1, 2), sq(3, 2).negated()
    S, T, U = {}, {}, {}
    for a in (1, 5, 12, 8):
        u, v = x[(3 * a) % 13], x[(9 * a) % 13]
        pa = b.add(u, v)
        S[a] = b.add(x[a], pa)
        T[a] = b.sub(x[a], b.scale(pa, half))
        U[a] = b.scale(b.sub(u, v), k3)
    s1, s2 = b.add(S[1], S[12]), b.sub(S[1], S[12])
    s3, s4 = b.add(S[8], S[5]), b.sub(S[8], S[5])
    P0, P2 = b.add(s1, s3), b.sub(s1, s3)
    y = [None] * 13
    y[0] = b.add(x[0], P0)
    t1, t2 = b.add(T[1], T[12]), b.sub(T[1], T[12])
    t3, t4 = b.add(T[8], T[5]), b.sub(T[8], T[5])
    w1, w2 = b.add(U[1], U[12]), b.sub(U[12], U[1])
    w3, w4 = b.add(U[8], U[5]), b.sub(U[5], U[8])
    e1, e2 = b.sub(t2, w4), b.add(t2, w4)
    e3, e4 = b.add(t1, t3), b.sub(t1, t3)
    e5, e6 = b.add(w2, t4), b.sub(w2, t4)
    e7, e8 = b.add(w1, w3), b.sub(w3, w1)
    E = b.sub(x[0], b.scale(P0, rat(1, 12)))
    F = b.scale(P2, sq(13, 12))

    def block(name, a, bb, first_minus):
        l1, l2 = lam[(name, 0)], lam[(name, 1)]
        l3, l4 = (lam[(name, 2)], lam[(name, 3)]) if (name, 2) in lam else (l2, l1)
        p1, p2 = b.scale(a, l1), b.scale(bb, l2)
        p3, p4 = b.scale(a, l3), b.scale(bb, l4)
        if first_minus:
            return b.sub(p1, p2), b.add(p3, p4)
        return b.add(p1, p2), b.sub(p3, p4)

    G1, G2 = block("G", s2, s4, True)
    H1, H2 = block("H", e3, e7, False)
    J1, J2 = block("J", e4, e8, False)
    L1, L2 = block("L", e2, e6, True)
    M1, M2 = block("M", e1, e5, False)
    R = b.add(E, H1)
    Rp = b.sub(E, b.scale(H1, half))
    R2, R3 = b.add(Rp, H2), b.sub(Rp, H2)
    Q = b.add(F, J1)
    Qp = b.sub(F, b.scale(J1, half))
    Q2, Q3 = b.sub(Qp, J2), b.add(Qp, J2)
    A = {1: b.add(R, Q), 5: b.sub(R, Q), 2: b.sub(R2, Q2), 3: b.add(R2, Q2),
         4: b.add(R3, Q3), 6: b.sub(R3, Q3)}
    a1, a2 = b.add(L1, M1), b.sub(M1, L1)
    a3, a4 = b.sub(L2, M2), b.add(L2, M2)
    r1 = b.scale(a2, k3)
    r2 = b.add(b.scale(a3, k3), b.scale(a1, rat(-1, 2)))
    r3 = b.sub(b.scale(a3, sq(3, 4)), b.scale(a1, rat(3, 4)))
    B = {1: b.add(G2, a4), 2: b.sub(r2, G1)}
    z1 = b.add(b.scale(r2, half), G1)
    z2 = b.sub(G2, b.scale(a4, half))
    B[5], B[6] = b.add(z1, r3), b.sub(r3, z1)
    B[3], B[4] = b.add(z2, r1), b.sub(z2, r1)
    return y, A, B


def rader13(b, x, lam):
    y, A, B = rader13_parts(b, x, lam)
    # y_k = A_k + i B_k, y_{13-k} = A_k - i B_k, except k = 4, 5 (signs swapped)
    for k in range(1, 7):
        iB = b.times_i(B[k], 1)
        plus, minus = (k, 13 - k) if k not in (4, 5) else (13 - k, k)
        y[plus], y[minus] = b.add(A[k], iB), b.sub(A[k], iB)
    return y


def rader13_rooted_parts(b, z, lam, R):
    """The 13-point transform with root w_13^R as parts: output 0, and for
    q = 1 .. 6 (A, B) with output q = A + i B, output 13 - q = A - i B (B
    carrying a pending sign where needed). The same operations as the
    transform with its own root: output q is its output R q mod 13."""
    y, A, B = rader13_parts(b, z, lam)
    parts = {}
    for q in range(1, 7):
        k = (R * q) % 13
        kk = min(k, 13 - k)
        plus = kk if kk not in (4, 5) else 13 - kk
        parts[q] = (A[kk], B[kk] if k == plus else -B[kk])
    return y[0], parts


def bv26(b):
    """Prime-factor 13 x 2, 13-point first (root w_13^2) over the even and the
    odd elements; the 13-point outputs are never formed: their cosine and
    sine parts are joined across the groups first; y_{(2q + 13t) mod 26}."""
    lam = bv13_multipliers()
    x = loads(b)
    g = [rader13_rooted_parts(b, [x[(2 * p + 13 * r) % 26] for p in range(13)], lam, 2)
         for r in range(2)]
    y = [None] * 26
    y[0], y[13] = b.add(g[0][0], g[1][0]), b.sub(g[0][0], g[1][0])
    for q in range(1, 7):
        (A0, B0), (A1, B1) = g[0][1][q], g[1][1][q]
        for t, (A, B) in enumerate(((b.add(A0, A1), b.add(B0, B1)),
                                    (b.sub(A0, A1), b.sub(B0, B1)))):
            iB = b.times_i(B, 1) if not B.neg else -b.times_i(-B, 1)
            y[(2 * q + 13 * t) % 26] = b.add(A, iB)
            y[(2 * (13 - q) + 13 * t) % 26] = b.sub(A, iB)
    store_all(b, y)


def _solve(M, v):
    """Least squares by the normal equations (small, well conditioned)."""
    n = len(M[0])
    N = [[sum(r[i] * r[j] for r in M) for j in range(n)] for i in range(n)]
    rhs = [sum(r[i] * vv for r, vv in zip(M, v)) for i in range(n)]
    for c0 in range(n):
        piv = max(range(c0, n), key=lambda r: abs(N[r][c0]))
        N[c0], N[piv] = N[piv], N[c0]
        rhs[c0], rhs[piv] = rhs[piv], rhs[c0]
        for r in range(n):
            if r != c0 and N[r][c0]:
                f = N[r][c0] / N[c0][c0]
                N[r] = [a - f * bb for a, bb in zip(N[r], N[c0])]
                rhs[r] -= f * rhs[c0]
    return [rhs[i] / N[i][i] for i in range(n)]


def bv13_multipliers():
    """Derives the fifteen block slots: (block, i) -> Mult."""
    global _BV13_LAM
    if _BV13_LAM is not None:
        return _BV13_LAM

    def outputs(values):
        lam = {key: Mult(0, 0, 1, Decimal(repr(v))) for key, v in zip(BV13_SLOTS, values)}
        bb = Builder(13, 1)
        store_all(bb, rader13(bb, loads(bb), lam))
        res = []
        for j in range(13):
            x = [(0.0, 0.0)] * 13
            x[j] = (1.0, 0.0)
            y = simulate(bb, x)
            res += [v for pair in y for v in pair]
        return res

    n = len(BV13_SLOTS)
    base = outputs([0.0] * n)
    cols = []
    for i in range(n):
        e = [0.0] * n
        e[i] = 1.0
        cols.append([a - c0 for a, c0 in zip(outputs(e), base)])
    want = []
    for j in range(13):
        for k in range(13):
            want += [float(cos_turn(j * k, 13)), float(sin_turn(j * k, 13))]
    rows = [[cols[i][r] for i in range(n)] for r in range(len(base))]
    sol = _solve(rows, [w - c0 for w, c0 in zip(want, base)])
    lam = {}
    for key, v in zip(BV13_SLOTS, sol):
        best = None
        for pq in range(12):
            for code in range(4):
                for sign in (1, -1):
                    m = Mult(pq, code, sign)
                    d = abs(float(m.exact()) - v)
                    if best is None or d < best[0]:
                        best = (d, m)
        if best[0] > 1e-9:
            raise AssertionError("bv13: block slot %r = %r is no part of the kernel" % (key, v))
        lam[key] = best[1]
    _BV13_LAM = lam
    return lam


def bv13(b):
    store_all(b, rader13(b, loads(b), bv13_multipliers()))


# ---- lengths 49 to 63 ----------------------------------------------------------------------


def nine_rep(reps):
    """9-point transform as Cooley-Tukey 3 x 3 with the first-stage outputs
    1, 2 represented by reps[1], reps[2]: twiddles w_9^{h q'}, outputs
    (q' + 3u) mod 9."""
    def f(b, w):
        U = [sym(b, [w[h], w[h + 3], w[h + 6]]) for h in range(3)]
        for h in (1, 2):
            for q in (1, 2):
                e = (h * reps[q]) % 9
                U[h][q] = b.rotate(U[h][q], c(e, 9), s(e, 9))
        y = [None] * 9
        for q in range(3):
            Y = sym(b, [U[h][q] for h in range(3)])
            for u in range(3):
                y[(reps[q] + 3 * u) % 9] = Y[u]
        return y
    return f


def sym_mask(b, V):
    """Symmetric-pair form with the sines in both lanes and each i B_k by a
    sign mask and an exchange."""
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
            tt = b.scale(D[j], s(red, m))
            if e > h:
                tt = -tt
            B = tt if B is None else b.add(B, tt)
        iB = b.times_i(B, 1)
        y[k], y[m - k] = b.add(A, iB), b.sub(A, iB)
    return y


def bv49(b):
    """Cooley-Tukey 7 x 7: 7-point forms over the classes, outputs rotated by
    w_49^{r q}, 7-point forms over r; y_{q + 7u}."""
    x = loads(b)
    X = [sym(b, [x[r + 7 * t] for t in range(7)]) for r in range(7)]
    for r in range(1, 7):
        for q in range(1, 7):
            X[r][q] = b.rotate(X[r][q], c(r * q, 49), s(r * q, 49))
    y = [None] * 49
    for q in range(7):
        Y = sym(b, [X[r][q] for r in range(7)])
        for u in range(7):
            y[q + 7 * u] = Y[u]
    store_all(b, y)


def bv52(b):
    """Prime-factor 13 x 4 (outputs k = q mod 13, u mod 4): the 13-point
    outputs are never formed; the 4-point transforms run on their cosine and
    sine parts, so that each output pair takes one product by i."""
    lam = bv13_multipliers()
    x = loads(b)
    g = [rader13_rooted_parts(b, [x[(4 * p + 13 * r) % 52] for p in range(13)], lam, 1)
         for r in range(4)]
    y = [None] * 52

    def at(q, u):
        return next(k for k in range(52) if k % 13 == q and k % 4 == u)

    Y0 = four_mask(b, [g[r][0] for r in range(4)])
    for u in range(4):
        y[at(0, u)] = Y0[u]
    for q in range(1, 7):
        A = [g[r][1][q][0] for r in range(4)]
        B = [g[r][1][q][1] for r in range(4)]
        sA, dA = b.add(A[0], A[2]), b.sub(A[0], A[2])
        tA, eA = b.add(A[1], A[3]), b.sub(A[1], A[3])
        sB, dB = b.add(B[0], B[2]), b.sub(B[0], B[2])
        tB, eB = b.add(B[1], B[3]), b.sub(B[1], B[3])
        # (X, Y, u of output q, u of output 13 - q): outputs X + i Y and X - i Y
        for X, Y, u, v in ((b.add(sA, tA), b.add(sB, tB), 0, 0),
                           (b.sub(sA, tA), b.sub(sB, tB), 2, 2),
                           (b.sub(dA, eB), b.add(eA, dB), 1, 3),
                           (b.add(dA, eB), b.sub(dB, eA), 3, 1)):
            iY = b.times_i(Y, 1)
            y[at(q, u)], y[at(13 - q, v)] = b.add(X, iY), b.sub(X, iY)
    store_all(b, y)


def bv54(b):
    """Cooley-Tukey 3 x 18: 3-point forms over x_{r + 18t}, rotations by
    w_54^{r q}, 18-point transforms (prime-factor 2 x 9, the 9-point ones
    Cooley-Tukey 3 x 3 with the representatives 0, 4, 2); y_{q + 3u}."""
    x = loads(b)
    X = [sym(b, [x[r + 18 * t] for t in range(3)]) for r in range(18)]
    for r in range(1, 18):
        for q in (1, 2):
            X[r][q] = b.rotate(X[r][q], c(r * q, 54), s(r * q, 54))
    y = [None] * 54
    for q in range(3):
        Y = pfa(b, [X[r][q] for r in range(18)], 2, 9, two, lambda bb: nine_rep((0, 4, 2)))
        for u in range(18):
            y[q + 3 * u] = Y[u]
    store_all(b, y)


def bv56(b):
    store_all(b, pfa(b, loads(b), 8, 7, dif8, lambda q: sym))


def bv60(b):
    """Prime-factor 4 x 3 x 5 in one map x_{(15 a1 + 20 a2 + 12 a3) mod 60}."""
    x = loads(b)
    V = {}
    for a2 in range(3):
        for a3 in range(5):
            Y = four(b, [x[(15 * a1 + 20 * a2 + 12 * a3) % 60] for a1 in range(4)])
            for q1 in range(4):
                V[q1, a2, a3] = Y[q1]
    W = {}
    for q1 in range(4):
        for a3 in range(5):
            Y = sym(b, [V[q1, a2, a3] for a2 in range(3)])
            for q2 in range(3):
                W[q1, q2, a3] = Y[q2]
    y = [None] * 60
    for q1 in range(4):
        for q2 in range(3):
            Y = reduced5(b, [W[q1, q2, a3] for a3 in range(5)])
            for q3 in range(5):
                y[next(k for k in range(60) if k % 4 == q1 and k % 3 == q2 and k % 5 == q3)] = Y[q3]
    store_all(b, y)


# ---- lengths 25 and 50: Cooley-Tukey 5 x 5 with paired rotations ------------------------


def reduced5_parts(b, z):
    """Reduced 5-point form without its outputs: output 0, and the cosine and
    sine parts A_1, B_1, A_2, B_2 (outputs 1, 4 = A_1 +- i B_1, 2, 3 = A_2 +- i B_2),
    the sines in both lanes."""
    s1, s2 = b.add(z[1], z[4]), b.add(z[2], z[3])
    d1, d2 = b.sub(z[1], z[4]), b.sub(z[2], z[3])
    T = b.add(s1, s2)
    y0 = b.add(z[0], T)
    a = b.sub(z[0], b.scale(T, rat(1, 4)))
    h = b.scale(b.sub(s1, s2), sq(5, 4))
    s72, s36 = s(1, 5), s(2, 5)
    B1 = b.add(b.scale(d1, s72), b.scale(d2, s36))
    B2 = b.sub(b.scale(d1, s36), b.scale(d2, s72))
    return y0, b.add(a, h), B1, b.sub(a, h), B2


def ct25(b, z, reps):
    """25-point transform as Cooley-Tukey 5 x 5 (classes z_{h + 5p}): reduced
    5-point forms without outputs; for the output pair {r, 5 - r} of
    representative r in reps (r and -r) the parts A, B' (A + i B' the class's
    output r mod 5) rotated together by w_25^{h r}: P = C A - S B',
    Q = S A + C B', P + i Q and P - i Q the two rotated outputs; column 0
    and, per pair, the parts of the 5-point forms over h of P and of Q
    joined into the outputs r + 5u and -r - 5u by one product by i each."""
    parts = [reduced5_parts(b, [z[h + 5 * p] for p in range(5)]) for h in range(5)]
    y = [None] * 25
    Y0 = reduced5(b, [parts[h][0] for h in range(5)])
    for u in range(5):
        y[5 * u] = Y0[u]
    for r in reps:
        P, Q = [], []
        for h in range(5):
            _, A1, B1, A2, B2 = parts[h]
            A, B = {1: (A1, B1), 4: (A1, -B1), 2: (A2, B2), 3: (A2, -B2)}[r % 5]
            if h == 0:
                P.append(A)
                Q.append(B)
                continue
            e = (h * r) % 25
            C, S = c(e, 25), s(e, 25)
            P.append(b.sub(b.scale(A, C), b.scale(B, S)))
            Q.append(b.add(b.scale(A, S), b.scale(B, C)))
        ZP, A1P, B1P, A2P, B2P = reduced5_parts(b, P)
        ZQ, A1Q, B1Q, A2Q, B2Q = reduced5_parts(b, Q)
        for u, X, Y in ((0, ZP, ZQ),
                        (1, b.sub(A1P, B1Q), b.add(B1P, A1Q)),
                        (4, b.add(A1P, B1Q), b.sub(A1Q, B1P)),
                        (2, b.sub(A2P, B2Q), b.add(B2P, A2Q)),
                        (3, b.add(A2P, B2Q), b.sub(A2Q, B2P))):
            iY = b.times_i(Y, 1)
            y[(r + 5 * u) % 25], y[(-r - 5 * u) % 25] = b.add(X, iY), b.sub(X, iY)
    return y


def bv25(b):
    store_all(b, ct25(b, loads(b), (1, 2)))


def bv50(b):
    """Prime-factor 25 x 2 (z_t = x_{(2t + 25r) mod 50}, outputs k = p mod 25,
    u mod 2); the 25-point transforms with the representatives -4, 2, -2, 4."""
    store_all(b, pfa(b, loads(b), 25, 2, lambda b_, z: ct25(b_, z, (4, 2)), lambda q: two))


# ---- length 32: conjugate-pair groups over a 16-point part -------------------------------


def pair_group(b, S, D, e, m):
    """Group of four conjugate pairs with sums S[t], differences D[t] and
    angle theta_k = 2 pi e k / m: for k = 0 .. 3 the rotated values
    R_k = cos theta_k E_k + sin theta_k F_k and R'_k = cos theta_k F_k - sin theta_k E_k."""
    s02, d02s = b.add(S[0], S[2]), b.sub(S[0], S[2])
    s13, d13s = b.add(S[1], S[3]), b.sub(S[1], S[3])
    s02d, d02d = b.add(D[0], D[2]), b.sub(D[0], D[2])
    s13d, d13d = b.add(D[1], D[3]), b.sub(D[1], D[3])
    i13 = b.times_i(d13d, 1)
    i02 = b.times_i(d02d, 1)
    E = [b.add(s02, s13), b.add(d02s, i13), b.sub(s02, s13), b.sub(d02s, i13)]
    F = [b.times_i(b.add(s02d, s13d), 1), b.sub(i02, d13s), b.times_i(b.sub(s02d, s13d), 1),
         b.add(d13s, i02)]
    R, Rp = [], []
    for k in range(4):
        ek = (e * k) % m
        if ek == 0:
            R.append(E[k])
            Rp.append(F[k])
            continue
        C, Sn = c(ek, m), s(ek, m)
        R.append(b.add(b.scale(E[k], C), b.scale(F[k], Sn)))
        Rp.append(b.sub(b.scale(F[k], C), b.scale(E[k], Sn)))
    return R, Rp


def bv32(b):
    """y_k = U_k + O_k, y_{k+16} = U_k - O_k: U the 16-point transform of the even
    elements (an 8-point transform of the multiples of four and the conjugate-
    pair group of the elements 2 mod 4), O from the conjugate-pair groups of
    the elements +-1 and +-3 mod 8."""
    x = loads(b)

    def group(first):
        js = [(first + 8 * t) % 32 for t in range(4)]
        return ([b.add(x[j], x[32 - j]) for j in js], [b.sub(x[j], x[32 - j]) for j in js])

    h = SQRT_HALF
    S1, D1 = group(1)
    S3, D3 = group(3)
    S2, D2 = group(2)
    R1, R1p = pair_group(b, S1, D1, 1, 32)
    R3, R3p = pair_group(b, S3, D3, 3, 32)
    V1 = R1 + R1p
    V3 = R3 + [-v for v in R3p]
    O = [None] * 16
    for k in range(4):
        O[k] = b.add(V1[k], V3[k])
        O[k + 8] = b.add(V1[k + 4], V3[k + 4])
        a = b.sub(b.add(V1[k], V1[k + 4]), b.add(V3[k], V3[k + 4]))
        O[k + 4] = b.scale(a, h)
        bb = b.sub(b.sub(V1[k], V1[k + 4]), b.sub(V3[k], V3[k + 4]))
        O[k + 12] = -b.scale(bb, h)
    # M: the 8-point transform of x_{4p}, decimation in frequency, w_8 and
    # w_8^3 as (v +- i v) sqrt(1/2), i by the +-1 slot
    w = [x[4 * p] for p in range(8)]
    a = [b.add(w[p], w[p + 4]) for p in range(4)]
    d = [b.sub(w[p], w[p + 4]) for p in range(4)]
    d[1] = b.scale(b.add(d[1], times_i_slot(b, d[1])), h)
    d[2] = times_i_slot(b, d[2])
    d[3] = b.scale(b.sub(times_i_slot(b, d[3]), d[3]), h)
    E8, O8 = four_mask(b, a), four_mask(b, d)
    M = [None] * 8
    for v in range(4):
        M[2 * v], M[2 * v + 1] = E8[v], O8[v]
    RN, RNp = pair_group(b, S2, D2, 1, 16)
    N = RN + RNp
    y = [None] * 32
    for k in range(16):
        Nk = N[k] if k < 8 else -N[k - 8]
        U = b.add(M[k % 8], Nk)
        y[k], y[k + 16] = b.add(U, O[k]), b.sub(U, O[k])
    store_all(b, y)


# ---- lengths 64 and 128: mirror-paired classes -------------------------------------------


def split_radix(b, w):
    """Backward transform of w (length a power of two) by split-radix
    decimation in frequency: the even outputs from w_m + w_{m+N/2}, the outputs
    4k+1 and 4k+3 from w^m (D_m + i D_{m+N/4}) and w^{3m} (D_m - i D_{m+N/4}),
    D_m = w_m - w_{m+N/2}, each twiddle applied to the two differences before
    they are joined by one product by i."""
    N = len(w)
    if N == 1:
        return [w[0]]
    if N == 2:
        return two(b, w)
    if N == 4:
        return four_mask(b, w)
    h2, q = N // 2, N // 4
    cache = {}

    def prod(v, k):
        """v times the constant k, each product of v by one magnitude formed once."""
        val = k.value()
        key = (v.id, abs(val))
        if key not in cache:
            cache[key] = b.scale(V(v.id), k if val > 0 else k.negated())
        r = cache[key]
        return -r if (val < 0) != v.neg else r

    v = [b.add(w[m], w[m + h2]) for m in range(h2)]
    D = [b.sub(w[m], w[m + h2]) for m in range(h2)]
    z1, z3 = [], []
    for m in range(q):
        a, bb = D[m], D[m + q]
        if m == 0:
            ib = b.times_i(bb, 1)
            z1.append(b.add(a, ib))
            z3.append(b.sub(a, ib))
            continue
        for e, sg, out in ((m, 1, z1), (3 * m, -1, z3)):
            C, S = c(e, N), s(e, N)
            # w^e (a + sg i bb) = (C a - sg S bb) + i (S a + sg C bb)
            re = b.sub(prod(a, C), prod(bb, S)) if sg > 0 else b.add(prod(a, C), prod(bb, S))
            im = b.add(prod(a, S), prod(bb, C)) if sg > 0 else b.sub(prod(a, S), prod(bb, C))
            out.append(b.add(re, b.times_i(im, 1)))
    E, O1, O3 = split_radix(b, v), split_radix(b, z1), split_radix(b, z3)
    F = [None] * N
    for k in range(h2):
        F[2 * k] = E[k]
    for k in range(q):
        F[4 * k + 1], F[4 * k + 3] = O1[k], O3[k]
    return F


def mirror_sums(b, P, Q):
    """For the pair sums P_m = s_{Lm+h} and differences Q_m = d_{Lm+h}, m = 0 .. 7,
    of a mirror pair of classes: Sigma[a] = sum_m P_m cos(2 pi m a/8) + i Q_m sin(..)
    and Delta[a] (P and Q exchanged), a = 0 .. 7, by decimation in frequency
    over m (the differences of m = 1, 3 by sqrt(1/2), of m = 2 by +-i)."""
    h = SQRT_HALF
    Pp = [b.add(P[m], P[m + 4]) for m in range(4)]
    Pm = [b.sub(P[m], P[m + 4]) for m in range(4)]
    Qp = [b.add(Q[m], Q[m + 4]) for m in range(4)]
    Qm = [b.sub(Q[m], Q[m + 4]) for m in range(4)]
    hP1, hP3, hQ1, hQ3 = (b.scale(Pm[1], h), b.scale(Pm[3], h), b.scale(Qm[1], h),
                          b.scale(Qm[3], h))

    def one(Rp, Ip, Rm, Im, hR1, hR3, hI1, hI3):
        out = [None] * 8
        s02, s13 = b.add(Rp[0], Rp[2]), b.add(Rp[1], Rp[3])
        out[0], out[4] = b.add(s02, s13), b.sub(s02, s13)
        d02, i13 = b.sub(Rp[0], Rp[2]), b.times_i(b.sub(Ip[1], Ip[3]), 1)
        out[2], out[6] = b.add(d02, i13), b.sub(d02, i13)
        XA, YA = b.sub(hR1, hR3), b.add(hI1, hI3)
        X1, Y1 = b.add(Rm[0], XA), b.add(Im[2], YA)
        X3, Y3 = b.sub(Rm[0], XA), b.sub(YA, Im[2])
        iY1, iY3 = b.times_i(Y1, 1), b.times_i(Y3, 1)
        out[1], out[7] = b.add(X1, iY1), b.sub(X1, iY1)
        out[3], out[5] = b.add(X3, iY3), b.sub(X3, iY3)
        return out

    return (one(Pp, Qp, Pm, Qm, hP1, hP3, hQ1, hQ3), one(Qp, Pp, Qm, Pm, hQ1, hQ3, hP1, hP3))


def mirror_twiddle(b, Sg, Dl, e, n):
    """T+ = cos Sigma + i sin Delta and i T- = i cos Delta - sin Sigma for the
    angle 2 pi e / n (the products by i by an exchange and a signed pair); at
    the angle pi/4 the sum and difference are formed first and multiplied
    once. Angle 0: Sigma and i Delta."""
    if e % n == 0:
        return Sg, b.times_i(Dl, 1)
    C, S = c(e, n), s(e, n)
    if 8 * e % n == 0 and (8 * e // n) % 2 == 1 and abs(C.value()) == abs(S.value()):
        iD = b.times_i(Dl, 1)
        k = SQRT_HALF
        if C.value() > 0 and S.value() > 0:
            return b.scale(b.add(Sg, iD), k), b.scale(b.sub(iD, Sg), k)
    Tp = b.add(b.scale(Sg, C), b.mulpair(b.swap(Dl), S.negated(), S))
    iTm = b.sub(b.mulpair(b.swap(Dl), C.negated(), C), b.scale(Sg, S))
    return Tp, iTm


def bv64(b):
    """Cooley-Tukey 8 x 8 over the classes j mod 8: the classes 1 and 7, 3 and 5,
    2 and 6 together from the mirror pairs s_j, d_j with real-coefficient
    twiddles; classes 0 and 4 as one 16-point split-radix transform; the
    second stage by decimation in time over the classes."""
    x = loads(b)
    sd = {}
    for j in range(64):
        if j % 4 and j < 32:
            sd[j] = (b.add(x[j], x[64 - j]), b.sub(x[j], x[64 - j]))
            sd[64 - j] = (sd[j][0], -sd[j][1])
    T = {}
    for h in (1, 3, 2):
        P = [sd[8 * m + h][0] for m in range(8)]
        Q = [sd[8 * m + h][1] for m in range(8)]
        Sg, Dl = mirror_sums(b, P, Q)
        for a in range(8):
            T[h, a] = mirror_twiddle(b, Sg[a], Dl[a], h * a, 64)
    F = split_radix(b, [x[4 * m] for m in range(16)])
    h = SQRT_HALF
    y = [None] * 64
    for a in range(8):
        T1p, T1m = T[1, a]
        T3p, T3m = T[3, a]
        T2p, T2m = T[2, a]
        # T?m hold i T-
        E = [b.add(F[a], T2p), b.add(F[a + 8], T2m), b.sub(F[a], T2p), b.sub(F[a + 8], T2m)]
        O = [b.add(T1p, T3p), None, b.sub(T1m, T3m), None]
        r1 = b.scale(b.sub(T1p, T3p), h)
        q1 = b.scale(b.add(T1m, T3m), h)
        O[1], O[3] = b.add(r1, q1), b.sub(q1, r1)
        for t in range(4):
            y[a + 8 * t], y[a + 8 * t + 32] = b.add(E[t], O[t]), b.sub(E[t], O[t])
    store_all(b, y)


def bv128(b):
    """Cooley-Tukey 16 x 8 over the classes j mod 16: the mirror pairs of
    classes (h, 16 - h), h = 1 .. 7, from s_j, d_j with real-coefficient
    twiddles; classes 0 and 8 as one 16-point split-radix transform; the
    second stage by decimation in time over the classes (even classes E0 and
    V, odd classes O with the pairs (1, 7) and (3, 5) of h joined first)."""
    x = loads(b)
    sd = {}
    for j in range(1, 64):
        if j % 8:
            sd[j] = (b.add(x[j], x[128 - j]), b.sub(x[j], x[128 - j]))
            sd[128 - j] = (sd[j][0], -sd[j][1])
    T = {}
    for h in range(1, 8):
        P = [sd[16 * m + h][0] for m in range(8)]
        Q = [sd[16 * m + h][1] for m in range(8)]
        Sg, Dl = mirror_sums(b, P, Q)
        for a in range(8):
            T[h, a] = mirror_twiddle(b, Sg[a], Dl[a], h * a, 128)
    F = split_radix(b, [x[8 * m] for m in range(16)])
    hh, g, sg = SQRT_HALF, c(1, 16), s(1, 16)
    y = [None] * 128
    for a in range(8):
        Tp = {h: T[h, a][0] for h in range(1, 8)}
        iTm = {h: T[h, a][1] for h in range(1, 8)}   # i T-
        E0 = [b.add(F[a], Tp[4]), b.add(F[a + 8], iTm[4]), b.sub(F[a], Tp[4]),
              b.sub(F[a + 8], iTm[4])]
        r1 = b.scale(b.sub(Tp[2], Tp[6]), hh)
        q1 = b.scale(b.add(iTm[2], iTm[6]), hh)
        Vv = [b.add(Tp[2], Tp[6]), b.add(r1, q1), b.sub(iTm[2], iTm[6]), b.sub(q1, r1)]
        E = [None] * 8
        for t in range(4):
            E[t], E[t + 4] = b.add(E0[t], Vv[t]), b.sub(E0[t], Vv[t])
        A, B, Ap, Bp = {}, {}, {}, {}
        for h in (1, 3):
            A[h], B[h] = b.add(Tp[h], Tp[8 - h]), b.sub(iTm[h], iTm[8 - h])
            Ap[h], Bp[h] = b.sub(Tp[h], Tp[8 - h]), b.add(iTm[h], iTm[8 - h])
        O = [None] * 8
        O[0], O[4] = b.add(A[1], A[3]), b.sub(B[1], B[3])
        u = b.scale(b.sub(A[1], A[3]), hh)
        v = b.scale(b.add(B[1], B[3]), hh)
        O[2], O[6] = b.add(u, v), b.sub(v, u)
        gA1, sA1, gB1, sB1 = b.scale(Ap[1], g), b.scale(Ap[1], sg), b.scale(Bp[1], g), b.scale(Bp[1], sg)
        gA3, sA3, gB3, sB3 = b.scale(Ap[3], g), b.scale(Ap[3], sg), b.scale(Bp[3], g), b.scale(Bp[3], sg)
        O[1] = b.add(b.add(gA1, sB1), b.add(sA3, gB3))
        O[3] = b.sub(b.add(sA1, gB1), b.add(gA3, sB3))
        O[5] = b.sub(b.sub(gB1, sA1), b.sub(sB3, gA3))
        O[7] = b.add(b.sub(sB1, gA1), b.sub(gB3, sA3))
        for t in range(8):
            y[a + 8 * t], y[a + 8 * t + 64] = b.add(E[t], O[t]), b.sub(E[t], O[t])
    store_all(b, y)


# length: (recipe, real additions, real multiplications, sign inversions) of the design
BV_LENGTHS = {
    3: (bv_sym, 12, 4, 0), 4: (bv4, 16, 2, 0), 5: (bv_sym, 32, 16, 0), 6: (bv6, 36, 8, 0),
    7: (bv_sym, 60, 36, 0), 8: (bv8, 52, 14, 0), 9: (bv9, 80, 40, 0), 10: (bv10, 84, 28, 0),
    11: (bv_sym, 140, 100, 0), 12: (bv12, 96, 22, 0), 13: (bv13, 180, 78, 6),
    14: (bv14, 148, 72, 0), 15: (bv15, 156, 56, 0), 16: (bv16, 144, 24, 7),
    18: (bv18, 196, 80, 0), 20: (bv20, 208, 64, 5), 21: (bv_pfa_sym(3, 7), 264, 136, 0),
    22: (bv_pfa_sym(2, 11), 324, 200, 0), 24: (bv24, 252, 74, 0), 25: (bv25, 352, 184, 10),
    26: (bv26, 412, 156, 12), 27: (bv27, 380, 220, 0), 28: (bv28, 352, 158, 0),
    30: (bv30, 372, 124, 0), 32: (bv32, 376, 98, 12),
    33: (bv_pfa(3, 11, sym, sym), 552, 344, 0), 35: (bv_pfa(7, 5, sym, reduced5), 524, 264, 0),
    36: (bv36, 472, 176, 17), 39: (bv39, 696, 286, 18), 40: (bv40, 516, 166, 0),
    42: (bv42, 612, 272, 0), 44: (bv_pfa(4, 11, four, sym), 736, 422, 0),
    45: (bv45, 688, 308, 0), 48: (bv48, 624, 136, 21),
    49: (bv49, 912, 648, 0), 50: (bv50, 804, 368, 20), 52: (bv52, 928, 312, 25),
    54: (bv54, 872, 448, 0), 55: (bv_pfa(11, 5, sym_mask, reduced5), 1052, 632, 25),
    56: (bv56, 844, 386, 0), 60: (bv60, 864, 254, 0),
    63: (bv_pfa(9, 7, nine_rep((0, -2, -4)), sym), 1100, 604, 0), 64: (bv64, 924, 244, 31),
    128: (bv128, 2188, 660, 63),
}


def build_bv(n):
    b = Builder(n, 1)
    BV_LENGTHS[n][0](b)
    b.finish()
    return b


# ---- emission ------------------------------------------------------------------------------

ES_FILES = [("bwd_z_es_n3_n8", [3, 4, 5, 6, 7, 8]), ("bwd_z_es_n9_n15", [9, 10, 11, 12, 14, 15]),
            ("bwd_z_es_n13_n16", [13, 16]), ("bwd_z_es_n18_n22", [18, 20, 21, 22]),
            ("bwd_z_es_n24_n28", [24, 26, 28]), ("bwd_z_es_n25_n27", [25, 27]),
            ("bwd_z_es_n30_n35", [30, 33, 35]), ("bwd_z_es_n32", [32]), ("bwd_z_es_n36", [36]),
            ("bwd_z_es_n39_n40", [39, 40]), ("bwd_z_es_n42_n44", [42, 44]),
            ("bwd_z_es_n45_n48", [45, 48]), ("bwd_z_es_n49", [49]), ("bwd_z_es_n50", [50]),
            ("bwd_z_es_n52", [52]), ("bwd_z_es_n54", [54]), ("bwd_z_es_n55", [55]),
            ("bwd_z_es_n56", [56]), ("bwd_z_es_n60", [60]), ("bwd_z_es_n63", [63]),
            ("bwd_z_es_n64", [64]), ("bwd_z_es_n128", [128])]
BV_FILES = [("bwd_z_bv_n3_n8", [3, 4, 5, 6, 7, 8]), ("bwd_z_bv_n9_n16", [9, 10, 11, 12, 13, 14, 15, 16]),
            ("bwd_z_bv_n18_n22", [18, 20, 21, 22]), ("bwd_z_bv_n24_n27", [24, 25, 26, 27]), ("bwd_z_bv_n50", [50]),
            ("bwd_z_bv_n28_n30", [28, 30]), ("bwd_z_bv_n32", [32]), ("bwd_z_bv_n33_n36", [33, 35, 36]),
            ("bwd_z_bv_n39_n40", [39, 40]), ("bwd_z_bv_n42_n44", [42, 44]),
            ("bwd_z_bv_n45_n48", [45, 48]), ("bwd_z_bv_n49", [49]), ("bwd_z_bv_n52", [52]),
            ("bwd_z_bv_n54", [54]), ("bwd_z_bv_n55", [55]), ("bwd_z_bv_n56", [56]),
            ("bwd_z_bv_n60", [60]), ("bwd_z_bv_n63", [63]), ("bwd_z_bv_n64", [64]), ("bwd_z_bv_n128", [128])]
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
        print(w, file=sys.stderr)
    return bodies


def generate(verbose, files, header, emit_pool, emit_function, emit_core_call, core_args):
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
                if fam == "es":
                    # The forward element-strided operations with the mirrored
                    # pool: the shared core of the forward member's file.
                    core = "nuo_dft_leaf_z_core_n%d" % n
                    out.append('extern "C" void %s(const double (*pool)[2], %s);' % (core, core_args))
                    out += emit_core_call("%s_body_n%d" % (prefix, n), core,
                                                 "%s_pool_n%d" % (prefix, n) if b.pool else "nullptr")
                else:
                    # layout 2 reads its points at fixed displacements (no offset array)
                    out += emit_function(b, "%s_body_n%d" % (prefix, n), "%s_pool_n%d" % (prefix, n), None,
                                         fixed=True)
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
