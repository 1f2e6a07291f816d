"""Recipes of the forward small complete transforms (one body per length,
serving both layouts: the vectors adjacent with their elements a stride apart,
and each vector contiguous). Each recipe follows its length's decomposition:
D1 the direct symmetric form, D2 the five-point form with 1/4 and sqrt(5)/4,
D3 the prime-factor map, D4 decimation in time with complex twiddles, D5
decimation in frequency by two. Every body is a forward one (sigma = -1):
y_k = sum_j x_j e^{-2 pi i jk/n}.

The direction shows in two places only: the products by +-i (b.times_i and
b.times_i_pair with the forward sign, and the signed sine pairs of d1/d2) and
the sines of the rotations and twiddle products (s(), b.rotate). The same
steps with both exchanged give the backward transform of the same length."""

from ir import K, C13
from recipes_z import c, s, rat, sq, SQRT3_2, SQRT_HALF


def loads(b):
    return [b.point(j) for j in range(b.radix)]


def crt(k1, n1, k2, n2):
    return next(k for k in range(n1 * n2) if k % n1 == k1 and k % n2 == k2)


def d1(b, V):
    """D1 on V_0 .. V_{p-1}: s_j, d_j; y_0 = V_0 + sum s_j (left to right);
    A_k = V_0 + sum cos(2 pi jk/p) s_j, B_k = sum sin(2 pi jk/p) d_j with the
    magnitudes of the (p-1)/2 cosines and sines as constants; y_k = A_k - i B_k,
    y_{p-k} = A_k + i B_k (i B_k by a signed pair and an exchange)."""
    p = len(V)
    h = (p - 1) // 2
    S = [None] + [b.add(V[j], V[p - j]) for j in range(1, h + 1)]
    D = [None] + [b.sub(V[j], V[p - j]) for j in range(1, h + 1)]
    y = [None] * p
    y0 = V[0]
    for j in range(1, h + 1):
        y0 = b.add(y0, S[j])
    y[0] = y0
    for k in range(1, h + 1):
        A, B = V[0], None
        for j in range(1, h + 1):
            e = (j * k) % p
            m = e if e <= h else p - e
            ck = c(m, p)
            neg_c = ck.value() < 0
            term = b.scale(S[j], ck.negated() if neg_c else ck)
            A = b.sub(A, term) if neg_c else b.add(A, term)
            sk = s(m, p)
            term = b.mulpair(D[j], sk, sk.negated())  # i-ready: swap gives i s d
            neg_s = e > h
            if B is None:
                B = -term if neg_s else term
            else:
                B = b.sub(B, term) if neg_s else b.add(B, term)
        iB = b.swap(B)
        y[k], y[p - k] = b.sub(A, iB), b.add(A, iB)
    return y


def d2(b, z):
    """D2: the five-point transform with 1/4 and sqrt(5)/4."""
    S1, S2 = b.add(z[1], z[4]), b.add(z[2], z[3])
    D1, D2 = b.sub(z[1], z[4]), b.sub(z[2], z[3])
    T = b.add(S1, S2)
    Y0 = b.add(z[0], T)
    M = b.sub(z[0], b.scale(T, rat(1, 4)))
    R = b.scale(b.sub(S1, S2), sq(5, 4))
    s72, s36 = s(1, 5), s(2, 5)
    U1 = b.swap(b.add(b.mulpair(D1, s72, s72.negated()), b.mulpair(D2, s36, s36.negated())))
    U2 = b.swap(b.sub(b.mulpair(D1, s36, s36.negated()), b.mulpair(D2, s72, s72.negated())))
    MpR, MmR = b.add(M, R), b.sub(M, R)
    return [Y0, b.sub(MpR, U1), b.sub(MmR, U2), b.add(MmR, U2), b.add(MpR, U1)]


def two(b, V):
    return [b.add(V[0], V[1]), b.sub(V[0], V[1])]


def four(b, V, mask=False):
    """y_0, y_2 = (x_0 + x_2) +- (x_1 + x_3); y_1, y_3 = (x_0 - x_2) -+ i (x_1 - x_3)
    (i by a signed pair and an exchange, or by a sign mask and an exchange)."""
    a, bb = b.add(V[0], V[2]), b.sub(V[0], V[2])
    p = b.add(V[1], V[3])
    d = b.sub(V[1], V[3])
    iq = b.times_i(d, 1) if mask else b.times_i_pair(d, 1)
    return [b.add(a, p), b.sub(bb, iq), b.sub(a, p), b.add(bb, iq)]


def pfa(b, x, a, bsz, first, second):
    """D3: first-stage a-point transforms of x_{(b u + a v) mod n} for each v,
    second-stage b-point transforms across v; y_k at k = k_a mod a, k_b mod b."""
    n = a * bsz
    Z = [first(b, [x[(bsz * u + a * v) % n] for u in range(a)]) for v in range(bsz)]
    y = [None] * n
    for ka in range(a):
        Y = second(b, [Z[v][ka] for v in range(bsz)])
        for kb in range(bsz):
            y[crt(ka, a, kb, bsz)] = Y[kb]
    return y


def rot(b, v, m, n):
    """v W_n^m as a complex product: v (.) (cos, cos) + swap(v) (.) (sin, -sin)."""
    return b.rotate(v, c(m, n), s(m, n))


def store_all(b, y):
    for k, v in enumerate(y):
        b.store(k, v)


def n2(b):
    store_all(b, two(b, loads(b)))


def n3(b):
    store_all(b, d1(b, loads(b)))


def n4(b):
    store_all(b, four(b, loads(b)))


n5 = n7 = n11 = n3


def n6(b):
    store_all(b, pfa(b, loads(b), 3, 2, d1, two))


def n8(b):
    x = loads(b)
    sv = [b.add(x[j], x[j + 4]) for j in range(4)]
    dv = [b.sub(x[j], x[j + 4]) for j in range(4)]
    dv[1] = rot(b, dv[1], 1, 8)
    dv[2] = b.times_i_pair(dv[2], -1)
    dv[3] = rot(b, dv[3], 3, 8)
    E, O = four(b, sv), four(b, dv)
    for k in range(4):
        b.store(2 * k, E[k])
        b.store(2 * k + 1, O[k])


