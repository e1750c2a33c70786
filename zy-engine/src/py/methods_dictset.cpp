// The method tables of dict and set.
#include <string>

#include "py/compare.h"
#include "py/dictset.h"
#include "py/methods.h"
#include "py/repr.h"
#include "py/sequence.h"

namespace zy::py {

namespace {

PyError no_method(std::string_view name) { return PyError::unsupported("method ." + std::string(name)); }
// Set errors carry a "set." prefix that dict errors lack: an unlisted sort on a set reads "method
// set.sort", while an unlisted popitem on a dict reads "method .popitem".
PyError no_set_method(std::string_view name) { return PyError::unsupported("method set." + std::string(name)); }

// Copies the pairs while a read borrow is held. The borrow ends on return, so the caller may go on
// to write to the same dict while it walks the copy.
ValuePairs dict_pairs(const PyValue& d) {
  ReadBorrow r(d.dict().borrow);
  return d.dict().items;
}

// Works like dict_pairs: the borrow lasts for the copy alone, and callers compare and compute on
// the copy before they take a write borrow.
ValueVec set_snapshot(const PyValue& s) {
  ReadBorrow r(s.set().borrow);
  return s.set().items;
}

// Swaps in a whole new element list. Nothing here looks for duplicates, so the caller must pass a
// list with no two equal values.
void replace_set_items(const PyValue& s, ValueVec items) {
  WriteBorrow w(s.set().borrow);
  s.set().items = std::move(items);
}

// A linear scan by values_equal, so numbers match across kinds: 1, 1.0 and True count as the same
// element. Each lookup costs time in proportion to the size of the list.
bool contains_equal(const ValueVec& haystack, const PyValue& x) {
  for (const PyValue& h : haystack) {
    if (values_equal(h, x)) return true;
  }
  return false;
}

// The position refers to the list that was passed in. It may be used on the live set only if the
// set has not changed since that list was copied.
std::optional<size_t> position_of(const ValueVec& haystack, const PyValue& x) {
  for (size_t i = 0; i < haystack.size(); ++i) {
    if (values_equal(haystack[i], x)) return i;
  }
  return std::nullopt;
}

// Erasing shifts the later elements down by one, which keeps insertion order. The position must be
// below the current size.
void remove_set_position(const PyValue& s, size_t i) {
  WriteBorrow w(s.set().borrow);
  s.set().items.erase(s.set().items.begin() + static_cast<ptrdiff_t>(i));
}

// Each candidate is checked against the growing result, not just the starting set, so repeats
// inside one argument are dropped too. {1, 2} with [2, 3] and (4, 1) gives {1, 2, 3, 4}.
ValueVec set_union(ValueVec result, const std::vector<ValueVec>& others) {
  for (const ValueVec& other : others) {
    for (const PyValue& x : other) {
      if (!contains_equal(result, x)) result.push_back(x);
    }
  }
  return result;
}

// The elements and their order come from the snapshot: {1, 2, 3} with [3, 1.0] gives {1, 3}. With
// no other lists the flag stays true and the result is a plain copy.
ValueVec set_intersection(const ValueVec& snapshot, const std::vector<ValueVec>& others) {
  ValueVec result;
  for (const PyValue& e : snapshot) {
    bool everywhere = true;
    for (const ValueVec& other : others) {
      if (!contains_equal(other, e)) {
        everywhere = false;
        break;
      }
    }
    if (everywhere) result.push_back(e);
  }
  return result;
}

// Keeps the snapshot elements found in none of the other lists, in snapshot order; with no other
// lists it returns them all.
ValueVec set_difference(const ValueVec& snapshot, const std::vector<ValueVec>& others) {
  ValueVec result;
  for (const PyValue& e : snapshot) {
    bool anywhere = false;
    for (const ValueVec& other : others) {
      if (contains_equal(other, e)) {
        anywhere = true;
        break;
      }
    }
    if (!anywhere) result.push_back(e);
  }
  return result;
}

}  // namespace

// The lookup runs before the read borrow is taken, and the borrow then covers just the read of the
// value. For an absent key the second argument is the answer, or None if there is none.
PyResult dict_get(const PyValue& dict, std::span<const PyValue> args) {
  if (args.empty()) return PyError::type("get() missing an argument");
  if (const auto at = dict_index(dict, args[0])) {
    DictBox& d = dict.dict();
    ReadBorrow r(d.borrow);
    return d.items[*at].second;
  }
  return argument_or_none(args);
}

// Builds a list of new (key, value) tuples, so a later change to the dict does not show in a list
// already handed out.
PyValue dict_items(const PyValue& dict) {
  DictBox& d = dict.dict();
  ValueVec out;
  ReadBorrow r(d.borrow);
  out.reserve(d.items.size());
  for (const auto& [k, v] : d.items) out.push_back(make_tuple({k, v}));
  return make_list(std::move(out));
}

PyResult call_dict_method(const PyValue& dict, std::string_view name, std::span<const PyValue> args) {
  DictBox& d = dict.dict();
  if (name == "get") return dict_get(dict, args);
  if (name == "pop") {
    const PyValue key = TRY(method_argument(args, 0, name));
    if (const auto at = dict_index(dict, key)) {
      WriteBorrow w(d.borrow);
      // The value has to be moved out before the erase, which destroys or overwrites the pair at
      // this position.
      PyValue v = std::move(d.items[*at].second);
      d.items.erase(d.items.begin() + static_cast<ptrdiff_t>(*at));
      return v;
    }
    // The default is looked at just for an absent key; a present key returns its own value even
    // when a default was given.
    if (args.size() >= 2) return args[1];
    return PyError::key(py_repr(key));
  }
  if (name == "setdefault") {
    const PyValue key = TRY(method_argument(args, 0, name));
    if (const auto at = dict_index(dict, key)) {
      ReadBorrow r(d.borrow);
      return d.items[*at].second;
    }
    // The default is demanded once the key is known to be absent. Leaving it out is then a type
    // error, raised before anything is stored.
    const PyValue fallback = TRY(method_argument(args, 1, name));
    TRY(py_setitem(dict, key, fallback));
    return fallback;
  }
  if (name == "update") {
    const PyValue other = TRY(method_argument(args, 0, name));
    // Refused before the first store, so the receiver is unchanged when a list of pairs is passed.
    if (!other.is_dict()) return PyError::unsupported("dict.update with a non-dict");
    // A snapshot of the pairs first, so updating a dict with itself stores each pair
    // under its own key and leaves the dict as it was.
    for (auto& [k, v] : dict_pairs(other)) TRY(py_setitem(dict, k, std::move(v)));
    return PyValue::none();
  }
  if (name == "items") return dict_items(dict);
  if (name == "keys" || name == "values") {
    ValueVec out;
    ReadBorrow r(d.borrow);
    out.reserve(d.items.size());
    for (const auto& [k, v] : d.items) out.push_back(name == "keys" ? k : v);
    return make_list(std::move(out));
  }
  if (name == "copy") return make_dict(dict_pairs(dict));
  if (name == "clear") {
    WriteBorrow w(d.borrow);
    d.items.clear();
    return PyValue::none();
  }
  return no_method(name);
}

// The three single-element names are settled first and never iterate their argument, so a string
// can be added whole. The remaining names share one path that turns every argument into a list up
// front.
PyResult call_set_method(const PyValue& set, std::string_view name, std::span<const PyValue> args) {
  if (name == "add" || name == "discard" || name == "remove") {
    PyValue x = TRY(method_argument(args, 0, name));
    const ValueVec snapshot = set_snapshot(set);
    const auto at = position_of(snapshot, x);
    if (name == "add") {
      // An equal element that is already present stays as it is: adding 2.0 to {1, 2, 3} leaves
      // the 2 in place.
      if (!at) {
        WriteBorrow w(set.set().borrow);
        set.set().items.push_back(std::move(x));
      }
    } else if (at) {
      // Reached by both discard and remove when the element is present. They differ just for an
      // absent one, where remove reports a key error and discard returns None.
      remove_set_position(set, *at);
    } else if (name == "remove") {
      return PyError::key(py_repr(x));
    }
    return PyValue::none();
  }

  // Every other name iterates its arguments first, even one that proves not to be a
  // set method: an argument that cannot be iterated is reported as such.
  std::vector<ValueVec> iterated;
  iterated.reserve(args.size());
  // A failure here returns before any write, so an update with [4] and then 5 leaves the set
  // without the 4.
  for (const PyValue& a : args) iterated.push_back(TRY(iterate(a)));
  const ValueVec snapshot = set_snapshot(set);

  if (name == "pop") {
    if (snapshot.empty()) return PyError::key("'pop from an empty set'");
    // Position 0 is the element inserted earliest. The snapshot still holds it after the erase, so
    // it can be returned from there.
    remove_set_position(set, 0);
    return snapshot.front();
  }
  if (name == "copy") return make_set_unchecked(snapshot);
  if (name == "clear") {
    replace_set_items(set, {});
    return PyValue::none();
  }
  if (name == "union") return make_set_unchecked(set_union(snapshot, iterated));
  if (name == "update") {
    // The new elements are fully computed from copies before the write borrow begins, which lets a
    // set be updated with itself.
    replace_set_items(set, set_union(snapshot, iterated));
    return PyValue::none();
  }
  if (name == "intersection") return make_set_unchecked(set_intersection(snapshot, iterated));
  if (name == "intersection_update") {
    replace_set_items(set, set_intersection(snapshot, iterated));
    return PyValue::none();
  }
  if (name == "difference") return make_set_unchecked(set_difference(snapshot, iterated));
  if (name == "difference_update") {
    replace_set_items(set, set_difference(snapshot, iterated));
    return PyValue::none();
  }
  if (name == "symmetric_difference" || name == "issubset" || name == "issuperset" || name == "isdisjoint") {
    // Called for its error alone. Once it passes there is at least one argument, so front() below
    // has an element to refer to.
    TRY(method_argument(args, 0, name));
    const ValueVec& other = iterated.front();
    if (name == "symmetric_difference") {
      ValueVec result;
      for (const PyValue& e : snapshot) {
        if (!contains_equal(other, e)) result.push_back(e);
      }
      // Repeats in the argument are removed first, because the check below looks at the snapshot
      // and not at the result: {1, 2, 3} with [3, 4, 4] gives {1, 2, 4}.
      for (PyValue& x : unique_values(other)) {
        if (!contains_equal(snapshot, x)) result.push_back(std::move(x));
      }
      return make_set_unchecked(std::move(result));
    }
    // An empty set never enters the loop and so is a subset of anything.
    if (name == "issubset") {
      for (const PyValue& e : snapshot) {
        if (!contains_equal(other, e)) return PyValue::from_bool(false);
      }
      return PyValue::from_bool(true);
    }
    if (name == "issuperset") {
      const ValueVec again = TRY(iterate(args[0]));
      for (const PyValue& x : again) {
        if (!contains_equal(snapshot, x)) return PyValue::from_bool(false);
      }
      return PyValue::from_bool(true);
    }
    // Only isdisjoint is left of the four names; one shared element settles the answer.
    for (const PyValue& e : snapshot) {
      if (contains_equal(other, e)) return PyValue::from_bool(false);
    }
    return PyValue::from_bool(true);
  }
  return no_set_method(name);
}

}  // namespace zy::py
