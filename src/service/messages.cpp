// The numbered message catalogue and the console and file output services of
// the diagnostic reports.
//
// A catalogue text may hold insertions: {s} takes a text, {r} a double (printed
// with %.7g), in the order the caller passes them. {r:prefix} prints the
// prefix and the value only when the caller passed that insertion.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "service/service.h"

namespace {

// A row pairs a number with its unexpanded text. catalogue_text finds the row, render fills in its
// insertions, and nuo_serv_msg_text or nuo_serv_msg_print delivers the result. The texts are
// string literals, so nothing is allocated or freed and the pointers hold for the whole run.
struct Entry {
  // The search key, ascending through kSolver. The numbers have a gap, as row 192 holds 202 and
  // row 193 holds 1184, so a row's index cannot be computed from its number.
  int32_t number;
  // The placeholders in a text fix which arguments its callers must pass. Adding, removing or
  // reordering one here means changing each call that raises this number, because render reads the
  // arguments by what it finds in the text.
  const char *text;
};

// Messages of the Helmholtz/Poisson solver, first message set. The second set
// carries the same texts under numbers 193 higher (10..202 -> 203..395) and
// 18 higher (1184..1201 -> 1202..1219). Sorted by number.
const Entry kSolver[] = {
    {10, "Helmholtz/Poisson solver:"},
    {11, "Error."},
    {12, "Warning."},
    {13, "The number of intervals along x (ipar[12]) is {s}."},
    {14, "The grid needs at least one interval along x."},
    {15, "nx is set by the initialisation from its argument."},
    {16, "Call the initialisation again with nx of at least 1."},
    {17, "The solver stops with status -100."},
    {18, "The number of intervals along y (ipar[13]) is {s}."},
    {19, "The grid needs at least one interval along y."},
    {20, "ny is set by the initialisation from its argument."},
    {21, "Call the initialisation again with ny of at least 1."},
    {22, "The solver stops with status -100."},
    {23, "The number of intervals along phi (ipar[12]) is {s}."},
    {24, "The spherical grid needs at least one interval along phi."},
    {25, "np is set by the initialisation from its argument."},
    {26, "Call the initialisation again with np of at least 1."},
    {27, "The solver stops with status -100."},
    {28, "The number of intervals along theta (ipar[13]) is {s}."},
    {29, "The spherical grid needs at least one interval along theta."},
    {30, "nt is set by the initialisation from its argument."},
    {31, "Call the initialisation again with nt of at least 1."},
    {32, "The solver stops with status -100."},
    {33, "The number of intervals along z (ipar[14]) is {s}."},
    {34, "The grid needs at least one interval along z."},
    {35, "nz is set by the initialisation from its argument."},
    {36, "Call the initialisation again with nz of at least 1."},
    {37, "The solver stops with status -100."},
    {38, "The number of intervals along x (ipar[12]) is {s}."},
    {39, "This number does not suit the boundary conditions along x."},
    {40, "Check nx against the boundary codes ipar[6] and ipar[7]."},
    {41, "The solver stops with status -100."},
    {42, "The number of intervals along x (ipar[12]) is {s}."},
    {43, "This number does not suit the problem being solved."},
    {44, "Check nx and call the initialisation again."},
    {45, "The solver stops with status -100."},
    {46, "The number of intervals along phi (ipar[12]) is {s}."},
    {47, "This number does not suit the periodic spherical problem."},
    {48, "Check np and call the initialisation again."},
    {49, "The solver stops with status -100."},
    {50, "The number of intervals along y (ipar[13]) is {s}."},
    {51, "This number does not suit the boundary conditions along y."},
    {52, "Check ny against the boundary codes ipar[8] and ipar[9]."},
    {53, "The solver stops with status -100."},
    {54, "The extent of the domain along x is {r}."},
    {55, "The right end bx must lie beyond the left end ax."},
    {56, "The step along x is computed from this extent."},
    {57, "Correct ax and bx and call the initialisation again."},
    {58, "The solver stops with status -100."},
    {59, "The extent of the domain along y is {r}."},
    {60, "The right end by must lie beyond the left end ay."},
    {61, "The step along y is computed from this extent."},
    {62, "Correct ay and by and call the initialisation again."},
    {63, "The solver stops with status -100."},
    {64, "The extent of the domain along phi is {r}."},
    {65, "The end angle bp must lie beyond the start angle ap."},
    {66, "The step along phi is computed from this extent."},
    {67, "Correct ap and bp and call the initialisation again."},
    {68, "The solver stops with status -100."},
    {69, "The extent of the domain along theta is {r}."},
    {70, "The end angle bt must lie beyond the start angle at."},
    {71, "The step along theta is computed from this extent."},
    {72, "Correct at and bt and call the initialisation again."},
    {73, "The solver stops with status -100."},
    {74, "The extent of the domain along z is {r}."},
    {75, "The far end bz must lie beyond the near end az."},
    {76, "The step along z is computed from this extent."},
    {77, "Correct az and bz and call the initialisation again."},
    {78, "The solver stops with status -100."},
    {79, "The problem flags ipar[5] are {s}."},
    {80, "For a two-dimensional problem they must lie between 0 and 15."},
    {81, "Each bit of ipar[5] selects one side whose boundary data are homogeneous."},
    {82, "The solver stops with status -100."},
    {83, "The problem flags ipar[5] are {s}."},
    {84, "For a three-dimensional problem they must lie between 0 and 63."},
    {85, "Each bit of ipar[5] selects one face whose boundary data are homogeneous."},
    {86, "The solver stops with status -100."},
    {87, "The boundary code of the side x = ax (ipar[6]) is {s}."},
    {88, "Valid codes are 0 (Dirichlet), 1 (Neumann) and 2 (periodic)."},
    {89, "The boundary condition letter of this side was not recognised."},
    {90, "The solver stops with status -100."},
    {91, "The boundary code of the side x = bx (ipar[7]) is {s}."},
    {92, "Valid codes are 0 (Dirichlet), 1 (Neumann) and 2 (periodic)."},
    {93, "The boundary condition letter of this side was not recognised."},
    {94, "The solver stops with status -100."},
    {95, "The boundary code of the side y = ay (ipar[8]) is {s}."},
    {96, "Valid codes are 0 (Dirichlet), 1 (Neumann) and 2 (periodic)."},
    {97, "The boundary condition letter of this side was not recognised."},
    {98, "The solver stops with status -100."},
    {99, "The boundary code of the side y = by (ipar[9]) is {s}."},
    {100, "Valid codes are 0 (Dirichlet), 1 (Neumann) and 2 (periodic)."},
    {101, "The boundary condition letter of this side was not recognised."},
    {102, "The solver stops with status -100."},
    {103, "The warning switch ipar[2] is {s}."},
    {104, "The spherical solver accepts only 0 (no warnings) and 1 (warnings)."},
    {105, "Set ipar[2] to 0 or 1 before the commit."},
    {106, "The solver stops with status -100."},
    {107, "The boundary code of the face z = az (ipar[10]) is {s}."},
    {108, "Valid codes are 0 (Dirichlet), 1 (Neumann) and 2 (periodic)."},
    {109, "The boundary condition letter of this face was not recognised."},
    {110, "The solver stops with status -100."},
    {111, "The boundary code of the face z = bz (ipar[11]) is {s}."},
    {112, "Valid codes are 0 (Dirichlet), 1 (Neumann) and 2 (periodic)."},
    {113, "The boundary condition letter of this face was not recognised."},
    {114, "The solver stops with status -100."},
    {115, "ipar[5] to ipar[9] hold {s}, {s}, {s}, {s}, {s}."},
    {116, "These problem flags and boundary codes do not describe a valid two-dimensional problem."},
    {117, "The solver stops with status -100."},
    {118, "ipar[5] to ipar[11] hold {s}, {s}, {s}, {s}, {s}, {s}, {s}."},
    {119, "These problem flags and boundary codes do not describe a valid three-dimensional problem."},
    {120, "The solver stops with status -100."},
    {121, "The boundary conditions along x are not consistent."},
    {122, "A periodic condition must be chosen on both sides of a direction or on neither."},
    {123, "The solver stops with status -100."},
    {124, "The boundary conditions along y are not consistent."},
    {125, "A periodic condition must be chosen on both sides of a direction or on neither."},
    {126, "The solver stops with status -100."},
    {127, "The boundary conditions changed after the commit; ipar[5] is {s}."},
    {128, "The solve stops with status -100; commit the problem again."},
    {129, "The initialisation of the trigonometric transform along x failed;"},
    {130, "its kind is {s}. The solver stops with status -1000."},
    {131, "The initialisation of the second trigonometric transform failed;"},
    {132, "its kind is {s}. The solver stops with status -1000."},
    {133, "The commit of the trigonometric transform along x failed;"},
    {134, "its kind is {s}. The solver stops with status -1000."},
    {135, "The commit of the second trigonometric transform failed;"},
    {136, "its kind is {s}. The solver stops with status -1000."},
    {137, "The initialisation of the half-length periodic transform along x failed;"},
    {138, "its kind is {s}. The solver stops with status -1000."},
    {139, "The initialisation of the half-length periodic transform along y failed;"},
    {140, "its kind is {s}. The solver stops with status -1000."},
    {141, "The commit of the half-length periodic transform along x failed;"},
    {142, "its kind is {s}. The solver stops with status -1000."},
    {143, "The commit of the half-length periodic transform along y failed;"},
    {144, "its kind is {s}. The solver stops with status -1000."},
    {145, "A trigonometric transform along x failed during the solve;"},
    {146, "its kind is {s}. The solve stops with status -1000."},
    {147, "A trigonometric transform failed during the solve."},
    {148, "A trigonometric transform failed during the three-dimensional solve;"},
    {149, "the kinds of the transforms are {s} and {s}."},
    {150, "The solve stops with status -1000."},
    {151, "A trigonometric transform along y failed during the solve;"},
    {152, "its kind is {s}. The solve stops with status -1000."},
    {153, "A trigonometric transform failed during the spherical solve;"},
    {154, "the kinds of the transforms are {s} and {s}."},
    {155, "The solve stops with status -1000."},
    {156, "The tridiagonal solves along y failed."},
    {157, "The solve stops with status -1000."},
    {158, "The tridiagonal solves along z failed."},
    {159, "The solve stops with status -1000."},
    {160, "The tridiagonal solves along theta failed."},
    {161, "The solve stops with status -1000."},
    {162, "The extent of the domain along y is {r}."},
    {163, "It does not suit the spherical problem."},
    {164, "The solver stops with status -100."},
    {165, "The eigenvalue table could not be computed."},
    {166, "The solver stops with status -2."},
    {167, "The problem is singular or badly posed{r:; q = }."},
    {168, "Its solution is determined only up to an additive constant, if it exists."},
    {169, "The spherical problem covers the whole sphere."},
    {170, "The boundary conditions along phi are taken as periodic."},
    {171, "The right-hand side does not satisfy the compatibility condition."},
    {172, "The mean of the solution has been removed."},
    {173, "The coefficient q of the Helmholtz problem is negative."},
    {174, "The release of the trigonometric transform failed;"},
    {175, "its kind is {s}. The free routine stops with status -1000."},
    {176, "The release of the trigonometric transforms failed;"},
    {177, "their kinds are {s} and {s}."},
    {178, "The free routine stops with status -1000."},
    {179, "The state word ipar[0] does not allow a commit."},
    {180, "Call the initialisation first. The solver stops with status -10000."},
    {181, "The state word ipar[0] does not allow a solve."},
    {182, "Commit the problem first. The solver stops with status -10000."},
    {183, "The state word ipar[0] does not allow a release."},
    {184, "The solver stops with status -10000."},
    {185, "The extent of the domain along theta is {r}."},
    {186, "The theta interval must lie within 0 to pi."},
    {187, "The solver stops with status -100."},
    {188, "The work area in dpar is too small for this problem."},
    {189, "The solver stops with status -100."},
    {190, "The problem is singular."},
    {191, "Its solution is determined only up to an additive constant, if it exists."},
    {192, "The spherical problem covers the whole sphere."},
    {193, "The boundary conditions along phi are taken as periodic."},
    {194, "The coefficient q of the Helmholtz problem is {r}."},
    {195, "A negative q may make the problem singular."},
    {196, "The solution may be inaccurate."},
    {197, "An unknown message code was raised."},
    {198, "The solver did not describe this condition."},
    {199, "The results may be incorrect."},
    {200, "Check the parameter arrays."},
    {201, "The solver's message file cannot be opened."},
    {202, "The message is not written."},
    {1184, "The boundary codes along x (ipar[6], ipar[7]) are {s} and {s}."},
    {1185, "A periodic condition must be chosen on both sides or on neither."},
    {1186, "One side of x is periodic and the other is not."},
    {1187, "Change ipar[6] or ipar[7], or the boundary condition letters."},
    {1188, "Then commit the problem again."},
    {1189, "The solver stops with status -100."},
    {1190, "The boundary codes along y (ipar[8], ipar[9]) are {s} and {s}."},
    {1191, "A periodic condition must be chosen on both sides or on neither."},
    {1192, "One side of y is periodic and the other is not."},
    {1193, "Change ipar[8] or ipar[9], or the boundary condition letters."},
    {1194, "Then commit the problem again."},
    {1195, "The solver stops with status -100."},
    {1196, "The boundary codes along z (ipar[10], ipar[11]) are {s} and {s}."},
    {1197, "A periodic condition must be chosen on both sides or on neither."},
    {1198, "One side of z is periodic and the other is not."},
    {1199, "Change ipar[10] or ipar[11], or the boundary condition letters."},
    {1200, "Then commit the problem again."},
    {1201, "The solver stops with status -100."},
};

// Messages of the trigonometric transforms by their offset in a message set;
// the four sets (double 410 and 449, single 488 and 527) share the texts.
const char *const kTransform[39] = {
    "The state word ipar[6] is {s} on entry to the commit.",
    "Initialise the parameter arrays first; the commit stops with status -10000.",
    "The transform length n (ipar[0]) is {s}.",
    "The length must be at least 2; the commit stops with status -100.",
    "The transform kind ipar[5] is {s}.",
    "The kind must lie between 0 and 5:",
    "0 and 1 select the sine and cosine transforms,",
    "2 to 5 the staggered transforms. The routine stops with status -100.",
    "A divisor of the transform's table is zero.",
    "The table in dpar was changed after the commit.",
    "Commit the transform again; the routine stops with status -200.",
    "The transform is not ready to compute:",
    "its state word ipar[6] is {s}.",
    "Commit the transform without errors,",
    "or set ipar[6] to 0 after a commit with warnings. The routine stops with status -10000.",
    "The transform length is zero:",
    "ipar[0] is {s}.",
    "Nothing can be computed; the routine stops with status -10000.",
    "The tolerance dpar[0] is negative: {r}.",
    "The tolerance is used to check the boundary values.",
    "It must not be negative.",
    "The commit replaces it by n times the default factor:",
    "dpar[0] is now {r}.",
    "The boundary value |f[0]| is {s},",
    "which exceeds the tolerance dpar[0] = {r}.",
    "The sine transform takes f[0] as zero.",
    "The boundary value |f[n]| is {s},",
    "which exceeds the tolerance dpar[0] = {r}.",
    "The sine transform takes f[n] as zero.",
    "The boundary value |f[n]| is {s},",
    "which exceeds the tolerance dpar[0] = {r}.",
    "The staggered cosine transform takes f[n] as zero.",
    "The thread count ipar[9] is negative: {s}.",
    "It must be at least 1.",
    "The transform uses {s} thread.",
    "The boundary value |f[0]| is {s},",
    "which exceeds the tolerance dpar[0] = {r}.",
    "The staggered sine transform takes f[0] as zero.",
    "The transform descriptor interface failed: {s}. The routine stops with status -1000.",
};

// Resolves a number in three steps: the single texts, then the transform sets by arithmetic, then
// the solver table by search. Returns nullptr for a number without a text, which render turns into
// a generic line.
const char *catalogue_text(int64_t number) {
  switch (number) {
    // Number 0 and 396 to 409 belong to no repeated set, so they are settled before the range
    // arithmetic. Within that span 399 to 406 have no text; they match no range below, miss in the
    // search and give nullptr.
    case 0: return "nuo library diagnostics:";
    case 396: return "Trigonometric transform:";
    case 397: return "Error.";
    case 398: return "Warning.";
    case 407: return "No message exists for this code; the results may be incorrect.";
    case 408: return "The message file {s} cannot be opened.";
    case 409: return "The message is not written.";
    default: break;
  }
  // Four sets of 39 numbers follow each other without a gap, 410 to 565, so the remainder is the
  // offset in a set. For 500, 500 - 410 = 90 and 90 % 39 = 12, which picks the thirteenth text. A
  // text added to kTransform would shift the starts of the later sets and break this line.
  if (number >= 410 && number <= 565) return kTransform[(number - 410) % 39];
  // Folds the second solver set onto the first, so the table stores each text under one number.
  // 300 becomes 107, and 1210 becomes 1192 through the other branch. Numbers already in the first
  // set pass through unchanged.
  if (number >= 203 && number <= 395) number -= 193;
  else if (number >= 1202 && number <= 1219) number -= 18;
  // Lower-bound search over the half-open range [lo, hi). Rows before lo have smaller numbers and
  // rows from hi onwards have equal or larger ones, which holds from the start because both groups
  // are empty.
  size_t lo = 0, hi = sizeof kSolver / sizeof kSolver[0];
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    // A row that is too small is excluded with mid + 1, while a row that may be the match stays
    // reachable as hi. Since mid is below hi, the range shrinks on each pass and the loop ends
    // with lo == hi.
    if (kSolver[mid].number < number) lo = mid + 1;
    else hi = mid;
  }
  // The bounds test has to come first: for a number above 1201 lo ends one past the last row. A
  // number in the gap, such as 700, stops at the row of 1184 and fails the equality test.
  if (lo < sizeof kSolver / sizeof kSolver[0] && kSolver[lo].number == number) return kSolver[lo].text;
  return nullptr;
}