def n9(b):
    x = loads(b)
    Z = [d1(b, [x[3 * u + v] for u in range(3)]) for v in range(3)]
    for v in (1, 2):
        for k1 in (1, 2):
            Z[v][k1] = rot(b, Z[v][k1], v * k1, 9)
    for k1 in range(3):
        Y = d1(b, [Z[v][k1] for v in range(3)])
        for k2 in range(3):
            b.store(k1 + 3 * k2, Y[k2])


def n10(b):
    x = loads(b)
    pairs = [two(b, [x[(5 * u + 2 * v) % 10] for u in range(2)]) for v in range(5)]
    for ka, form in ((0, d1), (1, d2)):
        Y = form(b, [pairs[v][ka] for v in range(5)])
        for kb in range(5):
            b.store(crt(ka, 2, kb, 5), Y[kb])


def n12(b):
    store_all(b, pfa(b, loads(b), 4, 3, four, d1))


def n14(b):
    store_all(b, pfa(b, loads(b), 2, 7, two, d1))


def n15(b):
    store_all(b, pfa(b, loads(b), 3, 5, d1, d2))


# ---- sub-transforms evaluated with another root --------------------------------------
#
# A block evaluated with the root w_p^r (r prime to p) runs the operations of
# its own form with every power w_p^t replaced by w_p^{rt}; its output d is
# output (r d mod p) of the own-root transform. The blocks below return their
# outputs in the own-root order, so that the prime-factor map of pfa() places
# them unchanged.


def own_order(Z, r):
    p = len(Z)
    Y = [None] * p
    for d in range(p):
        Y[(r * d) % p] = Z[d]
    return Y


def three_r(b, V, r):
    """3-point transform (D1) with root w_3^r, outputs in root order."""
    y = d1(b, V)
    return y if r % 3 == 1 else [y[0], y[2], y[1]]


def four_r(b, V, r):
    y = four(b, V)
    return y if r % 4 == 1 else [y[0], y[3], y[2], y[1]]


def nine(b, V, r=1):
    """9-point transform (3 x 3 with twiddles) with root w_9^r: 3-point
    transforms of (V_t, V_{t+3}, V_{t+6}) with root w_3^r, twiddle products by
    w_9^{r t q}, 3-point transforms with root w_3^r across t."""
    H = [three_r(b, [V[t], V[t + 3], V[t + 6]], r) for t in range(3)]
    for t in (1, 2):
        for q in (1, 2):
            H[t][q] = rot(b, H[t][q], (r * t * q) % 9, 9)
    Z = [None] * 9
    for q in range(3):
        Y = three_r(b, [H[t][q] for t in range(3)], r)
        for cc in range(3):
            Z[q + 3 * cc] = Y[cc]
    return own_order(Z, r)


def eight(b, V, r=1):
    """8-point transform, first form, with root w_8^r (r odd): pair sums and
    differences 4 apart, 4-point transforms with root w_4^r, the differences
    multiplied by w_8^r, w_8^{2r} (+-i by a signed pair) and w_8^{3r}."""
    a = [b.add(V[j], V[j + 4]) for j in range(4)]
    d = [b.sub(V[j], V[j + 4]) for j in range(4)]
    d[1] = rot(b, d[1], r % 8, 8)
    d[2] = b.times_i_pair(d[2], -1 if r % 4 == 1 else 1)
    d[3] = rot(b, d[3], (3 * r) % 8, 8)
    E, O = four_r(b, a, r), four_r(b, d, r)
    Z = [None] * 8
    for q in range(4):
        Z[2 * q], Z[2 * q + 1] = E[q], O[q]
    return own_order(Z, r)


def sixteen(b, x, r=1):
    """16-point transform: pair sums (even outputs, 8-point second form) and
    differences (odd outputs as A +- iB from real products). Root w_16^3
    replaces cos(pi/8), sin(pi/8), h by sin(pi/8), -cos(pi/8), -h and every
    product by +-i by the opposite one."""
    assert r in (1, 3)
    if r == 1:
        g, sg, hh, isg = c(1, 16), s(1, 16), SQRT_HALF, 1
    else:
        g, sg, hh, isg = s(1, 16), c(1, 16).negated(), SQRT_HALF.negated(), -1

    def I(v):
        return b.times_i(v, isg)

    a = [b.add(x[j], x[j + 8]) for j in range(8)]
    bq = [b.sub(x[j], x[j + 8]) for j in range(8)]
    y = [None] * 16
    # even half: the 8-point second form
    p = [b.add(a[j], a[j + 4]) for j in range(4)]
    q = [b.sub(a[j], a[j + 4]) for j in range(4)]
    r0, r1 = b.add(p[0], p[2]), b.sub(p[0], p[2])
    r2, r3 = b.add(p[1], p[3]), b.sub(p[1], p[3])
    y[0], y[8] = b.add(r0, r2), b.sub(r0, r2)
    ir3 = I(r3)
    y[4], y[12] = b.sub(r1, ir3), b.add(r1, ir3)
    u1, u3 = b.scale(q[1], hh), b.scale(q[3], hh)
    e1, e2 = b.sub(u1, u3), b.sub(-u3, u1)
    f1, f2 = b.add(q[0], e1), b.sub(q[0], e1)
    g1, g2 = b.sub(e2, q[2]), b.add(q[2], e2)
    ig1, ig2 = I(g1), I(g2)
    y[2], y[14] = b.add(f1, ig1), b.sub(f1, ig1)
    y[6], y[10] = b.add(f2, ig2), b.sub(f2, ig2)
    # odd half
    h2, h6 = b.scale(bq[2], hh), b.scale(bq[6], hh)
    w1, w2 = b.sub(h2, h6), b.sub(-h6, h2)
    w3, w4 = b.sub(w2, bq[4]), b.add(bq[4], w2)
    w5, w6 = b.add(bq[0], w1), b.sub(bq[0], w1)
    m1 = b.sub(b.scale(bq[1], g), b.scale(bq[5], sg))
    m2 = b.sub(-b.scale(bq[1], sg), b.scale(bq[5], g))
    m3 = b.sub(b.scale(bq[3], sg), b.scale(bq[7], g))
    m4 = b.sub(-b.scale(bq[3], g), b.scale(bq[7], sg))
    t1, t2, t3, t4 = b.add(m1, m3), b.sub(m1, m3), b.add(m2, m4), b.sub(m2, m4)
    o1, o2, o3, o4 = b.add(w5, t1), b.sub(w5, t1), b.add(w3, t3), b.sub(w3, t3)
    o5, o6, o7, o8 = b.add(w6, t4), b.sub(w6, t4), b.sub(t2, w4), b.add(w4, t2)
    io3, io4, io7, io8 = I(o3), I(o4), I(o7), I(o8)
    y[1], y[15] = b.add(o1, io3), b.sub(o1, io3)
    y[7], y[9] = b.sub(o2, io4), b.add(o2, io4)
    y[3], y[13] = b.sub(o6, io7), b.add(o6, io7)
    y[5], y[11] = b.sub(o5, io8), b.add(o5, io8)
    return own_order(y, r)


