// Runs the regular expression operations on str values. A call enters with a pattern, either text
// or an already compiled value, is dispatched by name, and has its arguments checked before the
// operation runs. Split, sub and a findall from the start share one routine that gathers
// successive matches, while the search family runs a single match in one of the pattern's compiled
// forms. Offsets stay in bytes throughout; only the position argument counts characters and is
// converted on entry.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "py/repr.h"
#include "pyre/engine.h"
#include "pyre/pyre.h"
#include "pyre/template.h"

namespace zy::py {

using namespace re_detail;

// The spans are byte offsets into this very subject, so the two must belong together. The record
// keeps the subject value and a reference to the pattern beside them, because later group lookups
// need all three.
PyValue make_match_value(const CompiledPattern& p, const PyValue& subject, GroupSpans spans) {
  auto* m = new MatchRecord;
  m->spans = std::move(spans);
  m->pattern = PatternRef::share(p);
  m->subject = subject;
  m->subject_length = subject.str().size();
  return PyValue::adopt(Kind::Match, m);
}

namespace {

PyError str_required() { return PyError::type("a str is required"); }

PyValue slice_str(std::string_view text, size_t a, size_t b) { return make_str(text.substr(a, b - a)); }

// One element of findall: the empty text stands for a group that took no part.
PyValue group_text(std::string_view text, const GroupSpan& g) {
  return g.present ? slice_str(text, g.start, g.end) : make_str("");
}

}  // namespace

// Gathers the matches from left to right, as byte spans, and drops an empty match that touches the
// end of the match before it. For x* over "abxd" the result is (0,0), (1,1), (2,3), (4,4): the
// empty match at 3 is dropped because "x" ended there. An engine error discards what was found so
// far.
Result<std::vector<GroupSpans>> collect_matches(const CompiledPattern& p, std::string_view text) {
  std::vector<GroupSpans> out;
  size_t r = 0;
  bool have_prev = false;
  size_t prev_end = 0;
  // The text does not change between rounds, so one UTF-8 check on the first run is enough.
  bool check_utf = true;
  // The bound includes size() itself, since an empty match may sit at the very end.
  while (r <= text.size()) {
    std::optional<GroupSpans> m = TRY(run_form(p, p.search_form, text, r, check_utf));
    check_utf = false;
    if (!m) break;
    size_t a = (*m)[0].start, b = (*m)[0].end;
    if (a < b) {
      r = b;
    } else {
      // An empty match would be found again at the same place, so the next search starts one whole
      // character later, never inside a multi-byte one. This has to happen before the continue
      // below, or the loop would not end.
      r = b + char_len_at(text, b);
      if (have_prev && b == prev_end) continue;
    }
    have_prev = true;
    prev_end = b;
    out.push_back(std::move(*m));
  }
  return out;
}

// Despite the name nothing is replaced: the result is the byte span of each whole match, without
// its groups.
Result<std::vector<std::pair<size_t, size_t>>> regex_replace_all(const CompiledPattern& p, std::string_view text) {
  std::vector<GroupSpans> ms = TRY(collect_matches(p, text));
  std::vector<std::pair<size_t, size_t>> spans;
  spans.reserve(ms.size());
  for (const GroupSpans& m : ms) spans.emplace_back(m[0].start, m[0].end);
  return spans;
}

// The position counts characters. A mode other than "match" and "search" is taken as a full match.
Result<std::optional<GroupSpans>> re_search_spans(const CompiledPattern& p, std::string_view mode, const PyValue& text,
                                                   int64_t pos) {
  const std::string& s = text.str();
  // An ASCII subject is valid UTF-8 and its positions are byte offsets: a search from
  // each position of a long text in turn stays linear.
  const bool ascii = str_is_ascii(text);
  size_t start = ascii ? ascii_offset(s, pos) : char_to_byte(s, pos);
  std::optional<GroupSpans> m;
  if (start == 0) {
    const pcre2_code* form = mode == "match" ? p.match_form : mode == "search" ? p.search_form : p.fullmatch_form;
    m = TRY(run_form(p, form, s, 0, !ascii));
  } else {
    bool full = mode != "search" && mode != "match";
    // The search sees the whole text and merely starts later, so ^ does not hold at the new start:
    // "^b" from position 1 of "ab" finds nothing.
    m = TRY(run_form(p, full ? p.tail_form : p.search_form, s, start, !ascii));
    // The anchored forms begin with \A, which never holds past the start of the text,
    // so a later start uses the unanchored forms and requires the match to begin there.
    if (m && mode != "search" && (*m)[0].start != start) m.reset();
  }
  return m;
}

PyResult re_search(const CompiledPattern& p, std::string_view mode, const PyValue& text, int64_t pos) {
  if (!text.is_str()) return str_required();
  std::optional<GroupSpans> m = TRY(re_search_spans(p, mode, text, pos));
  if (!m) return PyValue::none();
  return make_match_value(p, text, std::move(*m));
}

PyResult re_split(const CompiledPattern& p, const PyValue& text, int64_t maxsplit) {
  if (!text.is_str()) return str_required();
  const std::string& s = text.str();
  std::vector<GroupSpans> ms = TRY(collect_matches(p, s));
  ValueVec parts;
  size_t last = 0;
  int64_t used = 0;
  for (const GroupSpans& m : ms) {
    // A limit of zero or less means no limit. With 1, "a,b,,c" splits into "a" and "b,,c".
    if (maxsplit > 0 && used >= maxsplit) break;
    ++used;
    parts.push_back(slice_str(s, last, m[0].start));
    // Captured separators go between the pieces, with None for a group that took no part: (,)|(;)
    // over "a;b" gives "a", None, ";", "b".
    for (size_t g = 1; g < m.size(); ++g)
      parts.push_back(m[g].present ? slice_str(s, m[g].start, m[g].end) : PyValue::none());
    last = m[0].end;
  }
  // The rest is added even when empty, so an empty text without a match gives one empty piece.
  parts.push_back(slice_str(s, last, s.size()));
  return make_list(std::move(parts));
}

PyResult re_findall(const CompiledPattern& p, const PyValue& text, int64_t pos) {
  if (!text.is_str()) return str_required();
  const std::string& s = text.str();
  size_t start = str_is_ascii(text) ? ascii_offset(s, pos) : char_to_byte(s, pos);
  std::vector<GroupSpans> ms;
  if (start == 0) {
    ms = TRY(collect_matches(p, s));
  } else {
    // From a later position every match counts, also an empty one right after a
    // non-empty one.
    size_t r = start;
    bool check_utf = true;
    while (r <= s.size()) {
      std::optional<GroupSpans> m = TRY(run_form(p, p.search_form, s, r, check_utf));
      check_utf = false;
      if (!m) break;
      size_t a = (*m)[0].start, b = (*m)[0].end;
      r = a < b ? b : b + char_len_at(s, b);
      ms.push_back(std::move(*m));
    }
  }
  ValueVec items;
  items.reserve(ms.size());
  // The shape of an item depends on the pattern: the whole match without groups, the bare text of
  // a single group, or a tuple of all groups when there are several.
  for (const GroupSpans& m : ms) {
    if (p.group_count == 0) {
      items.push_back(group_text(s, m[0]));
    } else if (p.group_count == 1) {
      items.push_back(group_text(s, m[1]));
    } else {
      ValueVec groups;
      for (size_t g = 1; g < m.size(); ++g) groups.push_back(group_text(s, m[g]));
      items.push_back(make_tuple(std::move(groups)));
    }
  }
  return make_list(std::move(items));
}

PyResult re_sub(const CompiledPattern& p, const PyValue& repl, const PyValue& text) {
  if (!text.is_str()) return str_required();
  const std::string& s = text.str();
  std::vector<GroupSpans> ms = TRY(collect_matches(p, s));
  // Without a match the subject itself is returned and the replacement is never looked at, so
  // neither a wrong type nor a bad template is reported.
  if (ms.empty()) return text;
  std::string out;
  size_t last = 0;
  for (GroupSpans& m : ms) {
    out.append(s, last, m[0].start - last);
    // This is read before the spans are moved into a match value below.
    last = m[0].end;
    if (repl.is_str()) {
      TRY(expand_template(repl.str(), p.named_groups, m, s, out));
    } else if (repl.is(Kind::Function)) {
      PyValue match = make_match_value(p, text, std::move(m));
      PyValue r = TRY(repl.function().call(std::span<const PyValue>(&match, 1)));
      // A function may return something other than a str; the int 7 is inserted as "7".
      if (r.is_str()) out += r.str();
      else out += py_str(r);
    } else {
      return PyError::type("repl must be a str or a function");
    }
  }
  out.append(s, last, std::string::npos);
  return make_str(std::move(out));
}

PyResult re_search_call(const CompiledPattern& p, std::string_view mode, std::span<const PyValue> args) {
  if (args.empty()) return PyError::type(std::string(mode) + "()");
  const PyValue& text = args[0];
  if (!text.is_str()) return str_required();
  int64_t pos = args.size() > 1 ? TRY(as_i64(args[1])) : 0;
  return re_search(p, mode, text, pos);
}

PyResult call_re(const CompiledPattern& p, std::string_view name, std::span<const PyValue> args) {
  enum class Op { Search, Split, Findall, Sub, None };
  Op op = Op::None;
  // Choosing by length first leaves at most two names to compare.
  switch (name.size()) {
    case 3:
      if (name == "sub") op = Op::Sub;
      break;
    case 5:
      if (name == "match") op = Op::Search;
      else if (name == "split") op = Op::Split;
      break;
    case 6:
      if (name == "search") op = Op::Search;
      break;
    case 7:
      if (name == "findall") op = Op::Findall;
      break;
    case 9:
      if (name == "fullmatch") op = Op::Search;
      break;
    default:
      break;
  }
  if (op == Op::None) return PyError::unsupported("re." + std::string(name));
  if (op == Op::Search) return re_search_call(p, name, args);
  // For sub the replacement comes first and the text second; the others take the text first.
  size_t need = op == Op::Sub ? 2 : 1;
  if (args.size() < need) return PyError::type(std::string(name) + "()");
  const PyValue& text = op == Op::Sub ? args[1] : args[0];
  if (!text.is_str()) return str_required();
  switch (op) {
    // Search has returned above, as has None; both are listed so that the switch names every
    // operation.
    case Op::Search:
      break;
    case Op::Split: {
      int64_t maxsplit = args.size() > 1 ? TRY(as_i64(args[1])) : 0;
      return re_split(p, text, maxsplit);
    }
    case Op::Findall: {
      int64_t pos = args.size() > 1 ? TRY(as_i64(args[1])) : 0;
      return re_findall(p, text, pos);
    }
    case Op::Sub:
      return re_sub(p, args[0], text);
    case Op::None:
      break;
  }
  return PyError::unsupported("re." + std::string(name));
}

PyResult call_re(const PyValue& pattern, std::string_view name, std::span<const PyValue> args) {
  return call_re(pattern_of(pattern), name, args);
}

// The pattern is either a compiled value, used directly, or text compiled here. A pattern text
// that fails to compile is reported before an unknown operation name.
PyResult re_call(std::string_view name, const PyValue& pattern, std::span<const PyValue> args) {
  PatternRef p;
  if (pattern.is(Kind::Pattern)) {
    if (name == "compile") return pattern;
    return call_re(pattern_of(pattern), name, args);
  }
  if (!pattern.is_str()) return str_required();
  // This reference is held until the operation below has returned.
  p = TRY(compile_pattern(pattern.str()));
  if (name == "compile") return make_pattern_value(std::move(p));
  return call_re(*p, name, args);
}

}  // namespace zy::py