// Sizes the fixed arrays in render. The longest list at present is message 118 with seven
// insertions. Placeholders past the eighth would be printed as they stand in the text and take no
// argument.
constexpr int kMaxInsertions = 8;
// Counts the terminator, so a rendered message holds at most 1023 characters and the rest is cut
// off without notice.
constexpr size_t kTextCapacity = 1024;

// Bounded writer into the message buffer.
struct Writer {
  // Borrowed from the caller, who must store a terminator in buf[0] before the first put. A put
  // that finds no room returns without writing, so it would not terminate the buffer itself.
  char *buf;
  // len leaves out the terminator. With cap at least 1, len stays below cap after each put, so
  // buf[len] is a valid place for the terminator.
  size_t cap, len;
  void put(const char *s, size_t n) {
    // Written as len + 1 >= cap rather than as a subtraction because the sizes are unsigned: cap -
    // 1 - len would wrap to a huge room if cap were 0.
    if (len + 1 >= cap) return;
    const size_t room = cap - 1 - len;
    // Cuts the text to what fits. With cap 8 and len 5 the room is 2, so a four-character text
    // loses its last two; len becomes 7 and later puts return at once.
    if (n > room) n = room;
    std::memcpy(buf + len, s, n);
    len += n;
    // Terminating after each piece keeps the buffer a valid string at any point, so callers need
    // no closing step.
    buf[len] = '\0';
  }
  // Needs a non-null string, as strlen reads it straight away. render and nuo_serv_dft_text check
  // for null before they call it.
  void put(const char *s) { put(s, std::strlen(s)); }
};

