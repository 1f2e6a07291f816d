// The descriptor's verbose line: one diagnostic line describing precision,
// domain, placement, storage, lengths, strides and batch when they are not the
// defaults, scales, format, workspace, thread figure and identity.
#include "dft/descriptor/descriptor.h"
#include "service/service.h"

namespace {

// Tells the printing code how much of the layout must be spelled out. A classifier fills it by
// comparing the strides and distances with the packed defaults; with all three flags false, the
// lengths and the count describe the layout.
struct Layout {
  bool e = false;  // print strides
  bool x = false;  // print distances
  bool i = false;  // interleaved batch
};

// Packed means that each stride is the product of the lengths before it: lengths {4, 3} need
// strides 1 and 4, and 12 is the default distance. Entry 0 of the stride arrays is not read, and
// in place the output strides and distance are ignored.
Layout classify_complex(const nuo_dft_descriptor *d, int64_t dims, const int64_t *len, const int64_t *is,
                        const int64_t *os, int64_t c, int64_t idist, int64_t odist) {
  Layout l;
  const bool inplace = d->placement == NUO_DFT_INPLACE;
  int64_t p = 1;
  int64_t first_mismatch = -1;
  for (int64_t k = 0; k < dims; ++k) {
    if (is[1 + k] != p || (!inplace && os[1 + k] != p)) {
      first_mismatch = k;
      break;
    }
    p *= len[k];
  }
  // Without a mismatch the loop ran to its end, so p is the product of all lengths and serves as
  // the default distance.
  if (first_mismatch < 0) {
    l.x = c > 1 && (p != idist || (!inplace && p != odist));
    return l;
  }
  // Side-by-side transforms: with count 8, stride 8 and distance 1, element j along the first
  // dimension of transform t lies at 8*j + t.
  if (first_mismatch == 0 && c == is[1] && idist == 1 && (inplace || (c == os[1] && odist == 1))) {
    l.i = true;
    return l;
  }
  l.e = true;
  l.x = true;
  return l;
}

// Tries the input as the real side first, then as the half-spectrum side; both strides are checked
// even in place. The caller must keep dims within NUO_DFT_MAX_DIMENSION, because r and h are
// filled up to entry dims.
Layout classify_real(const nuo_dft_descriptor *d, int64_t dims, const int64_t *len, const int64_t *is,
                     const int64_t *os, int64_t c, int64_t idist, int64_t odist) {
  // R: the real side; C: the half-spectrum side. Entry k + 1 of each sequence
  // is the stride of dimension k + 1; entry dims the default distance.
  int64_t r[NUO_DFT_MAX_DIMENSION + 1], h[NUO_DFT_MAX_DIMENSION + 1];
  r[0] = 1;
  h[0] = 1;
  for (int64_t k = 0; k < dims; ++k) {
    if (k == 0) {
      // In place, a real row must have room for len/2 + 1 complex values of two reals each: length
      // 8 gives 10 reals against 5 complex values, length 7 gives 8 against 4.
      r[1] = d->placement == NUO_DFT_INPLACE ? (len[0] / 2) * 2 + 2 : len[0];
      h[1] = len[0] / 2 + 1;
    } else {
      r[k + 1] = r[k] * len[k];
      h[k + 1] = h[k] * len[k];
    }
  }
  auto matches = [&](const int64_t *s, const int64_t *seq) {
    // The strides in s start at entry 1, those in seq at entry 0; seq[dims] is a distance and is
    // compared separately.
    for (int64_t k = 0; k < dims; ++k)
      if (s[1 + k] != seq[k]) return false;
    return true;
  };
  Layout l;
  if (matches(is, r) && matches(os, h)) {
    l.x = c > 1 && (r[dims] != idist || h[dims] != odist);
  } else if (matches(os, r) && matches(is, h)) {
    l.x = c > 1 && (h[dims] != idist || r[dims] != odist);
  } else {
    l.e = true;
    l.x = true;
  }
  return l;
}

}  // namespace

