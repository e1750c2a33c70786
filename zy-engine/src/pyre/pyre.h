// The re-like module of the runtime: patterns in Python's syntax, compiled once per
// thread with PCRE2, and the operations and match objects built on them.
//
// Every position that enters or leaves through PyValues is counted in characters
// (Unicode scalar values); the records below keep byte offsets into the UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "py/value.h"

struct pcre2_real_code_8;

namespace zy::py {

struct NamedGroup {
  std::string name;
  int64_t number = 0;
  bool operator==(const NamedGroup&) const = default;
};
using NamedGroups = std::vector<NamedGroup>;

// Payload of a re.Pattern value. Immutable once built; shared by the thread's cache
// and every value that holds it.
struct CompiledPattern : Box {
  // T, "\A(?:T)", "\A(?:T)\z" and "(?:T)\z": same groups, different anchoring.
  pcre2_real_code_8* search_form = nullptr;
  pcre2_real_code_8* match_form = nullptr;
  pcre2_real_code_8* fullmatch_form = nullptr;
  pcre2_real_code_8* tail_form = nullptr;
  std::string pattern_text;  // as the caller wrote it; repr prints this
  NamedGroups named_groups;  // ascending group number
  int64_t group_count = 0;   // capturing groups, group 0 not counted

  CompiledPattern() = default;
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;
  ~CompiledPattern() override;
};

// A counted reference to a CompiledPattern (the box's own count, not a second one).
class PatternRef {
 public:
  PatternRef() = default;
  explicit PatternRef(CompiledPattern* adopt) : p_(adopt) {}  // takes over one count
  // A new holder of a pattern that is held elsewhere: adds a count.
  static PatternRef share(const CompiledPattern& p) {
    PatternRef r(const_cast<CompiledPattern*>(&p));
    r.retain();
    return r;
  }
  PatternRef(const PatternRef& o) : p_(o.p_) { retain(); }
  PatternRef(PatternRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  PatternRef& operator=(PatternRef o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~PatternRef() { release(); }

  CompiledPattern* get() const { return p_; }
  CompiledPattern& operator*() const { return *p_; }
  CompiledPattern* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // Hands the held count to the caller.
  CompiledPattern* detach() { return std::exchange(p_, nullptr); }

 private:
  void retain() {
    if (!p_) return;
    if (p_->refcount == UINT64_MAX) [[unlikely]] std::abort();
    ++p_->refcount;
  }
  void release() {
    if (p_ && --p_->refcount == 0) delete p_;
  }
  CompiledPattern* p_ = nullptr;
};

// Translation to the engine's syntax, compilation of the four forms and the per-thread
// cache keyed by the exact pattern text. Failures are Other "re.error: ..." and are not cached.
Result<PatternRef> compile_pattern(std::string_view pattern);

// The re.Pattern value holding a compiled pattern.
PyValue make_pattern_value(PatternRef p);
// The compiled pattern of a re.Pattern value (kind must be Pattern).
inline const CompiledPattern& pattern_of(const PyValue& v) { return v.box_as<CompiledPattern>(); }

struct GroupSpan {
  bool present = false;  // the group took part in the match
  size_t start = 0;      // byte offsets into the subject
  size_t end = 0;
  bool operator==(const GroupSpan&) const = default;
};
// Groups 0 .. group count. From the thread's block pool: a match is made and dropped at
// every step of a reading loop.
using GroupSpans = std::vector<GroupSpan, PoolAllocator<GroupSpan>>;

// Payload of a re.Match value. Only the spans are taken from the engine; the texts of the
// groups are made when they are asked for, and the group names are read from the pattern.
struct MatchRecord : Box {
  GroupSpans spans;     // spans[0] is always present
  PatternRef pattern;   // the pattern that matched, held for its group names
  PyValue subject;      // the whole subject str, shared with the caller's value
  size_t subject_length = 0;

  const std::string& text() const { return subject.str(); }
  const NamedGroups& named_groups() const { return pattern->named_groups; }
};

// A new re.Match value over the subject (a str value) with the given spans.
PyValue make_match_value(const CompiledPattern& p, const PyValue& subject, GroupSpans spans);
// The match record of a re.Match value (kind must be Match).
inline const MatchRecord& match_of(const PyValue& v) { return v.box_as<MatchRecord>(); }

// Module entry: re.<name>(pattern, *args), the pattern a str or a re.Pattern value.
PyResult re_call(std::string_view name, const PyValue& pattern, std::span<const PyValue> args);

// Methods of a re.Pattern: search, match, fullmatch, split, findall, sub.
PyResult call_re(const CompiledPattern& p, std::string_view name, std::span<const PyValue> args);
PyResult call_re(const PyValue& pattern, std::string_view name, std::span<const PyValue> args);

// pattern.search/match/fullmatch(text[, pos]) with the mode's name as the method's name.
PyResult re_search_call(const CompiledPattern& p, std::string_view mode, std::span<const PyValue> args);
// mode "search", "match" or anything else (fullmatch); pos in characters.
PyResult re_search(const CompiledPattern& p, std::string_view mode, const PyValue& text, int64_t pos);
// The spans (byte offsets) of the match re_search would make, without making it: for a
// caller that reads the spans itself. text must be a str.
Result<std::optional<GroupSpans>> re_search_spans(const CompiledPattern& p, std::string_view mode, const PyValue& text,
                                                   int64_t pos);
PyResult re_split(const CompiledPattern& p, const PyValue& text, int64_t maxsplit);
PyResult re_findall(const CompiledPattern& p, const PyValue& text, int64_t pos);
PyResult re_sub(const CompiledPattern& p, const PyValue& repl, const PyValue& text);

// Successive non-overlapping matches over the whole text (search form), or the engine's error.
Result<std::vector<GroupSpans>> collect_matches(const CompiledPattern& p, std::string_view text);
// Byte spans of group 0 of every successive match.
Result<std::vector<std::pair<size_t, size_t>>> regex_replace_all(const CompiledPattern& p, std::string_view text);

// Methods of a re.Match: group, start, end, span, groups, groupdict.
PyResult call_match_method(const MatchRecord& m, std::string_view name, std::span<const PyValue> args);
PyResult call_match_method(const PyValue& match, std::string_view name, std::span<const PyValue> args);
// The group named or numbered by key: a str, or None when it took no part; Index when no such group.
PyResult match_group(const MatchRecord& m, const PyValue& key);
// m.group(*keys) and m.end([key]).
PyResult match_group_call(const MatchRecord& m, std::span<const PyValue> args);
PyResult match_end(const MatchRecord& m, std::span<const PyValue> args);
Result<ValueVec> collect_match_groups(const MatchRecord& m, std::span<const PyValue> keys);

}  // namespace zy::py