def thirteen(b, x, r=1):
    """13-point transform by the cosets of {1, 3, 9} (a 3 x 4 split of the
    cyclic correlation of Rader's map with the primitive root 2), with root
    w_13^r: only k1 .. k15 depend on the root."""
    y0, parts = thirteen_parts(b, x, r)
    y = [None] * 13
    y[0] = y0
    for (m, n_, C, Q, sg) in parts:
        iQ = b.times_i(Q, sg)
        y[m], y[n_] = b.add(C, iQ), b.sub(C, iQ)
    return own_order(y, r)


def thirteen_parts(b, x, r=1):
    """The 13-point transform in split form: y_0, and for each output pair
    (m, 13 - m) of the root w_13^r its cosine part C, sine part Q and sign s,
    y_m = C + s i Q and y_{13-m} = C - s i Q."""
    k = [None] + [K(C13, i, r) for i in range(1, 16)]
    half_, h3 = rat(1, 2), SQRT3_2
    cosets = [(1, 3, 9), (12, 10, 4), (8, 11, 7), (5, 2, 6)]
    S, U, Vv = [], [], []
    for q in cosets:
        q0, q1, q2 = (x[j] for j in q)
        t = b.add(q1, q2)
        S.append(b.add(q0, t))
        U.append(b.sub(q0, b.scale(t, half_)))
        Vv.append(b.scale(b.sub(q1, q2), h3))
    A, B = b.add(S[0], S[1]), b.add(S[2], S[3])
    T, E = b.add(A, B), b.sub(A, B)
    Da, Db = b.sub(S[0], S[1]), b.sub(S[2], S[3])
    y0 = b.add(x[0], T)
    Up, Um = b.add(U[0], U[1]), b.sub(U[0], U[1])
    Wp, Wm = b.add(U[2], U[3]), b.sub(U[2], U[3])
    Vp, Vm = b.add(Vv[0], Vv[1]), b.sub(Vv[1], Vv[0])
    Xp, Xm = b.add(Vv[2], Vv[3]), b.sub(Vv[3], Vv[2])
    P1, P2, R1, R2 = b.add(Um, Xm), b.sub(Um, Xm), b.sub(Vm, Wm), b.add(Vm, Wm)
    G1, G2, H1, H2 = b.add(Up, Wp), b.sub(Up, Wp), b.add(Vp, Xp), b.sub(Xp, Vp)

    def lin(ka, X, kb, Y, sign):
        u, v = b.scale(X, ka), b.scale(Y, kb)
        return b.add(u, v) if sign > 0 else b.sub(u, v)

    M = b.sub(x[0], b.scale(T, rat(1, 12)))
    Ez = b.scale(E, k[1])
    z1, z2 = lin(k[2], P1, k[3], R1, -1), lin(k[3], P1, k[2], R1, 1)
    z3, z4 = lin(k[4], G2, k[5], H2, 1), lin(k[6], G2, k[7], H2, -1)
    z5, z6 = lin(k[8], Da, k[9], Db, -1), lin(k[9], Da, k[8], Db, 1)
    z7, z8 = lin(k[10], G1, k[11], H1, 1), lin(k[12], G1, k[13], H1, -1)
    z9, z10 = lin(k[14], P2, k[15], R2, 1), lin(k[15], P2, k[14], R2, -1)
    f1, f2 = b.add(M, z7), b.sub(M, b.scale(z7, half_))
    f3, f4 = b.add(f2, z8), b.sub(f2, z8)
    f5, f6 = b.add(z3, Ez), b.sub(Ez, b.scale(z3, half_))
    f7, f8 = b.sub(f6, z4), b.add(f6, z4)
    C1, C5, C2, C3 = b.add(f1, f5), b.sub(f1, f5), b.sub(f3, f7), b.add(f3, f7)
    C4, C6 = b.add(f4, f8), b.sub(f4, f8)
    g1, g2, g3, g4 = b.add(z1, z9), b.sub(z9, z1), b.sub(z2, z10), b.add(z2, z10)
    g5 = b.sub(b.scale(g3, h3), b.scale(g1, half_))
    g6 = b.sub(b.scale(g3, sq(3, 4).negated()), b.scale(g1, rat(3, 4)))
    g7 = b.add(b.scale(g5, half_), z5)
    g8 = b.sub(z6, b.scale(g4, half_))
    Q1, Q2, Q5, Q6 = b.add(z6, g4), b.sub(g5, z5), b.add(g7, g6), b.sub(g6, g7)
    hg2 = b.scale(g2, h3)
    Q3, Q4 = b.add(g8, hg2), b.sub(g8, hg2)
    return y0, ((1, 12, C1, Q1, 1), (2, 11, C2, Q2, 1), (3, 10, C3, Q3, 1),
                (4, 9, C4, Q4, -1), (5, 8, C5, Q5, -1), (6, 7, C6, Q6, 1))


def ten(b, x):
    """The length-10 form as a block: 2-point transforms of (x_{2v}, x_{2v+5}),
    the sums by D1, the differences by D2."""
    pairs = [two(b, [x[(5 * u + 2 * v) % 10] for u in range(2)]) for v in range(5)]
    y = [None] * 10
    for ka, form in ((0, d1), (1, d2)):
        Y = form(b, [pairs[v][ka] for v in range(5)])
        for kb in range(5):
            y[crt(ka, 2, kb, 5)] = Y[kb]
    return y


