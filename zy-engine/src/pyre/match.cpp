/*
 * Answers method calls on a finished match. A key, either a name or a number, is first resolved to
 * an index into the record's spans; then the group's text is cut from the subject or its position
 * is reported. Spans hold byte offsets while callers see character positions, so positions go
 * through a conversion and text does not.
 */
#include "pyre/engine.h"
#include "pyre/pyre.h"

namespace zy::py {

using namespace re_detail;

namespace {

// A key that is not a small int, such as an unknown name, is reported as 0.
PyError no_such_group(const PyValue& key) { return PyError::index_error(key.is_small_int() ? key.int_value() : 0); }

// The group number a key names, or the Index error.
Result<size_t> group_index(const MatchRecord& m, const PyValue& key) {
  if (key.is_str()) {
    for (const NamedGroup& g : m.named_groups())
      if (g.name == key.str()) return static_cast<size_t>(g.number);
    return no_such_group(key);
  }
  // The spans include group 0, so a pattern with two groups has three of them and accepts the keys
  // 0 to 2.
  if (key.is_small_int() && key.int_value() >= 0 && uint64_t(key.int_value()) < m.spans.size())
    return static_cast<size_t>(key.int_value());
  return no_such_group(key);
}

PyValue group_value(const MatchRecord& m, size_t g, const PyValue& absent) {
  const GroupSpan& s = m.spans[g];
  if (!s.present) return absent;
  return make_str(std::string_view(m.text()).substr(s.start, s.end - s.start));
}

// Character positions over the whole subject, (-1, -1) for a group that took no part.
std::pair<int64_t, int64_t> char_span(const MatchRecord& m, size_t g) {
  const GroupSpan& s = m.spans[g];
  if (!s.present) return {-1, -1};
  if (str_is_ascii(m.subject)) return {static_cast<int64_t>(s.start), static_cast<int64_t>(s.end)};
  int64_t a = byte_to_char(m.text(), s.start);
  // The end is counted from the start, not from the beginning of the text. In "éé ab" the "a" at
  // bytes 5 to 6 starts at character 3, and its one character gives (3, 4).
  return {a, a + byte_to_char(std::string_view(m.text()).substr(s.start), s.end - s.start)};
}

}  // namespace

PyResult match_group(const MatchRecord& m, const PyValue& key) {
  size_t g = TRY(group_index(m, key));
  return group_value(m, g, PyValue::none());
}

Result<ValueVec> collect_match_groups(const MatchRecord& m, std::span<const PyValue> keys) {
  ValueVec out;
  out.reserve(keys.size());
  // The first key that names no group ends the whole call with its error.
  for (const PyValue& k : keys) out.push_back(TRY(match_group(m, k)));
  return out;
}

PyResult match_group_call(const MatchRecord& m, std::span<const PyValue> args) {
  // No key means the whole match. One key gives a bare value, and only two or more give a tuple.
  if (args.empty()) return group_value(m, 0, PyValue::none());
  if (args.size() == 1) return match_group(m, args[0]);
  return make_tuple(TRY(collect_match_groups(m, args)));
}

PyResult match_end(const MatchRecord& m, std::span<const PyValue> args) {
  size_t g = args.empty() ? 0 : TRY(group_index(m, args[0]));
  return PyValue::from_int(char_span(m, g).second);
}

PyResult call_match_method(const MatchRecord& m, std::string_view name, std::span<const PyValue> args) {
  if (name == "group") return match_group_call(m, args);
  if (name == "start" || name == "end" || name == "span") {
    size_t g = args.empty() ? 0 : TRY(group_index(m, args[0]));
    auto [a, b] = char_span(m, g);
    if (name == "start") return PyValue::from_int(a);
    if (name == "end") return PyValue::from_int(b);
    return make_tuple({PyValue::from_int(a), PyValue::from_int(b)});
  }
  if (name == "groups") {
    // The optional argument takes the place of None for groups that took no part.
    PyValue absent = args.empty() ? PyValue::none() : args[0];
    ValueVec out;
    for (size_t g = 1; g < m.spans.size(); ++g) out.push_back(group_value(m, g, absent));
    return make_tuple(std::move(out));
  }
  if (name == "groupdict") {
    PyValue absent = args.empty() ? PyValue::none() : args[0];
    ValuePairs out;
    for (const NamedGroup& g : m.named_groups())
      out.emplace_back(make_str(g.name), group_value(m, static_cast<size_t>(g.number), absent));
    return make_dict(std::move(out));
  }
  return PyError::unsupported("Match." + std::string(name));
}

PyResult call_match_method(const PyValue& match, std::string_view name, std::span<const PyValue> args) {
  return call_match_method(match_of(match), name, args);
}

}  // namespace zy::py
