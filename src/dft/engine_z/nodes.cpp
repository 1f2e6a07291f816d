// Node classes of the complex-double engine, both sets: the class records,
// the constructors, select (method class and codelet), build (children and
// twiddle tables), destroy, and the root builds that fill a root's four
// top-node slots.
//
// Every object is one 256-byte slot bumped from the plan block's arena;
// every take is given back exactly once by the destroy operations that the
// chain releases run, so a released tree returns the arena top to where it
// started. A failed select or build leaves what it created linked in its
// owner's chain: releasing the owner gives it all back.
#include <cstring>
#include <type_traits>

#include "dft/codelets/codelets.h"
#include "dft/codelets/codelets_bwd.h"
#include "dft/codelets/codelets_leaf.h"
#include "dft/codelets/codelets_tw.h"
#include "dft/codelets/codelets_twb.h"
#include "dft/engine_z/engine.h"

using namespace nuo::dft::engz;

namespace {

// ---- Class records -----------------------------------------------------------------------

template <class T>
constexpr int32_t size_of() {
  return static_cast<int32_t>(sizeof(T));
}

// One direction's complete set of class records. Nodes store the address of a record's head, and
// class_of recovers the enclosing record from it, so direction, alignment, layout and stage form
// are read back from the node's class and not from fields of the node.
struct SetClasses {
  EngineClass root, ip[2], op[2], small[2], tw_op[2][2], tw_ip[2][2], angle[2][2], oproot, single, single_op;
};

// Indices: [aligned], small [layout - 1], tw_*[per_digit][aligned],
// angle[parent out of place][per_digit].
constexpr SetClasses make_classes(int32_t b) {
  // The values after each head fill, in order, backward, aligned, layout, per_digit and stage_op.
  // Zero means either "no" or "does not apply to this kind", so a new field has to go into every
  // initialiser below at the same position.
  SetClasses c{};
  c.root = {{size_of<nuo_dft_iproot_z>(), 0, nuo_dft_plan_root_destroy_z, nullptr}, b, 0, 0, 0, 0};
  c.oproot = {{size_of<nuo_dft_opplan_root_z>(), 0, nuo_dft_oproot_destroy_z, nullptr}, b, 0, 0, 0, 0};
  c.single = {{size_of<nuo_dft_single_z>(), 0, nuo_dft_single_destroy_z, nullptr}, b, 0, 0, 0, 0};
  c.single_op = {{size_of<nuo_dft_single_op_z>(), 0, nuo_dft_single_destroy_z, nullptr}, b, 0, 0, 0, 0};
  // The loop variable al has three meanings: alignment for ip, op and the stages, layout - 1 for
  // small nodes, and "parent is out of place" for angle sources. It works because each of these
  // has exactly two values; al = 1 gives the aligned plan class, the layout 2 small class and the
  // angle class of out-of-place parents.
  for (int32_t al = 0; al < 2; ++al) {
    c.ip[al] = {{size_of<nuo_dft_ipnode_z>(), 0, nuo_dft_plannode_destroy_z, nullptr}, b, al, 0, 0, 0};
    c.op[al] = {{size_of<nuo_dft_opnode_z>(), 0, nuo_dft_plannode_destroy_z, nullptr}, b, al, 0, 0, 0};
    c.small[al] = {{size_of<nuo_dft_smallnode_z>(), 0, nuo_dft_smallnode_destroy_z, nullptr}, b, 0, al + 1, 0, 0};
    for (int32_t pd = 0; pd < 2; ++pd) {
      c.tw_op[pd][al] = {{size_of<nuo_dft_stage_z>(), 0, nuo_dft_twnode_destroy_z, nullptr}, b, al, 0, pd, 1};
      c.tw_ip[pd][al] = {{size_of<nuo_dft_stage_z>(), 0, nuo_dft_twnode_destroy_z, nullptr}, b, al, 0, pd, 0};
      c.angle[al][pd] = {{size_of<nuo_dft_anglesrc_z>(), 0, nuo_dft_anglesrc_destroy_z,
                          pd ? nuo_dft_anglesrc_frac_j_z : nuo_dft_anglesrc_frac_i_z},
                         b, 0, 0, pd, al};
    }
  }
  return c;
}

// Index 0 is the forward set, index 1 the backward set. The records have static storage, so the
// class pointers kept in nodes stay valid however long a plan lives.
const SetClasses kClasses[2] = {make_classes(0), make_classes(1)};

static_assert(sizeof(nuo_dft_opnode_z) <= 256 && sizeof(nuo_dft_stage_z) <= 256 && sizeof(nuo_dft_opplan_root_z) <= 256,
              "every object fits one arena slot");

// ---- Arena helpers ------------------------------------------------------------------------

void *take_slot(uint64_t *top) { return nuo_dft_arena_take(top, kSlot); }
// The size given back must equal the one take_slot used, so both go through kSlot whatever the
// object's real size is.
void give_slot(uint64_t *top, const void *p) { nuo_dft_arena_give(top, p, kSlot); }

// Takes a slot for the record itself; the words it will hold come later, through
// nuo_dft_arena_words_reserve. That is why the builds test the reserve call before writing
// base[0].
nuo_dft_arena_words *new_words(uint64_t *top) {
  return nuo_dft_arena_words_init(static_cast<nuo_dft_arena_words *>(take_slot(top)), top, 256);
}
nuo_dft_arena_link *new_chain(uint64_t *top) {
  return nuo_dft_arena_link_init(static_cast<nuo_dft_arena_link *>(take_slot(top)), top, 256);
}
// Null is accepted because the constructors zero a node before filling it. The contents are
// released before the slot, since the release still reads the record that lives in that slot.
void release_words(uint64_t *top, nuo_dft_arena_words *w) {
  if (w == nullptr) return;
  nuo_dft_arena_words_release(w);
  give_slot(top, w);
}
// The order is fixed: the link release runs the destroy of each linked object and needs the links,
// then the links' own storage goes back, and the slot holding the chain record goes last.
void release_chain(uint64_t *top, nuo_dft_arena_link *chain) {
  if (chain == nullptr) return;
  nuo_dft_arena_link_release(chain);
  nuo_dft_arena_links_give(chain);
  give_slot(top, chain);
}

// ---- Codelet tables -----------------------------------------------------------------------

nuo_dft_small_codelet_z small_member(int32_t backward, int32_t layout, int64_t cls) {
  // Class 0 is what size_class_of returns for a length without a class, so this test lets callers
  // pass that result straight in and get null instead of a table read outside classes 1 to
  // NUO_DFT_LEAF_CLASSES.
  if (cls < 1 || cls > NUO_DFT_LEAF_CLASSES) return nullptr;
  // The backward tables hold the forward member in class 1 (length 2) and
  // null for a class without a member, which then declines.
  if (backward) return layout == 1 ? nuo_dft_complete_zb_es_table[cls] : nuo_dft_zcomplete_bv_table[cls];
  // Anything other than layout 1 reads the layout 2 table here. Layout values are checked in
  // smallnode_init, not in this lookup.
  return layout == 1 ? nuo_dft_leaf_z_f_adj_table[cls] : nuo_dft_complete_zf_vc_table[cls];
}

// Classes count from 1, which leaves 0 free for "no complete transform of this length". Lengths 1
// and 129 return 0 without a search; lengths inside the range return 0 when the table does not
// list them.
int64_t size_class_of(int64_t n) {
  if (n < 2 || n > 128) return 0;
  for (int c = 1; c <= NUO_DFT_LEAF_CLASSES; ++c)
    if (nuo_dft_leaf_length_of_class[c] == n) return c;
  return 0;
}

// Both indices count from 1 and neither is checked here. The caller has to turn away radix class 0
// first, as nuo_dft_twnode_select_z does, or the lookup would read element -1.
nuo_dft_tw_kernel_z twiddled_member(int32_t backward, int32_t series, int64_t radix_class) {
  return backward ? nuo_dft_bfly_twb_z_family[series - 1][radix_class - 1]
                  : nuo_dft_bfly_tw_z_family[series - 1][radix_class - 1];
}

// ---- Plan node select ---------------------------------------------------------------------

template <class Node>
constexpr bool kInPlace = std::is_same_v<Node, nuo_dft_ipnode_z>;

// Only the shared, input-side fields enter the choice. For an out-of-place node the output extent
// and strides have no influence on the method class.
template <class Node>
int64_t method_of(const Node *nd) {
  return nuo_dft_method_z(nd->length, nd->extent, nd->point_stride, nd->group_step, nd->vector_count);
}

// Picks how a plan node runs and stores it in the node: one untwiddled butterfly for classes 1 to
// 19, a two-stage form for 20 and 21. Returns 0, or 7 when nothing fits. It must run before
// plannode_build, which reads method_class and the factor stored here. After a 7 the entry may be
// set already, so the status decides and not the pointer.
template <class Node>
int64_t plannode_select(Node *nd) {
  const EngineClass *c = class_of(nd);
  const int64_t cls = method_of(nd);
  nd->method_class = cls;
  if (cls >= 1 && cls <= 19) {
    // Series 1 / 3 in place, 2 / 4 out of place (unaligned / aligned class).
    const int32_t series = (kInPlace<Node> ? 1 : 2) + (c->aligned ? 2 : 0);
    // Example: an aligned out-of-place node gives series 2 + 2 = 4, an unaligned in-place node
    // gives 1. The method class serves directly as the key of the butterfly lookup.
    const nuo_dft_bfly_member_z *m = nuo_dft_bfly_z_find(static_cast<int32_t>(cls), c->backward, series);
    if (m == nullptr) return 7;
    if constexpr (kInPlace<Node>) {
      if (m->inplace == nullptr) return 7;
      nd->entry = m->inplace;
    } else {
      if (m->outplace == nullptr) return 7;
      nd->entry = m->outplace;
    }
    return 0;
  }
  if (cls != 20 && cls != 21) return 7;
  if constexpr (kInPlace<Node>) {
    // The staging copy uses the data's indices: it holds non-negative
    // layouts whose points lie below the extent.
    const int64_t s = nd->point_stride, a = nd->group_step;
    // The left side is the index of the last point touched. With length 8, s = 1, a = 8 and 4
    // vectors it is 3*8 + 7 = 31, so an extent of 32 passes and 31 is refused. Without this bound
    // the staging copy could be indexed past the extent it is sized by.
    if (s <= 0 || a < 0 || (nd->vector_count - 1) * a + (nd->length - 1) * s >= nd->extent) return 7;
  }
  if constexpr (kInPlace<Node>)
    nd->entry = cls == 20 ? nuo_dft_twostage_inplace_vec_z : nuo_dft_twostage_inplace_digit_z;
  else
    nd->entry = cls == 20 ? nuo_dft_twostage_outplace_vec_z : nuo_dft_twostage_outplace_digit_z;
  // The radix depends on the length alone. Only the factor belonging to the method class is
  // written; the other keeps the 0 from the constructor. A radix of 0 means the length cannot be
  // split, and select fails.
  const int64_t r = nuo_dft_radix_choice_z(nd->length);
  if (cls == 20)
    nd->per_vector_factor = r;
  else
    nd->per_digit_factor = r;
  return r == 0 ? 7 : 0;
}

// ---- Plan node build ----------------------------------------------------------------------

template <class Node>
int64_t plannode_build(Node *nd) {
  // Splits n = r * q: an out-of-place child does the length q transforms, then a twiddled radix r
  // stage combines them. Stage, angle source and child are linked into the node's chain, and the
  // two word slots carry the stage and child addresses.
  const int64_t cls = nd->method_class;
  // Classes 1 to 19 run as a single butterfly and have no children, so build succeeds at once.
  // This is also where the recursion at the end of the function stops.
  if (cls != 20 && cls != 21) return 0;
  const EngineClass *c = class_of(nd);
  const int32_t b = c->backward, al = c->aligned, pd = cls == 21;
  const SetClasses &set = kClasses[b];
  uint64_t *top = nd->top;
  const int64_t n = nd->length, r = pd ? nd->per_digit_factor : nd->per_vector_factor;
  // The first test also catches a factor still at 0 and so protects the remainder from a division
  // by zero. With r of at least 2, q is smaller than n, and the recursion must end.
  if (r < 2 || n % r != 0) return 7;
  const int64_t q = n / r;
  // 1-2. The first child slot's word, the stage and its angle source.
  if (nuo_dft_arena_words_reserve(nd->first_child, 1) != 0) return 7;
  // Nothing returns between these two takes and the appends below. Keep it so: an object that is
  // taken but not yet linked would be missed when the owner is released.
  auto *t = static_cast<nuo_dft_stage_z *>(take_slot(top));
  auto *g = static_cast<nuo_dft_anglesrc_z *>(take_slot(top));
  // The parent's form picks the first index, per-digit or per-vector the second. The second also
  // decides whether the class reads index i or index j in its angle function.
  g->node_class = &set.angle[kInPlace<Node> ? 0 : 1][pd].head;
  g->top = top;
  g->radix = r;
  g->length = n;
  nuo_dft_arena_link_append(nd->chain, g);
  // 3. The stage: out-of-place form under an in-place node, in-place form
  // under an out-of-place node.
  std::memset(static_cast<void *>(t), 0, sizeof(*t));
  // The forms are opposite because the child runs first. Under an in-place node the child writes a
  // staging copy, and the stage carries it back into the data. Under an out-of-place node the
  // child already writes the output, and the stage finishes there in place.
  t->node_class = kInPlace<Node> ? &set.tw_op[pd][al].head : &set.tw_ip[pd][al].head;
  t->arena_top = top;
  t->links = new_chain(top);
  t->radix = r;
  // One twiddle set for each of the q positions within a child's result. nuo_dft_twnode_destroy_z
  // computes the table size from this field and the radix again, so neither may change once the
  // table is built.
  t->iteration_count = q;
  nuo_dft_arena_link_append(nd->chain, t);
  // The word is only a reference for the entry function. Ownership lies with the chain, which is
  // why releasing the words does not destroy the stage.
  nd->first_child->base[0] = reinterpret_cast<uint64_t>(t);
  // Child layouts (products before the division by r).
  int64_t u_ein, u_sin, u_ain, u_count, u_eout, u_sout, u_aout;
  if constexpr (kInPlace<Node>) {
    const int64_t s = nd->point_stride, a = nd->group_step, e = nd->extent;
    // Distance between the r points one stage butterfly combines. For n = 12, r = 4, s = 1 it is
    // 3: each child result occupies 3 neighbouring points and the next one starts right after.
    const int64_t tstride = s * n / r;
    t->node_word = static_cast<uint64_t>(e);
    t->element_stride = tstride;
    // Per vector, the stage walks the q positions of one vector, s apart. Per digit, it stays at
    // one position and walks the vectors, a apart. The child's step and count below follow the
    // same split.
    t->iteration_stride = pd ? a : s;
    t->tail.op.node_word2 = static_cast<uint64_t>(e);
    t->tail.op.output_element_stride = tstride;
    // Input and output strides are equal because the staging copy is addressed with the data's own
    // indices.
    t->tail.op.output_iteration_stride = pd ? a : s;
    t->tail.op.angle_source = g;
    // Child input for n = 12, r = 4, s = 1, per vector: 4 transforms of length 3, starting at
    // points 0 to 3, each reading every 4th point. Per digit, a child call covers one such start
    // for all vectors.
    u_ein = e, u_sin = r * s, u_ain = pd ? a : s, u_count = pd ? nd->vector_count : r;
    // The child's output must be exactly the stage's input: in the same example, points 1 apart
    // and transforms 3 apart. Change these strides only together with element_stride and
    // iteration_stride above.
    u_eout = e, u_sout = s, u_aout = pd ? a : tstride;
  } else {
    const int64_t si = nd->point_stride, ai = nd->group_step, so = nd->output_point_stride,
                  ao = nd->output_step;
    // The stage works in the output array, so its strides come from so and ao; si and ai appear
    // only on the child's input side.
    const int64_t tstride = so * n / r;
    t->node_word = static_cast<uint64_t>(nd->output_extent);
    t->element_stride = tstride;
    t->iteration_stride = pd ? ao : so;
    // The tail is a union, and the angle source sits at a different offset in each form. The
    // member written here has to match the stage class chosen above, whose stage_op is 0 in this
    // branch.
    t->tail.ip.angle_source = g;
    // With n = 12, r = 4, si = 2 and so = 1, per vector, the child reads points 8 apart from
    // starts 2 apart, and writes points 1 apart with transforms 3 apart.
    u_ein = nd->extent, u_sin = r * si, u_ain = pd ? ai : si, u_count = pd ? nd->vector_count : r;
    u_eout = nd->output_extent, u_sout = so, u_aout = pd ? ao : tstride;
  }
  // 4. Radix class and twiddled member.
  const int64_t st_sel = nuo_dft_twnode_select_z(t);
  // Selection comes before the table because destroy gives the table region back only when the
  // radix class is 1 to 19.
  if (st_sel != 0) return 7;
  // 5. The table.
  if (nuo_dft_twiddle_build_z(t) != 0) return 7;
  // 6. The second child: an out-of-place node of the parent's alignment class.
  if (nuo_dft_arena_words_reserve(nd->second_child, 1) != 0) return 7;
  // The child keeps the parent's direction, and it is an out-of-place node even under an in-place
  // parent.
  nuo_dft_opnode_z *u = (b ? nuo_dft_opnode_init_z_b : nuo_dft_opnode_init_z)(
      take_slot(top), top, al, q, u_ein, u_sin, u_ain, u_count, u_eout, u_sout, u_aout);
  if (u == nullptr) return 7;
  // Linked before select and build, so a child that fails in either is still released with its
  // owner.
  nuo_dft_arena_link_append(nd->chain, u);
  nd->second_child->base[0] = reinterpret_cast<uint64_t>(u);
  // 7. Select and build it.
  if (plannode_select(u) != 0) return 7;
  // The child may be two-stage itself; its own stage is then the in-place form working on the
  // child's output. Each level shortens the length by its radix.
  if (plannode_build(u) != 0) return 7;
  return 0;
}

// ---- Constructors -------------------------------------------------------------------------

template <class Node>
Node *plannode_init(const EngineClass *cls, void *slot, uint64_t *top) {
  // Shared part of both plan node constructors. Besides the caller's slot it takes three more: two
  // word records and the chain. A null slot returns before any of them is taken.
  if (slot == nullptr) return nullptr;
  auto *nd = static_cast<Node *>(slot);
  // Zeroing matters beyond tidiness: method class 0, null entry and zero factors mark a node that
  // has not been through select, and build refuses a factor of 0.
  std::memset(static_cast<void *>(nd), 0, sizeof(Node));
  nd->node_class = &cls->head;
  nd->top = top;
  nd->first_child = new_words(top);
  nd->second_child = new_words(top);
  nd->chain = new_chain(top);
  return nd;
}

// Stores the layout without checking it; lengths and strides are judged in plannode_select. Any
// non-zero aligned value picks the aligned class.
nuo_dft_ipnode_z *ipnode_init(int32_t b, void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t extent,
                              int64_t s, int64_t a, int64_t count) {
  auto *nd = plannode_init<nuo_dft_ipnode_z>(&kClasses[b].ip[aligned != 0], slot, top);
  if (nd == nullptr) return nullptr;
  nd->length = n;
  nd->extent = extent;
  nd->point_stride = s;
  nd->group_step = a;
  nd->vector_count = count;
  return nd;
}

// The input layout lands in the fields shared with the in-place node, the output layout in the
// three that follow. Each side is passed as extent, stride, step, all of one integer type, so
// swapped arguments compile silently.
nuo_dft_opnode_z *opnode_init(int32_t b, void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t e_in,
                              int64_t s_in, int64_t a_in, int64_t count, int64_t e_out, int64_t s_out,
                              int64_t a_out) {
  auto *nd = plannode_init<nuo_dft_opnode_z>(&kClasses[b].op[aligned != 0], slot, top);
  if (nd == nullptr) return nullptr;
  nd->length = n;
  nd->extent = e_in;
  nd->point_stride = s_in;
  nd->group_step = a_in;
  nd->vector_count = count;
  nd->output_extent = e_out;
  nd->output_point_stride = s_out;
  nd->output_step = a_out;
  return nd;
}

// The layout is checked first because it indexes the class array. On null nothing beyond the
// caller's slot has been taken. The stride arguments mean element strides for layout 1 and vector
// distances for layout 2.
nuo_dft_smallnode_z *smallnode_init(int32_t b, void *slot, uint64_t *top, int32_t layout, int64_t n,
                                    int64_t in_extent, int64_t in_stride, int64_t out_extent, int64_t out_stride) {
  if (slot == nullptr || (layout != 1 && layout != 2)) return nullptr;
  auto *nd = static_cast<nuo_dft_smallnode_z *>(slot);
  std::memset(static_cast<void *>(nd), 0, sizeof(*nd));
  nd->node_class = &kClasses[b].small[layout - 1].head;
  nd->top = top;
  nd->length = n;
  nd->input_extent = in_extent;
  nd->input_stride = in_stride;
  nd->output_extent = out_extent;
  nd->output_stride = out_stride;
  nd->chain = new_chain(top);
  return nd;
}

// Takes five slots in addition to the root's own: four word records and the chain. The slots stay
// without words until a root build reserves one in each.
template <class Root>
void root_records(Root *root, uint64_t *top) {
  for (auto &w : root->slot) w = new_words(top);
  root->chain = new_chain(top);
}

// Leaves kind and run at zero. The kind has to be set before nuo_dft_root_build_z, which rejects
// 0.
nuo_dft_iproot_z *root_init(int32_t b, void *slot, uint64_t *top, int64_t n, int64_t a, int64_t s, int64_t v,
                               int64_t p) {
  if (slot == nullptr) return nullptr;
  auto *root = static_cast<nuo_dft_iproot_z *>(slot);
  std::memset(static_cast<void *>(root), 0, sizeof(*root));
  root->node_class = &kClasses[b].root.head;
  root->top = top;
  root->n = n;
  root->a = a;
  root->s = s;
  root->v = v;
  root->p = p;
  root_records(root, top);
  return root;
}

// ---- Small nodes ----------------------------------------------------------------------------

int64_t smallnode_select(nuo_dft_smallnode_z *nd, int32_t layout) {
  const int64_t cls = size_class_of(nd->length);
  // Stored before the codelet lookup, so a length with a class but no member leaves a valid class
  // behind while select returns 7. The class alone does not show that a codelet is set.
  nd->size_class = cls;
  if (cls == 0) return 7;
  const nuo_dft_small_codelet_z f = small_member(backward_of(nd), layout, cls);
  if (f == nullptr) return 7;
  nd->codelet = f;
  return 0;
}

// ---- Top nodes of the roots -----------------------------------------------------------------

// Builds one top node into a root's slot: type 0 / 1 small node of layout 1
// / 2, type 2 aligned plan node, type 3 unaligned plan node.
struct TopIp {
  // Length, extent, stride and vector distance of the whole data, shared by all top nodes of one
  // root. Only the vector count differs between them and travels separately.
  int64_t n, e, s, a;
};
// Reserves the slot's word, then creates, links, publishes, selects and builds the node, in that
// order. Linking ahead of the steps that can fail leaves a half-made node to its owner's release.
// The count is unused for small nodes, which have no field for it and receive it with each codelet
// call.
int64_t build_top_ip(int32_t b, nuo_dft_arena_words *slot, nuo_dft_arena_link *chain, uint64_t *top, int64_t type,
                     const TopIp &t, int64_t count) {
  if (nuo_dft_arena_words_reserve(slot, 1) != 0) return 7;
  void *mem = take_slot(top);
  if (type == 0 || type == 1) {
    const int32_t layout = static_cast<int32_t>(type) + 1;
    const int64_t stride = layout == 1 ? t.s : t.a;
    // Input and output side get the same extent and stride, since the node serves data transformed
    // in place.
    nuo_dft_smallnode_z *nd = smallnode_init(b, mem, top, layout, t.n, t.e, stride, t.e, stride);
    nuo_dft_arena_link_append(chain, nd);
    slot->base[0] = reinterpret_cast<uint64_t>(nd);
    if (smallnode_select(nd, layout) != 0) return 7;
    return nuo_dft_smallnode_check_z(nd);
  }
  nuo_dft_ipnode_z *nd = ipnode_init(b, mem, top, type == 2, t.n, t.e, t.s, t.a, count);
  nuo_dft_arena_link_append(chain, nd);
  slot->base[0] = reinterpret_cast<uint64_t>(nd);
  if (plannode_select(nd) != 0) return 7;
  return plannode_build(nd) != 0 ? 7 : 0;
}

// The in-place record's counterpart with two layouts: ei, si, ai describe the input, eo, so, ao
// the output.
struct TopOp {
  int64_t n, ei, si, ai, eo, so, ao;
};
// Same order of steps as build_top_ip. A small node takes the element strides of both sides for
// layout 1 and the vector distances of both sides for layout 2.
int64_t build_top_op(int32_t b, nuo_dft_arena_words *slot, nuo_dft_arena_link *chain, uint64_t *top, int64_t type,
                     const TopOp &t, int64_t count) {
  if (nuo_dft_arena_words_reserve(slot, 1) != 0) return 7;
  void *mem = take_slot(top);
  if (type == 0 || type == 1) {
    const int32_t layout = static_cast<int32_t>(type) + 1;
    nuo_dft_smallnode_z *nd = layout == 1 ? smallnode_init(b, mem, top, 1, t.n, t.ei, t.si, t.eo, t.so)
                                          : smallnode_init(b, mem, top, 2, t.n, t.ei, t.ai, t.eo, t.ao);
    nuo_dft_arena_link_append(chain, nd);
    slot->base[0] = reinterpret_cast<uint64_t>(nd);
    if (smallnode_select(nd, layout) != 0) return 7;
    return nuo_dft_smallnode_check_z(nd);
  }
  nuo_dft_opnode_z *nd = opnode_init(b, mem, top, type == 2, t.n, t.ei, t.si, t.ai, count, t.eo, t.so, t.ao);
  nuo_dft_arena_link_append(chain, nd);
  slot->base[0] = reinterpret_cast<uint64_t>(nd);
  if (plannode_select(nd) != 0) return 7;
  return plannode_build(nd) != 0 ? 7 : 0;
}

}  // namespace

