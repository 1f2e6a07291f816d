"""Recipes of the forward twiddled complex-double butterflies.

Each body starts from the twiddled points t_j = W0_j (.) x_j + swap(x_j) (.) W1_j
(Builder.point) and transcribes the kernel of its radix with that kernel's
grouping.  Where a radix's kernel has the grouping of the untwiddled
butterfly of the same radix (2 to 6, 9, 10 and 11) the recipe is shared.
Every body is a forward one (sigma = -1)."""

from ir import K, COS, SIN, SQRT, RATIO, TW13, half
import recipes_z as rz
from recipes_z import c, s, rat, sq, SQRT3_2, SQRT_HALF

H = SQRT_HALF


def mi(b, v):
    """-i*v by the real-lane mask and an exchange."""
    return b.times_i(v, -1)


def pi_(b, v):
    """+i*v by the imaginary-lane mask and an exchange."""
    return b.times_i(v, 1)


def mi_pair(b, v):
    """-i*v as swap(v) (.) (1, -1): one multiplication."""
    return b.mulpair(b.swap(v), K(RATIO, 1, 1), K(RATIO, -1, 1))


def pts(b):
    return [b.point(j) for j in range(b.radix)]


def r7(b):
    t = pts(b)
    S1, D1 = b.add(t[1], t[6]), b.sub(t[1], t[6])
    S2, D2 = b.add(t[5], t[2]), b.sub(t[5], t[2])
    S3, D3 = b.add(t[4], t[3]), b.sub(t[4], t[3])
    b.store(0, b.add(b.add(b.add(t[0], S3), S2), S1))
    c1, c2p, c3p = c(1, 7), c(2, 7).negated(), c(3, 7).negated()
    A1 = b.add(b.sub(b.sub(b.scale(S1, c1), b.scale(S2, c2p)), b.scale(S3, c3p)), t[0])
    A2 = b.add(b.sub(b.sub(t[0], b.scale(S1, c2p)), b.scale(S2, c3p)), b.scale(S3, c1))
    A3 = b.sub(b.add(b.sub(t[0], b.scale(S1, c3p)), b.scale(S2, c1)), b.scale(S3, c2p))

    def p(v, n, sgn):  # (sgn s_n, -sgn s_n) (.) v
        k = s(n, 7) if sgn > 0 else s(n, 7).negated()
        return b.mulpair(v, k, k.negated())

    B1 = b.add(b.sub(p(D2, 2, 1), p(D1, 1, 1)), p(D3, 3, 1))
    B2 = b.add(p(D1, 2, -1), b.add(p(D2, 3, -1), p(D3, 1, -1)))
    B3 = b.sub(p(D3, 2, 1), b.add(p(D1, 3, 1), p(D2, 1, 1)))
    for k, A, B in ((1, A1, B1), (2, A2, B2), (3, A3, B3)):
        sb = b.swap(B)
        b.store(k, b.add(sb, A))
        b.store(7 - k, b.sub(A, sb))


def r8(b):
    t = pts(b)
    a = [b.add(t[j], t[j + 4]) for j in range(4)]
    d = [b.sub(t[j], t[j + 4]) for j in range(4)]
    hp = (H, H.negated())
    c1 = b.add(b.scale(d[1], H), b.mulpair(b.swap(d[1]), *hp))
    c2 = mi_pair(b, d[2])
    c3 = b.add(b.scale(d[3], H.negated()), b.mulpair(b.swap(d[3]), *hp))
    e0, e1 = b.add(a[0], a[2]), b.sub(a[0], a[2])
    f0, f1 = b.add(a[1], a[3]), mi_pair(b, b.sub(a[1], a[3]))
    b.store(0, b.add(e0, f0))
    b.store(4, b.sub(e0, f0))
    b.store(2, b.add(e1, f1))
    b.store(6, b.sub(e1, f1))
    g0, g1 = b.add(d[0], c2), b.sub(d[0], c2)
    h0, h1 = b.add(c1, c3), mi_pair(b, b.sub(c1, c3))
    b.store(1, b.add(g0, h0))
    b.store(5, b.sub(g0, h0))
    b.store(3, b.add(g1, h1))
    b.store(7, b.sub(g1, h1))


def r12(b):
    y = pts(b)
    A = []
    for g in range(3):
        a = [y[(4 * g + 3 * p) % 12] for p in range(4)]
        s_, sp = b.add(a[0], a[2]), b.add(a[1], a[3])
        d = b.sub(a[0], a[2])
        e = b.times_i_pair(b.sub(a[1], a[3]), 1)
        A.append((b.add(s_, sp), b.sub(d, e), b.sub(s_, sp), b.add(d, e)))
    place = {0: (0, 4, 8), 1: (9, 1, 5), 2: (6, 10, 2), 3: (3, 7, 11)}
    for q in range(4):
        u0, u1, u2 = A[0][q], A[1][q], A[2][q]
        tt = b.add(u1, u2)
        B0 = b.add(u0, tt)
        m = b.add(u0, b.scale(tt, rat(-1, 2)))
        v = b.times_i_pair(b.sub(u1, u2), -1, SQRT3_2)
        for k, val in zip(place[q], (B0, b.add(m, v), b.sub(m, v))):
            b.store(k, val)