extern "C" {

void nuo_dft_verbose_line(nuo_dft_descriptor *d) {
  const int32_t *mode = nuo_serv_verbose_mode();
  // The descriptor check must pass before the interface pointer is read from d.
  if (mode == nullptr || *mode == 0 || !nuo_dft_is_descriptor(d)) return;
  const nuo_dft_interface_table *t = d->interface;
  int64_t dims = 0;
  t->get_dimension(d, &dims);
  // The arrays below have fixed sizes, so the rank is checked before the getters fill them. A rank
  // left at 0 also ends here.
  if (dims < 1 || dims > NUO_DFT_MAX_DIMENSION) return;
  int64_t len[NUO_DFT_MAX_DIMENSION], is[NUO_DFT_MAX_DIMENSION + 1], os[NUO_DFT_MAX_DIMENSION + 1];
  int64_t c = 0, idist = 0, odist = 0, threads = 0;
  t->get_lengths(d, len);
  t->get_input_strides(d, is);
  t->get_output_strides(d, os);
  t->get_transform_count(d, &c);
  t->get_input_distance(d, &idist);
  t->get_output_distance(d, &odist);
  t->get_thread_limit(d, &threads);

  const bool complex = d->domain == NUO_DFT_COMPLEX;
  const Layout l = complex ? classify_complex(d, dims, len, is, os, c, idist, odist)
                           : classify_real(d, dims, len, is, os, c, idist, odist);

  char line[512];
  // One less than the buffer size; each append updates it and returns the next write position.
  int64_t remaining = 511;
  char *p = line;
  line[0] = '\0';
  p = nuo_serv_line_append(p, &remaining, "DFT(");
  p = nuo_serv_line_append(p, &remaining, "%s", d->precision == NUO_DFT_SINGLE ? "s" : "d");
  p = nuo_serv_line_append(p, &remaining, "%s", complex ? "c" : "r");
  p = nuo_serv_line_append(p, &remaining, "%s", d->placement == NUO_DFT_INPLACE ? "i" : "o");
  if (complex && d->complex_storage == NUO_DFT_REAL_REAL) p = nuo_serv_line_append(p, &remaining, "%s", "split");
  // The last dimension is printed first: lengths {4, 3} of an in-place double complex transform
  // give "DFT(dci3x4". With strides, each length is followed by its input and output stride.
  for (int64_t k = dims - 1; k >= 0; --k) {
    const char *lead = k == dims - 1 ? "" : "x";
    if (l.e)
      p = nuo_serv_line_append(p, &remaining, "%s%lld:%lld:%lld", lead, static_cast<long long>(len[k]),
                               static_cast<long long>(is[1 + k]), static_cast<long long>(os[1 + k]));
    else
      p = nuo_serv_line_append(p, &remaining, "%s%lld", lead, static_cast<long long>(len[k]));
  }
  // Distances matter only between transforms, so l.x has no effect for a count of 1.
  if (c > 1) {
    if (l.i) {
      p = nuo_serv_line_append(p, &remaining, "*%lld(interleaved)", static_cast<long long>(c));
    } else {
      p = nuo_serv_line_append(p, &remaining, "*%lld", static_cast<long long>(c));
      if (l.x)
        p = nuo_serv_line_append(p, &remaining, ":%lld:%lld", static_cast<long long>(idist),
                                 static_cast<long long>(odist));
    }
  }
  p = nuo_serv_line_append(p, &remaining, "%s", ")");
  if (!(d->user_forward_scale == 1.0)) p = nuo_serv_line_append(p, &remaining, " fwd_scale:%g", d->user_forward_scale);
  if (!(d->user_backward_scale == 1.0)) p = nuo_serv_line_append(p, &remaining, " bwd_scale:%g", d->user_backward_scale);
  if (!complex && d->conjugate_even_storage == NUO_DFT_COMPLEX_REAL) {
    const char *fmt = d->packed_format == NUO_DFT_PACK_54 ? "pack54" : d->packed_format == NUO_DFT_PACK_55 ? "pack55" : "pack56/57";
    p = nuo_serv_line_append(p, &remaining, " %s", fmt);
  }
  if (d->workspace != NUO_DFT_WORKSPACE_ALLOW)
    p = nuo_serv_line_append(p, &remaining, " workspace:%s", d->workspace == NUO_DFT_WORKSPACE_AVOID ? "avoid" : "other");
  if ((d->option_bits & 16u) != 0) p = nuo_serv_line_append(p, &remaining, " %s", "option16");
  p = nuo_serv_line_append(p, &remaining, " threads:%lld", static_cast<long long>(threads));
  p = nuo_serv_line_append(p, &remaining, " desc:%p)", static_cast<void *>(d));
  (void)p;
  nuo_serv_verbose_print(0, line, 0.0);
}

// Builds the text locally, then copies at most min(capacity, 198) characters, stopping at the
// terminator. A capacity of 0 or less copies nothing, and the result is always 0.
int32_t nuo_dft_format_text(char *dst, int64_t capacity, const char *a, const char *b) {
  char local[200];
  local[0] = '\0';
  nuo_serv_dft_text(local, 198, a, b);
  const int64_t limit = capacity < 198 ? capacity : 198;
  for (int64_t i = 0; i < limit && local[i] != '\0'; ++i) dst[i] = local[i];
  return 0;
}

}  // extern "C"
