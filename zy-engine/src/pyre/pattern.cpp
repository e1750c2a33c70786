#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pyre/engine.h"
#include "pyre/pyre.h"

namespace zy::py {

CompiledPattern::~CompiledPattern() {
  pcre2_code_free(search_form);
  pcre2_code_free(match_form);
  pcre2_code_free(fullmatch_form);
  pcre2_code_free(tail_form);
}

PyValue make_pattern_value(PatternRef p) { return PyValue::adopt(Kind::Pattern, p.detach()); }

namespace re_detail {

PyError re_error(std::string_view message) {
  std::string m = "re.error: ";
  m += message;
  return PyError::other(std::move(m));
}

PyError pcre2_error(int code) {
  PCRE2_UCHAR buf[256];
  int n = pcre2_get_error_message(code, buf, sizeof buf);
  if (n < 0) return re_error("error " + std::to_string(code));
  return re_error(std::string_view(reinterpret_cast<const char*>(buf), static_cast<size_t>(n)));
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A counted repetition in Python's sense: n, n, / n,m / ,m with ASCII digits.
enum class BraceForm { Literal, AsIs, OpenLow };

BraceForm brace_form(std::string_view body) {
  size_t comma = body.find(',');
  auto digits = [](std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_digit); };
  if (comma == std::string_view::npos) return digits(body) ? BraceForm::AsIs : BraceForm::Literal;
  std::string_view lo = body.substr(0, comma), hi = body.substr(comma + 1);
  if (hi.find(',') != std::string_view::npos) return BraceForm::Literal;
  if (lo.empty()) return digits(hi) ? BraceForm::OpenLow : BraceForm::Literal;
  if (!digits(lo)) return BraceForm::Literal;
  return hi.empty() || digits(hi) ? BraceForm::AsIs : BraceForm::Literal;
}

bool is_octal(char c) { return c >= '0' && c <= '7'; }

// The groups opened so far and which of them are still open, so that a reference from
// inside a group to itself is refused as Python refuses it (the engine would accept it).
class GroupTracker {
 public:
  // At a "(" outside a class; rest is the text after it.
  void open(std::string_view rest) {
    if (rest.empty() || rest[0] != '?') {
      stack_.push_back(add_group());
      return;
    }
    if (rest.starts_with("?P<")) {
      const size_t close = rest.find('>');
      const int64_t g = add_group();
      if (close != std::string_view::npos) names_.emplace_back(rest.substr(3, close - 3), g);
      stack_.push_back(g);
      return;
    }
    // The engine's own (?<name>...) also captures; (?<= and (?<! do not.
    if (rest.starts_with("?<") && !rest.starts_with("?<=") && !rest.starts_with("?<!")) {
      stack_.push_back(add_group());
      return;
    }
    stack_.push_back(0);
  }
  // At a ")" outside a class.
  void close() {
    if (stack_.empty()) return;
    if (stack_.back() > 0) open_[static_cast<size_t>(stack_.back())] = false;
    stack_.pop_back();
  }
  bool is_open(int64_t g) const { return g >= 1 && g <= count_ && open_[static_cast<size_t>(g)]; }
  bool name_is_open(std::string_view name) const {
    for (const auto& [n, g] : names_)
      if (n == name) return is_open(g);
    return false;
  }

 private:
  int64_t add_group() {
    open_.resize(static_cast<size_t>(++count_) + 1, true);
    return count_;
  }
  int64_t count_ = 0;
  std::vector<int64_t> stack_;  // group number per open "(", 0 when it does not capture
  std::vector<bool> open_;      // by group number
  std::vector<std::pair<std::string_view, int64_t>> names_;
};

// The group a backslash followed by digits refers to, read as Python reads it: "\0" and
// three octal digits are character escapes, otherwise one or two digits name a group.
int64_t referenced_group(std::string_view p, size_t digit) {
  if (p[digit] == '0') return 0;
  if (digit + 1 < p.size() && is_digit(p[digit + 1])) {
    if (digit + 2 < p.size() && is_octal(p[digit]) && is_octal(p[digit + 1]) && is_octal(p[digit + 2])) return 0;
    return (p[digit] - '0') * 10 + (p[digit + 1] - '0');
  }
  return p[digit] - '0';
}

PyError open_group_reference() { return re_error("cannot refer to an open group"); }

// Whether MULTILINE holds inside each open group: "(?m)" sets it for the whole pattern,
// "(?m:...)" and "(?-m:...)" inside their group. Python's $ under it holds before every
// line feed, which the engine's own $ under the same flag does too.
class MultilineTracker {
 public:
  // At a "(" outside a class; rest is the text after it.
  void open(std::string_view rest) {
    bool inner = on();
    if (rest.starts_with("?")) {
      size_t k = 1;
      bool minus = false, flags = false, m_on = false, m_off = false;
      while (k < rest.size() && (std::isalpha(static_cast<unsigned char>(rest[k])) || rest[k] == '-')) {
        if (rest[k] == '-') {
          minus = true;
        } else {
          flags = true;
          if (rest[k] == 'm') (minus ? m_off : m_on) = true;
        }
        ++k;
      }
      if (flags && k < rest.size() && rest[k] == ')' && !minus) {
        if (m_on) base_ = true;  // global flags, at the start of the pattern in Python
        inner = on();
      } else if (flags && k < rest.size() && rest[k] == ':') {
        inner = m_on ? true : m_off ? false : inner;
      }
    }
    stack_.push_back(inner);
  }
  void close() {
    if (!stack_.empty()) stack_.pop_back();
  }
  bool on() const { return stack_.empty() ? base_ : stack_.back(); }

