// Node tree of the single-precision batched engine, both directions: the kind
// tables, the makers and releases of the nodes, the builders of the part and
// layout nodes, and the seven prepares of the transform nodes (families X, Y
// and Z, first level and deeper, and the Z prepare of the out-of-place tree).
//
// Every node is one 256-byte slot taken from the plan block's arena, every
// chain head another; a child is appended to its parent's owned chain (which
// releases it) and to the role list it serves (whose first object is the one
// used). A prepare decides a transform node's radix class; a composite length
// gets a composite node (ready flag, radix), a twiddle source, a twiddled pass
// whose table the pass family's builder fills, and the sub-transform node of
// length n / r, prepared the same way. Nothing is undone on failure: create
// releases the whole tree, and since every release gives back exactly what
// was taken the arena top returns to its start.
#include <cstring>
#include <initializer_list>

#include "dft/engine_c/engine.h"

using namespace nuo::dft::engc;

namespace {

// ---- Arena helpers -------------------------------------------------------------------------

void *take(uint64_t *top, int64_t bytes) {
  void *p = nuo_dft_arena_take(top, static_cast<uint64_t>(bytes));
  note_take(top);
  return p;
}
void give(uint64_t *top, const void *p, int64_t bytes) { nuo_dft_arena_give(top, p, static_cast<uint64_t>(bytes)); }

nuo_dft_arena_link *new_head(uint64_t *top) {
  return nuo_dft_arena_link_init(static_cast<nuo_dft_arena_link *>(take(top, kSlot)), top, 256);
}
void append(nuo_dft_node_c *parent, int word, nuo_dft_node_c *child) {
  nuo_dft_arena_link_append(chain(parent, word), child);
  note_take(parent->top);
}
void set_chain(nuo_dft_node_c *n, int word, nuo_dft_arena_link *l) { wd(n, word) = reinterpret_cast<int64_t>(l); }

// A role list's extra links, then its head.
void give_list(nuo_dft_node_c *n, int word) {
  nuo_dft_arena_link *l = chain(n, word);
  if (l == nullptr) return;
  nuo_dft_arena_links_give(l);
  give(n->top, l, kSlot);
}
// The owned chain: each object's release and slot, the extra links, the head.
void give_owned(nuo_dft_node_c *n) {
  nuo_dft_arena_link *l = chain(n, kOwned);
  if (l == nullptr) return;
  nuo_dft_arena_link_release(l);
  nuo_dft_arena_links_give(l);
  give(n->top, l, kSlot);
}

// ---- Releases by shape -------------------------------------------------------------------------

void release_two(void *node) {
  auto *n = static_cast<nuo_dft_node_c *>(node);
  if (n == nullptr) return;
  give_list(n, kList1);
  give_owned(n);
}

// Twiddle table bytes of a pass: its radix class (word 4), its radix (word 5)
// and its butterfly count, which the X and Y passes keep in word 9 and the Z
// passes in word 7; leg pairs for family Y, per leg for X and Z.
template <int MWord, int Layout>
void release_pass(void *node) {
  auto *n = static_cast<nuo_dft_node_c *>(node);
  if (n == nullptr) return;
  const int64_t c = wd(n, kClass);
  const auto *table = reinterpret_cast<const void *>(wd(n, kList1));
  int64_t bytes = 0;
  if (table != nullptr && c >= 1 && c <= 20 &&
      nuo_dft_pass_bytes_c(Layout, wd(n, 5), wd(n, MWord), &bytes) == 0)
    give(n->top, table, bytes - 512);
  give_owned(n);
}

void release_none(void *) {}

// ---- Kind tables ----------------------------------------------------------------------------------

enum Shape { kThree, kTwo, kPassXLeg, kPassYPair, kPassZLeg, kSource };

struct KindInfo {
  int32_t words;
  Shape shape;
};
// Words used (the size entry is words * 8) and the release shape, by kind.
constexpr KindInfo kInfo[kKinds] = {
    {12, kThree},    {12, kThree},    {9, kTwo},       {9, kThree},     {9, kTwo},       {9, kTwo},
    {9, kThree},     {9, kTwo},       {10, kThree},    {4, kSource},    {14, kPassXLeg}, {12, kTwo},
    {12, kThree},    {4, kSource},    {11, kPassXLeg}, {10, kThree},    {4, kSource},    {14, kPassYPair},
    {12, kTwo},      {10, kThree},    {4, kSource},    {16, kPassZLeg}, {14, kTwo},      {13, kThree},
    {4, kSource},    {12, kPassZLeg}, {12, kTwo},      {12, kThree},    {12, kThree},    {12, kTwo},
    {12, kThree},    {4, kSource},    {11, kPassYPair}, {12, kThree},   {4, kSource},    {15, kThree},
    {15, kThree},    {10, kThree}};

struct KindTables {
  nuo_dft_node_kind_c k[kKinds];
};
constexpr KindTables make_kinds() {
  KindTables t{};
  for (int i = 0; i < kKinds; ++i) {
    void (*rel)(void *) = nullptr;
    float (*frac)(const void *, int64_t, int64_t) = nullptr;
    switch (kInfo[i].shape) {
      case kThree: rel = nuo_dft_plan_clear_c; break;
      case kTwo: rel = release_two; break;
      case kPassXLeg: rel = release_pass<9, 1>; break;
      case kPassYPair: rel = release_pass<9, 0>; break;
      case kPassZLeg: rel = release_pass<7, 1>; break;
      case kSource:
        rel = release_none;
        frac = nuo_dft_source_fraction_c;
        break;
    }
    t.k[i] = {kInfo[i].words * 8, i, rel, frac};
  }
  return t;
}
// The two directions' tables are equal in content but distinct objects: a
// node's table tells its direction.
const KindTables kKindTables[2] = {make_kinds(), make_kinds()};

// ---- Makers -------------------------------------------------------------------------------------

// Takes a slot for a child of kind k, fills the common words, clears the rest
// and creates its chain heads (three: words 3, 4, 2; two: words 3, 2; a
// pass: word 2; a source: none).
nuo_dft_node_c *make(int32_t b, uint64_t *top, int32_t k) {
  auto *n = static_cast<nuo_dft_node_c *>(take(top, kSlot));
  std::memset(static_cast<void *>(n), 0, sizeof(*n));
  n->kind = kind_table(b, k);
  n->top = top;
  switch (kInfo[k].shape) {
    case kThree:
      set_chain(n, kList1, new_head(top));
      set_chain(n, kList2, new_head(top));
      set_chain(n, kOwned, new_head(top));
      break;
    case kTwo:
      set_chain(n, kList1, new_head(top));
      set_chain(n, kOwned, new_head(top));
      break;
    case kPassXLeg:
    case kPassYPair:
    case kPassZLeg: set_chain(n, kOwned, new_head(top)); break;
    case kSource: break;
  }
  return n;
}

// Appends a made child to the parent's owned chain and to its role list,
// and returns the list's first object.
nuo_dft_node_c *attach(nuo_dft_node_c *parent, int list, nuo_dft_node_c *child) {
  append(parent, kOwned, child);
  append(parent, list, child);
  return head(parent, list);
}

// ---- Prepares ------------------------------------------------------------------------------------

// The families and levels of the seven prepares.
enum Prep { kX1, kX, kY1, kY, kZ1, kZ, kZ2 };
struct PrepKinds {
  int32_t composite, source, pass, sub;
  Prep next;
  int32_t builder;  // slot of nuo_dft_twiddle_roads.build
};
constexpr PrepKinds kPrep[7] = {
    {kCompositeX1, kSourceX1, kPassX1, kTransformX, kX, 0},  {kCompositeX, kSourceX, kPassX, kTransformX, kX, 1},
    {kCompositeY1, kSourceY1, kPassY1, kTransformY, kY, 2},  {kCompositeY, kSourceY, kPassYip, kTransformY, kY, 3},
    {kCompositeZ1, kSourceZ1, kPassZ1, kTransformZ, kZ, 4},  {kCompositeZ, kSourceZ, kPassZ, kTransformZ, kZ, 5},
    {kCompositeZ2, kSourceZ2, kPassZ, kTransformZ, kZ, 5}};

template <int32_t B>
int64_t prepare(Prep p, nuo_dft_node_c *t);

// Copies words `from` of the owner T into the composite from word 8 on.
void copy_words(nuo_dft_node_c *a, const nuo_dft_node_c *t, std::initializer_list<int> from) {
  int w = 8;
  for (const int f : from) wd(a, w++) = wd(t, f);
}

template <int32_t B>
int64_t prepare(Prep p, nuo_dft_node_c *t) {
  const PrepKinds &k = kPrep[p];
  uint64_t *top = t->top;
  // 1-2. The class of the length; a kernel radix has no children.
  const int64_t n = wd(t, kLength);
  const int64_t cls = nuo_dft_length_class_c(n);
  wd(t, kClass) = cls != 0 ? cls : 21;
  if (cls != 0) return 0;
  // 3. The composite node, with the owner's words from word 8 on.
  nuo_dft_node_c *a = make(B, top, k.composite);
  wd(a, 7) = n;
  switch (p) {
    case kX1:
    case kY1:
    case kZ1: copy_words(a, t, {6, 7}); break;
    case kX:
    case kY:
    case kZ2: copy_words(a, t, {6, 7, 9, 10}); break;
    case kZ: copy_words(a, t, {6, 7, 8, 11, 12}); break;
  }
  a = attach(t, kList1, a);
  // 4-5. The radix.
  const int64_t r = nuo_dft_radix_choose_c(n);
  if (r == 0) {
    wd(a, kBuilt) = 0;
    return 7;
  }
  wd(a, kBuilt) = 1;
  wd(a, kRadix) = r;
  const int64_t m = n / r;
  // 6. The pass and the twiddle source; the pass family's builder fills the
  // pass's table and radix class.
  nuo_dft_node_c *pass = make(B, top, k.pass);
  nuo_dft_node_c *src = make(B, top, k.source);
  wd(src, 2) = r;
  wd(src, 3) = n;
  append(a, kOwned, src);
  const auto source_word = reinterpret_cast<int64_t>(src);
  const bool first = p == kX1 || p == kY1;
  const bool xy = p == kX1 || p == kX || p == kY1 || p == kY;
  const int64_t e_in = wd(t, 6), s_in = wd(t, 7);
  const int64_t e_out = first ? e_in : wd(t, 9), s_out = first ? s_in : wd(t, 10);
  // Products m*s as (s*n)/r: r divides n, the value is exact.
  if (xy) {
    wd(pass, 5) = r;
    wd(pass, 9) = m;
    if (first) {
      const int64_t ms = s_in * n / r;
      wd(pass, 6) = e_in, wd(pass, 7) = ms, wd(pass, 8) = s_in;
      wd(pass, 10) = e_in, wd(pass, 11) = ms, wd(pass, 12) = s_in;
      wd(pass, 13) = source_word;
    } else {
      wd(pass, 6) = e_out, wd(pass, 7) = s_out * n / r, wd(pass, 8) = s_out;
      wd(pass, 10) = source_word;
    }
  } else if (p == kZ1) {
    const int64_t v[11] = {r, wd(t, 6), m, wd(t, 7), 1, m, wd(t, 6), m, wd(t, 7), 1, source_word};
    for (int i = 0; i < 11; ++i) wd(pass, 5 + i) = v[i];
  } else {
    const int64_t e = p == kZ ? wd(t, 11) : wd(t, 9), s = p == kZ ? wd(t, 12) : wd(t, 10);
    const int64_t v[7] = {r, e, m, s, 1, m, source_word};
    for (int i = 0; i < 7; ++i) wd(pass, 5 + i) = v[i];
  }
  pass = attach(a, kList1, pass);
  const nuo_dft_twiddle_build_c_fn builder = nuo_dft_twiddle_roads.build[B][k.builder];
  if (builder == nullptr || builder(pass) != 0) return 7;
  // 7. The sub-transform node of length m, prepared next.
  nuo_dft_node_c *d = make(B, top, k.sub);
  if (xy) {
    wd(d, 5) = m;
    wd(d, 6) = e_in, wd(d, 7) = s_in * r, wd(d, 8) = s_in;
    wd(d, 9) = e_out, wd(d, 10) = s_out, wd(d, 11) = s_out * n / r;
  } else if (p == kZ1) {
    const int64_t v[9] = {m, wd(t, 6), r, wd(t, 7), 1, r, wd(t, 6), wd(t, 7), m};
    for (int i = 0; i < 9; ++i) wd(d, 5 + i) = v[i];
  } else if (p == kZ) {
    const int64_t v[9] = {m, wd(t, 6), r * wd(t, 7), wd(t, 8), wd(t, 7), r, wd(t, 11), wd(t, 12), m};
    for (int i = 0; i < 9; ++i) wd(d, 5 + i) = v[i];
  } else {
    const int64_t v[9] = {m, wd(t, 6), r, wd(t, 7), 1, r, wd(t, 9), wd(t, 10), m};
    for (int i = 0; i < 9; ++i) wd(d, 5 + i) = v[i];
  }
  d = attach(a, kList2, d);
  return prepare<B>(k.next, d);
}

// ---- Builders ------------------------------------------------------------------------------------

// A transform node of kind k for a role list of the parent, prepared.
template <int32_t B>
int64_t transform_child(nuo_dft_node_c *parent, int list, int32_t kind, Prep p, int64_t n, int64_t e, int64_t s,
                        int64_t step) {
  nuo_dft_node_c *t = make(B, parent->top, kind);
  wd(t, 5) = n, wd(t, 6) = e, wd(t, 7) = s, wd(t, 8) = step;
  return prepare<B>(p, attach(parent, list, t)) != 0 ? 7 : 0;
}

// Part node words: 7 n, 8 extent, 9 stride, 10 distance, 11 count.
template <int32_t B>
int64_t part2_build(nuo_dft_node_c *pn) {
  wd(pn, kBuilt) = 1;
  const int64_t n = wd(pn, 7), e = wd(pn, 8), s = wd(pn, 9), a = wd(pn, 10);
  for (const int list : {kList1, kList2})
    if (transform_child<B>(pn, list, kTransformY1, kY1, n, e, s, a) != 0) return 7;
  return 0;
}

template <int32_t B>
int64_t layout_build(nuo_dft_node_c *ln);

template <int32_t B>
int64_t part1_build(nuo_dft_node_c *pn) {
  wd(pn, kBuilt) = 1;
  for (const int list : {kList1, kList2}) {
    nuo_dft_node_c *l = make(B, pn->top, kLayout);
    for (int w = 5; w <= 8; ++w) wd(l, w) = wd(pn, w + 2);
    if (layout_build<B>(attach(pn, list, l)) != 0) return 7;
  }
  return 0;
}

// Layout node words: 4 layout kind, 5 n, 6 extent, 7 stride, 8 distance.
template <int32_t B>
int64_t layout_build(nuo_dft_node_c *ln) {
  const int64_t n = wd(ln, 5), e = wd(ln, 6), s = wd(ln, 7), a = wd(ln, 8);
  const int64_t kind = s == 1 ? 1 : (a == 1 ? 2 : 3);
  wd(ln, 4) = kind;
  if (kind == 3) return transform_child<B>(ln, kList1, kTransformY1, kY1, n, e, s, a);
  // Layout composites: 5 built flag, 6 n, 7 extent, 8 distance (unit
  // stride) or stride (unit distance).
  nuo_dft_node_c *c = make(B, ln->top, kind == 1 ? kLayoutUnitStride : kLayoutUnitDistance);
  wd(c, 6) = n, wd(c, 7) = e, wd(c, 8) = kind == 1 ? a : s;
  c = attach(ln, kList1, c);
  wd(c, kBuilt) = 1;
  if (kind == 1) {
    if (transform_child<B>(c, kList1, kTransformZ1, kZ1, n, e, a, 2 * a) != 0) return 7;
    return transform_child<B>(c, kList2, kTransformY1, kY1, n, e, 1, a);
  }
  if (transform_child<B>(c, kList1, kTransformX1, kX1, n, e, s, 2) != 0) return 7;
  return transform_child<B>(c, kList2, kTransformY1, kY1, n, e, s, 1);
}

}  // namespace