// Turns a planned kind into one the codelet tables can serve. Kind 1 uses layout 1 small nodes for
// all aligned parts and kind 5 layout 2 small nodes; without a member for n in this direction both
// become kind 9, which uses plan nodes only.
int64_t nuo::dft::engz::built_kind(int32_t backward, int64_t n, int64_t a, int64_t s) {
  const int64_t kind = nuo_dft_plan_kind_z(n, a, s, 0, 0);
  if (kind == 1 && !nuo_dft_small_member_exists_z(backward, 1, n)) return 9;
  if (kind == 5 && !nuo_dft_small_member_exists_z(backward, 2, n)) return 9;
  return kind;
}

// The same fallback for separate input and output layouts. Member existence depends on direction,
// layout and length only, so the strides matter just for the first choice.
int64_t nuo::dft::engz::built_opkind(int32_t backward, int64_t n, int64_t a_in, int64_t a_out, int64_t s_in,
                                     int64_t s_out) {
  const int64_t kind = nuo_dft_opplan_kind_z(n, a_in, a_out, s_in, s_out, 0, 0);
  if (kind == 1 && !nuo_dft_small_member_exists_z(backward, 1, n)) return 9;
  if (kind == 5 && !nuo_dft_small_member_exists_z(backward, 2, n)) return 9;
  return kind;
}