def r13(b):
    y = pts(b)
    cos_ = [(1, 3, 9), (12, 10, 4), (8, 11, 7), (5, 2, 6)]
    sig = K(SQRT, 3, 2, -1)   # sigma = -sqrt(3)/2
    hh = half()

    def kk(i):  # kappa_i (1 .. 9)
        return K(TW13, i - 1, 1)

    def ll(i):  # lambda_i (1 .. 6)
        return K(TW13, 8 + i, 1)

    S, R, Q = [], [], []
    for a_, b_, c_ in cos_:
        tg = b.add(y[b_], y[c_])
        S.append(b.add(y[a_], tg))
        R.append(b.sub(y[a_], b.scale(tg, hh)))
        Q.append(b.scale(b.sub(y[b_], y[c_]), sig))
    T1, T3 = b.add(S[0], S[1]), b.add(S[2], S[3])
    Sg = b.add(T1, T3)
    b.store(0, b.add(y[0], Sg))
    U1, U3 = b.add(R[0], R[1]), b.add(R[2], R[3])
    Up, Um = b.add(U1, U3), b.sub(U1, U3)
    P1, P3 = b.add(Q[0], Q[1]), b.add(Q[2], Q[3])
    Pp, Pm = b.add(P1, P3), b.sub(P3, P1)
    m0 = b.sub(y[0], b.scale(Sg, rat(1, 12)))
    m1 = b.add(b.scale(Up, kk(1)), b.scale(Pp, kk(2)))
    m2 = b.add(b.scale(Um, kk(3)), b.scale(Pm, kk(4)))
    m3 = b.scale(b.sub(T1, T3), kk(5))
    m4 = b.sub(b.scale(Up, kk(6)), b.scale(Pp, kk(7)))
    m5 = b.sub(b.scale(Um, kk(8)), b.scale(Pm, kk(9)))
    j1, j2 = b.add(m0, m1), b.add(m2, m3)
    j3 = b.sub(m0, b.scale(m1, hh))
    j4 = b.sub(m3, b.scale(m2, hh))
    W = {1: b.add(j1, j2), 5: b.sub(j1, j2)}
    j3p4, j3m4 = b.add(j3, m4), b.sub(j3, m4)
    j4m5, j4p5 = b.sub(j4, m5), b.add(j4, m5)
    W[3], W[2] = b.add(j3p4, j4m5), b.sub(j3p4, j4m5)
    W[4], W[6] = b.add(j3m4, j4p5), b.sub(j3m4, j4p5)
    D1, D3 = b.sub(S[0], S[1]), b.sub(S[2], S[3])
    E1, E3 = b.sub(R[0], R[1]), b.sub(R[2], R[3])
    F1, F3 = b.sub(Q[1], Q[0]), b.sub(Q[3], Q[2])
    G1, G2 = b.add(E1, F3), b.sub(F1, E3)
    G3, G4 = b.sub(E1, F3), b.add(F1, E3)
    phi1 = b.add(b.scale(D1, ll(1)), b.scale(D3, ll(2)))
    phi2 = b.sub(b.scale(D1, ll(2)), b.scale(D3, ll(1)))
    phi3 = b.add(b.scale(G1, ll(3)), b.scale(G2, ll(4)))
    phi4 = b.sub(b.scale(G1, ll(4)), b.scale(G2, ll(3)))
    phi5 = b.sub(b.scale(G3, ll(5)), b.scale(G4, ll(6)))
    phi6 = b.add(b.scale(G3, ll(6)), b.scale(G4, ll(5)))
    f1, f2, f3 = b.add(phi3, phi5), b.sub(phi3, phi5), b.add(phi4, phi6)
    Z = {1: b.add(phi1, f1)}
    z = b.sub(phi1, b.scale(f1, hh))
    zp = b.scale(b.sub(phi6, phi4), sig)
    Z[3], Z[4] = b.add(z, zp), b.sub(z, zp)
    psi1 = b.add(b.scale(f2, sig), b.scale(f3, rat(-1, 2)))
    psi2 = b.add(b.scale(psi1, hh), phi2)
    psi3 = b.sub(b.scale(f2, sq(3, 4)), b.scale(f3, rat(3, 4)))
    Z[5], Z[2], Z[6] = b.add(psi2, psi3), b.sub(psi1, phi2), b.sub(psi3, psi2)
    for k in range(1, 7):
        V = pi_(b, Z[k]) if k in (1, 2, 3, 6) else mi(b, Z[k])
        b.store(k, b.add(W[k], V))
        b.store(13 - k, b.sub(W[k], V))