 private:
  bool base_ = false;
  std::vector<bool> stack_;
};

}  // namespace

// Works on bytes: every character it rewrites is ASCII, and the bytes of a multi-byte
// character are never special, so copying them one by one copies the character.
Result<std::string> translate_pattern(std::string_view p) {
  std::string t;
  t.reserve(p.size() + 16);
  GroupTracker groups;
  MultilineTracker multiline;
  bool in_class = false;
  size_t i = 0;
  while (i < p.size()) {
    char c = p[i];
    if (c == '\\') {
      if (i + 1 == p.size()) return re_error("bad escape (end of pattern)");
      char n = p[i + 1];
      if (!in_class && is_digit(n) && groups.is_open(referenced_group(p, i + 1))) return open_group_reference();
      if (!in_class && n == 'Z') {
        t += "\\z";
      } else if (!in_class && n == 'B') {
        // Python's \B never holds in an empty text; the engine's holds there, with no word
        // character on either side. Only an empty text is at once its start and its end.
        // A quantifier after it still meets the \B and is refused as Python refuses it.
        t += "(?!\\A\\z)\\B";
      } else {
        t += c;
        t += n;
      }
      i += 2;
      continue;
    }
    if (in_class) {
      if (c == '[') t += "\\[";
      else {
        if (c == ']') in_class = false;
        t += c;
      }
      ++i;
      continue;
    }
    switch (c) {
      case '(':
        if (p.substr(i + 1).starts_with("?#")) {
          // A comment runs to the next ")" whatever it holds.
          const size_t close = p.find(')', i);
          const size_t end = close == std::string_view::npos ? p.size() : close + 1;
          t.append(p.substr(i, end - i));
          i = end;
          break;
        }
        if (p.substr(i + 1).starts_with("?P=")) {
          const size_t close = p.find(')', i);
          if (close != std::string_view::npos && groups.name_is_open(p.substr(i + 4, close - i - 4)))
            return open_group_reference();
        }
        groups.open(p.substr(i + 1));
        multiline.open(p.substr(i + 1));
        t += c;
        ++i;
        break;
      case ')':
        groups.close();
        multiline.close();
        t += c;
        ++i;
        break;
      case '$':
        t += multiline.on() ? "$" : "(?:\\z|(?=\\n\\z))";
        ++i;
        break;
      case '[':
        t += '[';
        ++i;
        if (i < p.size() && p[i] == '^') {
          t += '^';
          ++i;
        }
        if (i < p.size() && p[i] == ']') {
          t += "\\]";
          ++i;
        }
        in_class = true;
        break;
      case '{': {
        size_t close = p.find('}', i + 1);
        BraceForm form = BraceForm::Literal;
        if (close != std::string_view::npos) form = brace_form(p.substr(i + 1, close - i - 1));
        if (form == BraceForm::Literal) {
          t += "\\{";
          ++i;
        } else {
          t += '{';
          if (form == BraceForm::OpenLow) t += '0';
          t.append(p.substr(i + 1, close - i));
          i = close + 1;
        }
        break;
      }
      case '}':
        t += "\\}";
        ++i;
        break;
      default:
        t += c;
        ++i;
    }
  }
  return t;
}

namespace {

struct CodeDeleter {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
using CodePtr = std::unique_ptr<pcre2_code, CodeDeleter>;

struct CompileContext {
  pcre2_compile_context* ctx;
  CompileContext() : ctx(pcre2_compile_context_create(nullptr)) {
    // Python's `.` excludes only a line feed; do not depend on the library's build default.
    pcre2_set_newline(ctx, PCRE2_NEWLINE_LF);
  }
  ~CompileContext() { pcre2_compile_context_free(ctx); }
};

// Whether the pattern as written may hold a positive lookahead: "(?=", or one of the
// engine's own spellings ("(*pla:", "(?*", ...). It is asked of the text before translation:
// the lookahead that stands for "$" shares an alternation with \z, so it never decides the
// first code unit.
bool may_hold_positive_lookahead(std::string_view pattern) {
  return pattern.find("(?=") != std::string_view::npos || pattern.find("(?*") != std::string_view::npos ||
         pattern.find("(*") != std::string_view::npos;
}

// PCRE2 10.42 (Debian 12) takes the first code unit of a match from a leading positive
// lookahead, then looks for the required code unit only after that first one, as if the
// lookahead had consumed it, and counts both in the minimum length: (?=a)x?a misses "a"
// and (?=b$)b*b$ misses "xb". The search can only go wrong when the required unit is the
// first one again (either case: a caseless unit stands for both), which is rare; such a
// pattern is compiled without the start-of-match optimisations, whose loss is then the
// whole cost. Later releases of the library (10.45) fix the fault.
bool start_optimisation_may_miss(const pcre2_code* code) {
  uint32_t first_type = 0, last_type = 0;
  pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODETYPE, &first_type);
  pcre2_pattern_info(code, PCRE2_INFO_LASTCODETYPE, &last_type);
  if (first_type != 1 || last_type != 1) return false;
  uint32_t first = 0, last = 0;
  pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODEUNIT, &first);
  pcre2_pattern_info(code, PCRE2_INFO_LASTCODEUNIT, &last);
  const auto fold = [](uint32_t u) { return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u; };
  return fold(first) == fold(last);
}

Result<CodePtr> compile_form(const std::string& text, bool may_hold_lookahead) {
  thread_local CompileContext cc;
  const auto compile = [&](uint32_t options) -> Result<CodePtr> {
    int err = 0;
    PCRE2_SIZE err_off = 0;
    // A multiline ^ holds after every newline in Python, also one that ends the text;
    // the engine's own stops before that last place unless told otherwise.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                     PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_CIRCUMFLEX | options, &err, &err_off, cc.ctx);
    if (!code) return pcre2_error(err);
    return CodePtr(code);
  };
  CodePtr code = TRY(compile(0));
  if (may_hold_lookahead && start_optimisation_may_miss(code.get())) code = TRY(compile(PCRE2_NO_START_OPTIMIZE));
  // Where the JIT is unavailable the interpreter runs the same code.
  (void)pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  return code;
}

NamedGroups read_names(const pcre2_code* code) {
  uint32_t count = 0, entry = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
  pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entry);
  pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
  NamedGroups names;
  for (uint32_t k = 0; k < count; ++k) {
    PCRE2_SPTR e = table + size_t(k) * entry;
    int64_t number = (int64_t(e[0]) << 8) | e[1];
    names.push_back({std::string(reinterpret_cast<const char*>(e + 2)), number});
  }
  std::sort(names.begin(), names.end(), [](const NamedGroup& a, const NamedGroup& b) { return a.number < b.number; });
  return names;
}

