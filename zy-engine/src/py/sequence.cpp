#include "py/sequence.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "py/arith.h"
#include "py/compare.h"
#include "py/dictset.h"
#include "py/repr.h"
#include "pyre/pyre.h"

namespace zy::py {

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Neumaier's compensated summation: c gathers the low-order bits that each addition to s
// loses, so ten 0.1s give exactly 1.0.
struct Compensated {
  double s;
  double c;
};

// Apart from its caller, so that s and c stay in registers (passed and returned in them).
[[gnu::noinline]] Compensated add_compensated(Compensated sum, const double* xs, size_t n) {
  double s = sum.s;
  double c = sum.c;
  for (size_t k = 0; k < n; ++k) {
    const double x = xs[k];
    const double t = s + x;
    // The operand of larger magnitude is the one whose low bits the addition lost.
    if (std::fabs(x) <= std::fabs(s)) c += (s - t) + x;
    else c += (x - t) + s;
    s = t;
  }
  return {s, c};
}

// The kinds that take part in the float phase of sum().
bool is_float_summable(const PyValue& v) { return v.is_integer() || v.is_float() || v.is_mpf(); }

}  // namespace

size_t utf8_offset_of_char(const std::string& text, size_t index) {
  size_t pos = 0;
  for (size_t seen = 0; pos < text.size(); ++pos) {
    if (is_continuation(text[pos])) continue;
    if (seen == index) return pos;
    ++seen;
  }
  return text.size();
}

Result<size_t> resolve_index(const PyValue& key, size_t length) {
  int64_t i = TRY(as_i64(key));
  const auto n = static_cast<int64_t>(length);
  if (i < 0) i += n;
  if (i < 0 || i >= n) return PyError::index_error(i);
  return static_cast<size_t>(i);
}

PyResult py_len(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Str: return PyValue::from_int(static_cast<int64_t>(str_char_count(v)));
    case Kind::Tuple: return PyValue::from_int(static_cast<int64_t>(v.tuple().items.size()));
    case Kind::List: {
      ReadBorrow r(v.list().borrow);
      return PyValue::from_int(static_cast<int64_t>(v.list().items.size()));
    }
    case Kind::Dict: {
      ReadBorrow r(v.dict().borrow);
      return PyValue::from_int(static_cast<int64_t>(v.dict().items.size()));
    }
    case Kind::Set: {
      ReadBorrow r(v.set().borrow);
      return PyValue::from_int(static_cast<int64_t>(v.set().items.size()));
    }
    default: return PyError::type("object has no len()");
  }
}

PyResult py_getitem_general(const PyValue& obj, const PyValue& key) {
  switch (obj.kind()) {
    case Kind::Str: {
      const std::string& s = obj.str();
      const size_t i = TRY(resolve_index(key, str_char_count(obj)));
      // Indexing in a loop stays linear over the text when its characters are bytes.
      if (str_is_ascii(obj)) return make_str(std::string_view(s).substr(i, 1));
      const size_t from = utf8_offset_of_char(s, i);
      size_t to = from + 1;
      while (to < s.size() && is_continuation(s[to])) ++to;
      return make_str(std::string_view(s).substr(from, to - from));
    }
    case Kind::List: {
      ListBox& l = obj.list();
      ReadBorrow r(l.borrow);
      // An int inside the list was read inline by py_getitem; here are the rest and errors.
      const size_t i = TRY(resolve_index(key, l.items.size()));
      return l.items[i];
    }
    case Kind::Tuple: {
      const ValueVec& items = obj.tuple().items;
      const size_t i = TRY(resolve_index(key, items.size()));
      return items[i];
    }
    case Kind::Dict: {
      DictBox& d = obj.dict();
      const auto at = dict_index(obj, key);
      if (!at) return PyError::key(py_repr(key));
      ReadBorrow r(d.borrow);
      return d.items[*at].second;
    }
    case Kind::Match: return match_group(match_of(obj), key);
    default: return PyError::type("object is not subscriptable");
  }
}

PyStatus py_setitem(const PyValue& obj, const PyValue& key, PyValue value) {
  switch (obj.kind()) {
    case Kind::List: {
      ListBox& l = obj.list();
      size_t i = 0;
      {
        ReadBorrow r(l.borrow);
        i = TRY(resolve_index(key, l.items.size()));
      }
      WriteBorrow w(l.borrow);
      l.items[i] = std::move(value);
      return Ok{};
    }
    case Kind::Dict: {
      DictBox& d = obj.dict();
      // The key is found under a reader borrow first, so a comparison that reads this
      // same dict (a key that contains it) is a read, not a read during a change.
      const auto at = dict_index(obj, key);
      WriteBorrow w(d.borrow);
      if (at) {
        d.items[*at].second = std::move(value);
      } else {
        // Room for a few keys at the first, as a new dict has: a result dict filled key by
        // key would otherwise be moved at its second, third and fifth key.
        if (d.items.capacity() == 0) d.items.reserve(8);
        d.items.emplace_back(key, std::move(value));
      }
      return Ok{};
    }
    default: return PyError::type("object does not support item assignment");
  }
}