// Renders message `number` with `count` insertions taken from `ap` into buf.
void render(char *buf, size_t cap, int64_t number, int32_t count, va_list ap) {
  Writer w{buf, cap, 0};
  // Makes the result an empty string before anything is written, as Writer expects.
  buf[0] = '\0';
  const char *text = catalogue_text(number);
  // An unknown number still produces a line, for example "Message 400.", so the caller sees which
  // code was raised. The insertions are left unread because without a text their types are
  // unknown.
  if (text == nullptr) {
    char tmp[48];
    std::snprintf(tmp, sizeof tmp, "Message %lld.", static_cast<long long>(number));
    w.put(tmp);
    return;
  }
  // The placeholders' types, in order, decide how each insertion is read.
  char types[kMaxInsertions];
  int slots = 0;
  // This pass only collects types. It must use the same placeholder test and the same limit as the
  // printing pass below, or types[slot] would describe a different placeholder there.
  for (const char *p = text; *p != '\0'; ++p) {
    if (p[0] == '{' && (p[1] == 's' || p[1] == 'r') && slots < kMaxInsertions) types[slots++] = p[1];
  }
  // Two arrays share one index: slot i uses texts[i] or reals[i] according to types[i]. Zero
  // initialisation gives the unused partner a defined value.
  const char *texts[kMaxInsertions] = {};
  double reals[kMaxInsertions] = {};
  // Limits reading to arguments that were passed and that the text can use. Message 149 has two
  // slots: with count 1 only the first is read and the second prints as nothing, and with count 3
  // the third argument is ignored. A negative count is taken as 0.
  const int given = count < 0 ? 0 : (count < slots ? count : slots);
  for (int i = 0; i < given; ++i) {
    // va_arg cannot check types, so a {s} needs a const char * and a {r} a double; a float
    // argument arrives as a double by the usual promotion. Integers for a {s} have to be turned
    // into text by the caller first.
    if (types[i] == 's') texts[i] = va_arg(ap, const char *);
    else reals[i] = va_arg(ap, double);
  }
  int slot = 0;
  // Copies the text from left to right. The step has no increment because each branch moves p
  // itself, either past a closing brace or to the end of a literal run.
  for (const char *p = text; *p != '\0';) {
    if (p[0] == '{' && (p[1] == 's' || p[1] == 'r') && slot < kMaxInsertions) {
      // The closing brace is searched for rather than assumed at p + 2, since a placeholder may
      // carry a prefix. Without a closing brace the characters are copied as plain text.
      const char *close = std::strchr(p, '}');
      if (close != nullptr) {
        const bool present = slot < given;
        // p + 3 skips the brace, the letter and the colon. Message 167 with q = -0.5 gives "badly
        // posed; q = -0.5."; with no insertion both prefix and value vanish and it reads "badly
        // posed."
        if (present && p[2] == ':') w.put(p + 3, static_cast<size_t>(close - (p + 3)));
        if (present && types[slot] == 's') {
          // A null text insertion prints as nothing, so the rest of the message still appears.
          w.put(texts[slot] != nullptr ? texts[slot] : "");
        } else if (present) {
          char tmp[40];
          // Seven significant digits with an exponent of up to three digits need far fewer than 40
          // characters, so the value is not cut here.
          std::snprintf(tmp, sizeof tmp, "%.7g", reals[slot]);
          w.put(tmp);
        }
        // Advances for absent insertions too, which keeps slot in step with the types gathered in
        // the first pass.
        ++slot;
        p = close + 1;
        continue;
      }
    }
    // Starting at p + 1 guarantees progress when p stands on a brace that is not a placeholder.
    // That brace is copied together with the characters up to the next one.
    const char *next = p + 1;
    while (*next != '\0' && *next != '{') ++next;
    w.put(p, static_cast<size_t>(next - p));
    p = next;
  }
}

