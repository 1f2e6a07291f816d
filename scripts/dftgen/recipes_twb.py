"""Recipes of the backward twiddled complex-double butterflies.

One network per radix serves all eight groups of members (both sub-sets, the
four layouts): every member of a radix runs the radix's one generated kernel,
so they are bit-identical. Each recipe starts from the twiddled points
t_j = W0_j (.) x_j + swap(x_j) (.) W1_j (Builder.point) and transcribes the
steps of its radix with their grouping of the sums. Every body is a backward
one (sigma = +1)."""

from ir import K, RATIO, TW13, half
import recipes_z as rz
from recipes_z import c, s, rat, sq, SQRT3_2, SQRT_HALF

H2 = SQRT_HALF
P_I = (K(RATIO, -1, 1), K(RATIO, 1, 1))   # swap(v) (.) (-1, 1) = i v


def pts(b):
    return [b.point(j) for j in range(b.radix)]


def pair(k):
    """(k, -k): a sine whose product is then exchanged (i k v)."""
    return (k, k.negated())


def i_times(b, v):
    """i v as swap(v) (.) (-1, 1)."""
    return b.mulpair(b.swap(v), *P_I)


def rot(b, v, a, n):
    """v e^{2 pi i a / n} = v (.) (cos, cos) + swap(v) (.) (-sin, sin)."""
    return b.add(b.scale(v, c(a, n)), b.mulpair(b.swap(v), s(a, n).negated(), s(a, n)))


def r3(b):
    x = pts(b)
    sm, d = b.add(x[1], x[2]), b.sub(x[1], x[2])
    b.store(0, b.add(x[0], sm))
    u = b.add(x[0], b.scale(sm, rat(-1, 2)))
    g = b.swap(b.mulpair(d, *pair(SQRT3_2)))
    b.store(1, b.add(u, g))
    b.store(2, b.sub(u, g))


def r4(b):
    x = pts(b)
    a, bb = b.add(x[0], x[2]), b.sub(x[0], x[2])
    sm, e = b.add(x[1], x[3]), i_times(b, b.sub(x[1], x[3]))
    b.store(0, b.add(a, sm))
    b.store(2, b.sub(a, sm))
    b.store(1, b.add(bb, e))
    b.store(3, b.sub(bb, e))


def r5(b):
    x = pts(b)
    A, B = c(1, 5), c(1, 10)
    P, Q = pair(s(1, 5)), pair(s(2, 5))
    s1, d1 = b.add(x[1], x[4]), b.sub(x[1], x[4])
    s2, e2 = b.add(x[3], x[2]), b.sub(x[3], x[2])
    b.store(0, b.add(b.add(x[0], s2), s1))
    g = b.swap(b.sub(b.mulpair(d1, *P), b.mulpair(e2, *Q)))
    h = b.add(x[0], b.sub(b.scale(s1, A), b.scale(s2, B)))
    b.store(1, b.add(h, g))
    b.store(4, b.sub(h, g))
    f = b.swap(b.add(b.mulpair(d1, *Q), b.mulpair(e2, *P)))
    w = b.add(b.sub(x[0], b.scale(s1, B)), b.scale(s2, A))
    b.store(2, b.add(w, f))
    b.store(3, b.sub(w, f))


def r6(b):
    x = pts(b)
    H, R = rat(1, 2), (SQRT3_2.negated(), SQRT3_2)

    def three(p0, p1, p2):
        sm = b.add(p1, p2)
        return (b.add(p0, sm), b.sub(p0, b.scale(sm, H)), b.swap(b.mulpair(b.sub(p1, p2), *R)))

    a0, a1, ka = three(x[0], x[2], x[4])
    b0, b1, kb = three(x[3], x[5], x[1])
    b.store(0, b.add(a0, b0))
    b.store(3, b.sub(a0, b0))
    u, v = b.add(a1, ka), b.add(b1, kb)
    b.store(2, b.add(u, v))
    b.store(5, b.sub(u, v))
    u, v = b.sub(a1, ka), b.sub(b1, kb)
    b.store(4, b.add(u, v))
    b.store(1, b.sub(u, v))


def r7(b):
    x = pts(b)
    C1, C2, C3 = c(1, 7), c(3, 14), c(1, 14)
    S1, S2, S3 = pair(s(1, 7)), pair(s(2, 7)), pair(s(3, 7))
    q, d1 = b.add(x[1], x[6]), b.sub(x[1], x[6])
    p, e2 = b.add(x[5], x[2]), b.sub(x[5], x[2])
    o, e3 = b.add(x[4], x[3]), b.sub(x[4], x[3])
    b.store(0, b.add(b.add(b.add(x[0], o), p), q))

    def m(v, S):
        return b.mulpair(v, *S)

    g1 = b.swap(b.sub(b.sub(m(d1, S1), m(e2, S2)), m(e3, S3)))
    h1 = b.add(b.sub(b.sub(b.scale(q, C1), b.scale(p, C2)), b.scale(o, C3)), x[0])
    g2 = b.swap(b.add(m(d1, S2), b.add(m(e2, S3), m(e3, S1))))
    h2 = b.add(b.sub(b.sub(x[0], b.scale(q, C2)), b.scale(p, C3)), b.scale(o, C1))
    g3 = b.swap(b.sub(b.add(m(d1, S3), m(e2, S1)), m(e3, S2)))
    h3 = b.sub(b.add(b.sub(x[0], b.scale(q, C3)), b.scale(p, C1)), b.scale(o, C2))
    for k, h, g in ((1, h1, g1), (2, h2, g2), (3, h3, g3)):
        b.store(k, b.add(h, g))
        b.store(7 - k, b.sub(h, g))