def rooted(block, r):
    return lambda b, V: block(b, V, r)


def pf(a, bsz, first, second):
    """A prime-factor body: first-stage a-point, second-stage bsz-point."""
    def body(b):
        store_all(b, pfa(b, loads(b), a, bsz, first, second))
    return body


def six23(b, V):
    return pfa(b, V, 2, 3, two, d1)


def fifteen(b, V):
    return pfa(b, V, 3, 5, d1, d2)


def n13(b):
    store_all(b, thirteen(b, loads(b)))


def n16(b):
    store_all(b, sixteen(b, loads(b)))


n18 = pf(2, 9, two, rooted(nine, 2))
n20 = pf(4, 5, lambda b, V: four(b, V, True), d1)
n21 = pf(3, 7, d1, d1)
n22 = pf(2, 11, two, d1)
n24 = pf(3, 8, d1, rooted(eight, 3))


def n26(b):
    """Prime-factor 13 x 2: the even and the odd elements through 13-point
    transforms with the root w_13^2 in split form; the 2-point butterflies
    act on the cosine and the sine parts separately, then each output pair
    y_k, y_{26-k} is X +- iY with one product by i (a mask and an exchange)."""
    x = loads(b)
    G0, RI = [], []
    for v in range(2):
        y0, parts = thirteen_parts(b, [x[(2 * u + 13 * v) % 26] for u in range(13)], 2)
        G0.append(y0)
        RI.append({m: (C, Q if sg > 0 else -Q) for (m, _, C, Q, sg) in parts})
    y = [None] * 26
    y[0], y[13] = b.add(G0[0], G0[1]), b.sub(G0[0], G0[1])
    for m in range(1, 7):
        (R0, I0), (R1, I1) = RI[0][m], RI[1][m]
        for k, X, Yv in ((2 * m, b.add(R0, R1), b.add(I0, I1)),
                         ((2 * m + 13) % 26, b.sub(R0, R1), b.sub(I0, I1))):
            iY = b.times_i(Yv, 1)
            y[k], y[26 - k] = b.add(X, iY), b.sub(X, iY)
    store_all(b, y)
n28 = pf(7, 4, d1, four)
n30 = pf(10, 3, ten, d1)
n33 = pf(3, 11, d1, d1)
n35 = pf(7, 5, d1, d2)
n39 = pf(13, 3, rooted(thirteen, 3), d1)
n40 = pf(5, 8, d2, eight)
n42 = pf(6, 7, six23, d1)
n44 = pf(4, 11, four, d1)
n45 = pf(5, 9, d2, rooted(nine, 5))
n48 = pf(16, 3, rooted(sixteen, 3), d1)


def n52(b):
    """Prime-factor 13 x 4: 13-point transforms of x_{(4a + 13b) mod 52} with
    the root w_13^4, left in split form (y_0 whole, output pairs as R +- iI);
    the 4-point transforms over the groups run on the parts, and every output
    pair y_k, y_{52-k} is X +- iY with one product by i (a mask and an
    exchange); y_0 and y_26 need none."""
    x = loads(b)
    G0, RI = [], []
    for v in range(4):
        y0, parts = thirteen_parts(b, [x[(4 * u + 13 * v) % 52] for u in range(13)], 4)
        G0.append(y0)
        RI.append({m: (C, Q if sg > 0 else -Q) for (m, _, C, Q, sg) in parts})
    y = [None] * 52

    def pair(k, X, Yv):
        iY = b.times_i(Yv, 1)
        y[k % 52], y[(52 - k) % 52] = b.add(X, iY), b.sub(X, iY)

    e, f = b.add(G0[0], G0[2]), b.sub(G0[0], G0[2])
    g, d = b.add(G0[1], G0[3]), b.sub(G0[1], G0[3])
    y[0], y[26] = b.add(e, g), b.sub(e, g)
    idd = b.times_i(d, 1)
    y[13], y[39] = b.sub(f, idd), b.add(f, idd)
    for m in range(1, 7):
        R = [RI[v][m][0] for v in range(4)]
        I = [RI[v][m][1] for v in range(4)]
        eR, fR, gR, dR = b.add(R[0], R[2]), b.sub(R[0], R[2]), b.add(R[1], R[3]), b.sub(R[1], R[3])
        eI, fI, gI, dI = b.add(I[0], I[2]), b.sub(I[0], I[2]), b.add(I[1], I[3]), b.sub(I[1], I[3])
        pair(4 * m, b.add(eR, gR), b.add(eI, gI))
        pair(26 + 4 * m, b.sub(eR, gR), b.sub(eI, gI))
        pair(13 + 4 * m, b.add(fR, dI), b.sub(fI, dR))
        pair(39 + 4 * m, b.sub(fR, dI), b.add(fI, dR))
    store_all(b, y)
n56 = pf(8, 7, eight, d1)
n60 = pf(4, 15, four, fifteen)
n63 = pf(9, 7, rooted(nine, 7), d1)


# ---- Cooley-Tukey members --------------------------------------------------------------


def ct(b, x, r, m, inner, outer):
    """D4: for each residue v < r the m-point transform of x_{r u + v}, the
    outputs k1 > 0 of the residues v > 0 multiplied by W_n^{v k1} (complex
    products), then r-point transforms across v: y_{k1 + m k2}."""
    n = r * m
    Z = [inner(b, [x[r * u + v] for u in range(m)]) for v in range(r)]
    for v in range(1, r):
        for k1 in range(1, m):
            Z[v][k1] = rot(b, Z[v][k1], (v * k1) % n, n)
    y = [None] * n
    for k1 in range(m):
        Y = outer(b, [Z[v][k1] for v in range(r)])
        for k2 in range(r):
            y[k1 + m * k2] = Y[k2]
    return y


def n27(b):
    store_all(b, ct(b, loads(b), 3, 9, nine, d1))


def n49(b):
    store_all(b, ct(b, loads(b), 7, 7, d1, d1))