def seven14(b, g):
    """The 7-point transform of the radix-14 kernel."""
    P = [None] + [b.add(g[j], g[7 - j]) for j in (1, 2, 3)]
    M = [None] + [b.sub(g[j], g[7 - j]) for j in (1, 2, 3)]
    c1, c2, c3 = c(1, 7), c(2, 7).negated(), c(3, 7).negated()
    G = [None] * 7
    G[0] = b.add(b.add(b.add(g[0], P[1]), P[2]), P[3])
    R1 = b.sub(b.sub(b.add(g[0], b.scale(P[1], c1)), b.scale(P[2], c2)), b.scale(P[3], c3))
    R2 = b.add(b.sub(b.sub(g[0], b.scale(P[1], c2)), b.scale(P[2], c3)), b.scale(P[3], c1))
    R3 = b.sub(b.add(b.sub(g[0], b.scale(P[1], c3)), b.scale(P[2], c1)), b.scale(P[3], c2))

    def p(v, n):  # (-s_n, s_n) (.) v
        return b.mulpair(v, s(n, 7).negated(), s(n, 7))

    def q(v, n):  # (s_n, -s_n) (.) v
        return b.mulpair(v, s(n, 7), s(n, 7).negated())

    S1 = b.swap(b.add(b.add(p(M[2], 2), p(M[3], 3)), p(M[1], 1)))
    S2 = b.swap(b.sub(b.add(q(M[2], 3), q(M[3], 1)), q(M[1], 2)))
    S3 = b.swap(b.sub(b.sub(q(M[2], 1), q(M[3], 2)), q(M[1], 3)))
    for k, R_, S_ in ((1, R1, S1), (2, R2, S2), (3, R3, S3)):
        G[k], G[7 - k] = b.add(R_, S_), b.sub(R_, S_)
    return G


def r14(b):
    y = pts(b)
    ev = [0, 8, 2, 10, 4, 12, 6]
    od = [7, 1, 9, 3, 11, 5, 13]
    a = [b.add(y[ev[m]], y[od[m]]) for m in range(7)]
    d = [b.sub(y[ev[m]], y[od[m]]) for m in range(7)]
    A = seven14(b, a)
    B = seven14(b, d)
    for t in range(7):
        b.store((2 * t) % 14, A[t])
        b.store((7 + 2 * t) % 14, B[t])


def r15(b):
    y = pts(b)
    groups = [(0, 5, 10), (3, 8, 13), (6, 11, 1), (9, 14, 4), (12, 2, 7)]
    r3 = (SQRT3_2, SQRT3_2.negated())
    T = []
    for a_, b_, c_ in groups:
        bc = b.add(y[b_], y[c_])
        T0 = b.add(y[a_], bc)
        u = b.sub(y[a_], b.scale(bc, half()))
        v = b.swap(b.mulpair(b.sub(y[b_], y[c_]), *r3))
        T.append((T0, b.sub(u, v), b.add(u, v)))
    place = [(0, 6, 12, 3, 9), (10, 1, 7, 13, 4), (5, 11, 2, 8, 14)]
    s1, s2 = s(1, 5), s(2, 5)
    for tq in range(3):
        g = [T[q][tq] for q in range(5)]
        P1, P2 = b.add(g[1], g[4]), b.add(g[2], g[3])
        M1, M2 = b.sub(g[1], g[4]), b.sub(g[2], g[3])
        PP = b.add(P1, P2)
        H0 = b.add(g[0], PP)
        A = b.sub(g[0], b.scale(PP, rat(1, 4)))
        B = b.scale(b.sub(P1, P2), K(SQRT, 5, 4, -1))
        Sa = b.swap(b.add(b.mulpair(M1, s1.negated(), s1), b.mulpair(M2, s2.negated(), s2)))
        Sb = b.swap(b.sub(b.mulpair(M1, s2, s2.negated()), b.mulpair(M2, s1, s1.negated())))
        AmB, ApB = b.sub(A, B), b.add(A, B)
        Hs = [H0, b.add(AmB, Sa), b.sub(ApB, Sb), b.add(ApB, Sb), b.sub(AmB, Sa)]
        for k in range(5):
            b.store(place[tq][k], Hs[k])


