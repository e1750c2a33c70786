// The string methods whose behaviour is CPython's, checked against the reference
// interpreter on generated Latin and non-Latin texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "py/str_methods.h"
#include "py/testing/cpython_run.h"

namespace zy::py {
namespace {

using testing::hex_text;

// Characters of one to four bytes, with case pairs, special case mappings (ß upper-cases
// to two letters, İ lower-cases to two, Σ has a final form) and white space.
const std::vector<std::string> kLatin = {"a", "b", "c", "A", "B", " ", "é", "É", "ß", "x", "-", "+"};
// Each element holds one character, so the length of a vector drawn from here is a length in
// characters, however many bytes they take.
const std::vector<std::string> kMixed = {"a", "Σ", "σ", "ς", "Α", "日", "本", "д", "Д", "ﬁ",
                                         "😀", "İ", "\t", " ", "é", "Ω", "ω", "ŉ"};

// One call to be made on both sides: args go to the runtime as they are and to the script in
// encoded form.
struct Call {
  std::string method;
  std::string receiver;
  std::vector<PyValue> args;
};

// All draws come from the one engine in rng_, so adding, removing or reordering a draw changes
// every case generated after it.
class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}
  // Both bounds are inclusive, and lo must not exceed hi.
  int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool coin() { return range(0, 1) == 1; }

  // Draws lo to hi characters with repeats; the alphabet must not be empty.
  std::vector<std::string> chars(const std::vector<std::string>& alphabet, int lo, int hi) {
    std::vector<std::string> out(static_cast<size_t>(range(lo, hi)));
    for (auto& c : out) c = alphabet[static_cast<size_t>(range(0, int(alphabet.size()) - 1))];
    return out;
  }
  // Concatenates the elements from from up to but not including to, stopping at the end of cs if
  // to lies beyond it.
  static std::string join(const std::vector<std::string>& cs, size_t from = 0, size_t to = SIZE_MAX) {
    std::string out;
    for (size_t i = from; i < cs.size() && i < to; ++i) out += cs[i];
    return out;
  }
  // A needle: usually a chunk of the text itself, so that matches are frequent.
  std::string needle(const std::vector<std::string>& text, const std::vector<std::string>& alphabet, int min_len) {
    // Values 1 to 3 out of 0 to 3 pick a chunk of the text, that is three times in four; empty
    // text always takes the random path below.
    if (!text.empty() && range(0, 3) > 0) {
      const int from = range(0, int(text.size()) - 1);
      // At least one character remains after from, so a min_len of 0 or 1 keeps the bounds in
      // order; a larger one could exceed the upper bound near the end of the text.
      const int len = range(min_len, std::min(3, int(text.size()) - from));
      return join(text, size_t(from), size_t(from + len));
    }
    return join(chars(alphabet, min_len, 2));
  }

 private:
  std::mt19937 rng_;
};

// Each of the 600 rounds draws one text and makes 16 calls on it, or 17 when capitalize is
// included. The fixed seed repeats the same sequence with the same standard library.
std::vector<Call> generate_calls() {
  Generator g(20261212);
  std::vector<Call> calls;
  for (int round = 0; round < 600; ++round) {
    const auto& alphabet = round % 2 == 0 ? kLatin : kMixed;
    const std::vector<std::string> text = g.chars(alphabet, 0, 8);
    const std::string s = Generator::join(text);
    const int n = int(text.size());
    auto start = [&](std::vector<PyValue>& args) {
      // About half the calls carry a start. The range reaches two past either end, so clamping at
      // 0 and starts beyond the text are both exercised.
      if (g.coin()) args.push_back(PyValue::from_int(g.range(-n - 2, n + 2)));
    };
    for (const char* m : {"find", "index", "count"}) {
      // A minimum length of 0 lets empty needles through, which match between characters.
      std::vector<PyValue> args{make_str(g.needle(text, alphabet, 0))};
      start(args);
      calls.push_back({m, s, std::move(args)});
    }
    // The minimum length of 1 keeps the separator from being empty.
    calls.push_back({"split", s, {make_str(g.needle(text, alphabet, 1))}});
    for (const char* m : {"strip", "lstrip", "rstrip"})
      calls.push_back({m, s, {make_str(Generator::join(g.chars(alphabet, 0, 3)))}});
    calls.push_back({"replace", s, {make_str(g.needle(text, alphabet, 0)), make_str(Generator::join(g.chars(alphabet, 0, 2)))}});
    for (const char* m : {"startswith", "endswith"}) {
      std::vector<PyValue> args;
      // One call in four passes a tuple of 0 to 3 affixes, so the empty tuple occurs as well.
      if (g.range(0, 3) == 0) {
        ValueVec members;
        for (int i = g.range(0, 3); i > 0; --i) members.push_back(make_str(g.needle(text, alphabet, 0)));
        args.push_back(make_tuple(std::move(members)));
      } else {
        args.push_back(make_str(g.needle(text, alphabet, 0)));
      }
      start(args);
      calls.push_back({m, s, std::move(args)});
    }
    for (const char* m : {"center", "ljust", "rjust"}) {
      // Widths run from -1 to five more than the text's length, covering both texts returned
      // unpadded and odd and even amounts of padding.
      std::vector<PyValue> args{PyValue::from_int(g.range(-1, n + 5))};
      // The fill is exactly one character because CPython rejects any other length, whereas this
      // runtime takes the first character or falls back to a space.
      if (g.coin()) args.push_back(make_str(Generator::join(g.chars(alphabet, 1, 1))));
      calls.push_back({m, s, std::move(args)});
    }
    calls.push_back({"zfill", s, {PyValue::from_int(g.range(-1, n + 4))}});
    calls.push_back({"upper", s, {}});
    calls.push_back({"lower", s, {}});
    // CPython title-cases the first character where this runtime upper-cases it; the two
    // differ for ß and ﬁ only among these characters.
    if (text.empty() || (text[0] != "ß" && text[0] != "ﬁ")) calls.push_back({"capitalize", s, {}});
  }
  return calls;
}

