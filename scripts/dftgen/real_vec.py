"""Two-lane form of the real networks of real.py.

Every operation of a scalar network (add, sub, multiply by a constant) is
given a lane of a two-lane register; two independent operations of one class
(add/sub, or multiply) share one vector instruction, each lane doing exactly
the scalar operation: a - b is a + (-b) exactly, so a lane may take its
operands in either order with the sign flipped by an exclusive-or or by the
choice of add, sub or addsub. The lanes therefore keep every bit of the
scalar network, which the generator simulates.

Pairing is greedy in the network's own order (the recursive order in which
the split-radix recursion forms its nodes, so values die soon after they are
formed): the oldest operation not yet placed takes the partner within a
window of later ready operations that needs the fewest lane moves to gather
its operands, or stays alone when no partner saves an instruction. Inputs are
loaded when first needed (adjacent places in lane order by one wide load);
outputs are stored as soon as they are formed once every input has been
loaded, so inputs and outputs may overlap in any way.
"""

from collections import defaultdict

WINDOW = 16
KEEP_GATHERED = True
# Costs in instructions: a lane exchange or shuffle 1, a blend or a sign flip
# 0.5 (they run on more ports).
SHUF, BLEND, XOR = 1.0, 0.5, 0.5


class Lanes:
    """The two-lane body of one recipe.

    in_ref(j) / out_ref(k): place of input j / output k in the reference
    layout (wide loads and stores where those are adjacent); in_expr(j) /
    out_expr(k): the place as a C++ constant expression of the body's layout.
    """

    def __init__(self, rec, prec, in_ref, in_expr, out_ref, out_expr, cname, window=WINDOW):
        self.rec, self.g = rec, rec.g
        # A lone double is loaded into both lanes; a lone float into lane 0.
        self.dbl = prec == "d"
        self.load_lanes = (0, 1) if self.dbl else (0,)
        self.in_ref, self.in_expr = in_ref, in_expr
        self.out_ref, self.out_expr = out_ref, out_expr
        self.cname = cname
        self.window = window
        # Adjacent outputs in two registers stored by one wide store (only
        # where the output places are adjacent whatever the layout).
        self.join_stores = False
        self.loc = defaultdict(list)  # node -> [(var, lane)]
        self.lines = []  # (text, loads, defines var)
        self.var_line = {}
        self.nvar = 0
        self.stats = {"pairs": 0, "singles": 0, "moves": 0.0}

    # ---- locations and gathering -------------------------------------------------

    def is_input(self, u):
        return self.g.ops[u][0] == "in"

    def in_memory(self, u):
        return self.is_input(u) and not self.loc[u]

    def new_var(self, expr, loads=False):
        v = "v%d" % self.nvar
        self.nvar += 1
        self.var_line[v] = len(self.lines)
        self.lines.append(("  const auto %s = %s;\n" % (v, expr), loads, v))
        return v

    def load1(self, u):
        v = self.new_var("rs_ld1<%s>(in)" % self.in_expr(self.g.ops[u][1]), True)
        self.loc[u] += [(v, l) for l in self.load_lanes]

    def sel_cost(self, i, j):
        """(a[i], b[j]) from two registers: a blend for (0, 1); else a shuffle
        (for floats (1, 1) an insert of a[1] into b), and for floats out of
        (1, 0) a shuffle and a blend."""
        if (i, j) == (0, 1):
            return BLEND
        if self.dbl or (i, j) != (1, 0):
            return SHUF
        return SHUF + BLEND

    def gather(self, u0, u1, emit=False):
        """Cost of a register with u0 in lane 0 and u1 in lane 1; with emit, the
        register's name (formed if needed)."""
        m0, m1 = self.in_memory(u0), self.in_memory(u1)
        if m0 and m1:
            if u0 == u1:
                if emit:
                    self.load1(u0)
                    return self.gather(u0, u1, True)
                return 0.0 if self.dbl else SHUF
            j0, j1 = self.g.ops[u0][1], self.g.ops[u1][1]
            cost = 0.0 if self.in_ref(j1) == self.in_ref(j0) + 1 else SHUF
            if emit:
                v = self.new_var("rs_ld2<%s, %s>(in)" % (self.in_expr(j0), self.in_expr(j1)), True)
                self.loc[u0].append((v, 0))
                self.loc[u1].append((v, 1))
                self.stats["moves"] += cost
                return v
            return cost
        if m0 or m1:
            # The input alone in both lanes, then a blend or a shuffle.
            if emit:
                self.load1(u0 if m0 else u1)
                return self.gather(u0, u1, True)
            if m0:
                return min(self.sel_cost(l, j) for l in self.load_lanes for _, j in self.loc[u1])
            return min(self.sel_cost(i, l) for _, i in self.loc[u0] for l in self.load_lanes)
        best, plan = None, None
        for a, i in self.loc[u0]:
            for b, j in self.loc[u1]:
                if a == b:
                    c = 0.0 if (i, j) == (0, 1) else SHUF
                else:
                    c = self.sel_cost(i, j)
                if best is None or c < best:
                    best, plan = c, (a, i, b, j)
        if not emit:
            return best
        a, i, b, j = plan
        if a == b and (i, j) == (0, 1):
            return a
        self.stats["moves"] += best
        v = self.new_var("rs_perm<%d, %d>(%s)" % (i, j, a) if a == b else "rs_sel<%d, %d>(%s, %s)" % (i, j, a, b))
        if KEEP_GATHERED:
            self.loc[u0].append((v, 0))
            self.loc[u1].append((v, 1))
        return v

    def in_lane(self, u, lane, emit=False):
        """Cost of a register with u in the given lane (the other lane free)."""
        if self.in_memory(u):
            if not emit:
                return 0.0 if lane in self.load_lanes else SHUF
            self.load1(u)
        for a, i in self.loc[u]:
            if i == lane:
                return a if emit else 0.0
        if not emit:
            return SHUF
        a, i = self.loc[u][0]
        self.stats["moves"] += SHUF
        v = self.new_var("rs_perm<%d, %d>(%s)" % (i, i, a))
        self.loc[u] += [(v, 0), (v, 1)]
        return v

    # ---- operations --------------------------------------------------------------

    def variants(self, i):
        """(first, second, negate first, negate second) forms of add/sub node i."""
        k, a, b = self.g.ops[i]
        if k == "add":
            return [(a, b, 0, 0), (b, a, 0, 0)]
        return [(a, b, 0, 1), (b, a, 1, 0)]

    @staticmethod
    def sign_form(nu, nv):
        """How lanes (first negated nu, second negated nv) combine: (cost, form)."""
        forms = {((0, 0), (0, 0)): "add", ((0, 0), (1, 1)): "subuv", ((1, 1), (0, 0)): "subvu",
                 ((0, 0), (1, 0)): "asuv", ((1, 0), (0, 0)): "asvu"}
        f = forms.get((nu, nv))
        if f is not None:
            return 0.0, f
        return (XOR if nu == (0, 0) or nv == (0, 0) else 2 * XOR), "xor"

    def combine(self, u, v, nu, nv, form):
        if form == "add":
            return "rs_add(%s, %s)" % (u, v)
        if form == "subuv":
            return "rs_sub(%s, %s)" % (u, v)
        if form == "subvu":
            return "rs_sub(%s, %s)" % (v, u)
        if form == "asuv":
            return "rs_addsub(%s, %s)" % (u, v)
        if form == "asvu":
            return "rs_addsub(%s, %s)" % (v, u)
        if nu != (0, 0):
            u = "rs_neg<%d, %d>(%s)" % (nu + (u,))
        if nv != (0, 0):
            v = "rs_neg<%d, %d>(%s)" % (nv + (v,))
        return "rs_add(%s, %s)" % (u, v)

    def pair_plan(self, p, q):
        """Cheapest way to run p in lane 0 and q in lane 1: (cost, plan)."""
        kp = self.g.ops[p][0]
        if kp == "mul":
            return self.gather(self.g.ops[p][2], self.g.ops[q][2]), None
        best, plan = None, None
        for x0, y0, nx0, ny0 in self.variants(p):
            for x1, y1, nx1, ny1 in self.variants(q):
                sc, form = self.sign_form((nx0, nx1), (ny0, ny1))
                c = self.gather(x0, x1) + self.gather(y0, y1) + sc
                if best is None or c < best:
                    best, plan = c, (x0, x1, y0, y1, (nx0, nx1), (ny0, ny1), form)
        return best, plan

    def single_plan(self, p):
        op = self.g.ops[p]
        if op[0] == "mul":
            return 0.0, None
        best, plan = None, None
        for lane in (0, 1):
            c = self.in_lane(op[1], lane) + self.in_lane(op[2], lane)
            if best is None or c < best:
                best, plan = c, lane
        return best, plan

    def emit_pair(self, p, q, plan):
        op_p, op_q = self.g.ops[p], self.g.ops[q]
        if op_p[0] == "mul":
            u = self.gather(op_p[2], op_q[2], True)
            e = "rs_mul(rs_c2(%s, %s), %s)" % (self.cname(op_p[1]), self.cname(op_q[1]), u)
        else:
            x0, x1, y0, y1, nu, nv, form = plan
            u = self.gather(x0, x1, True)
            v = self.gather(y0, y1, True)
            e = self.combine(u, v, nu, nv, form)
        r = self.new_var(e)
        self.loc[p].append((r, 0))
        self.loc[q].append((r, 1))
        self.stats["pairs"] += 1

    def emit_single(self, p, lane):
        op = self.g.ops[p]
        if op[0] == "mul":
            if self.in_memory(op[2]):
                self.load1(op[2])
            a, lane = self.loc[op[2]][0]
            c = self.cname(op[1])
            r = self.new_var("rs_mul(rs_c2(%s, %s), %s)" % (c, c, a))
        else:
            a = self.in_lane(op[1], lane, True)
            b = self.in_lane(op[2], lane, True)
            r = self.new_var(("rs_add(%s, %s)" if op[0] == "add" else "rs_sub(%s, %s)") % (a, b))
        self.loc[p].append((r, lane))
        self.stats["singles"] += 1

    def ready(self, i, done):
        op = self.g.ops[i]
        deps = (op[1], op[2]) if op[0] in ("add", "sub") else (op[2],)
        return all(self.is_input(d) or d in done for d in deps)

    def schedule(self):
        ops = self.g.ops
        pos = self.g.schedule_order()
        order = sorted((i for i in self.rec.live if ops[i][0] != "in"), key=pos.get)
        rank = {i: k for k, i in enumerate(order)}
        remaining = list(order)
        done = set()
        users = defaultdict(list)
        for i in order:
            op = ops[i]
            for u in ((op[1], op[2]) if op[0] in ("add", "sub") else (op[2],)):
                users[u].append(i)
        urgent = []

        def promote(placed):
            # The other ready users of the operands just read run next, so that
            # those operands die early (the stage that reads every input, for one).
            for x in placed:
                op = ops[x]
                for u in ((op[1], op[2]) if op[0] in ("add", "sub") else (op[2],)):
                    for w in users[u]:
                        if w not in done and w not in urgent and self.ready(w, done):
                            urgent.append(w)
            urgent.sort(key=rank.get)

        while remaining:
            urgent[:] = [w for w in urgent if w not in done]
            p = urgent.pop(0) if urgent else remaining[0]
            remaining.remove(p)
            remaining.insert(0, p)
            cls = "mul" if ops[p][0] == "mul" else "as"
            q = self.g.partner.get(p)
            if q is not None and q in rank and q not in done and self.ready(q, done):
                c0, plan0 = self.pair_plan(p, q)
                c1, plan1 = self.pair_plan(q, p)
                if c0 <= c1:
                    self.emit_pair(p, q, plan0)
                else:
                    self.emit_pair(q, p, plan1)
                done.update((p, q))
                remaining.remove(p)
                remaining.remove(q)
                promote((p, q))
                continue
            sp, lane_p = self.single_plan(p)
            best = None
            for q in remaining[1:]:
                if rank[q] - rank[p] > self.window:
                    break
                if ("mul" if ops[q][0] == "mul" else "as") != cls or not self.ready(q, done):
                    continue
                sq, _ = self.single_plan(q)
                for a, b in ((p, q), (q, p)):
                    c, plan = self.pair_plan(a, b)
                    gain = sp + sq + 1.0 - c
                    key = (-gain, rank[q])
                    if best is None or key < best[0]:
                        best = (key, a, b, plan)
            if best is not None and -best[0][0] > 0.25:
                _, a, b, plan = best
                self.emit_pair(a, b, plan)
                done.update((a, b))
                remaining.remove(a if a != p else b)
                promote((a, b))
            else:
                self.emit_single(p, lane_p)
                done.add(p)
                promote((p,))
            remaining.remove(p)

    # ---- stores and the body -----------------------------------------------------

    def stores(self):
        """Store lines, each with the line after which it may go."""
        last_load = max((k for k, (_, ld, _) in enumerate(self.lines) if ld), default=-1)
        outs = self.rec.outs
        by_ref = {self.out_ref(k): k for k in range(len(outs))}
        placed = set()
        res = []
        for k in range(len(outs)):
            if k in placed:
                continue
            o = outs[k]
            if o is None:
                res.append((last_load, "  out[%s] = 0;\n" % self.out_expr(k)))
                placed.add(k)
                continue
            k2 = by_ref.get(self.out_ref(k) + 1)
            if k2 is not None and k2 not in placed and outs[k2] is not None:
                o2 = outs[k2]
                common = [a for a, i in self.loc[o[0]] if i == 0 and (a, 1) in self.loc[o2[0]]]
                if common:
                    a = common[0]
                    e = a if not (o[1] or o2[1]) else "rs_neg<%d, %d>(%s)" % (int(o[1]), int(o2[1]), a)
                    res.append((max(last_load, self.var_line[a]),
                                "  rs_st2<%s, %s>(out, %s);\n" % (self.out_expr(k), self.out_expr(k2), e)))
                    placed.update((k, k2))
                    continue
                joined = self.joined_store(o, o2, last_load)
                if joined is not None:
                    res.append((joined[0], "  rs_st2<%s, %s>(out, %s);\n" % (self.out_expr(k), self.out_expr(k2), joined[1])))
                    placed.update((k, k2))
                    continue
            a, lane = min(self.loc[o[0]], key=lambda t: self.var_line[t[0]])
            e = a if not o[1] else "rs_neg<1, 1>(%s)" % a
            res.append((max(last_load, self.var_line[a]), "  rs_st1<%s, %d>(out, %s);\n" % (self.out_expr(k), lane, e)))
            placed.add(k)
        return res

    def joined_store(self, o, o2, last_load):
        """Adjacent outputs held in two registers: one lane select and one wide
        store, after the later of the two is formed, in place of two narrow
        stores (a lane-1 store is a shuffle and a store itself).
        (line, expression) or None."""
        if not self.join_stores:
            return None
        best = None
        for a, i in self.loc[o[0]]:
            for b, j in self.loc[o2[0]]:
                if a == b or (not self.dbl and (i, j) == (1, 0)):
                    continue
                key = max(self.var_line[a], self.var_line[b])
                if best is None or key < best[0]:
                    best = (key, "rs_sel<%d, %d>(%s, %s)" % (i, j, a, b))
        if best is None:
            return None
        e = best[1]
        if o[1] or o2[1]:
            e = "rs_neg<%d, %d>(%s)" % (int(o[1]), int(o2[1]), e)
        return max(last_load, best[0]), e

    def body(self, header):
        self.schedule()
        st = sorted(self.stores(), key=lambda t: t[0])
        out = [header]
        s = 0
        for k, (text, _, _) in enumerate(self.lines):
            out.append(text)
            while s < len(st) and st[s][0] == k:
                out.append(st[s][1])
                s += 1
        while s < len(st):
            out.append(st[s][1])
            s += 1
        out.append("}\n\n")
        return "".join(out)