def r16(b):
    y = pts(b)
    a = [b.add(y[q], y[q + 8]) for q in range(8)]
    d = [b.sub(y[q], y[q + 8]) for q in range(8)]
    A = [b.add(a[q], a[q + 4]) for q in range(4)]
    B = [b.sub(a[q], a[q + 4]) for q in range(4)]
    P0, P1 = b.add(A[0], A[2]), b.sub(A[0], A[2])
    P2, P3 = b.add(A[1], A[3]), b.sub(A[1], A[3])
    b.store(0, b.add(P0, P2))
    b.store(8, b.sub(P0, P2))
    m3 = mi(b, P3)
    b.store(4, b.add(P1, m3))
    b.store(12, b.sub(P1, m3))
    hB1, mhB3 = b.scale(B[1], H), b.scale(B[3], H.negated())
    E1, E2 = b.add(hB1, mhB3), b.sub(mhB3, hB1)
    F1, F2 = b.add(B[0], E1), b.sub(B[0], E1)
    G1, G2 = b.sub(E2, B[2]), b.add(B[2], E2)
    i1, i2 = pi_(b, G1), pi_(b, G2)
    b.store(2, b.add(F1, i1))
    b.store(14, b.sub(F1, i1))
    b.store(6, b.add(F2, i2))
    b.store(10, b.sub(F2, i2))
    hb2, mhb6 = b.scale(d[2], H), b.scale(d[6], H.negated())
    H1, H2 = b.add(hb2, mhb6), b.sub(mhb6, hb2)
    J1, J2 = b.add(d[0], H1), b.sub(d[0], H1)
    K1, K2 = b.sub(H2, d[4]), b.add(d[4], H2)
    c8, s8 = c(1, 16), s(1, 16)
    L1 = b.add(b.scale(d[1], c8), b.scale(d[5], s8.negated()))
    L2 = b.sub(b.scale(d[1], s8.negated()), b.scale(d[5], c8))
    M1 = b.add(b.scale(d[3], s8), b.scale(d[7], c8.negated()))
    M2 = b.sub(b.scale(d[3], c8.negated()), b.scale(d[7], s8))
    N1, N2, N3, N4 = b.add(L1, M1), b.sub(L1, M1), b.add(L2, M2), b.sub(L2, M2)
    Q1, Q2, Q3, Q4 = b.add(K1, N3), b.sub(K1, N3), b.add(J1, N1), b.sub(J1, N1)
    Q5, Q6 = b.add(J2, N4), b.sub(J2, N4)
    T1, T2 = b.sub(N2, K2), b.add(K2, N2)
    v = pi_(b, Q1)
    b.store(1, b.add(Q3, v))
    b.store(15, b.sub(Q3, v))
    v = mi(b, Q2)
    b.store(7, b.add(Q4, v))
    b.store(9, b.sub(Q4, v))
    v = mi(b, T1)
    b.store(3, b.add(Q6, v))
    b.store(13, b.sub(Q6, v))
    v = mi(b, T2)
    b.store(5, b.add(Q5, v))
    b.store(11, b.sub(Q5, v))


def r20(b):
    y = pts(b)
    G = []
    for j2 in range(5):
        z = [y[(5 * j1 + 4 * j2) % 20] for j1 in range(4)]
        e0, e1 = b.add(z[0], z[2]), b.sub(z[0], z[2])
        e2, e3 = b.add(z[1], z[3]), b.sub(z[1], z[3])
        m = mi(b, e3)
        G.append((b.add(e0, e2), b.add(e1, m), b.sub(e0, e2), b.sub(e1, m)))
    place = [(0, 16, 12, 8, 4), (5, 1, 17, 13, 9), (10, 6, 2, 18, 14), (15, 11, 7, 3, 19)]
    C1, C2 = c(1, 5), c(2, 5).negated()
    S1 = (s(1, 5), s(1, 5).negated())
    S2 = (s(2, 5), s(2, 5).negated())
    for k1 in range(4):
        g = [G[j2][k1] for j2 in range(5)]
        T1, D1 = b.add(g[1], g[4]), b.sub(g[1], g[4])
        T2, D2 = b.add(g[2], g[3]), b.sub(g[3], g[2])
        if k1 < 2:
            O = b.add(g[0], b.add(T1, T2))
            R1 = b.sub(b.add(g[0], b.scale(T1, C1)), b.scale(T2, C2))
        else:
            O = b.add(T1, b.add(g[0], T2))
            R1 = b.add(g[0], b.sub(b.scale(T1, C1), b.scale(T2, C2)))
        R2 = b.add(b.sub(g[0], b.scale(T1, C2)), b.scale(T2, C1))
        I1 = b.sub(b.mulpair(D1, *S1), b.mulpair(D2, *S2))
        I2 = b.add(b.mulpair(D1, *S2), b.mulpair(D2, *S1))
        U1, U2 = b.swap(I1), b.swap(I2)
        Y = (O, b.sub(R1, U1), b.sub(R2, U2), b.add(R2, U2), b.add(R1, U1))
        for m in range(5):
            b.store(place[k1][m], Y[m])