// ---- Shared with the other files of the engine ------------------------------------------------

const nuo_dft_node_kind_c *nuo::dft::engc::kind_table(int32_t backward, int32_t kind) {
  return &kKindTables[backward != 0].k[kind];
}

nuo_dft_node_c *nuo::dft::engc::make_node(int32_t backward, uint64_t *top, int32_t kind) {
  return make(backward != 0, top, kind);
}
nuo_dft_node_c *nuo::dft::engc::attach_node(nuo_dft_node_c *parent, int list, nuo_dft_node_c *child) {
  return attach(parent, list, child);
}

void nuo::dft::engc::note_take(uint64_t *top) {
  if (top[kTop] > top[kHighWater]) top[kHighWater] = top[kTop];
#ifndef NDEBUG
  if (top[kTop] > top[kEnd]) __builtin_trap();
#endif
}

extern "C" {

void nuo_dft_plan_clear_c(void *node) {
  auto *n = static_cast<nuo_dft_node_c *>(node);
  if (n == nullptr) return;
  give_list(n, kList1);
  give_list(n, kList2);
  give_owned(n);
}

float nuo_dft_source_fraction_c(const void *source, int64_t k, int64_t) {
  const auto *g = static_cast<const nuo_dft_node_c *>(source);
  const int64_t q = wd(g, 3) / wd(g, 2);
  return static_cast<float>(static_cast<double>(k) / static_cast<double>(q));
}

int64_t nuo_dft_part1_build_c(nuo_dft_node_c *node) { return part1_build<0>(node); }
int64_t nuo_dft_part2_build_c(nuo_dft_node_c *node) { return part2_build<0>(node); }
int64_t nuo_dft_layout_build_c(nuo_dft_node_c *node) { return layout_build<0>(node); }
int64_t nuo_dft_part1_build_c_b(nuo_dft_node_c *node) { return part1_build<1>(node); }
int64_t nuo_dft_part2_build_c_b(nuo_dft_node_c *node) { return part2_build<1>(node); }
int64_t nuo_dft_layout_build_c_b(nuo_dft_node_c *node) { return layout_build<1>(node); }

int64_t nuo_dft_prepare_x1_c(nuo_dft_node_c *node) { return prepare<0>(kX1, node); }
int64_t nuo_dft_prepare_x_c(nuo_dft_node_c *node) { return prepare<0>(kX, node); }
int64_t nuo_dft_prepare_y1_c(nuo_dft_node_c *node) { return prepare<0>(kY1, node); }
int64_t nuo_dft_prepare_y_c(nuo_dft_node_c *node) { return prepare<0>(kY, node); }
int64_t nuo_dft_prepare_z1_c(nuo_dft_node_c *node) { return prepare<0>(kZ1, node); }
int64_t nuo_dft_prepare_z_c(nuo_dft_node_c *node) { return prepare<0>(kZ, node); }
int64_t nuo_dft_prepare_z2_c(nuo_dft_node_c *node) { return prepare<0>(kZ2, node); }
int64_t nuo_dft_prepare_x1_c_b(nuo_dft_node_c *node) { return prepare<1>(kX1, node); }
int64_t nuo_dft_prepare_x_c_b(nuo_dft_node_c *node) { return prepare<1>(kX, node); }
int64_t nuo_dft_prepare_y1_c_b(nuo_dft_node_c *node) { return prepare<1>(kY1, node); }
int64_t nuo_dft_prepare_y_c_b(nuo_dft_node_c *node) { return prepare<1>(kY, node); }
int64_t nuo_dft_prepare_z1_c_b(nuo_dft_node_c *node) { return prepare<1>(kZ1, node); }
int64_t nuo_dft_prepare_z_c_b(nuo_dft_node_c *node) { return prepare<1>(kZ, node); }
int64_t nuo_dft_prepare_z2_c_b(nuo_dft_node_c *node) { return prepare<1>(kZ2, node); }

// The twiddle builders of the six pass families and the two twiddled groups.
nuo_dft_twiddle_roads_c nuo_dft_twiddle_roads = {
    {{nuo_dft_twiddle_build_c, nuo_dft_twiddle_build_c, nuo_dft_twiddle_pairs1_c, nuo_dft_twiddle_pairs_c,
      nuo_dft_twiddle_build_c, nuo_dft_twiddle_build_c},
     {nuo_dft_twiddle_build_c_b, nuo_dft_twiddle_build_c_b, nuo_dft_twiddle_pairs1_c_b, nuo_dft_twiddle_pairs_c_b,
      nuo_dft_twiddle_build_c_b, nuo_dft_twiddle_build_c_b}},
    {nuo_dft_kgroup_tw_c, nuo_dft_kgroup_tw_c_b},
    {nuo_dft_kgroup_tw_ip_c, nuo_dft_kgroup_tw_ip_c_b}};

}  // extern "C"