def r8(b):
    x = pts(b)
    F, G, E = H2, H2.negated(), (H2.negated(), H2)
    s04, s26 = b.add(x[0], x[4]), b.add(x[2], x[6])
    s15, s37 = b.add(x[1], x[5]), b.add(x[3], x[7])
    pe, po = b.add(s04, s26), b.add(s15, s37)
    b.store(0, b.add(pe, po))
    b.store(4, b.sub(pe, po))
    re, ro = b.sub(s04, s26), i_times(b, b.sub(s15, s37))
    b.store(2, b.add(re, ro))
    b.store(6, b.sub(re, ro))
    a, bb = b.sub(x[0], x[4]), i_times(b, b.sub(x[2], x[6]))
    d15, d37 = b.sub(x[1], x[5]), b.sub(x[3], x[7])
    f = b.add(b.scale(d15, F), b.mulpair(b.swap(d15), *E))
    g = b.add(b.scale(d37, G), b.mulpair(b.swap(d37), *E))
    ab, fg = b.add(a, bb), b.add(f, g)
    b.store(1, b.add(ab, fg))
    b.store(5, b.sub(ab, fg))
    h, amb = i_times(b, b.sub(f, g)), b.sub(a, bb)
    b.store(3, b.add(amb, h))
    b.store(7, b.sub(amb, h))


def r9(b):
    x = pts(b)
    H, Km, J = rat(1, 2), rat(-1, 2), pair(SQRT3_2)

    def three(p0, p1, p2):
        sm = b.add(p1, p2)
        return (b.add(p0, sm), b.add(p0, b.scale(sm, Km)), b.swap(b.mulpair(b.sub(p1, p2), *J)))

    z, zr, zi = three(x[0], x[3], x[6])
    m, mr, mi = three(x[1], x[4], x[7])
    w, wr, wi = three(x[2], x[5], x[8])
    b1 = rot(b, b.add(mi, mr), 1, 9)
    c1 = rot(b, b.add(wi, wr), 2, 9)
    b2 = rot(b, b.sub(mr, mi), 2, 9)
    c2 = rot(b, b.sub(wr, wi), 4, 9)

    def out3(a, u, v, k):
        t = b.add(u, v)
        b.store(k, b.add(a, t))
        g = b.swap(b.mulpair(b.sub(u, v), *J))
        h = b.sub(a, b.scale(t, H))
        b.store(k + 3, b.add(h, g))
        b.store(k + 6, b.sub(h, g))

    out3(z, m, w, 0)
    out3(b.add(zi, zr), b1, c1, 1)
    out3(b.sub(zr, zi), b2, c2, 2)


def ipair(b, v, k):
    """i k v by the signed pair (k, -k) and an exchange."""
    return b.swap(b.mulpair(v, k, k.negated()))


def crt(k1, n1, k2, n2):
    """The k in 0 .. n1 n2 - 1 with k = k1 mod n1 and k = k2 mod n2."""
    return next(k for k in range(n1 * n2) if k % n1 == k1 and k % n2 == k2)


def r10(b):
    t = pts(b)
    C1, C2, S1, S2 = c(1, 5), c(1, 10), s(1, 5), s(2, 5)
    a = [b.add(t[j], t[j + 5]) for j in range(5)]
    d = [b.sub(t[j], t[j + 5]) for j in range(5)]
    p, q = b.add(a[1], a[4]), b.add(a[2], a[3])
    u, w = b.sub(a[1], a[4]), b.sub(a[3], a[2])
    b.store(0, b.add(b.add(p, q), a[0]))
    R2 = b.sub(b.add(a[0], b.scale(p, C1)), b.scale(q, C2))
    I2 = b.swap(b.sub(b.mulpair(u, S1, S1.negated()), b.mulpair(w, S2, S2.negated())))
    b.store(2, b.add(R2, I2))
    b.store(8, b.sub(R2, I2))
    R4 = b.add(b.sub(a[0], b.scale(p, C2)), b.scale(q, C1))
    I4 = b.swap(b.add(b.mulpair(u, S2, S2.negated()), b.mulpair(w, S1, S1.negated())))
    b.store(4, b.add(R4, I4))
    b.store(6, b.sub(R4, I4))
    g, h = b.sub(d[4], d[1]), b.sub(d[2], d[3])
    e, f = b.add(d[2], d[3]), b.add(d[1], d[4])
    dd = b.add(g, h)
    b.store(5, b.add(d[0], dd))
    M = b.sub(d[0], b.scale(dd, rat(1, 4)))
    P = b.scale(b.sub(g, h), sq(5, 4))
    J1 = b.swap(b.add(b.mulpair(e, S1, S1.negated()), b.mulpair(f, S2, S2.negated())))
    MmP = b.sub(M, P)
    b.store(1, b.add(MmP, J1))
    b.store(9, b.sub(MmP, J1))
    J3 = b.swap(b.sub(b.mulpair(f, S1, S1.negated()), b.mulpair(e, S2, S2.negated())))
    MpP = b.add(M, P)
    b.store(3, b.add(MpP, J3))
    b.store(7, b.sub(MpP, J3))