def r25(b):
    t = pts(b)
    s1, s2 = s(1, 5), s(2, 5)
    F, A, B, E, G = [], [], [], [], []
    for g in range(5):
        z = [t[g + 5 * k] for k in range(5)]
        a, bb = b.add(z[1], z[4]), b.add(z[2], z[3])
        d, e = b.sub(z[1], z[4]), b.sub(z[2], z[3])
        sm = b.add(a, bb)
        F.append(b.add(z[0], sm))
        M = b.sub(z[0], b.scale(sm, rat(1, 4)))
        Hh = b.scale(b.sub(a, bb), sq(5, 4))
        A.append(b.add(M, Hh))
        B.append(b.sub(M, Hh))
        E.append(b.sub(b.scale(d, s1.negated()), b.scale(e, s2)))
        G.append(b.add(b.scale(d, s2), b.scale(e, s1.negated())))
    P, Q, Pp, Qp = [A[0]], [E[0]], [B[0]], [-G[0]]
    for g in range(1, 5):
        cg, msg = c(g, 25), s(g, 25).negated()
        P.append(b.sub(b.scale(A[g], cg), b.scale(E[g], msg)))
        Q.append(b.add(b.scale(A[g], msg), b.scale(E[g], cg)))
        c2g, ms2g = c(2 * g, 25), s(2 * g, 25).negated()
        Pp.append(b.add(b.scale(B[g], c2g), b.scale(G[g], ms2g)))
        Qp.append(b.sub(b.scale(B[g], ms2g), b.scale(G[g], c2g)))
    # column 0
    u, v = b.add(F[1], F[4]), b.add(F[2], F[3])
    p, q = b.sub(F[1], F[4]), b.sub(F[2], F[3])
    U = b.add(u, v)
    b.store(0, b.add(F[0], U))
    M = b.sub(F[0], b.scale(U, rat(1, 4)))
    Hh = b.scale(b.sub(u, v), sq(5, 4))
    R1, R2 = b.add(M, Hh), b.sub(M, Hh)
    V1 = b.swap(b.sub(b.mulpair(p, s1.negated(), s1), b.mulpair(q, s2, s2.negated())))
    V2 = b.swap(b.add(b.mulpair(p, s2.negated(), s2), b.mulpair(q, s1, s1.negated())))
    b.store(5, b.add(R1, V1))
    b.store(20, b.sub(R1, V1))
    b.store(10, b.add(R2, V2))
    b.store(15, b.sub(R2, V2))
    # columns 1 and 2
    for k1, pg, qg in ((1, P, Q), (2, Pp, Qp)):
        a, bb = b.add(pg[1], pg[4]), b.add(pg[2], pg[3])
        d, e = b.sub(pg[1], pg[4]), b.sub(pg[2], pg[3])
        Ssum = b.add(a, bb)
        a_, b_ = b.add(qg[1], qg[4]), b.add(qg[2], qg[3])
        d_, e_ = b.sub(qg[1], qg[4]), b.sub(qg[2], qg[3])
        S_ = b.add(a_, b_)
        O, O_ = b.add(pg[0], Ssum), b.add(qg[0], S_)
        M = b.sub(pg[0], b.scale(Ssum, rat(1, 4)))
        Hh = b.scale(b.sub(a, bb), sq(5, 4))
        M_ = b.sub(qg[0], b.scale(S_, rat(1, 4)))
        H_ = b.scale(b.sub(a_, b_), sq(5, 4))
        C1, C2, C1_, C2_ = b.add(M, Hh), b.sub(M, Hh), b.add(M_, H_), b.sub(M_, H_)
        D1 = b.add(b.scale(d, s1), b.scale(e, s2))
        D2 = b.sub(b.scale(d, s2), b.scale(e, s1))
        D1_ = b.add(b.scale(d_, s1), b.scale(e_, s2))
        D2_ = b.sub(b.scale(d_, s2), b.scale(e_, s1))
        rows = [
            (O, pi_(b, O_), k1, 25 - k1),
            (b.add(C1, D1_), pi_(b, b.sub(C1_, D1)), k1 + 5, 20 - k1),
            (b.add(C2, D2_), pi_(b, b.sub(C2_, D2)), k1 + 10, 15 - k1),
            (b.sub(C2, D2_), mi(b, b.add(D2, C2_)), 10 - k1, 15 + k1),
            (b.sub(C1, D1_), mi(b, b.add(D1, C1_)), 5 - k1, 20 + k1),
        ]
        for re, iv, ks, kd in rows:
            b.store(ks, b.add(re, iv))
            b.store(kd, b.sub(re, iv))