def eighteen(b, V):
    return pfa(b, V, 2, 9, two, lambda bb, W: nine(bb, W, 2))


def n54(b):
    store_all(b, ct(b, loads(b), 18, 3, d1, eighteen))


def d2_parts(b, u, rr=1):
    """The five-point second form with root w_5^rr, not assembled: returns
    U_0 = u_0 + S, the cosine parts M + N, M - N and the real sine sums A, B
    (U_1 = (M + N) - iA, U_4 = (M + N) + iA, U_2 = (M - N) - iB, U_3 = (M - N) + iB)."""
    t1, t2 = b.add(u[1], u[4]), b.add(u[2], u[3])
    e1, e2 = b.sub(u[1], u[4]), b.sub(u[2], u[3])
    S, D = b.add(t1, t2), b.sub(t1, t2)
    U0 = b.add(u[0], S)
    M = b.sub(u[0], b.scale(S, rat(1, 4)))
    r5 = sq(5, 4) if rr in (1, 4) else sq(5, 4).negated()
    N = b.scale(D, r5)
    sa, sb = s(rr, 5), s(2 * rr, 5)
    A = b.add(b.scale(e1, sa), b.scale(e2, sb))
    B = b.sub(b.scale(e1, sb), b.scale(e2, sa))
    return U0, b.add(M, N), b.sub(M, N), A, B


def twentyfive(b, z, r=1):
    """25-point transform, Cooley-Tukey 5 x 5 with root w_25^r: five-point
    second forms of the residues c (root w_5^r) left in parts; one rotation
    per residue and output-class pair (e, 5 - e) by the angle of rho^{c e};
    five-point transforms over c of the class-0 values, of the rotated
    cosine parts P and of the rotated sine parts R; every output pair
    y_k, y_{25-k} = X +- iY with one product by i (a mask and an exchange)."""
    rr = r % 5
    V0, C, Q = [], [], []
    for cc in range(5):
        U0, Cp, Cm, A, B = d2_parts(b, [z[cc + 5 * t] for t in range(5)], rr)
        V0.append(U0)
        C.append([None, Cp, Cm])
        Q.append([None, -A, -B])
    P = [[None, C[0][1], C[0][2]]]
    R = [[None, Q[0][1], Q[0][2]]]
    for cc in range(1, 5):
        P.append([None])
        R.append([None])
        for e in (1, 2):
            t = (r * cc * e) % 25
            co, si = c(t, 25), s(t, 25)
            P[cc].append(b.add(b.scale(C[cc][e], co), b.scale(Q[cc][e], si)))
            R[cc].append(b.sub(b.scale(Q[cc][e], co), b.scale(C[cc][e], si)))
    W = [None] * 25
    Y0 = d2(b, V0) if rr == 1 else own_order_inv(d2(b, V0), rr)
    for q in range(5):
        W[5 * q] = Y0[q]
    for e in (1, 2):
        F0, Fc1, Fc2, FA, FB = d2_parts(b, [P[cc][e] for cc in range(5)], rr)
        T0, Tc1, Tc2, TA, TB = d2_parts(b, [R[cc][e] for cc in range(5)], rr)

        def pair(k, X, Y):
            iY = b.times_i(Y, 1)
            W[k % 25], W[(25 - k) % 25] = b.add(X, iY), b.sub(X, iY)

        pair(e, F0, T0)
        pair(e + 5, b.add(Fc1, TA), b.sub(Tc1, FA))
        pair(e + 20, b.sub(Fc1, TA), b.add(Tc1, FA))
        pair(e + 10, b.add(Fc2, TB), b.sub(Tc2, FB))
        pair(e + 15, b.sub(Fc2, TB), b.add(Tc2, FB))
    return own_order(W, r)


def own_order_inv(Y, r):
    """Outputs of the own root read in the order of the root w_p^r."""
    p = len(Y)
    return [Y[(r * d) % p] for d in range(p)]


def n25(b):
    store_all(b, twentyfive(b, loads(b)))


n50 = pf(25, 2, rooted(twentyfive, 2), two)


def n36(b):
    """Cooley-Tukey 3 x 12: 3-point transforms of x_j, x_{j+12}, x_{j+24} held
    as D, C, S; one rotation per j by 2 pi j / 36 gives P, Q with
    w^j (C - iS) = P - iQ and w^{2j} (C + iS) = w_12^j (P + iQ); 12-point
    transforms (prime-factor 3 x 4 for D, 4 x 3 for P and Q); outputs
    y_{3k} = D^[k], y_{3k+1} = P^[k] - i Q^[k], y_{3k-1} = P^[k] + i Q^[k]."""
    x = loads(b)
    Dv, P, Q = [], [], []
    for j in range(12):
        t = b.add(x[j + 12], x[j + 24])
        d = b.sub(x[j + 12], x[j + 24])
        Dv.append(b.add(x[j], t))
        C = b.sub(x[j], b.scale(t, rat(1, 2)))
        S = b.scale(d, SQRT3_2)
        if j == 0:
            P.append(C)
            Q.append(S)
        elif j == 9:
            P.append(-S)
            Q.append(C)
        else:
            co, si = c(j, 36), s(j, 36)
            P.append(b.sub(b.scale(C, co), b.scale(S, si)))
            Q.append(b.add(b.scale(C, si), b.scale(S, co)))
    four_m = lambda bb, V: four(bb, V, True)
    FD = pfa(b, Dv, 3, 4, d1, four_m)
    FP = pfa(b, P, 4, 3, four_m, d1)
    FQ = pfa(b, Q, 4, 3, four_m, d1)
    y = [None] * 36
    for k in range(12):
        y[3 * k] = FD[k]
        iq = b.times_i(FQ[k], 1)
        y[3 * k + 1] = b.sub(FP[k], iq)
        y[(3 * k - 1) % 36] = b.add(FP[k], iq)
    store_all(b, y)


# ---- powers of two by mirror pairs ----------------------------------------------------


