// Numbered messages of the trigonometric transforms: a code becomes a fixed
// sequence of catalogue numbers (offsets from the base of the message set)
// with their insertions, assembled into one text and written to the console
// or appended to the transforms' message file.
#include <cstdio>

#include "service/service.h"
#include "tt_pde/tt.h"

namespace {

// What a message of a sequence inserts.
enum class Ins { none, ipar0, ipar5, ipar6, ipar9, one, dpar0, new_tolerance, text };
struct Step {
  int offset;
  Ins insertion;
};
// `count` bounds the walk over `steps`. Entries past it are zero-filled, so a count set too high
// would repeat the base message (offset 0).
struct Sequence {
  int64_t code;
  int count;
  Step steps[5];
};

// The sequences by code, as offsets from the base of the message set; the four
// sets (double 449 and 410, single 527 and 488) share the structure.
const Sequence kSequences[] = {
    {0, 2, {{0, Ins::ipar6}, {1, Ins::none}}},
    {1, 2, {{2, Ins::ipar0}, {3, Ins::none}}},
    {3, 4, {{4, Ins::ipar5}, {5, Ins::none}, {6, Ins::none}, {7, Ins::none}}},
    {4, 3, {{8, Ins::none}, {9, Ins::none}, {10, Ins::none}}},
    {5, 4, {{11, Ins::none}, {12, Ins::ipar6}, {13, Ins::none}, {14, Ins::none}}},
    {6, 3, {{15, Ins::none}, {16, Ins::ipar0}, {17, Ins::none}}},
    {300, 5, {{18, Ins::dpar0}, {19, Ins::none}, {20, Ins::none}, {21, Ins::none}, {22, Ins::new_tolerance}}},
    {302, 3, {{23, Ins::text}, {24, Ins::dpar0}, {25, Ins::none}}},
    {303, 3, {{26, Ins::text}, {27, Ins::dpar0}, {28, Ins::none}}},
    {307, 3, {{29, Ins::text}, {30, Ins::dpar0}, {31, Ins::none}}},
    {308, 3, {{32, Ins::ipar9}, {33, Ins::none}, {34, Ins::one}}},
    {309, 3, {{35, Ins::text}, {36, Ins::dpar0}, {37, Ins::none}}},
    {1001, 1, {{38, Ins::text}}},
};

constexpr int64_t kBuffer = 4096;
constexpr const char *kSeparator = "\n";

// The cast turns negative codes into huge values, so they fail the range test. Code 2 passes as an
// error although the table has no sequence for it.
inline bool is_error(int64_t code) { return static_cast<uint64_t>(code) <= 6 || code == 1001; }

// `ipar` is read at indices 1 or 2 and 8 on every call, and up to 9 for code 308; `dpar` is read
// only by sequences with a `dpar0` step.
template <class R>
void report(int64_t code, const nuo_int *ipar, const R *dpar, const char *text, int64_t base_a, int64_t base_b,
            double tolerance) {
  // Offsets run from 0 to 38, so each set spans 39 numbers. In double, code 300 starts at 449 + 18
  // = 467 when `ipar[8]` is nonzero and at 410 + 18 = 428 otherwise.
  const int64_t base = ipar[8] != 0 ? base_a : base_b;
  char buffer[kBuffer];
  nuo_str_copy(buffer, kBuffer, "", -1);
  auto add = [&buffer](const char *piece) {
    nuo_str_append(buffer, kBuffer, piece, 512);
    nuo_str_append(buffer, kBuffer, kSeparator, 1);
  };
  add(nuo_serv_msg_text(396, 0));
  add(nuo_serv_msg_text(is_error(code) ? 397 : 398, 0));
  const Sequence *seq = nullptr;
  for (const Sequence &s : kSequences)
    if (s.code == code) seq = &s;
  // An unlisted code still yields a report: the heading lines followed by message 407.
  if (seq == nullptr) {
    add(nuo_serv_msg_text(407, 0));
  } else {
    for (int k = 0; k < seq->count; ++k) {
      const Step &st = seq->steps[k];
      const int64_t number = base + st.offset;
      // 22 bytes hold the longest 64-bit value, 20 characters with its sign, plus the terminator.
      // Each `int_text` call overwrites the array, so its result must be used before the next one.
      char integer[22];
      auto int_text = [&integer](int64_t v) {
        nuo_str_format(integer, sizeof integer, "%lld", static_cast<long long>(v));
        return static_cast<const char *>(integer);
      };
      switch (st.insertion) {
        case Ins::none: add(nuo_serv_msg_text(number, 0)); break;
        case Ins::ipar0: add(nuo_serv_msg_text(number, 1, int_text(ipar[0]))); break;
        case Ins::ipar5: add(nuo_serv_msg_text(number, 1, int_text(ipar[5]))); break;
        case Ins::ipar6: add(nuo_serv_msg_text(number, 1, int_text(ipar[6]))); break;
        case Ins::ipar9: add(nuo_serv_msg_text(number, 1, int_text(ipar[9]))); break;
        case Ins::one: add(nuo_serv_msg_text(number, 1, int_text(1))); break;
        case Ins::dpar0: add(nuo_serv_msg_text(number, 1, static_cast<double>(dpar[0]))); break;
        // The tolerance is scaled by `ipar[0]`: with `ipar[0]` = 8 the message shows 8 times
        // `tolerance`.
        case Ins::new_tolerance:
          add(nuo_serv_msg_text(number, 1, static_cast<double>(ipar[0]) * tolerance));
          break;
        case Ins::text: add(nuo_serv_msg_text(number, 1, text != nullptr ? text : "")); break;
      }
    }
  }
  nuo_str_append(buffer, kBuffer, kSeparator, 1);

  // Errors and other messages are routed separately; zero or a negative value selects the file.
  const nuo_int route = is_error(code) ? ipar[1] : ipar[2];
  if (route > 0) {
    // Passing the text through "%s" keeps percent signs in it from being read as conversions.
    nuo_serv_console_print("%s", buffer);
    nuo_serv_stream_flush(nullptr);
    return;
  }
  std::FILE *file = nuo_serv_file_open(nuo_tt::kMessageFile, "a");
  // If the file can't be opened, messages 408 and 409 are issued in place of the assembled text.
  if (file == nullptr) {
    nuo_serv_msg_print(1, 0, 0);
    nuo_serv_msg_print(1, 408, 1, nuo_tt::kMessageFile);
    nuo_serv_msg_print(1, 409, 0);
    nuo_serv_stream_flush(nullptr);
    return;
  }
  nuo_serv_stream_flush(file);
  nuo_serv_file_print(file, "%s", buffer);
  nuo_serv_file_close(file);
}

}  // namespace

extern "C" {

void nuo_tt_report_d(int64_t code, const nuo_int *ipar, const double *dpar, const char *text) {
  report(code, ipar, dpar, text, 449, 410, nuo_tt::kToleranceD);
}

// Single-precision values are widened to double before insertion, so both entry points share one
// formatting path.
void nuo_tt_report_s(int64_t code, const nuo_int *ipar, const float *dpar, const char *text) {
  report(code, ipar, dpar, text, 527, 488, static_cast<double>(nuo_tt::kToleranceS));
}

}  // extern "C"