// One buffer per thread, so threads do not overwrite each other's messages. Each nuo_serv_msg_text
// call on a thread replaces the text that the previous call returned there.
thread_local char t_message[kTextCapacity];

}  // namespace

namespace {

// Test recorder of the catalogue numbers asked for (text or print), in order.
constexpr int32_t kRecordCapacity = 512;
// Off by default, so outside tests record_number costs one check and stores nothing.
bool g_recording = false;
int64_t g_recorded[kRecordCapacity];
int32_t g_recorded_count = 0;

// Stores the number as the caller gave it, before any folding between sets, so 300 stays 300, and
// unknown numbers are kept too. Once 512 are stored, later ones are dropped and the earliest
// remain.
void record_number(int64_t number) {
  if (g_recording && g_recorded_count < kRecordCapacity) g_recorded[g_recorded_count++] = number;
}

}  // namespace

extern "C" {

// Returns the calling thread's buffer, which the caller must not free. Copy the text if it has to
// outlive the next call on this thread, or if it is to be an insertion of that call. count must
// not exceed the number of arguments actually passed.
const char *nuo_serv_msg_text(int64_t number, int32_t count, ...) {
  record_number(number);
  va_list ap;
  va_start(ap, count);
  render(t_message, sizeof t_message, number, count, ap);
  va_end(ap);
  return t_message;
}

// Renders into a local buffer, so a pointer obtained from nuo_serv_msg_text keeps its contents and
// may be passed here as an insertion.
void nuo_serv_msg_print(int32_t where, int64_t number, int32_t count, ...) {
  record_number(number);
  char text[kTextCapacity];
  va_list ap;
  va_start(ap, count);
  render(text, sizeof text, number, count, ap);
  va_end(ap);
  // Only 2 selects the error stream; other values go to standard output.
  std::FILE *out = where == 2 ? stderr : stdout;
  std::fputs(text, out);
  // The newline is written apart from the buffer, so even a message cut at 1023 characters ends
  // its line.
  std::fputc('\n', out);
}

// Takes a printf format, not a catalogue number, and is neither recorded nor limited in length.
void nuo_serv_console_print(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vprintf(format, ap);
  va_end(ap);
}

// count only serves as the last named parameter that va_start needs. The format alone decides how
// many arguments are read, so it must match them.
void nuo_serv_console_write(int32_t unit, const char *format, int32_t count, ...) {
  va_list ap;
  va_start(ap, count);
  std::vfprintf(unit == 2 ? stderr : stdout, format, ap);
  va_end(ap);
}

// Returns nullptr for a missing name or mode as well as for a failed open, so one check covers
// both. A stream that was opened stays the caller's to close with nuo_serv_file_close.
std::FILE *nuo_serv_file_open(const char *name, const char *mode) {
  if (name == nullptr || mode == nullptr) return nullptr;
  return std::fopen(name, mode);
}

// A null stream is passed on, and fflush then flushes all open output streams. Returns 0, or EOF
// on a write error.
int nuo_serv_stream_flush(std::FILE *stream) { return std::fflush(stream); }

// Returns the number of characters written. A negative result means that the stream was null or
// that the write failed.
int nuo_serv_file_print(std::FILE *stream, const char *format, ...) {
  if (stream == nullptr) return -1;
  va_list ap;
  va_start(ap, format);
  const int n = std::vfprintf(stream, format, ap);
  va_end(ap);
  return n;
}

// A null stream gives -1, so the result of a failed open can be passed here. After a close the
// stream must not be used again, even if fclose reported an error.
int nuo_serv_file_close(std::FILE *stream) { return stream != nullptr ? std::fclose(stream) : -1; }

// Joins a and b without a separator and skips a null one. With capacity 8, "abcde" and "fgh" give
// "abcdefg": seven characters and the terminator. The caller is not told about the cut.
void nuo_serv_dft_text(char *buffer, int64_t capacity, const char *a, const char *b) {
  // The check on capacity must precede the cast to size_t, where a negative value would become a
  // huge one, and it ensures that buffer[0] exists.
  if (buffer == nullptr || capacity < 1) return;
  Writer w{buffer, static_cast<size_t>(capacity), 0};
  buffer[0] = '\0';
  if (a != nullptr) w.put(a);
  if (b != nullptr) w.put(b);
}

}  // extern "C"

extern "C" {

// Both enabling and disabling empty the record, so a test has to read the numbers before it
// switches recording off.
void nuo_test_msg_record(int32_t enable) {
  g_recording = enable != 0;
  g_recorded_count = 0;
}

// Returns the number recorded, not the number copied. With five recorded and capacity 3 it copies
// the first three and returns 5, so a caller can detect a short array. Reading does not clear the
// record.
int32_t nuo_test_msg_recorded(int64_t *numbers, int32_t capacity) {
  for (int32_t k = 0; k < g_recorded_count && k < capacity; ++k) numbers[k] = g_recorded[k];
  return g_recorded_count;
}

}  // extern "C"