def n32(b):
    """Two levels of decimation in time by two: the 8-point transform F of
    x_{4m}; the class 2 (mod 4) as H and the odd class as O, both from the
    mirror sums s_j = x_j + x_{32-j} and differences d_j = x_j - x_{32-j}
    with real factors only; i d_j by a mask and an exchange."""
    x = loads(b)
    kap, al, be = SQRT_HALF, c(1, 16), s(1, 16)
    sg = {j: b.add(x[j], x[32 - j]) for j in range(1, 16) if j % 4}
    idl = {j: b.times_i(b.sub(x[j], x[32 - j]), 1) for j in (1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15)}
    F = eight(b, [x[4 * m] for m in range(8)])
    # class 2 (mod 4)
    p, q = b.add(sg[2], sg[14]), b.add(sg[10], sg[6])
    u, v = b.sub(sg[2], sg[14]), b.sub(sg[10], sg[6])
    ie, if_ = b.sub(idl[2], idl[14]), b.sub(idl[10], idl[6])
    ig, ih = b.add(idl[2], idl[14]), b.add(idl[10], idl[6])
    H = [None] * 8
    H[0] = b.add(p, q)
    H[4] = -b.add(ie, if_)
    kp, ke = b.scale(b.sub(p, q), kap), b.scale(b.sub(ie, if_), kap)
    H[2], H[6] = b.sub(kp, ke), -b.add(kp, ke)
    A, B = b.sub(u, ih), b.add(ig, v)
    H[1] = b.sub(b.scale(A, al), b.scale(B, be))
    H[5] = -b.add(b.scale(A, be), b.scale(B, al))
    A2, B2 = b.add(u, ih), b.sub(ig, v)
    H[3] = b.sub(b.scale(A2, be), b.scale(B2, al))
    H[7] = -b.add(b.scale(A2, al), b.scale(B2, be))
    E = [None] * 16
    for r in range(8):
        E[r], E[r + 8] = b.add(F[r], H[r]), b.sub(F[r], H[r])
    # odd class
    P1, M1 = b.add(sg[1], sg[15]), b.sub(sg[1], sg[15])
    P7, M7 = b.add(sg[9], sg[7]), b.sub(sg[9], sg[7])
    P3, M3 = b.add(sg[3], sg[13]), b.sub(sg[3], sg[13])
    P5, M5 = b.add(sg[11], sg[5]), b.sub(sg[11], sg[5])
    ia1, ib1 = b.sub(idl[1], idl[15]), b.add(idl[1], idl[15])
    ia7, ib7 = b.sub(idl[9], idl[7]), b.add(idl[9], idl[7])
    ia3, ib3 = b.sub(idl[3], idl[13]), b.add(idl[3], idl[13])
    ia5, ib5 = b.sub(idl[11], idl[5]), b.add(idl[11], idl[5])
    O = [None] * 16
    PP1, PP3 = b.add(P1, P7), b.add(P3, P5)
    IA1, IA3 = b.add(ia1, ia7), b.add(ia3, ia5)
    O[0] = b.add(PP1, PP3)
    O[8] = -b.sub(IA1, IA3)
    kp, ke = b.scale(b.sub(PP1, PP3), kap), b.scale(b.add(IA1, IA3), kap)
    O[4], O[12] = b.sub(kp, ke), -b.add(kp, ke)
    dP1, dP3 = b.sub(P1, P7), b.sub(P3, P5)
    dA1, dA3 = b.sub(ia1, ia7), b.sub(ia3, ia5)
    X1 = b.sub(b.scale(dP1, al), b.scale(dA1, be))
    X2 = b.sub(b.scale(dP3, be), b.scale(dA3, al))
    X3 = b.add(b.scale(dP1, be), b.scale(dA1, al))
    X4 = b.add(b.scale(dP3, al), b.scale(dA3, be))

    def quad(O, i0, i1, i2, i3, Y1, Y2, Y3, Y4):
        """O_i0 = Y1 + Y3, O_i1 = Y4 - Y2, O_i2 = k((Y1 - Y3) - (Y2 + Y4)),
        O_i3 = -k((Y1 - Y3) + (Y2 + Y4))."""
        O[i0], O[i1] = b.add(Y1, Y3), b.sub(Y4, Y2)
        a_, c_ = b.sub(Y1, Y3), b.add(Y2, Y4)
        O[i2] = b.scale(b.sub(a_, c_), kap)
        O[i3] = -b.scale(b.add(a_, c_), kap)

    quad(O, 2, 10, 6, 14, X1, X3, X2, X4)

    def rot2(P_, Q_, t):
        co, si = c(t, 32), s(t, 32)
        return (b.sub(b.scale(P_, co), b.scale(Q_, si)), b.add(b.scale(P_, si), b.scale(Q_, co)))

    G1, G2 = rot2(b.sub(M1, ib7), b.add(ib1, M7), 1)
    G3, G4 = rot2(b.sub(M3, ib5), b.add(ib3, M5), 3)
    quad(O, 1, 9, 5, 13, G1, G2, G3, G4)
    K1, K2 = rot2(b.add(M1, ib7), b.sub(ib1, M7), 3)
    K3, K4 = rot2(b.add(M3, ib5), b.sub(ib3, M5), 9)
    quad(O, 3, 11, 7, 15, K1, K2, K3, K4)
    y = [None] * 32
    for k in range(16):
        y[k], y[k + 16] = b.add(E[k], O[k]), b.sub(E[k], O[k])
    store_all(b, y)


def jadd(b, u, v):
    return (b.add(u[0], v[0]), b.add(u[1], v[1]))


def jsub(b, u, v):
    return (b.sub(u[0], v[0]), b.sub(u[1], v[1]))