// Looked up by string_view so that a hit allocates nothing.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
using Cache = std::unordered_map<std::string, PatternRef, TextHash, std::equal_to<>>;

Cache& thread_cache() {
  thread_local Cache cache;
  return cache;
}

}  // namespace

size_t pattern_cache_size() { return thread_cache().size(); }

}  // namespace re_detail

Result<PatternRef> compile_pattern(std::string_view pattern) {
  using namespace re_detail;
  Cache& cache = thread_cache();
  if (auto it = cache.find(pattern); it != cache.end()) return it->second;

  std::string t = TRY(translate_pattern(pattern));
  const bool lookahead = may_hold_positive_lookahead(pattern);
  CodePtr search = TRY(compile_form(t, lookahead));
  CodePtr match = TRY(compile_form("\\A(?:" + t + ")", lookahead));
  CodePtr full = TRY(compile_form("\\A(?:" + t + ")\\z", lookahead));
  CodePtr tail = TRY(compile_form("(?:" + t + ")\\z", lookahead));

  PatternRef p(new CompiledPattern);
  p->search_form = search.release();
  p->match_form = match.release();
  p->fullmatch_form = full.release();
  p->tail_form = tail.release();
  p->pattern_text = std::string(pattern);
  uint32_t captures = 0;
  pcre2_pattern_info(p->search_form, PCRE2_INFO_CAPTURECOUNT, &captures);
  p->group_count = captures;
  p->named_groups = read_names(p->search_form);
  cache.emplace(p->pattern_text, p);
  return p;
}

}  // namespace zy::py