def odd_sums(b, v0, V, n, x0_order):
    """The n-point backward transform (n = 7, 11) of V_0 = v0, V_1 .. V_{n-1} in
    the direct symmetric form: P_m = V_m + V_{n-m}, Q_m = V_m - V_{n-m};
    Z_0 = v0 plus the P_m in x0_order; R_h = v0 + sum_m cos(2 pi mh/n) P_m and
    i J_h with J_h = sum_m sin(2 pi mh/n) Q_m, in m order, each constant held
    by its magnitude and its sign folded into the addition."""
    half = (n - 1) // 2
    P = [None] + [b.add(V[m], V[n - m]) for m in range(1, half + 1)]
    Q = [None] + [b.sub(V[m], V[n - m]) for m in range(1, half + 1)]
    Z = [None] * n
    z0 = v0
    for m in x0_order:
        z0 = b.add(z0, P[m])
    Z[0] = z0
    for h in range(1, half + 1):
        R, J = v0, None
        for m in range(1, half + 1):
            e = (m * h) % n
            cm, neg_c = (e, False) if e <= half else (n - e, False)
            ck = c(cm, n)
            if ck.value() < 0:
                ck, neg_c = ck.negated(), True
            term = b.scale(P[m], ck)
            R = b.sub(R, term) if neg_c else b.add(R, term)
            sm, neg_s = (e, False) if e <= half else (n - e, True)
            sk = s(sm, n)
            term = b.mulpair(Q[m], sk, sk.negated())
            if J is None:
                J = -term if neg_s else term
            else:
                J = b.sub(J, term) if neg_s else b.add(J, term)
        iJ = b.swap(J)
        Z[h], Z[n - h] = b.add(R, iJ), b.sub(R, iJ)
    return Z


def r11(b):
    t = pts(b)
    Z = odd_sums(b, t[0], t, 11, (2, 4, 3, 5, 1))
    for k in range(11):
        b.store(k, Z[k])


def r12(b):
    t = pts(b)
    Y = []
    for g in range(3):
        p = [t[(4 * g + 3 * n) % 12] for n in range(4)]
        s02, s13 = b.add(p[0], p[2]), b.add(p[1], p[3])
        d02 = b.sub(p[0], p[2])
        mi_ = b.mulpair(b.swap(b.sub(p[1], p[3])), rat(1, 1), rat(-1, 1))  # -i (p1 - p3)
        Y.append((b.add(s02, s13), b.sub(d02, mi_), b.sub(s02, s13), b.add(d02, mi_)))
    for f in range(4):
        V = [Y[g][f] for g in range(3)]
        sm = b.add(V[1], V[2])
        M = b.add(V[0], b.scale(sm, rat(-1, 2)))
        iU = ipair(b, b.sub(V[1], V[2]), SQRT3_2)
        for m, z in enumerate((b.add(V[0], sm), b.add(M, iU), b.sub(M, iU))):
            b.store(crt(f, 4, m, 3), z)