def pair_pass(b, xa, xb, r, n):
    """One pair pass: s_m = xa_m + xb_m, d_m = i (xa_m - xb_m) (mask and
    exchange), the 8-point transform P + JQ = sum_m (s_m + J d_m) e^{+J 2 pi mk/8}
    by radix-2 decimation in frequency on pairs (a, c) = a + Jc, then each
    (P[k], Q[k]) turned by theta = 2 pi r k / n. Returns S[k], D[k]."""
    h = SQRT_HALF
    v = [(b.add(xa[m], xb[m]), b.times_i(b.sub(xa[m], xb[m]), 1)) for m in range(8)]
    a = [jadd(b, v[m], v[m + 4]) for m in range(4)]
    d = [jsub(b, v[m], v[m + 4]) for m in range(4)]
    # turns by e^{J pi m / 4}
    d[1] = (b.scale(b.sub(d[1][0], d[1][1]), h), b.scale(b.add(d[1][0], d[1][1]), h))
    d[2] = (-d[2][1], d[2][0])
    d[3] = (-b.scale(b.add(d[3][0], d[3][1]), h), b.scale(b.sub(d[3][0], d[3][1]), h))

    def dif4(w):
        a0, a1 = jadd(b, w[0], w[2]), jadd(b, w[1], w[3])
        d0, e1 = jsub(b, w[0], w[2]), jsub(b, w[1], w[3])
        d1_ = (-e1[1], e1[0])  # turned by J
        return [jadd(b, a0, a1), jadd(b, d0, d1_), jsub(b, a0, a1), jsub(b, d0, d1_)]

    E, Od = dif4(a), dif4(d)
    X = [None] * 8
    for k in range(4):
        X[2 * k], X[2 * k + 1] = E[k], Od[k]
    S, D = [None] * 8, [None] * 8
    for k in range(8):
        P_, Q_ = X[k]
        t = r * k
        if t == 0:
            S[k], D[k] = P_, Q_
        elif 8 * t == n:
            S[k], D[k] = b.scale(b.sub(P_, Q_), h), b.scale(b.add(P_, Q_), h)
        else:
            co, si = c(t, n), s(t, n)
            S[k] = b.sub(b.scale(P_, co), b.scale(Q_, si))
            D[k] = b.add(b.scale(P_, si), b.scale(Q_, co))
    return S, D


def n64(b):
    """Radix-4 decimation in time: the 16-point transform of x_{4t}; the
    classes 1, 2, 3 (mod 8) with their mirrors in three pair passes; the
    classes 1 and 3 combined with real factors."""
    x = loads(b)
    h = SQRT_HALF
    T0 = sixteen(b, [x[4 * t] for t in range(16)])
    SD = {}
    for r in (1, 2, 3):
        SD[r] = pair_pass(b, [x[8 * m + r] for m in range(8)],
                          [x[(64 - 8 * m - r) % 64] for m in range(8)], r, 64)
    S1, D1 = SD[1]
    S2, D2 = SD[2]
    S3, D3 = SD[3]
    G, Hh, Ee = [None] * 16, [None] * 16, [None] * 16
    for k in range(8):
        G[k], G[k + 8] = S2[k], -D2[k]
        Hh[k] = b.add(S1[k], S3[k])
        Ee[k] = b.sub(D1[k], D3[k])
        hs = b.scale(b.sub(S1[k], S3[k]), h)
        hd = b.scale(b.add(D1[k], D3[k]), h)
        Hh[k + 8], Ee[k + 8] = b.sub(hs, hd), b.add(hs, hd)
    y = [None] * 64
    for k in range(16):
        tp, tm = b.add(T0[k], G[k]), b.sub(T0[k], G[k])
        y[k], y[k + 32] = b.add(tp, Hh[k]), b.sub(tp, Hh[k])
        y[k + 16], y[k + 48] = b.sub(tm, Ee[k]), b.add(tm, Ee[k])
    store_all(b, y)


def n128(b):
    """Cooley-Tukey 16 x 8 by decimation in time: the 16-point transform of
    x_{8t} (pass 0), the classes r and 16 - r (mod 16) in seven pair passes,
    then for each k1 a 16-point combination of T0, T8, S_1..S_7, D_1..D_7
    with real factors only."""
    x = loads(b)
    h, c8, s8 = SQRT_HALF, c(1, 16), s(1, 16)
    Z = sixteen(b, [x[8 * t] for t in range(16)])
    S, D = {}, {}
    for r in range(1, 8):
        S[r], D[r] = pair_pass(b, [x[16 * m + r] for m in range(8)],
                               [x[(128 - 16 * m - r) % 128] for m in range(8)], r, 128)
    y = [None] * 128
    for k1 in range(8):
        T0, T8 = Z[k1], Z[k1 + 8]
        s_ = {r: S[r][k1] for r in range(1, 8)}
        d_ = {r: D[r][k1] for r in range(1, 8)}
        t0p, t0m = b.add(T0, s_[4]), b.sub(T0, s_[4])
        t8p, t8m = b.add(T8, d_[4]), b.sub(T8, d_[4])
        s26p, s26m = b.add(s_[2], s_[6]), b.sub(s_[2], s_[6])
        d26p, d26m = b.add(d_[2], d_[6]), b.sub(d_[2], d_[6])
        s17p, s17m = b.add(s_[1], s_[7]), b.sub(s_[1], s_[7])
        s35p, s35m = b.add(s_[3], s_[5]), b.sub(s_[3], s_[5])
        d17p, d17m = b.add(d_[1], d_[7]), b.sub(d_[1], d_[7])
        d35p, d35m = b.add(d_[3], d_[5]), b.sub(d_[3], d_[5])
        hs, hd = b.scale(s26m, h), b.scale(d26p, h)
        e1, e2 = b.sub(hs, hd), b.add(hs, hd)
        Ev = [b.add(t0p, s26p), b.add(t8m, e1), b.sub(t0m, d26m), b.sub(t8p, e2),
              b.sub(t0p, s26p), b.sub(t8m, e1), b.add(t0m, d26m), b.add(t8p, e2)]
        p_, q_ = b.sub(s17p, s35p), b.add(d17m, d35m)
        a1, b1 = b.sub(s17m, d35p), b.sub(d17p, s35m)
        a2, b2 = b.add(s17m, d35p), b.add(d17p, s35m)
        hp, hq = b.scale(p_, h), b.scale(q_, h)
        Od = [None] * 8
        Od[0] = b.add(s17p, s35p)
        Od[4] = b.sub(d35m, d17m)
        Od[2], Od[6] = b.sub(hp, hq), -b.add(hp, hq)
        Od[1] = b.sub(b.scale(a1, c8), b.scale(b1, s8))
        Od[5] = -b.add(b.scale(a1, s8), b.scale(b1, c8))
        Od[3] = b.sub(b.scale(a2, s8), b.scale(b2, c8))
        Od[7] = -b.add(b.scale(a2, c8), b.scale(b2, s8))
        for k2 in range(8):
            y[k1 + 8 * k2] = b.add(Ev[k2], Od[k2])
            y[k1 + 8 * k2 + 64] = b.sub(Ev[k2], Od[k2])
    store_all(b, y)