def r32(b):
    y = pts(b)
    # group A: 8-point DIF of y_0, y_4, ..., y_28
    sA = [b.add(y[4 * m], y[4 * m + 16]) for m in range(4)]
    dA = [b.sub(y[4 * m], y[4 * m + 16]) for m in range(4)]
    hp = (H, H.negated())
    e1 = b.add(b.scale(dA[1], H), b.mulpair(b.swap(dA[1]), *hp))
    e3 = b.add(b.scale(dA[3], H.negated()), b.mulpair(b.swap(dA[3]), *hp))
    e2 = mi_pair(b, dA[2])
    g = mi_pair(b, b.sub(sA[1], sA[3]))
    s02, s13, s0m2 = b.add(sA[0], sA[2]), b.add(sA[1], sA[3]), b.sub(sA[0], sA[2])
    Aq = [None] * 8
    Aq[0], Aq[4] = b.add(s02, s13), b.sub(s02, s13)
    Aq[2], Aq[6] = b.add(s0m2, g), b.sub(s0m2, g)
    p, q = b.add(dA[0], e2), b.sub(dA[0], e2)
    r, tt = b.add(e1, e3), mi_pair(b, b.sub(e1, e3))
    Aq[1], Aq[5], Aq[3], Aq[7] = b.add(p, r), b.sub(p, r), b.add(q, tt), b.sub(q, tt)

    def paired(rho, rots):
        u, v = [], []
        for m in range(4):
            j = 8 * m + rho
            u.append(b.add(y[j], y[32 - j]))
            v.append(pi_(b, b.sub(y[j], y[32 - j])))
        a0, a1 = b.add(u[0], u[2]), b.sub(u[0], u[2])
        b0, b1 = b.add(u[1], u[3]), b.sub(u[1], u[3])
        c0, c1 = b.add(v[0], v[2]), b.sub(v[0], v[2])
        z0, z1 = b.add(v[1], v[3]), b.sub(v[1], v[3])
        U = [b.add(a0, b0), b.sub(a1, z1), b.sub(a0, b0), b.add(a1, z1)]
        Vv = [b.add(c0, z0), b.add(c1, b1), b.sub(c0, z0), b.sub(c1, b1)]
        R, T = [U[0]], [Vv[0]]
        for kap in (1, 2, 3):
            C, S = rots[kap - 1]
            if C is None:  # 45 degrees: only the two products by h
                hu, hv = b.scale(U[kap], H), b.scale(Vv[kap], H)
                R.append(b.sub(hu, hv))
                T.append(b.add(hu, hv))
                continue
            R.append(b.sub(b.scale(U[kap], C), b.scale(Vv[kap], S)))
            T.append(b.add(b.scale(U[kap], S), b.scale(Vv[kap], C)))
        return R, T

    # the groups in the order A, P, B, Q
    RP, TP = paired(1, [(c(1, 32), s(1, 32)), (c(2, 32), s(2, 32)), (c(3, 32), s(3, 32))])
    RB, TB = paired(2, [(c(2, 32), s(2, 32)), (None, None), (s(2, 32), c(2, 32))])
    RQ, TQ = paired(3, [(c(3, 32), s(3, 32)), (s(2, 32), c(2, 32)), (s(1, 32).negated(), c(1, 32))])
    Bq = RB + [-v for v in TB]
    P = {k: RP[k] for k in range(4)}
    P.update({k + 8: -TP[k] for k in range(4)})
    Q = {k: RQ[k] for k in range(4)}
    Q.update({k + 8: TQ[k] for k in range(4)})
    E = [None] * 16
    for qq in range(8):
        E[qq], E[qq + 8] = b.add(Aq[qq], Bq[qq]), b.sub(Aq[qq], Bq[qq])
    for kap in range(4):
        O = {}
        O[kap] = b.add(P[kap], Q[kap])
        O[kap + 8] = b.add(P[kap + 8], Q[kap + 8])
        D = b.scale(b.sub(P[kap], Q[kap]), H)
        Dp = b.scale(b.sub(P[kap + 8], Q[kap + 8]), H)
        O[kap + 4] = b.add(D, Dp)
        O[kap + 12] = b.sub(Dp, D)
        for tq in range(4):
            k = kap + 4 * tq
            b.store(k, b.add(E[k], O[k]))
            b.store(k + 16, b.sub(E[k], O[k]))