// Returns the very address root_init stores as node_class for that direction.
const nuo_dft_node_class_z *nuo::dft::engz::root_class(int32_t backward) {
  return &kClasses[backward != 0].root.head;
}

extern "C" {

// A length without a size class, such as 1 or 129, yields class 0, which small_member turns into
// null, so the answer is 0.
int64_t nuo_dft_small_member_exists_z(int32_t backward, int32_t layout, int64_t n) {
  return small_member(backward, layout, size_class_of(n)) != nullptr ? 1 : 0;
}

// ---- Constructors -----------------------------------------------------------------------------

nuo_dft_smallnode_z *nuo_dft_smallnode_init_z(void *slot, uint64_t *top, int32_t layout, int64_t n,
                                              int64_t in_extent, int64_t in_stride, int64_t out_extent,
                                              int64_t out_stride) {
  return smallnode_init(0, slot, top, layout, n, in_extent, in_stride, out_extent, out_stride);
}
// The constructors with the _b ending differ from their twins only in the class set. The direction
// is fixed here for the node's lifetime, and select reads it back from the class.
nuo_dft_smallnode_z *nuo_dft_smallnode_init_z_b(void *slot, uint64_t *top, int32_t layout, int64_t n,
                                                int64_t in_extent, int64_t in_stride, int64_t out_extent,
                                                int64_t out_stride) {
  return smallnode_init(1, slot, top, layout, n, in_extent, in_stride, out_extent, out_stride);
}
nuo_dft_ipnode_z *nuo_dft_ipnode_init_z(void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t extent,
                                        int64_t s, int64_t a, int64_t count) {
  return ipnode_init(0, slot, top, aligned, n, extent, s, a, count);
}
nuo_dft_ipnode_z *nuo_dft_ipnode_init_z_b(void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t extent,
                                          int64_t s, int64_t a, int64_t count) {
  return ipnode_init(1, slot, top, aligned, n, extent, s, a, count);
}
nuo_dft_opnode_z *nuo_dft_opnode_init_z(void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t e_in,
                                        int64_t s_in, int64_t a_in, int64_t count, int64_t e_out, int64_t s_out,
                                        int64_t a_out) {
  return opnode_init(0, slot, top, aligned, n, e_in, s_in, a_in, count, e_out, s_out, a_out);
}
nuo_dft_opnode_z *nuo_dft_opnode_init_z_b(void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t e_in,
                                          int64_t s_in, int64_t a_in, int64_t count, int64_t e_out, int64_t s_out,
                                          int64_t a_out) {
  return opnode_init(1, slot, top, aligned, n, e_in, s_in, a_in, count, e_out, s_out, a_out);
}
nuo_dft_iproot_z *nuo_dft_plan_root_z(void *slot, uint64_t *top, int64_t n, int64_t a, int64_t s, int64_t v,
                                         int64_t p) {
  return root_init(0, slot, top, n, a, s, v, p);
}
nuo_dft_iproot_z *nuo_dft_plan_root_z_b(void *slot, uint64_t *top, int64_t n, int64_t a, int64_t s, int64_t v,
                                           int64_t p) {
  return root_init(1, slot, top, n, a, s, v, p);
}

// Argument order is distance then stride, input before output, unlike the record's field order, so
// the fields are assigned by name. Kind and run stay zero; nuo_dft_oproot_build_z needs the kind.
nuo_dft_opplan_root_z *nuo_dft_opplan_root_init_z(void *slot, uint64_t *top, int32_t backward, int64_t n,
                                                  int64_t a_in, int64_t s_in, int64_t a_out, int64_t s_out,
                                                  int64_t v, int64_t p) {
  if (slot == nullptr) return nullptr;
  auto *root = static_cast<nuo_dft_opplan_root_z *>(slot);
  std::memset(static_cast<void *>(root), 0, sizeof(*root));
  root->node_class = &kClasses[backward != 0].oproot.head;
  root->top = top;
  root->n = n;
  root->a_in = a_in;
  root->s_in = s_in;
  root->a_out = a_out;
  root->s_out = s_out;
  root->v = v;
  root->p = p;
  root_records(root, top);
  return root;
}

// Takes three slots besides the node's own. Type and run are left at zero, and the type must be 1
// to 3 before nuo_dft_single_build_z is called.
nuo_dft_single_z *nuo_dft_single_init_z(void *slot, uint64_t *top, int32_t backward, int64_t n, int64_t a,
                                        int64_t s, int64_t v) {
  if (slot == nullptr) return nullptr;
  auto *nd = static_cast<nuo_dft_single_z *>(slot);
  std::memset(static_cast<void *>(nd), 0, sizeof(*nd));
  nd->node_class = &kClasses[backward != 0].single.head;
  nd->top = top;
  nd->n = n;
  nd->a = a;
  nd->s = s;
  nd->v = v;
  nd->slot_u = new_words(top);
  nd->slot_t = new_words(top);
  nd->chain = new_chain(top);
  return nd;
}

nuo_dft_single_op_z *nuo_dft_single_op_init_z(void *slot, uint64_t *top, int32_t backward, int64_t n,
                                              int64_t a_in, int64_t s_in, int64_t a_out, int64_t s_out, int64_t v) {
  if (slot == nullptr) return nullptr;
  auto *nd = static_cast<nuo_dft_single_op_z *>(slot);
  std::memset(static_cast<void *>(nd), 0, sizeof(*nd));
  nd->node_class = &kClasses[backward != 0].single_op.head;
  nd->top = top;
  nd->n = n;
  nd->a_in = a_in;
  nd->s_in = s_in;
  nd->a_out = a_out;
  nd->s_out = s_out;
  nd->v = v;
  nd->slot_u = new_words(top);
  nd->slot_t = new_words(top);
  nd->chain = new_chain(top);
  return nd;
}

// ---- Select and build -------------------------------------------------------------------------

int64_t nuo_dft_ipnode_select_z(nuo_dft_ipnode_z *node) { return plannode_select(node); }
// The names with _a_ run the same code as the plain ones. Alignment is taken from the node's
// class, so calling the other name does not change which butterfly is chosen.
int64_t nuo_dft_ipnode_select_a_z(nuo_dft_ipnode_z *node) { return plannode_select(node); }
int64_t nuo_dft_ipnode_build_z(nuo_dft_ipnode_z *node) { return plannode_build(node); }
int64_t nuo_dft_ipnode_build_a_z(nuo_dft_ipnode_z *node) { return plannode_build(node); }
int64_t nuo_dft_opnode_select_z(nuo_dft_opnode_z *node) { return plannode_select(node); }
int64_t nuo_dft_opnode_select_a_z(nuo_dft_opnode_z *node) { return plannode_select(node); }
int64_t nuo_dft_opnode_build_z(nuo_dft_opnode_z *node) { return plannode_build(node); }
int64_t nuo_dft_opnode_build_a_z(nuo_dft_opnode_z *node) { return plannode_build(node); }
// The layout comes from the function called, not from the node, and it has to be the one given to
// the constructor: the strides stored there are read according to it.
int64_t nuo_dft_smallnode_select1_z(nuo_dft_smallnode_z *node) { return smallnode_select(node, 1); }
int64_t nuo_dft_smallnode_select2_z(nuo_dft_smallnode_z *node) { return smallnode_select(node, 2); }
int64_t nuo_dft_smallnode_check_z(const nuo_dft_smallnode_z *node) {
  return node->size_class >= 1 && node->size_class <= 45 ? 0 : 7;
}

// Sets the stage's radix class and kernel from its radix and its class record. The engine must
// have filled in node_class and radix before; plannode_build calls this ahead of the twiddle
// table.
int64_t nuo_dft_twnode_select_z(nuo_dft_stage_z *stage) {
  const EngineClass *c = class_of(stage);
  const int64_t cls = nuo_dft_radix_class_z(stage->radix);
  // Written even when it is 0, so an unserved radix stays visible in the record and destroy will
  // not try to give back a table.
  stage->radix_class = cls;
  if (cls == 0) return 7;
  // Out-of-place form: series 3 / 4 (unaligned) or 7 / 8 (aligned); in-place
  // form: 1 / 2 or 5 / 6; the per-digit classes take the one-set series.
  const int32_t series = (c->stage_op ? 3 : 1) + (c->per_digit ? 1 : 0) + (c->aligned ? 4 : 0);
  const nuo_dft_tw_kernel_z k = twiddled_member(c->backward, series, cls);
  // The union's members share their storage, so testing ip covers whichever of the four forms the
  // series holds.
  if (k.ip == nullptr) return 7;
  stage->kernel = k;
  return 0;
}

// Builds the four top nodes from kind, layout and part count. Kind and p must be set; kinds
// outside 1 to 9 and p below 1 return 7, the latter before the division by p.
int64_t nuo_dft_root_build_z(nuo_dft_iproot_z *root) {
  const int64_t kind = root->kind;
  if (kind < 1 || kind > 9) return 7;
  const int32_t b = backward_of(root);
  const int64_t p = root->p;
  if (p < 1) return 7;
  // The last part also takes the remainder. With v = 10 and p = 4, three parts have 2 vectors and
  // the last has 2 + 2 = 4; with v = 3 and p = 4 the last part has all three.
  const int64_t q = root->v / p, q_last = q + root->v % p;
  // The extent covers all v vectors, not one part, because each part is addressed by index within
  // the same array.
  const TopIp t{root->n, nuo_dft_extent_z(root->n, root->v, root->s, root->a), root->s, root->a};
  // The kind packs two base 3 digits: the aligned node type for the leading parts, then for the
  // last one. Kind 6 gives 5 / 3 = 1 and 5 % 3 = 2: layout 2 small node, then aligned plan node.
  // Unaligned data gets type 3 whatever the kind.
  const int64_t types[4] = {(kind - 1) / 3, (kind - 1) % 3, 3, 3};
  const int64_t counts[4] = {q, q_last, q, q_last};
  // Stops at the first failure. Nodes built up to then stay in the root's chain, so the caller
  // must release the root rather than use it.
  for (int i = 0; i < 4; ++i)
    if (build_top_ip(b, root->slot[i], root->chain, root->top, types[i], t, counts[i]) != 0) return 7;
  return 0;
}

int64_t nuo_dft_oproot_build_z(nuo_dft_opplan_root_z *root) {
  const int64_t kind = root->kind;
  if (kind < 1 || kind > 9) return 7;
  const int32_t b = backward_of(root);
  const int64_t p = root->p;
  if (p < 1) return 7;
  const int64_t q = root->v / p, q_last = q + root->v % p;
  // Both extents come from the same n and v, each with its own side's stride and distance.
  const TopOp t{root->n,
                nuo_dft_extent_z(root->n, root->v, root->s_in, root->a_in),
                root->s_in,
                root->a_in,
                nuo_dft_extent_z(root->n, root->v, root->s_out, root->a_out),
                root->s_out,
                root->a_out};
  // Decoded as in nuo_dft_root_build_z: kind 1 gives types 0 and 0, kind 5 gives 1 and 1, kind 9
  // gives 2 and 2.
  const int64_t types[4] = {(kind - 1) / 3, (kind - 1) % 3, 3, 3};
  const int64_t counts[4] = {q, q_last, q, q_last};
  for (int i = 0; i < 4; ++i)
    if (build_top_op(b, root->slot[i], root->chain, root->top, types[i], t, counts[i]) != 0) return 7;
  return 0;
}

int64_t nuo_dft_single_build_z(nuo_dft_single_z *node) {
  const int32_t b = backward_of(node);
  const TopIp t{node->n, nuo_dft_extent_z(node->n, node->v, node->s, node->a), node->s, node->a};
  // Type 1 / 2: small node of layout 1 / 2; type 3: aligned plan node.
  if (node->type < 1 || node->type > 3) return 7;
  // Node types count from 1 and build_top_ip's from 0, so 1, 2, 3 become 0, 1, 2. There is one
  // part only, hence the full vector count v.
  if (build_top_ip(b, node->slot_t, node->chain, node->top, node->type == 3 ? 2 : node->type - 1, t, node->v) != 0)
    return 7;
  // The unaligned plan node is built for each type, so a length must be servable by a plan node
  // even when aligned data would use a small one.
  return build_top_ip(b, node->slot_u, node->chain, node->top, 3, t, node->v) != 0 ? 7 : 0;
}

int64_t nuo_dft_single_build_op_z(nuo_dft_single_op_z *node) {
  const int32_t b = backward_of(node);
  const TopOp t{node->n,
                nuo_dft_extent_z(node->n, node->v, node->s_in, node->a_in),
                node->s_in,
                node->a_in,
                nuo_dft_extent_z(node->n, node->v, node->s_out, node->a_out),
                node->s_out,
                node->a_out};
  if (node->type < 1 || node->type > 3) return 7;
  if (build_top_op(b, node->slot_t, node->chain, node->top, node->type == 3 ? 2 : node->type - 1, t, node->v) != 0)
    return 7;
  return build_top_op(b, node->slot_u, node->chain, node->top, 3, t, node->v) != 0 ? 7 : 0;
}

// ---- Angle sources and destroy ------------------------------------------------------------------

double nuo_dft_anglesrc_frac_i_z(const void *source, int64_t i, int64_t, int64_t) {
  const auto *g = static_cast<const nuo_dft_anglesrc_z *>(source);
  // The quotient n / r is taken in integers and is exact, since build refused any r that does not
  // divide n. With length 12, radix 4 and i = 2 the result is 2 / 3, a fraction and not an angle
  // in radians.
  return static_cast<double>(i) / static_cast<double>(g->length / g->radix);
}
// Variant for per-digit stages: the position is taken from the second index and the first is
// ignored.
double nuo_dft_anglesrc_frac_j_z(const void *source, int64_t, int64_t j, int64_t) {
  const auto *g = static_cast<const nuo_dft_anglesrc_z *>(source);
  return static_cast<double>(j) / static_cast<double>(g->length / g->radix);
}

// Releases what the node holds, not the node's own slot. Stage, angle source and child are
// destroyed through the chain alone; the word records merely name them, so nothing is destroyed
// twice.
void nuo_dft_plannode_destroy_z(void *object) {
  if (object == nullptr) return;
  // Valid for out-of-place nodes because the fields up to chain have the same order and types in
  // both records. A field inserted before chain must go into both.
  auto *nd = static_cast<nuo_dft_ipnode_z *>(object);  // the shared head of both plan nodes
  release_words(nd->top, nd->first_child);
  release_words(nd->top, nd->second_child);
  release_chain(nd->top, nd->chain);
}

void nuo_dft_twnode_destroy_z(void *object) {
  if (object == nullptr) return;
  auto *t = static_cast<nuo_dft_stage_z *>(object);
  // The region exists once the builder has stored the table.
  if (t->twiddles != nullptr && t->radix_class >= 1 && t->radix_class <= 19)
    nuo_dft_arena_give(t->arena_top, t->twiddles,
                       static_cast<uint64_t>(nuo_dft_twiddle_region_z(t->radix, t->iteration_count)));
  // Runs whether or not a table exists: the chain is created before select, so a stage whose
  // selection failed still has one to give back.
  release_chain(t->arena_top, t->links);
}

void nuo_dft_smallnode_destroy_z(void *object) {
  if (object == nullptr) return;
  auto *nd = static_cast<nuo_dft_smallnode_z *>(object);
  release_chain(nd->top, nd->chain);
}

// An angle source holds only numbers and pointers it does not own, so there is nothing to release.
void nuo_dft_anglesrc_destroy_z(void *) {}

// Releasing the chain destroys the top nodes, and through their chains the whole tree below them.
// The root's own slot is left to the caller.
void nuo_dft_plan_root_destroy_z(void *object) {
  if (object == nullptr) return;
  auto *root = static_cast<nuo_dft_iproot_z *>(object);
  for (auto *w : root->slot) release_words(root->top, w);
  release_chain(root->top, root->chain);
}

void nuo_dft_oproot_destroy_z(void *object) {
  if (object == nullptr) return;
  auto *root = static_cast<nuo_dft_opplan_root_z *>(object);
  for (auto *w : root->slot) release_words(root->top, w);
  release_chain(root->top, root->chain);
}

// Serves the in-place and the out-of-place class. It may touch only the fields up to chain,
// because the records differ after run.
void nuo_dft_single_destroy_z(void *object) {
  if (object == nullptr) return;
  auto *nd = static_cast<nuo_dft_single_z *>(object);  // both forms share the head
  release_words(nd->top, nd->slot_u);
  release_words(nd->top, nd->slot_t);
  release_chain(nd->top, nd->chain);
}

}  // extern "C"