def n55(b):
    """Prime-factor 11 x 5 with the rows' 11-point transforms left unfinished:
    each row (x_{(11a + 5b) mod 55}, b = 0..10) gives its sum Z and, for
    d = 1..5, the cosine sums R_d and the sine sums I_d (sines as repeated
    values); the five-point steps run on Z (column 0, a full second form) and
    on R_d and I_d separately, and every output pair of columns d, 11 - d is
    formed from them with one product by +-i (a mask and an exchange)."""
    x = loads(b)
    Z, R, I = [], [[None] * 5 for _ in range(6)], [[None] * 5 for _ in range(6)]
    for a in range(5):
        u = [x[(11 * a + 5 * bb) % 55] for bb in range(11)]
        S = [None] + [b.add(u[p], u[11 - p]) for p in range(1, 6)]
        D = [None] + [b.sub(u[p], u[11 - p]) for p in range(1, 6)]
        z = u[0]
        for p in range(1, 6):
            z = b.add(z, S[p])
        Z.append(z)
        for d in range(1, 6):
            acc, sacc = u[0], None
            for p in range(1, 6):
                e = (p * d) % 11
                m = e if e <= 5 else 11 - e
                ck = c(m, 11)
                if ck.value() < 0:
                    acc = b.sub(acc, b.scale(S[p], ck.negated()))
                else:
                    acc = b.add(acc, b.scale(S[p], ck))
                t = b.scale(D[p], s(m, 11))
                if sacc is None:
                    sacc = -t if e > 5 else t
                else:
                    sacc = b.sub(sacc, t) if e > 5 else b.add(sacc, t)
            R[d][a], I[d][a] = acc, sacc
    y = [None] * 55

    def k(cl, d):
        return (11 * cl + 45 * d) % 55

    Y0 = d2(b, Z)
    for cl in range(5):
        y[k(cl, 0)] = Y0[cl]

    def steps(z):
        S1, S2 = b.add(z[1], z[4]), b.add(z[2], z[3])
        D1, D2 = b.sub(z[1], z[4]), b.sub(z[2], z[3])
        S12 = b.add(S1, S2)
        Sg = b.add(z[0], S12)
        T = b.sub(z[0], b.scale(S12, rat(1, 4)))
        U = b.scale(b.sub(S1, S2), sq(5, 4))
        s1, s2 = s(1, 5), s(2, 5)
        V1 = b.add(b.scale(D1, s1), b.scale(D2, s2))
        V2 = b.sub(b.scale(D1, s2), b.scale(D2, s1))
        return Sg, T, U, V1, V2

    def pair(kp, km, X, Yv):
        """y_kp = X - iY, y_km = X + iY."""
        iY = b.times_i(Yv, 1)
        y[kp], y[km] = b.sub(X, iY), b.add(X, iY)

    for d in range(1, 6):
        SR, TR, UR, V1R, V2R = steps(R[d])
        SI, TI, UI, V1I, V2I = steps(I[d])
        pair(k(0, d), k(0, 11 - d), SR, SI)
        for c1, c4, AR, AI, VR, VI in ((1, 4, b.add(TR, UR), b.add(TI, UI), V1R, V1I),
                                       (2, 3, b.sub(TR, UR), b.sub(TI, UI), V2R, V2I)):
            Pm, Pp = b.sub(AR, VI), b.add(AR, VI)
            Qp, Qm = b.add(VR, AI), b.sub(VR, AI)
            pair(k(c1, d), k(c4, 11 - d), Pm, Qp)
            pair(k(c1, 11 - d), k(c4, d), Pp, Qm)
    store_all(b, y)


# Operation counts per vector that the design gives (complex additions and
# subtractions; products by a constant pair, those by sign pairs that apply +-i
# included), printed beside the generated counts.
DESIGN = {2: (2, 0), 3: (6, 2), 4: (8, 1), 5: (16, 8), 6: (18, 4), 7: (30, 18), 8: (26, 7),
          9: (40, 20), 10: (42, 14), 11: (70, 50), 12: (48, 11), 13: (90, 39), 14: (74, 36),
          15: (78, 28), 16: (72, 12), 18: (98, 40), 20: (104, 32), 21: (132, 68),
          22: (162, 100), 24: (126, 37), 25: (176, 92), 26: (206, 78), 27: (190, 110),
          28: (176, 79), 30: (186, 62), 32: (188, 49), 33: (276, 172), 35: (262, 132),
          36: (236, 88), 39: (348, 143), 40: (258, 83), 42: (306, 136), 44: (368, 211),
          45: (344, 154), 48: (312, 68), 49: (456, 324), 50: (402, 184), 52: (464, 156),
          54: (436, 224), 55: (526, 316), 56: (422, 193), 60: (432, 127), 63: (550, 302),
          64: (462, 122), 128: (1094, 330)}

# The size-class table: class, length; the lengths built here and their recipes.
SIZE_CLASSES = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 24, 25, 26,
                27, 28, 30, 32, 33, 35, 36, 39, 40, 42, 44, 45, 48, 49, 50, 52, 54, 55, 56, 60,
                63, 64, 128]
LENGTHS = [(2, n2), (3, n3), (4, n4), (5, n5), (6, n6), (7, n7), (8, n8), (9, n9), (10, n10),
           (11, n11), (12, n12), (13, n13), (14, n14), (15, n15), (16, n16), (18, n18),
           (20, n20), (21, n21), (22, n22), (24, n24), (26, n26), (28, n28), (30, n30),
           (33, n33), (35, n35), (39, n39), (40, n40), (42, n42), (44, n44), (45, n45),
           (48, n48), (52, n52), (55, n55), (56, n56), (60, n60), (63, n63),
           (25, n25), (27, n27), (36, n36), (49, n49), (50, n50), (54, n54),
           (32, n32), (64, n64), (128, n128)]
LENGTHS.sort(key=lambda e: e[0])