def r64(b):
    y = pts(b)
    c4, s4 = c(4, 64), s(4, 64)
    e, p, f, q, E, G = [], [], [], [], [], []
    for a in range(4):
        e.append(b.add(y[4 * a], y[4 * a + 32]))
        p.append(b.sub(y[4 * a], y[4 * a + 32]))
        f.append(b.add(y[4 * a + 16], y[4 * a + 48]))
        q.append(b.sub(y[4 * a + 16], y[4 * a + 48]))
        E.append(b.add(e[a], f[a]))
        G.append(b.sub(e[a], f[a]))
    P = [p[0]]
    Q = [-q[0]]
    P.append(b.add(b.scale(p[1], c4), b.scale(q[1], s4.negated())))
    Q.append(b.sub(b.scale(p[1], s4.negated()), b.scale(q[1], c4)))
    hp2, mhq2 = b.scale(p[2], H), b.scale(q[2], H.negated())
    P.append(b.add(hp2, mhq2))
    Q.append(b.sub(mhq2, hp2))
    P.append(b.add(b.scale(p[3], s4), b.scale(q[3], c4.negated())))
    Q.append(b.sub(b.scale(p[3], c4.negated()), b.scale(q[3], s4)))
    hG1, mhG3 = b.scale(G[1], H), b.scale(G[3], H.negated())
    gg, ggp = b.add(hG1, mhG3), b.sub(mhG3, hG1)
    U = [None] * 16
    E02, E13 = b.add(E[0], E[2]), b.add(E[1], E[3])
    U[0], U[8] = b.add(E02, E13), b.sub(E02, E13)
    E0m2 = b.sub(E[0], E[2])
    v = mi(b, b.sub(E[1], E[3]))
    U[4], U[12] = b.add(E0m2, v), b.sub(E0m2, v)
    G0p, G0m = b.add(G[0], gg), b.sub(G[0], gg)
    v = pi_(b, b.sub(ggp, G[2]))
    U[2], U[14] = b.add(G0p, v), b.sub(G0p, v)
    v = pi_(b, b.add(G[2], ggp))
    U[6], U[10] = b.add(G0m, v), b.sub(G0m, v)
    Pp, Pm = b.add(P[0], P[2]), b.sub(P[0], P[2])
    Ppp, Ppm = b.add(P[1], P[3]), b.sub(P[1], P[3])
    Qp, Qm = b.sub(Q[2], q[0]), b.add(q[0], Q[2])
    Qpp, Qpm = b.add(Q[1], Q[3]), b.sub(Q[1], Q[3])
    r1, r2 = b.add(Pp, Ppp), b.sub(Pp, Ppp)
    v = pi_(b, b.add(Qp, Qpp))
    U[1], U[15] = b.add(r1, v), b.sub(r1, v)
    v = mi(b, b.sub(Qp, Qpp))
    U[7], U[9] = b.add(r2, v), b.sub(r2, v)
    r3_, r4_ = b.sub(Pm, Qpm), b.add(Pm, Qpm)
    v = mi(b, b.sub(Ppm, Qm))
    U[3], U[13] = b.add(r3_, v), b.sub(r3_, v)
    v = mi(b, b.add(Ppm, Qm))
    U[5], U[11] = b.add(r4_, v), b.sub(r4_, v)

    table = {
        1: [(c(m, 64), s(m, 64)) for m in range(1, 8)],
        2: [(c(2, 64), s(2, 64)), (c(4, 64), s(4, 64)), (c(6, 64), s(6, 64)), (None, None),
            (s(6, 64), c(6, 64)), (s(4, 64), c(4, 64)), (s(2, 64), c(2, 64))],
        3: [(c(3, 64), s(3, 64)), (c(6, 64), s(6, 64)), (s(7, 64), c(7, 64)), (s(4, 64), c(4, 64)),
            (s(1, 64), c(1, 64)), (s(2, 64).negated(), c(2, 64)), (s(5, 64).negated(), c(5, 64))],
    }
    RT = {}
    for rho in (1, 2, 3):
        sv, dv = [], []
        for m in range(8):
            j = 8 * m + rho
            sv.append(b.add(y[j], y[64 - j]))
            dv.append(pi_(b, b.sub(y[j], y[64 - j])))
        a = [b.add(sv[m], sv[m + 4]) for m in range(4)]
        ap = [b.sub(sv[m], sv[m + 4]) for m in range(4)]
        bq = [b.add(dv[m], dv[m + 4]) for m in range(4)]
        bp = [b.sub(dv[m], dv[m + 4]) for m in range(4)]
        C, S = [None] * 8, [None] * 8
        a02, a13, b02, b13 = b.add(a[0], a[2]), b.add(a[1], a[3]), b.add(bq[0], bq[2]), b.add(bq[1], bq[3])
        C[0], C[4], S[0], S[4] = b.add(a02, a13), b.sub(a02, a13), b.add(b02, b13), b.sub(b02, b13)
        a0m2, b1m3 = b.sub(a[0], a[2]), b.sub(bq[1], bq[3])
        b0m2, a1m3 = b.sub(bq[0], bq[2]), b.sub(a[1], a[3])
        C[2], C[6] = b.sub(a0m2, b1m3), b.add(a0m2, b1m3)
        S[2], S[6] = b.add(b0m2, a1m3), b.sub(b0m2, a1m3)
        u, v_ = b.scale(ap[1], H), b.scale(bp[1], H)
        up, vp = b.scale(ap[3], H.negated()), b.scale(bp[3], H)
        l1, l2, l3, l4 = b.sub(u, v_), b.add(u, v_), b.sub(up, vp), b.add(up, vp)
        r1, r2 = b.sub(ap[0], bp[2]), b.add(ap[0], bp[2])
        r3_, r4_ = b.add(bp[0], ap[2]), b.sub(bp[0], ap[2])
        l13, l2m4, l24, l1m3 = b.add(l1, l3), b.sub(l2, l4), b.add(l2, l4), b.sub(l1, l3)
        C[1], C[5] = b.add(r1, l13), b.sub(r1, l13)
        S[1], S[5] = b.add(r3_, l2m4), b.sub(r3_, l2m4)
        C[3], C[7] = b.sub(r2, l24), b.add(r2, l24)
        S[3], S[7] = b.add(r4_, l1m3), b.sub(r4_, l1m3)
        R, T = [C[0]], [S[0]]
        for kap in range(1, 8):
            cc, ss = table[rho][kap - 1]
            if cc is None:
                hc, hs = b.scale(C[kap], H), b.scale(S[kap], H)
                R.append(b.sub(hc, hs))
                T.append(b.add(hc, hs))
                continue
            R.append(b.sub(b.scale(C[kap], cc), b.scale(S[kap], ss)))
            T.append(b.add(b.scale(C[kap], ss), b.scale(S[kap], cc)))
        RT[rho] = (R, T)
    (R1, T1), (R2, T2), (R3, T3) = RT[1], RT[2], RT[3]
    for k in range(8):
        a_ = b.add(U[k], R2[k])
        r13 = b.add(R1[k], R3[k])
        b.store(k, b.add(a_, r13))
        b.store(k + 32, b.sub(a_, r13))
        m_ = b.sub(U[k], R2[k])
        t13 = b.sub(T1[k], T3[k])
        b.store(k + 16, b.sub(m_, t13))
        b.store(k + 48, b.add(m_, t13))
        mu = b.scale(b.sub(R1[k], R3[k]), H)
        nu = b.scale(b.add(T1[k], T3[k]), H)
        x8m, x8p = b.sub(U[k + 8], T2[k]), b.add(U[k + 8], T2[k])
        mmn, mpn = b.sub(mu, nu), b.add(mu, nu)
        b.store(k + 8, b.add(x8m, mmn))
        b.store(k + 40, b.sub(x8m, mmn))
        b.store(k + 24, b.sub(x8p, mpn))
        b.store(k + 56, b.add(x8p, mpn))