def r13(b):
    t = pts(b)

    def T(i):
        return K(TW13, i, 1)

    gr01, gi01 = T(10).negated(), T(9).negated()
    gr10, gi10 = T(0), T(1).negated()
    gr11, gi11 = T(12), T(11).negated()
    gr12, gi12 = T(2), T(3)
    gr13, gi13 = T(14).negated(), T(13).negated()
    er10, ei10 = T(6).negated(), T(5)
    er12, ei12 = T(8).negated(), T(7).negated()
    h, r3 = half(), SQRT3_2
    S, R, Hh = {}, {}, {}
    for g in (1, 12, 8, 5):
        g1, g2 = (3 * g) % 13, (9 * g) % 13
        u = b.add(t[g1], t[g2])
        S[g] = b.add(t[g], u)
        R[g] = b.sub(t[g], b.scale(u, h))
        Hh[g] = b.scale(b.sub(t[g1], t[g2]), r3)
    SA, SB = b.add(S[1], S[12]), b.add(S[8], S[5])
    Sig = b.add(SA, SB)
    b.store(0, b.add(t[0], Sig))
    K0 = b.sub(t[0], b.scale(Sig, rat(1, 12)))
    RA, RB = b.add(R[1], R[12]), b.add(R[8], R[5])
    HA, HB = b.add(Hh[1], Hh[12]), b.add(Hh[8], Hh[5])
    rho, eta = b.add(RA, RB), b.add(HA, HB)
    rhop, etap = b.sub(RA, RB), b.sub(HB, HA)
    sigp = b.sub(SA, SB)
    M1 = b.add(b.scale(rho, gr10), b.scale(eta, gi10))
    M2 = b.sub(b.scale(rhop, gr12), b.scale(etap, gi12))
    M3 = b.scale(sigp, sq(13, 12))
    KM, MM = b.add(K0, M1), b.add(M2, M3)
    E = {1: b.add(KM, MM), 5: b.sub(KM, MM)}
    K1 = b.sub(K0, b.scale(M1, h))
    L1 = b.sub(b.scale(rho, ei10), b.scale(eta, er10))
    K2 = b.sub(M3, b.scale(M2, h))
    L2 = b.sub(b.scale(rhop, ei12.negated()), b.scale(etap, er12))
    A1, A2 = b.add(K1, L1), b.sub(K2, L2)
    B1, B2 = b.sub(K1, L1), b.add(K2, L2)
    E[2], E[3] = b.sub(A1, A2), b.add(A1, A2)
    E[4], E[6] = b.add(B1, B2), b.sub(B1, B2)
    O1, O2 = b.sub(S[1], S[12]), b.sub(S[8], S[5])
    Z1 = b.add(b.scale(O1, gi01), b.scale(O2, gr01))
    Z2 = b.sub(b.scale(O1, gr01), b.scale(O2, gi01))
    RR, HH = b.sub(R[1], R[12]), b.sub(Hh[5], Hh[8])
    HA2, RB2 = b.sub(Hh[12], Hh[1]), b.sub(R[8], R[5])
    W1, W3 = b.add(RR, HH), b.sub(RR, HH)
    W2, W4 = b.sub(HA2, RB2), b.add(HA2, RB2)
    P1 = b.add(b.scale(W1, gi13), b.scale(W2, gr13))
    P2 = b.sub(b.scale(W1, gr13), b.scale(W2, gi13))
    P3 = b.add(b.scale(W3, gi11), b.scale(W4, gr11))
    P4 = b.sub(b.scale(W4, gi11), b.scale(W3, gr11))
    Q1, Q2, Q3 = b.add(P1, P3), b.sub(P1, P3), b.add(P2, P4)
    U = b.scale(b.sub(P4, P2), r3)
    F = {1: b.add(Z1, Q1)}
    T1 = b.sub(b.scale(Q2, r3), b.scale(Q3, h))
    F[2] = b.sub(T1, Z2)
    J = b.sub(Z1, b.scale(Q1, h))
    F[3] = b.add(J, U)
    F[4] = -b.sub(J, U)
    T2 = b.add(b.scale(T1, h), Z2)
    T3 = b.sub(b.scale(Q2, sq(3, 4).negated()), b.scale(Q3, rat(3, 4)))
    F[5] = -b.add(T2, T3)
    F[6] = b.sub(T3, T2)
    for k in range(1, 7):
        iF = b.times_i(F[k], 1)
        b.store(k, b.add(E[k], iF))
        b.store(13 - k, b.sub(E[k], iF))


def r14(b):
    t = pts(b)
    Sv = [b.add(t[2 * g], t[(2 * g + 7) % 14]) for g in range(7)]
    Dv = [b.sub(t[2 * g], t[(2 * g + 7) % 14]) for g in range(7)]
    for par, V in ((0, Sv), (1, Dv)):
        Z = odd_sums(b, V[0], V, 7, (1, 2, 3))
        for hh in range(7):
            b.store(crt(par, 2, hh, 7), Z[hh])


def five_quarter(b, V):
    """5-point backward transform in the form with 1/4 and sqrt(5)/4."""
    S72, S36 = s(1, 5), s(1, 10)
    S1, S2 = b.add(V[1], V[4]), b.add(V[2], V[3])
    D1, D2 = b.sub(V[1], V[4]), b.sub(V[2], V[3])
    SS = b.add(S1, S2)
    Z0 = b.add(V[0], SS)
    M = b.sub(V[0], b.scale(SS, rat(1, 4)))
    P = b.scale(b.sub(S1, S2), sq(5, 4))
    U1 = b.swap(b.add(b.mulpair(D1, S72, S72.negated()), b.mulpair(D2, S36, S36.negated())))
    U2 = b.swap(b.sub(b.mulpair(D1, S36, S36.negated()), b.mulpair(D2, S72, S72.negated())))
    MpP, MmP = b.add(M, P), b.sub(M, P)
    return [Z0, b.add(MpP, U1), b.add(MmP, U2), b.sub(MmP, U2), b.sub(MpP, U1)]


def r15(b):
    t = pts(b)
    Y = []
    for g in range(5):
        p0, p1, p2 = t[3 * g], t[(3 * g + 5) % 15], t[(3 * g + 10) % 15]
        sm = b.add(p1, p2)
        M = b.sub(p0, b.scale(sm, half()))
        iU = ipair(b, b.sub(p1, p2), SQRT3_2)
        Y.append((b.add(p0, sm), b.add(M, iU), b.sub(M, iU)))
    for f in range(3):
        Z = five_quarter(b, [Y[g][f] for g in range(5)])
        for m in range(5):
            b.store(crt(f, 3, m, 5), Z[m])


