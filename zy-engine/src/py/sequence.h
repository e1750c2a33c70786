// len(), subscripting, item assignment, seq[start:], the for loop's iterator, zip(),
// sum() and +=, called directly by the generated procedures.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "py/value.h"

namespace zy::py {

PyResult py_len(const PyValue& v);
PyResult py_getitem_general(const PyValue& obj, const PyValue& key);
// The item of a list or tuple at an int position inside it, where it stands (a list that is
// being changed has none); nullptr for every other subscript.
inline const PyValue* item_in_place(const PyValue& obj, int64_t i) {
  const ValueVec* items = nullptr;
  if (obj.is_tuple()) items = &obj.tuple().items;
  else if (obj.is_list() && obj.list().borrow.state >= 0) items = &obj.list().items;
  else return nullptr;
  const auto n = static_cast<int64_t>(items->size());
  if (i < 0) i += n;
  return i >= 0 && i < n ? &(*items)[static_cast<size_t>(i)] : nullptr;
}
inline const PyValue* item_in_place(const PyValue& obj, const PyValue& key) {
  return key.is_small_int() ? item_in_place(obj, key.int_value()) : nullptr;
}

// A list or tuple at an int position inside it, the most frequent subscript, is read inline.
[[gnu::always_inline]] inline PyResult py_getitem(const PyValue& obj, const PyValue& key) {
  if (const PyValue* item = item_in_place(obj, key)) return *item;
  if (key.is_str() && obj.is_dict() && obj.dict().borrow.state >= 0) {
    // A str key in a dict of str keys, the other frequent subscript. Keys and the names
    // that look them up are mostly interned, so the same box is looked for first, which
    // reads no text; then equal texts. Anything else (a key of another kind on the way, a
    // missing key) takes the general path.
    const ValuePairs& items = obj.dict().items;
    if (key.box_as<StrBox>().interned)
      for (const auto& [k, v] : items)
        if (k.box() == key.box() && k.is_str()) return v;
    for (const auto& [k, v] : items) {
      if (!k.is_str()) break;
      if (same_str(k, key)) return v;
    }
  }
  return py_getitem_general(obj, key);
}

// obj[i] with i an int known to the caller, no key value made unless the general path needs one.
inline PyResult py_getitem(const PyValue& obj, int64_t i) {
  if (const PyValue* item = item_in_place(obj, i)) return *item;
  return py_getitem_general(obj, PyValue::from_int(i));
}

// obj[i][j], as Python reads it: the inner item is subscripted where it stands in a list
// or tuple rather than copied out first (subscripting changes nothing).
inline PyResult py_getitem2(const PyValue& obj, const PyValue& i, const PyValue& j) {
  if (const PyValue* inner = item_in_place(obj, i)) return py_getitem(*inner, j);
  PyResult inner = py_getitem(obj, i);
  if (!inner.ok()) return inner;
  return py_getitem(*inner, j);
}
inline PyResult py_getitem2(const PyValue& obj, int64_t i, int64_t j) {
  if (const PyValue* inner = item_in_place(obj, i)) return py_getitem(*inner, j);
  PyResult inner = py_getitem(obj, i);
  if (!inner.ok()) return inner;
  return py_getitem(*inner, j);
}
// The value is moved in; a failed assignment releases it and leaves obj unchanged.
PyStatus py_setitem(const PyValue& obj, const PyValue& key, PyValue value);
// seq[start:]
PyResult py_slice_from(const PyValue& seq, int64_t start);

// The state of one for loop. Over a list it is a live cursor that re-reads the list at
// every step, so the body may append to the list it walks; over anything else it owns
// the values that iteration produced when the loop began.
class PyIter {
 public:
  static PyIter over_list(PyValue list) { return PyIter(std::move(list), {}); }
  static PyIter over_values(ValueVec values) { return PyIter(PyValue::absent(), std::move(values)); }

  std::optional<PyValue> next();

 private:
  PyIter(PyValue list, ValueVec values) : list_(std::move(list)), values_(std::move(values)) {}
  PyValue list_;  // absent unless a list cursor
  ValueVec values_;
  size_t pos_ = 0;
};

Result<PyIter> py_iter(const PyValue& v);
std::optional<PyValue> py_iter_next(PyIter& it);

PyResult py_zip(std::span<const PyValue> args);
// An absent start (PyValue::absent()) means the int 0.
PyResult py_sum(const PyValue& iterable, const PyValue& start = PyValue::absent());
// sum() over values the caller holds, as over a generator of them.
PyResult py_sum_items(std::span<const PyValue> items, const PyValue& start = PyValue::absent());
// a += b; the caller stores the result back into a.
PyResult py_iadd(const PyValue& a, const PyValue& b);

// Shared by subscripting and the methods: an index value resolved against a length
// (negative counts from the end), or the error the subscription reports.
Result<size_t> resolve_index(const PyValue& key, size_t length);
// The byte offset where character `index` of a UTF-8 text starts (size when index == count).
size_t utf8_offset_of_char(const std::string& text, size_t index);

}  // namespace zy::py
