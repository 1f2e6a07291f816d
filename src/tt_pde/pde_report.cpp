// Numbered messages of the solver: a code selects a fixed sequence of
// catalogue numbers with insertions from ipar and dpar; the assembled text
// goes to the console or is appended to the solver's message file. Set B
// carries the same messages under other numbers (set A + 193 below 203,
// + 18 for 1184..1201).
#include <cstdio>

#include "service/service.h"
#include "tt_pde/pde.h"

namespace {

// One message of a sequence: set-A number, insertion kind (0 none, 1 integers
// of ipar, 2 one real of dpar), the count of integers and their indices.
struct Msg {
  int16_t number;
  int8_t kind;
  int8_t count;
  // Zero-based positions in ipar or dpar, of which the first count are read. Seven is the longest
  // list, used by code 22, and matches the rows of ints in report.
  int8_t index[7];
};
struct Sequence {
  int64_t code;
  // Selects the headline, message 12 for a warning and 11 for an error. It does not steer the
  // output: report routes by the value of the code.
  bool warning;
  int8_t count;
  Msg msgs[6];
};

// Short forms for the table rows. Places left out are zero-filled, and the counts keep the loops
// from reading them.
#define N(x) {x, 0, 0, {}}
#define I1(x, a) {x, 1, 1, {a}}
#define I2(x, a, b) {x, 1, 2, {a, b}}
#define R1(x, a) {x, 2, 1, {a}}

// The lookup compares codes, so the order of rows is free, but a code must stand only once: the
// scan runs to the end and a later row would win. Code 13, for example, prints text 127 with
// ipar[5] inserted and then text 128.
const Sequence kSequences[] = {
    {0, false, 5, {I1(13, 12), N(14), N(15), N(16), N(17)}},
    {1, false, 5, {I1(18, 13), N(19), N(20), N(21), N(22)}},
    {2, false, 4, {I1(38, 12), N(39), N(40), N(41)}},
    {3, false, 5, {R1(54, 0), N(55), N(56), N(57), N(58)}},
    {4, false, 5, {R1(59, 1), N(60), N(61), N(62), N(63)}},
    {5, false, 4, {I1(79, 5), N(80), N(81), N(82)}},
    {6, false, 4, {I1(87, 6), N(88), N(89), N(90)}},
    {7, false, 4, {I1(91, 7), N(92), N(93), N(94)}},
    {8, false, 4, {I1(95, 8), N(96), N(97), N(98)}},
    {9, false, 4, {I1(99, 9), N(100), N(101), N(102)}},
    {10, false, 3, {{115, 1, 5, {5, 6, 7, 8, 9}}, N(116), N(117)}},
    {11, false, 5, {I1(33, 14), N(34), N(35), N(36), N(37)}},
    {12, false, 3, {N(121), N(122), N(123)}},
    {13, false, 2, {I1(127, 5), N(128)}},
    {14, false, 2, {N(151), I1(152, 45)}},
    {15, false, 3, {R1(162, 1), N(163), N(164)}},
    {16, false, 2, {N(165), N(166)}},
    {17, false, 4, {I1(50, 13), N(51), N(52), N(53)}},
    {18, false, 5, {R1(74, 2), N(75), N(76), N(77), N(78)}},
    {19, false, 4, {I1(83, 5), N(84), N(85), N(86)}},
    {20, false, 4, {I1(107, 10), N(108), N(109), N(110)}},
    {21, false, 4, {I1(111, 11), N(112), N(113), N(114)}},
    {22, false, 3, {{118, 1, 7, {5, 6, 7, 8, 9, 10, 11}}, N(119), N(120)}},
    {23, false, 2, {N(129), I1(130, 45)}},
    {24, false, 2, {N(133), I1(134, 45)}},
    {25, false, 2, {N(145), I1(146, 45)}},
    {26, false, 2, {N(156), N(157)}},
    {27, false, 2, {N(158), N(159)}},
    {28, false, 2, {N(160), N(161)}},
    {29, false, 2, {N(131), I1(132, 65)}},
    {30, false, 2, {N(135), I1(136, 65)}},
    {31, false, 3, {N(148), I2(149, 45, 65), N(150)}},
    {32, false, 3, {N(153), I2(154, 45, 65), N(155)}},
    // Own sequences S1 (10021) .. S22 (10000).
    {10021, false, 4, {I1(42, 12), N(43), N(44), N(45)}},
    {10020, false, 6, {I2(1190, 8, 9), N(1191), N(1192), N(1193), N(1194), N(1195)}},
    {10019, false, 6, {I2(1184, 6, 7), N(1185), N(1186), N(1187), N(1188), N(1189)}},
    {10018, false, 3, {N(176), I2(177, 45, 65), N(178)}},
    {10017, false, 2, {N(143), I1(144, 65)}},
    {10016, false, 2, {N(139), I1(140, 65)}},
    {10015, false, 2, {N(183), N(184)}},
    {10014, false, 2, {N(181), N(182)}},
    {10013, false, 2, {N(179), N(180)}},
    {10012, false, 2, {N(141), I1(142, 45)}},
    {10011, false, 2, {N(137), I1(138, 45)}},
    {10010, false, 6, {I2(1196, 10, 11), N(1197), N(1198), N(1199), N(1200), N(1201)}},
    {10009, false, 2, {N(188), N(189)}},
    {10008, false, 3, {R1(185, 1), N(186), N(187)}},
    {10007, false, 2, {N(174), I1(175, 45)}},
    {10006, false, 3, {N(124), N(125), N(126)}},
    {10005, false, 4, {I1(103, 2), N(104), N(105), N(106)}},
    {10004, false, 5, {R1(69, 1), N(70), N(71), N(72), N(73)}},
    {10003, false, 5, {R1(64, 0), N(65), N(66), N(67), N(68)}},
    {10002, false, 4, {I1(46, 12), N(47), N(48), N(49)}},
    {10001, false, 5, {I1(28, 13), N(29), N(30), N(31), N(32)}},
    {10000, false, 5, {I1(23, 12), N(24), N(25), N(26), N(27)}},
    // Warnings.
    {900, true, 2, {N(167), N(168)}},
    {903, true, 2, {N(169), N(170)}},
    {904, true, 3, {R1(167, 3), N(168), N(173)}},
    {10900, true, 2, {N(190), N(191)}},
    {10903, true, 2, {N(192), N(193)}},
    {10904, true, 3, {R1(194, 3), N(195), N(196)}},
};
// Used when no row matches. The scan does not visit it, so its own code is not compared.
const Sequence kFallback = {-1, true, 4, {N(197), N(198), N(199), N(200)}};

#undef N
#undef I1
#undef I2
#undef R1

constexpr int64_t kBuffer = 4096;
constexpr const char *kSeparator = "\n";

// For example, 10 becomes 203 and 202 becomes 395, while 1184 becomes 1202. The split lies at
// 1184, so a table entry from 203 to 1183 would also get + 193.
int64_t number_of(int64_t a, bool set_a) {
  if (set_a) return a;
  return a >= 1184 ? a + 18 : a + 193;
}

// Builds the whole text in a local buffer and writes it once, so console and file receive the same
// lines. The opening line comes first, then the headline, then the sequence.
template <class R>
void report(const int64_t *code_ptr, const nuo_int *ipar, const R *dpar, bool set_a) {
  char buffer[kBuffer];
  nuo_str_copy(buffer, kBuffer, "", -1);
  auto add = [&buffer](const char *text) {
    // The separator follows a text only when its append returned 0. The final output adds one more
    // newline, which sets reports apart by an empty line.
    if (nuo_str_append(buffer, kBuffer, text, 512) == 0) nuo_str_append(buffer, kBuffer, kSeparator, 1);
  };
  add(nuo_serv_msg_text(number_of(10, set_a), 0));
  const int64_t code = *code_ptr;
  const Sequence *seq = &kFallback;
  for (const Sequence &s : kSequences)
    if (s.code == code) seq = &s;
  add(nuo_serv_msg_text(number_of(seq->warning ? 12 : 11, set_a), 0));
  for (int k = 0; k < seq->count; ++k) {
    const Msg &m = seq->msgs[k];
    const int64_t number = number_of(m.number, set_a);
    if (m.kind == 2) {
      add(nuo_serv_msg_text(number, 1, static_cast<double>(dpar[m.index[0]])));
      continue;
    }
    // Integers are inserted as strings. The longest 64-bit value, -9223372036854775808, takes 20
    // characters and a terminator, so 22 is enough.
    char ints[7][22];
    for (int c = 0; c < m.count; ++c)
      nuo_str_format(ints[c], 22, "%lld", static_cast<long long>(ipar[m.index[c]]));
    // The number of arguments is fixed in a call, so each count used in the table needs a case: 0,
    // 1, 2 and 5 here, 7 as the default. A row with a new count, such as 3, needs its own case, or
    // the default would pass rows of ints that were not filled.
    switch (m.count) {
      case 0: add(nuo_serv_msg_text(number, 0)); break;
      case 1: add(nuo_serv_msg_text(number, 1, ints[0])); break;
      case 2: add(nuo_serv_msg_text(number, 2, ints[0], ints[1])); break;
      case 5: add(nuo_serv_msg_text(number, 5, ints[0], ints[1], ints[2], ints[3], ints[4])); break;
      default:
        add(nuo_serv_msg_text(number, 7, ints[0], ints[1], ints[2], ints[3], ints[4], ints[5], ints[6]));
        break;
    }
  }
  // Routing by the unsigned code: errors and their own sequences follow the
  // error switch, every other code the warning switch.
  const uint64_t u = static_cast<uint64_t>(code);
  // The cast sends negative codes to the warning switch, since -1 becomes the largest 64-bit
  // value. Codes 32 and 10021 use ipar[1]; 900 and 10904 use ipar[2].
  const bool error_route = u <= 899 || (u >= 10000 && u <= 10899);
  const nuo_int route = error_route ? ipar[1] : ipar[2];
  // A positive switch means the console; zero and negative values mean the message file.
  if (route > 0) {
    nuo_serv_console_write(0, "%s\n", 1, buffer);
    return;
  }
  std::FILE *file = nuo_serv_file_open(nuo_pde::kMessageFile, "a");
  // Without the file the assembled text is dropped and messages 0, 201 and 202 are printed in its
  // place. Message 0 keeps its number in both sets; the other two become 394 and 395 in set B.
  if (file == nullptr) {
    nuo_serv_msg_print(1, 0, 0);
    nuo_serv_msg_print(1, number_of(201, set_a), 0);
    nuo_serv_msg_print(1, number_of(202, set_a), 0);
    if (!set_a) nuo_serv_stream_flush(nullptr);
    return;
  }
  nuo_serv_stream_flush(file);
  nuo_serv_file_print(file, "%s\n", buffer);
  nuo_serv_file_close(file);
}

}  // namespace

extern "C" {

void nuo_pde_report_a(const int64_t *code, const nuo_int *ipar, const double *dpar) { report(code, ipar, dpar, true); }
void nuo_pde_report_b(const int64_t *code, const nuo_int *ipar, const double *dpar) {
  report(code, ipar, dpar, false);
}
void nuo_pde_report_s_a(const int64_t *code, const nuo_int *ipar, const float *dpar) {
  report(code, ipar, dpar, true);
}
void nuo_pde_report_s_b(const int64_t *code, const nuo_int *ipar, const float *dpar) {
  report(code, ipar, dpar, false);
}
// Run-time choice of the set: nonzero takes set A, zero takes set B. The solve stages pass
// ipar[23] here.
void nuo_pde_report(const int64_t *code, const nuo_int *ipar, const double *dpar, nuo_int set) {
  if (set != 0)
    nuo_pde_report_a(code, ipar, dpar);
  else
    nuo_pde_report_b(code, ipar, dpar);
}
void nuo_pde_report_s(const int64_t *code, const nuo_int *ipar, const float *dpar, nuo_int set) {
  if (set != 0)
    nuo_pde_report_s_a(code, ipar, dpar);
  else
    nuo_pde_report_s_b(code, ipar, dpar);
}

}  // extern "C"