def r16(b):
    t = pts(b)
    C8, S8, H = c(1, 16), s(1, 16), H2
    Y = []
    for g in range(4):
        u0, u1 = b.add(t[g], t[g + 8]), b.add(t[g + 4], t[g + 12])
        v0, v1 = b.sub(t[g], t[g + 8]), b.sub(t[g + 4], t[g + 12])
        iv1 = b.times_i(v1, 1)
        Y.append([b.add(u0, u1), b.add(v0, iv1), b.sub(u0, u1), b.sub(v0, iv1)])

    def tw(v, e):
        if e == 1:
            return b.add(b.scale(v, C8), b.times_i(b.scale(v, S8), 1))
        if e == 3:
            return b.add(b.scale(v, S8), b.times_i(b.scale(v, C8), 1))
        if e == 2:
            return b.scale(b.add(v, b.times_i(v, 1)), H)
        if e == 6:
            return b.scale(b.sub(b.times_i(v, 1), v), H)
        if e == 4:
            return b.times_i(v, 1)
        if e == 9:
            return -b.add(b.scale(v, C8), b.times_i(b.scale(v, S8), 1))
        raise AssertionError(e)

    for g in range(1, 4):
        for f in range(1, 4):
            Y[g][f] = tw(Y[g][f], g * f)
    for f in range(4):
        V = [Y[g][f] for g in range(4)]
        E, F = b.add(V[0], V[2]), b.add(V[1], V[3])
        G, Hd = b.sub(V[0], V[2]), b.sub(V[1], V[3])
        iH = b.times_i(Hd, 1)
        b.store(f, b.add(E, F))
        b.store(f + 8, b.sub(E, F))
        b.store(f + 4, b.add(G, iH))
        b.store(f + 12, b.sub(G, iH))


def r20(b):
    t = pts(b)
    C1, C2, S72, S36 = c(1, 5), c(1, 10), s(1, 5), s(1, 10)
    Y = []
    for g in range(5):
        p = [t[(4 * g + 5 * n) % 20] for n in range(4)]
        s02, s13 = b.add(p[0], p[2]), b.add(p[1], p[3])
        d02, id13 = b.sub(p[0], p[2]), b.times_i(b.sub(p[1], p[3]), 1)
        Y.append((b.add(s02, s13), b.add(d02, id13), b.sub(s02, s13), b.sub(d02, id13)))
    for f in range(4):
        V = [Y[g][f] for g in range(5)]
        S1, S2 = b.add(V[1], V[4]), b.add(V[2], V[3])
        D1, D2 = b.sub(V[1], V[4]), b.sub(V[2], V[3])
        Z0 = b.add(b.add(V[0], S1), S2)
        R1 = b.sub(b.add(V[0], b.scale(S1, C1)), b.scale(S2, C2))
        R2 = b.add(b.sub(V[0], b.scale(S1, C2)), b.scale(S2, C1))
        U1 = b.swap(b.add(b.mulpair(D1, S72, S72.negated()), b.mulpair(D2, S36, S36.negated())))
        U2 = b.swap(b.sub(b.mulpair(D1, S36, S36.negated()), b.mulpair(D2, S72, S72.negated())))
        Z = [Z0, b.add(R1, U1), b.add(R2, U2), b.sub(R2, U2), b.sub(R1, U1)]
        for m in range(5):
            b.store(crt(f, 4, m, 5), Z[m])


class Memo:
    """Operations of a builder with each distinct operation formed once (the
    larger networks name the same sum or product from several outputs)."""

    def __init__(self, b):
        self.b, self.cache = b, {}

    def _get(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]

    def add(self, x, y):
        if x.neg:  # -(x' + y') and x' - y' share one operation with their negations
            return -self.add(-x, -y)
        return self._get(("add", x.id, y.id, y.neg), lambda: self.b.add(x, y))

    def sub(self, x, y):
        return self.add(x, -y)

    def scale(self, x, k):
        """x times the constant k (held by its magnitude, its sign carried)."""
        neg = k.value() < 0
        kk = k.negated() if neg else k
        v = self._get(("mul", x.id, x.neg, kk.key()), lambda: self.b.scale(x, kk))
        return -v if neg else v

    def i(self, x):
        return self._get(("i", x.id, x.neg), lambda: self.b.times_i(x, 1))


def cos_mag(n, N):
    """cos(2 pi n / N) as a constant K(COS, m, N) with 0 <= m <= N/4 and a
    sign, or None for zero, +-1 for +-1."""
    n %= N
    if 4 * n == N or 4 * n == 3 * N:
        return None
    sign = 1
    if N < 4 * n < 3 * N:
        n, sign = N // 2 - n if 2 * n <= N else n - N // 2, -1
    elif 4 * n >= 3 * N:
        n = N - n
    if n == 0:
        return sign
    k = c(n, N)
    return k if sign > 0 else k.negated()


