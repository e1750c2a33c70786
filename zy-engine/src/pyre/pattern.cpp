#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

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

}  // namespace

// Works on bytes: every character it rewrites is ASCII, and the bytes of a multi-byte
// character are never special, so copying them one by one copies the character.
Result<std::string> translate_pattern(std::string_view p) {
  std::string t;
  t.reserve(p.size() + 16);
  bool in_class = false;
  size_t i = 0;
  while (i < p.size()) {
    char c = p[i];
    if (c == '\\') {
      if (i + 1 == p.size()) return re_error("bad escape (end of pattern)");
      char n = p[i + 1];
      if (!in_class && n == 'Z') {
        t += "\\z";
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
      case '$':
        t += "(?:\\z|(?=\\n\\z))";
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

Result<CodePtr> compile_form(const std::string& text) {
  thread_local CompileContext cc;
  int err = 0;
  PCRE2_SIZE err_off = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), PCRE2_UTF | PCRE2_UCP,
                                   &err, &err_off, cc.ctx);
  if (!code) return pcre2_error(err);
  // Where the JIT is unavailable the interpreter runs the same code.
  (void)pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  return CodePtr(code);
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
  CodePtr search = TRY(compile_form(t));
  CodePtr match = TRY(compile_form("\\A(?:" + t + ")"));
  CodePtr full = TRY(compile_form("\\A(?:" + t + ")\\z"));
  CodePtr tail = TRY(compile_form("(?:" + t + ")\\z"));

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