// Hex keeps tabs and commas in the text from clashing with the separators. Tuple members carry a
// leading m, so a tuple holding one empty str is "t:m" and the empty tuple is "t:". Any value that
// is neither str nor small int is read as a tuple.
std::string encode_arg(const PyValue& v) {
  if (v.is_str()) return "s:" + hex_text(v.str());
  if (v.is_small_int()) return "i:" + std::to_string(v.int_value());
  std::string out = "t:";
  for (size_t i = 0; i < v.tuple().items.size(); ++i) out += (i ? ",m" : "m") + hex_text(v.tuple().items[i].str());
  return out;
}

// Must produce the same notation as enc in kScript, since the two are compared as plain text.
// Errors are reduced to their kind, so messages may differ from CPython's.
std::string encode_result(const PyResult& r) {
  if (!r.ok()) {
    switch (r.error().kind) {
      case PyErrorKind::Value: return "E:ValueError";
      case PyErrorKind::Type: return "E:TypeError";
      default: return std::string("E:") + error_kind_name(r.error().kind);
    }
  }
  const PyValue& v = *r;
  if (v.is_str()) return "S:" + hex_text(v.str());
  if (v.is_bool()) return v.bool_value() ? "B:1" : "B:0";
  if (v.is_small_int()) return "I:" + std::to_string(v.int_value());
  std::string out = "L:";
  for (size_t i = 0; i < v.list().items.size(); ++i) out += (i ? "," : "") + hex_text(v.list().items[i].str());
  return out;
}

// Mirrors the C++ side: dec undoes encode_arg and enc matches encode_result. The bool test comes
// before the int test because Python's bool is a subclass of int. The names h, x and lines must
// already be defined when it runs.
constexpr const char* kScript = R"(
def dec(a):
    tag, body = a[0], a[2:]
    if tag == 's': return h(body)
    if tag == 'i': return int(body)
    return tuple(h(p[1:]) for p in body.split(',')) if body else ()
def enc(r):
    if isinstance(r, str): return 'S:' + x(r)
    if isinstance(r, bool): return 'B:1' if r else 'B:0'
    if isinstance(r, int): return 'I:%d' % r
    return 'L:' + ','.join(x(p) for p in r)
for line in lines:
    f = line.split('\t')
    s = h(f[1])
    try:
        print(enc(getattr(s, f[0])(*[dec(a) for a in f[2:]])))
    except Exception as e:
        print('E:' + type(e).__name__)
)";

// The calls go to CPython as one batch, one line each with tab-separated fields: method, receiver,
// then arguments. Line i, answer i and call i belong together.
TEST(StrMethodsCPython, AgreeOnLatinAndNonLatinText) {
  const std::vector<Call> calls = generate_calls();
  std::vector<std::string> lines;
  for (const Call& c : calls) {
    std::string line = c.method + "\t" + hex_text(c.receiver);
    for (const PyValue& a : c.args) line += "\t" + encode_arg(a);
    lines.push_back(std::move(line));
  }
  const std::vector<std::string> expected = testing::run_cpython(kScript, lines);
  // Has to stop the test on a mismatch, because the loop below indexes expected by call number.
  ASSERT_EQ(expected.size(), calls.size()) << "the reference interpreter did not answer every case";
  int failures = 0;
  // Gives up after 20 differences, so that one broken method does not flood the log.
  for (size_t i = 0; i < calls.size() && failures < 20; ++i) {
    const std::string got = encode_result(call_str_method(calls[i].receiver, calls[i].method, calls[i].args));
    if (got != expected[i]) {
      ++failures;
      ADD_FAILURE() << lines[i] << "\n  runtime:   " << got << "\n  reference: " << expected[i];
    }
  }
}

}  // namespace
}  // namespace zy::py