def sin_mag(n, N):
    return cos_mag(N // 4 - n, N)


def lin(M, terms):
    """sum of coefficient * value over terms [(coef, v)], coef from cos_mag
    (None: no term, +-1: the value itself, else a constant), in pairs."""
    vals = []
    for coef, v in terms:
        if coef is None:
            continue
        if coef == 1:
            vals.append(v)
        elif coef == -1:
            vals.append(-v)
        else:
            vals.append(M.scale(v, coef))
    while len(vals) > 1:
        nxt = [M.add(vals[i], vals[i + 1]) for i in range(0, len(vals) - 1, 2)]
        if len(vals) % 2:
            nxt.append(vals[-1])
        vals = nxt
    return vals[0]


def r25(b):
    t = pts(b)
    M = Memo(b)
    S72, S36 = s(1, 5), s(1, 10)

    def five(V):
        s1, d1 = b.add(V[1], V[4]), b.sub(V[1], V[4])
        s2, d2 = b.add(V[2], V[3]), b.sub(V[2], V[3])
        sm = b.add(s1, s2)
        T = b.add(V[0], sm)
        mid = b.sub(V[0], b.scale(sm, rat(1, 4)))
        q = b.scale(b.sub(s1, s2), sq(5, 4))
        B1 = b.add(b.scale(d1, S72), b.scale(d2, S36))
        B2 = b.sub(b.scale(d1, S36), b.scale(d2, S72))
        return T, b.add(mid, q), B1, b.sub(mid, q), B2

    cols = [five([t[cc + 5 * n] for n in range(5)]) for cc in range(5)]
    T, A1, B1, A2, B2 = five([cols[cc][0] for cc in range(5)])
    iB1, iB2 = b.times_i(B1, 1), b.times_i(B2, 1)
    b.store(0, T)
    b.store(5, b.add(A1, iB1))
    b.store(20, b.sub(A1, iB1))
    b.store(10, b.add(A2, iB2))
    b.store(15, b.sub(A2, iB2))
    for k1, (ia, ib) in ((1, (1, 2)), (2, (3, 4))):
        P, Q = [cols[0][ia]], [cols[0][ib]]
        for cc in range(1, 5):
            A, B = cols[cc][ia], cols[cc][ib]
            p = cc * k1
            P.append(b.sub(b.scale(A, c(p, 25)), b.scale(B, s(p, 25))))
            Q.append(b.add(b.scale(A, s(p, 25)), b.scale(B, c(p, 25))))
        TP, A1P, B1P, A2P, B2P = five(P)
        TQ, A1Q, B1Q, A2Q, B2Q = five(Q)
        C = [TP, b.sub(A1P, B1Q), b.sub(A2P, B2Q), b.add(A2P, B2Q), b.add(A1P, B1Q)]
        S = [TQ, b.add(A1Q, B1P), b.add(A2Q, B2P), b.sub(A2Q, B2P), b.sub(A1Q, B1P)]
        for k2 in range(5):
            k = k1 + 5 * k2
            iS = b.times_i(S[k2], 1)
            b.store(k, b.add(C[k2], iS))
            b.store(25 - k, b.sub(C[k2], iS))


def r32(b):
    t = pts(b)
    M = Memo(b)
    h = H2
    a0, a1 = b.add(t[0], t[16]), b.sub(t[0], t[16])
    a2, a3 = b.add(t[8], t[24]), b.sub(t[8], t[24])
    b0, b1 = b.add(t[4], t[20]), b.sub(t[4], t[20])
    b2, b3 = b.add(t[12], t[28]), b.sub(t[12], t[28])
    F = [None] * 8
    s02, s13 = b.add(a0, a2), b.add(b0, b2)
    F[0], F[4] = b.add(s02, s13), b.sub(s02, s13)
    d02, id13 = b.sub(a0, a2), b.times_i(b.sub(b0, b2), 1)
    F[2], F[6] = b.add(d02, id13), b.sub(d02, id13)
    w4b1 = b.scale(b.add(b1, b.times_i(b1, 1)), h)
    w12b3 = b.scale(b.sub(b.times_i(b3, 1), b3), h)
    r, tt = b.add(w4b1, w12b3), b.sub(w4b1, w12b3)
    ia3 = b.times_i(a3, 1)
    p, q = b.add(a1, ia3), b.sub(a1, ia3)
    it = b.times_i(tt, 1)
    F[1], F[5], F[3], F[7] = b.add(p, r), b.sub(p, r), b.add(q, it), b.sub(q, it)
    Q = {}
    for cc in (1, 2, 3):
        u = [t[cc + 8 * m] for m in range(4)]
        v = [t[32 - cc - 8 * m] for m in range(4)]
        sg = [b.add(u[m], v[m]) for m in range(4)]
        de = [b.sub(u[m], v[m]) for m in range(4)]
        ss02, ss13 = b.add(sg[0], sg[2]), b.add(sg[1], sg[3])
        dd02, dd13 = b.add(de[0], de[2]), b.add(de[1], de[3])
        sd02, dd13m = b.sub(sg[0], sg[2]), b.times_i(b.sub(de[1], de[3]), 1)
        ds02, ss13m = b.sub(de[0], de[2]), b.times_i(b.sub(sg[1], sg[3]), 1)
        Gp = [b.add(ss02, ss13), b.add(sd02, dd13m), b.sub(ss02, ss13), b.sub(sd02, dd13m)]
        Gm = [b.add(dd02, dd13), b.add(ds02, ss13m), b.sub(dd02, dd13), b.sub(ds02, ss13m)]
        ks = range(8) if cc == 2 else (0, 1, 2, 3, 8, 9, 10, 11)
        for k in ks:
            n = cc * k
            cs, sn = cos_mag(n, 32), sin_mag(n, 32)
            terms = []
            if cs is not None:
                terms.append((cs, Gp[k % 4]))
            if sn is not None:
                sv = Gm[k % 4] if sn in (1, -1) else M.scale(Gm[k % 4], sn)
                iv = M.i(sv)
                terms.append((-1 if sn == -1 else 1, iv))
            Q[(cc, k)] = lin(M, terms)
    E = [None] * 16
    for k in range(8):
        E[k], E[k + 8] = b.add(F[k], Q[(2, k)]), b.sub(F[k], Q[(2, k)])
    O = [None] * 16
    for k in (0, 1, 2, 3, 8, 9, 10, 11):
        O[k] = b.add(Q[(1, k)], Q[(3, k)])
    for k in range(4):
        D0 = b.scale(b.sub(Q[(1, k)], Q[(3, k)]), h)
        D8 = b.scale(b.sub(Q[(1, k + 8)], Q[(3, k + 8)]), h)
        O[k + 4], O[k + 12] = b.add(D0, D8), b.sub(D8, D0)
    for k in range(16):
        b.store(k, b.add(E[k], O[k]))
        b.store(k + 16, b.sub(E[k], O[k]))


def r64(b):
    t = pts(b)
    M = Memo(b)
    k8 = H2
    z = [t[4 * p] for p in range(16)]
    a = [b.add(z[p], z[p + 8]) for p in range(8)]
    bb = [b.sub(z[p], z[p + 8]) for p in range(8)]
    F = [None] * 16
    # even outputs: the 8-point transform of a
    e = [b.add(a[p], a[p + 4]) for p in range(4)]
    f = [b.sub(a[p], a[p + 4]) for p in range(4)]
    h1, h3 = b.scale(f[1], k8), b.scale(f[3], k8)
    P, S = b.sub(h1, h3), b.add(h1, h3)
    e02, e13 = b.add(e[0], e[2]), b.add(e[1], e[3])
    F[0], F[8] = b.add(e02, e13), b.sub(e02, e13)

    def mirror(k, A, B):
        iB = b.times_i(B, 1)
        F[k], F[16 - k] = b.add(A, iB), b.sub(A, iB)

    mirror(4, b.sub(e[0], e[2]), b.sub(e[1], e[3]))
    mirror(2, b.add(f[0], P), b.add(f[2], S))
    mirror(6, b.sub(f[0], P), b.sub(S, f[2]))
    # odd outputs: A_k = sum_p b_p cos(pi pk/8), B_k = sum_p b_p sin(pi pk/8), k odd,
    # from the ten products of b_1, b_2, b_3, b_5, b_6, b_7
    for k in (1, 3, 5, 7):
        Aterms, Bterms = [], []
        for pp in (2, 1, 3):
            cq, sq_ = cos_mag(pp * k, 16), sin_mag(pp * k, 16)
            # cos(pi (8-p) k / 8) = -cos, sin(...) = +sin for odd k
            Aterms.append(M.sub(M.scale(bb[pp], cq), M.scale(bb[8 - pp], cq)))
            Bterms.append(M.add(M.scale(bb[pp], sq_), M.scale(bb[8 - pp], sq_)))
        s4 = sin_mag(4 * k, 16)
        A = M.add(M.add(bb[0], Aterms[0]), M.add(Aterms[1], Aterms[2]))
        B = M.add(M.add(bb[4] if s4 == 1 else -bb[4], Bterms[0]), M.add(Bterms[1], Bterms[2]))
        mirror(k, A, B)
    Q = {}
    for cc in (1, 2, 3):
        u = [t[cc + 8 * p] for p in range(8)]
        v = [t[64 - cc - 8 * p] for p in range(8)]
        sg = [b.add(u[p], v[p]) for p in range(8)]
        ep = [b.times_i(b.sub(u[p], v[p]), 1) for p in range(8)]
        s2 = [b.add(sg[p], sg[p + 4]) for p in range(4)]
        d2 = [b.sub(sg[p], sg[p + 4]) for p in range(4)]
        e2 = [b.add(ep[p], ep[p + 4]) for p in range(4)]
        f2 = [b.sub(ep[p], ep[p + 4]) for p in range(4)]
        hs1, he1 = b.scale(d2[1], k8), b.scale(f2[1], k8)
        hs3, he3 = b.scale(d2[3], k8), b.scale(f2[3], k8)
        G, Hh = [None] * 8, [None] * 8
        # even n: radix-2 levels over (p, p + 2), then (p, p + 1)
        sa, sd = M.add(s2[0], s2[2]), M.sub(s2[0], s2[2])
        sb, se = M.add(s2[1], s2[3]), M.sub(s2[1], s2[3])
        ea, ed = M.add(e2[0], e2[2]), M.sub(e2[0], e2[2])
        eb, ee = M.add(e2[1], e2[3]), M.sub(e2[1], e2[3])
        G[0], Hh[0] = M.add(sa, sb), M.add(ea, eb)
        G[4], Hh[4] = M.sub(sa, sb), M.sub(ea, eb)
        G[2], Hh[2] = M.add(sd, ee), M.sub(ed, se)
        G[6], Hh[6] = M.sub(sd, ee), M.add(ed, se)
        # odd n: d2 and f2, products by kappa_8 at p = 1 and 3 only
        for n in (1, 3, 5, 7):
            def sgn(x):
                return 1 if x.value() > 0 else -1
            c1, s1_ = sgn(cos_mag(n, 8)), sgn(sin_mag(n, 8))
            c3, s3_ = sgn(cos_mag(3 * n, 8)), sgn(sin_mag(3 * n, 8))
            s2n = sin_mag(2 * n, 8)
            g0 = M.add(d2[0], f2[2] if s2n == 1 else -f2[2])
            h0 = M.add(f2[0], -d2[2] if s2n == 1 else d2[2])
            gs = M.add(hs1 if c1 > 0 else -hs1, hs3 if c3 > 0 else -hs3)
            ge = M.add(he1 if s1_ > 0 else -he1, he3 if s3_ > 0 else -he3)
            hs = M.add(he1 if c1 > 0 else -he1, he3 if c3 > 0 else -he3)
            he = M.add(hs1 if s1_ > 0 else -hs1, hs3 if s3_ > 0 else -hs3)
            G[n] = M.add(g0, M.add(gs, ge))
            Hh[n] = M.add(h0, M.sub(hs, he))
        ks = range(16) if cc == 2 else list(range(8)) + list(range(16, 24))
        for k in ks:
            n = k % 8
            Q[(cc, k)] = lin(M, [(cos_mag(cc * k, 64), G[n]), (sin_mag(cc * k, 64), Hh[n])])
    E = [None] * 32
    for k in range(16):
        E[k], E[k + 16] = b.add(F[k], Q[(2, k)]), b.sub(F[k], Q[(2, k)])
    O = [None] * 32
    for k in list(range(8)) + list(range(16, 24)):
        O[k] = b.add(Q[(1, k)], Q[(3, k)])
    for k in range(8):
        D0 = b.scale(b.sub(Q[(1, k)], Q[(3, k)]), k8)
        D16 = b.scale(b.sub(Q[(1, k + 16)], Q[(3, k + 16)]), k8)
        O[k + 8], O[k + 24] = b.add(D0, D16), b.sub(D16, D0)
    for k in range(32):
        b.store(k, b.add(E[k], O[k]))
        b.store(k + 32, b.sub(E[k], O[k]))


def _untwiddled(fn):
    def run(b):
        assert b.sigma > 0
        fn(b)
    return run


# Radix, recipe, and the figures of each radix's network: multiplications,
# additions and subtractions, exchanges (twiddle products included), or None.
RADICES = [
    (3, r3, None), (4, r4, None), (5, r5, None), (6, r6, None), (7, r7, None), (8, r8, None),
    (9, r9, None), (10, r10, (32, 51, 13)), (11, r11, (70, 80, 15)),
    (12, r12, (33, 59, 18)), (13, r13, (63, 102, 18)),
    (14, r14, None), (15, r15, None), (16, r16, None), (20, r20, None),
    (25, r25, (140, 200, 36)), (32, r32, None), (64, r64, None),
]


def _second_copy():
    """Factors each member reads from the second copy of a two-copy table, by
    radix and group; absent: every factor from the first copy."""
    out = {}

    def put(r, groups, bits):
        for g in groups.split():
            out[(r, g)] = set(bits)

    all_ = {r: set(range(1, r)) for r in (6, 9, 13, 15, 25, 32, 64)}
    put(6, "ipi ips opi ops ips2 ops2", {3})
    put(6, "ipi2 opi2", all_[6] - {3})
    put(9, "ipi ips ops ipi2 ips2 ops2", range(3, 9))
    put(9, "opi opi2", {1, 2})
    c13 = {1, 5, 8, 12}
    put(13, "ipi ips opi ops ips2 opi2", all_[13] - c13)
    put(13, "ipi2 ops2", c13)
    c15 = {3, 6, 9, 12}
    put(15, "ipi ipi2 ops2", all_[15] - c15)
    put(15, "ips opi ops ips2 opi2", c15)
    put(25, "ipi opi ips2 opi2 ops2", range(1, 5))
    put(25, "ips ops ipi2", range(5, 25))
    m32 = set(range(4, 32, 4))
    put(32, "ipi opi ops2", m32)
    put(32, "ips ops ipi2 ips2 opi2", all_[32] - m32)
    m64 = set(range(4, 64, 4))
    put(64, "ips ips2", m64)
    put(64, "ipi opi ops ipi2 opi2 ops2", all_[64] - m64)
    return out


SECOND_COPY = _second_copy()