def _shared(fn):
    def run(b):
        assert b.sigma < 0
        fn(b)
    return run


# Radix, recipe, and the figures of each radix's kernel: multiplications,
# additions and subtractions, exchanges (twiddle products included), or None.
RADICES = [
    (2, _shared(rz.r2), (2, 3, 1)), (3, _shared(rz.r3), (6, 8, 3)), (4, _shared(rz.r4), (7, 11, 4)),
    (5, _shared(rz.r5), (16, 20, 6)), (6, _shared(rz.r6), (14, 23, 7)), (7, r7, (30, 36, 9)),
    (8, r8, (21, 33, 12)), (9, _shared(rz.r9), (36, 48, 18)), (10, _shared(rz.r10), (32, 51, 13)),
    (11, _shared(rz.r11), (70, 80, 15)), (12, r12, None), (13, r13, None), (14, r14, None),
    (15, r15, None), (16, r16, (42, 87, 22)), (20, r20, (70, 123, 32)), (25, r25, (140, 200, 36)),
    (32, r32, (111, 219, 48)), (64, r64, (248, 525, 94)),
]

# Factors each member reads from the second copy of a two-copy table, by
# radix, form and series (1 first, 2 second); absent: every factor from the
# first copy.
def _second_copy():
    out = {}
    a6, b6 = {3}, {1, 2, 4, 5}
    for key in [("ip", 1), ("ip1", 1), ("op", 1), ("ip", 2), ("op", 2), ("op1", 2)]:
        out[(6,) + key] = a6
    out[(6, "op1", 1)] = out[(6, "ip1", 2)] = b6
    a9, b9 = {1, 2}, set(range(3, 9))
    for f in ("ip", "ip1", "op", "op1"):
        for se in (1, 2):
            out[(9, f, se)] = a9
    out[(9, "ip1", 1)] = out[(9, "op1", 2)] = b9
    c13, o13 = {1, 5, 8, 12}, set(range(1, 13)) - {1, 5, 8, 12}
    for key, v in [(("ip", 1), c13), (("ip1", 1), o13), (("op", 1), o13), (("op1", 1), c13),
                   (("ip", 2), o13), (("ip1", 2), o13), (("op", 2), o13), (("op1", 2), o13)]:
        out[(13,) + key] = v
    c15, o15 = {3, 6, 9, 12}, set(range(1, 15)) - {3, 6, 9, 12}
    for key, v in [(("ip", 1), o15), (("ip1", 1), c15), (("op", 1), o15), (("op1", 1), c15),
                   (("ip", 2), c15), (("ip1", 2), o15), (("op", 2), o15), (("op1", 2), c15)]:
        out[(15,) + key] = v
    lo25, hi25 = {1, 2, 3, 4}, set(range(5, 25))
    for key, v in [(("ip", 1), hi25), (("ip1", 1), lo25), (("op", 1), lo25), (("op1", 1), hi25),
                   (("ip", 2), hi25), (("ip1", 2), lo25), (("op", 2), hi25), (("op1", 2), lo25)]:
        out[(25,) + key] = v
    m32, o32 = set(range(4, 32, 4)), set(range(1, 32)) - set(range(4, 32, 4))
    for key, v in [(("ip", 1), o32), (("ip1", 1), o32), (("op", 1), m32), (("op1", 1), o32),
                   (("ip", 2), o32), (("ip1", 2), m32), (("op", 2), m32), (("op1", 2), m32)]:
        out[(32,) + key] = v
    m64, o64 = set(range(4, 64, 4)), set(range(1, 64)) - set(range(4, 64, 4))
    for key, v in [(("ip", 1), m64), (("ip1", 1), m64), (("op", 1), o64), (("op1", 1), m64),
                   (("ip", 2), m64), (("ip1", 2), m64), (("op", 2), o64), (("op1", 2), o64)]:
        out[(64,) + key] = v
    return out


SECOND_COPY = _second_copy()
TWO_COPY_RADICES = (6, 9, 13, 15, 25, 32, 64)