PyResult py_slice_from(const PyValue& seq, int64_t start) {
  if (seq.is_str() && str_is_ascii(seq)) {
    const auto n = static_cast<int64_t>(seq.str().size());
    if (start < 0) start = std::max<int64_t>(start + n, 0);
    return make_str(std::string_view(seq.str()).substr(static_cast<size_t>(std::min(start, n))));
  }
  ValueVec items = TRY(iterate(seq));
  const auto n = static_cast<int64_t>(items.size());
  if (start < 0) start = std::max<int64_t>(start + n, 0);
  const auto from = static_cast<size_t>(std::min(start, n));
  ValueVec kept(std::make_move_iterator(items.begin() + static_cast<ptrdiff_t>(from)),
                std::make_move_iterator(items.end()));
  if (seq.is_str()) {
    std::string text;
    for (const PyValue& c : kept) text += c.str();
    return make_str(std::move(text));
  }
  if (seq.is_tuple()) return make_tuple(std::move(kept));
  return make_list(std::move(kept));
}

std::optional<PyValue> PyIter::next() {
  if (list_.is_list()) {
    ListBox& l = list_.list();
    ReadBorrow r(l.borrow);
    const size_t i = pos_++;
    if (i < l.items.size()) return l.items[i];
    return std::nullopt;
  }
  if (pos_ >= values_.size()) return std::nullopt;
  return std::move(values_[pos_++]);
}

Result<PyIter> py_iter(const PyValue& v) {
  if (v.is_list()) return PyIter::over_list(v);
  return PyIter::over_values(TRY(iterate(v)));
}

std::optional<PyValue> py_iter_next(PyIter& it) { return it.next(); }

PyResult py_zip(std::span<const PyValue> args) {
  // Two lists, the usual case, are read in place.
  if (args.size() == 2 && args[0].is_list() && args[1].is_list()) {
    ReadBorrow first_reading(args[0].list().borrow);
    ReadBorrow second_reading(args[1].list().borrow);
    const ValueVec& xs = args[0].list().items;
    const ValueVec& ys = args[1].list().items;
    const size_t n = std::min(xs.size(), ys.size());
    ValueVec rows;
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) rows.push_back(make_tuple({xs[i], ys[i]}));
    return make_list(std::move(rows));
  }
  std::vector<ValueVec> columns;
  columns.reserve(args.size());
  size_t n = args.empty() ? 0 : SIZE_MAX;
  for (const PyValue& a : args) {
    columns.push_back(TRY(iterate(a)));
    n = std::min(n, columns.back().size());
  }
  ValueVec rows;
  rows.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    ValueVec row;
    row.reserve(columns.size());
    for (const ValueVec& c : columns) row.push_back(c[i]);
    rows.push_back(make_tuple(std::move(row)));
  }
  return make_list(std::move(rows));
}

PyResult py_sum_items(std::span<const PyValue> items, const PyValue& start) {
  PyValue acc = start.is_absent() ? PyValue::from_int(0) : start;
  size_t i = 0;
  // Exact phase: only an int accumulator stays exact; a bool start goes to the float phase.
  while (i < items.size() && (acc.is_small_int() || acc.is_big_int()) && items[i].is_integer()) {
    acc = TRY(py_add(acc, items[i]));
    ++i;
  }
  if (i == items.size()) return acc;

  bool float_phase = is_float_summable(acc);
  for (size_t k = i; float_phase && k < items.size(); ++k) float_phase = is_float_summable(items[k]);
  if (float_phase) {
    Compensated sum{TRY(to_float(acc)), 0.0};
    // The terms are converted a chunk at a time, so that the additions run over plain
    // doubles held in registers (a conversion that can fail would make them spill).
    constexpr size_t kChunk = 32;
    double chunk[kChunk];
    while (i < items.size()) {
      const size_t n = std::min(kChunk, items.size() - i);
      for (size_t k = 0; k < n; ++k) {
        const PyValue& item = items[i + k];
        chunk[k] = item.is_float() ? item.float_value() : TRY(to_float(item));
      }
      sum = add_compensated(sum, chunk, n);
      i += n;
    }
    return PyValue::from_double(std::isfinite(sum.c) && sum.c != 0.0 ? sum.s + sum.c : sum.s);
  }

  for (; i < items.size(); ++i) acc = TRY(py_add(acc, items[i]));
  return acc;
}

PyResult py_sum(const PyValue& iterable, const PyValue& start) {
  return with_items(iterable, [&start](std::span<const PyValue> items) { return py_sum_items(items, start); });
}

PyResult py_iadd(const PyValue& a, const PyValue& b) {
  if (a.is_list() && (b.is_list() || b.is_tuple())) {
    // Copy first: a += a must read all of a before a starts to grow.
    ValueVec extra = TRY(iterate(b));
    ListBox& l = a.list();
    WriteBorrow w(l.borrow);
    for (PyValue& v : extra) l.items.push_back(std::move(v));
    return a;
  }
  return py_add(a, b);
}

}  // namespace zy::py
