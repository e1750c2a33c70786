/*
 * Routes a method call to the code that carries it out, and holds the number, list and shared
 * sequence methods itself. A call by id tries a direct path for the expected kind of receiver and
 * otherwise falls back to the call by name. That one sends kinds with a complete table of their
 * own there first, then tries number methods, then index and count, and last the str, list and
 * dict tables. The list helpers each take a borrow for their own step only, so arguments are
 * converted and iterated before the list is locked for writing.
 */
#include "py/methods.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/unicode.h"
#include "py/compare.h"
#include "py/repr.h"
#include "py/str/str_internal.h"
#include "py/str_methods.h"
#include "py/text_trim.h"
#include "pyre/pyre.h"

namespace zy::py {

namespace {

PyError no_method(std::string_view name) { return PyError::unsupported("method ." + std::string(name)); }

// The finite check matters because floor of an infinity equals the infinity and would pass the
// comparison.
bool float_is_integer(double x) { return std::isfinite(x) && std::floor(x) == x; }

void list_append(ListBox& l, PyValue x) {
  WriteBorrow w(l.borrow);
  l.items.push_back(std::move(x));
}

bool is_number(const PyValue& v) { return v.is_integer() || v.is_float() || v.is_complex() || v.is_fraction(); }

// An empty result means that the name is not a number method for this receiver, and the caller
// goes on looking. It is not an error.
std::optional<PyResult> number_method(const PyValue& v, std::string_view name) {
  if (name == "conjugate" && is_number(v)) {
    // A bool gives an int, so True.conjugate() is 1. This has to precede the general return of v
    // below.
    if (v.is_bool()) return PyResult(PyValue::from_int(v.bool_value() ? 1 : 0));
    if (v.is_complex()) {
      const Complex c = v.complex_value();
      return PyResult(PyValue::from_complex(c.re, -c.im));  // negation flips the sign bit: 0.0 -> -0.0
    }
    return PyResult(v);
  }
  if (name == "is_integer") {
    if (v.is_integer()) return PyResult(PyValue::from_bool(true));
    if (v.is_float()) return PyResult(PyValue::from_bool(float_is_integer(v.float_value())));
    // Relies on the fraction being held in lowest terms: 6/2 counts as whole because it is stored
    // as 3/1.
    if (v.is_fraction()) return PyResult(PyValue::from_bool(v.fraction().get_den() == 1));
  }
  if (name == "bit_length" && v.is_integer()) {
    const mpz_class z = to_bigint(v);
    // mpz_sizeinbase reports 1 for zero, hence the separate case. It ignores the sign, so 8 and -8
    // both give 4.
    const int64_t bits = z == 0 ? 0 : static_cast<int64_t>(mpz_sizeinbase(z.get_mpz_t(), 2));
    return PyResult(PyValue::from_int(bits));
  }
  return std::nullopt;
}

// index and count of a list or tuple search a snapshot of the elements.
PyResult sequence_search(const PyValue& seq, std::string_view name, std::span<const PyValue> args) {
  const PyValue x = TRY(method_argument(args, 0, name));
  const ValueVec items = TRY(iterate(seq));
  if (name == "index") {
    // The comparisons run on the snapshot with no borrow held here. In [1, 2, 2], index of 2 gives
    // 1, the first match, and count gives 2.
    for (size_t i = 0; i < items.size(); ++i) {
      if (values_equal(items[i], x)) return PyValue::from_int(static_cast<int64_t>(i));
    }
    return PyError::value(py_repr(x) + " is not in list");
  }
  const auto n = std::count_if(items.begin(), items.end(), [&](const PyValue& e) { return values_equal(e, x); });
  return PyValue::from_int(static_cast<int64_t>(n));
}

// Position of the first element equal to x, read under a reader borrow.
std::optional<size_t> find_in(ListBox& l, const PyValue& x) {
  ReadBorrow r(l.borrow);
  for (size_t i = 0; i < l.items.size(); ++i) {
    if (values_equal(l.items[i], x)) return i;
  }
  return std::nullopt;
}

size_t list_size(ListBox& l) {
  ReadBorrow r(l.borrow);
  return l.items.size();
}

// i must be in range; nothing is checked here, so callers test it first. The element is moved out
// before erase, which overwrites or destroys its slot.
PyValue take_at(ListBox& l, size_t i) {
  WriteBorrow w(l.borrow);
  PyValue v = std::move(l.items[i]);
  l.items.erase(l.items.begin() + static_cast<ptrdiff_t>(i));
  return v;
}

}  // namespace

PyResult method_argument(std::span<const PyValue> args, size_t i, std::string_view name) {
  if (i < args.size()) return args[i];
  return PyError::type(std::string(name) + "() missing an argument");
}

PyValue argument_or_none(std::span<const PyValue> args) { return args.size() >= 2 ? args[1] : PyValue::none(); }

// The order of the steps decides who answers. The kinds in the first switch return at once, so
// conjugate on an expression goes to call_expr_method and does not reach number_method.
PyResult call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args) {
  switch (receiver.kind()) {
    case Kind::Pattern: return call_re(receiver, name, args);
    case Kind::Match: return call_match_method(receiver, name, args);
    case Kind::Expr: return call_expr_method(receiver, name, args);
    case Kind::Poly: return call_poly_method(receiver, name, args);
    case Kind::Set: return call_set_method(receiver, name, args);
    default: break;
  }
  if (auto r = number_method(receiver, name)) return std::move(*r);
  // Has to be handled before the list table, which has no entry for index or count. For a tuple
  // these are the only two names that work.
  if ((name == "index" || name == "count") && (receiver.is_list() || receiver.is_tuple())) {
    return sequence_search(receiver, name, args);
  }
  switch (receiver.kind()) {
    case Kind::Str: return call_str_method(receiver.str(), name, args);
    case Kind::List: return call_list_method(receiver, name, args);
    case Kind::Dict: return call_dict_method(receiver, name, args);
    default: return no_method(name);
  }
}

// Each case checks the receiver's kind and breaks when it does not fit, which leads to the call by
// name at the end.
PyResult call_method(const PyValue& receiver, Method m, std::span<const PyValue> args) {
  switch (m.id) {
    case MethodId::DictGet:
      if (receiver.is_dict()) return dict_get(receiver, args);
      break;
    case MethodId::DictItems:
      if (receiver.is_dict()) return dict_items(receiver);
      break;
    // A str method that would give back the same text gives back the receiver: strs never
    // change, so the text is all a caller can see of it.
    case MethodId::StrReplace:
      if (receiver.is_str()) {
        // The shortcut needs exactly two str arguments and a non-empty search text that does not
        // occur: replacing "x" in "abc" returns the receiver. Other argument lists go to
        // str_replace, which judges them.
        if (args.size() == 2 && args[0].is_str() && args[1].is_str() && !args[0].str().empty() &&
            receiver.str().find(args[0].str()) == std::string::npos)
          return receiver;
        return strm::str_replace(receiver.str(), args);
      }
      break;
    case MethodId::StrStrip:
      if (receiver.is_str()) {
        const std::string& text = receiver.str();
        // Trimming only removes characters, so an equal size means an equal text. With an argument
        // the set of characters may differ, so the shortcut is left out.
        if (args.empty() && trim_white_space(text).size() == text.size()) return receiver;
        return strm::str_strip(text, args, strm::Side::Both);
      }
      break;
    case MethodId::StrLower:
      if (receiver.is_str()) {
        const std::string& text = receiver.str();
        // The A to Z test is enough only for ASCII text; a capital such as É would slip past it,
        // so other text goes through to_lower.
        if (str_is_ascii(receiver) && std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
          return receiver;
        return make_str(uni::to_lower(text));
      }
      break;
    case MethodId::PatternMatch:
      if (receiver.is(Kind::Pattern)) return re_search_call(pattern_of(receiver), m.name, args);
      break;
    case MethodId::MatchGroup:
      if (receiver.is(Kind::Match)) return match_group_call(match_of(receiver), args);
      break;
    case MethodId::MatchEnd:
      if (receiver.is(Kind::Match)) return match_end(match_of(receiver), args);
      break;
    case MethodId::ListAppend:
      if (receiver.is_list() && !args.empty()) {  // a missing argument is worded by the call by name
        list_append(receiver.list(), args[0]);
        return PyValue::none();
      }
      break;
    case MethodId::FloatIsInteger:
      if (receiver.is_float()) return PyValue::from_bool(float_is_integer(receiver.float_value()));
      break;
  }
  return call_method(receiver, m.name, args);
}

// Besides the usual list methods, the same ListBox answers to deque names (appendleft, popleft)
// and set names (add, discard, update). The set names keep out duplicates by a linear search with
// values_equal.
PyResult call_list_method(const PyValue& list, std::string_view name, std::span<const PyValue> args) {
  ListBox& l = list.list();
  if (name == "append" || name == "appendleft") {
    PyValue x = TRY(method_argument(args, 0, name));
    if (name == "append") {
      list_append(l, std::move(x));
    } else {
      WriteBorrow w(l.borrow);
      l.items.insert(l.items.begin(), std::move(x));
    }
    return PyValue::none();
  }
  if (name == "extend") {
    const PyValue it = TRY(method_argument(args, 0, name));
    ValueVec extra = TRY(iterate(it));  // all of it first: extending a list by itself doubles it
    WriteBorrow w(l.borrow);
    for (PyValue& v : extra) l.items.push_back(std::move(v));
    return PyValue::none();
  }
  if (name == "insert") {
    const PyValue at = TRY(method_argument(args, 0, name));
    PyValue x = TRY(method_argument(args, 1, name));
    // The index is converted before the list is touched, so a bad one leaves the list unchanged.
    const int64_t i = TRY(as_i64(at));
    const auto n = static_cast<int64_t>(list_size(l));
    // Out-of-range positions are clamped, not refused. With n = 3, 10 becomes 3 (the end), -1
    // becomes 2 and -10 becomes 0.
    const int64_t p = i >= 0 ? std::min(i, n) : std::max<int64_t>(i + n, 0);
    WriteBorrow w(l.borrow);
    l.items.insert(l.items.begin() + static_cast<ptrdiff_t>(p), std::move(x));
    return PyValue::none();
  }
  if (name == "pop") {
    const auto n = static_cast<int64_t>(list_size(l));
    // An empty list is reported before the argument is looked at.
    if (n == 0) return PyError::index_error(0);
    int64_t i = n - 1;
    if (!args.empty()) {
      const int64_t given = TRY(as_i64(args[0]));
      // Negative positions count from the end: with n = 3, -1 becomes 2, while -4 becomes -1 and
      // is refused. The error carries the position after this shift.
      i = given < 0 ? given + n : given;
      if (i < 0 || i >= n) return PyError::index_error(i);
    }
    return take_at(l, static_cast<size_t>(i));
  }
  if (name == "popleft") {
    if (list_size(l) == 0) return PyError::index_error(0);
    return take_at(l, 0);
  }
  if (name == "remove" || name == "discard") {
    const PyValue x = TRY(method_argument(args, 0, name));
    // Only the first equal element goes: removing 1 from [1, 2, 1] leaves [2, 1]. When nothing
    // matches, remove reports an error and discard does nothing.
    const auto at = find_in(l, x);
    if (at) take_at(l, *at);
    else if (name == "remove") return PyError::value("list.remove(x): x not in list");
    return PyValue::none();
  }
  if (name == "add") {
    PyValue x = TRY(method_argument(args, 0, name));
    // find_in has released its read borrow by the time the write borrow is taken.
    if (!find_in(l, x)) {
      WriteBorrow w(l.borrow);
      l.items.push_back(std::move(x));
    }
    return PyValue::none();
  }
  if (name == "update") {
    const PyValue it = TRY(method_argument(args, 0, name));
    ValueVec extra = TRY(iterate(it));
    for (PyValue& v : extra) {
      // Searches again for each element, including those just added, so [1] updated with [2, 2]
      // becomes [1, 2]. The write borrow ends with each pass, before the next search reads the
      // list.
      if (find_in(l, v)) continue;
      WriteBorrow w(l.borrow);
      l.items.push_back(std::move(v));
    }
    return PyValue::none();
  }
  if (name == "reverse") {
    WriteBorrow w(l.borrow);
    std::reverse(l.items.begin(), l.items.end());
    return PyValue::none();
  }
  // Builds a new list from the iterated elements, so appending to the copy does not lengthen the
  // original.
  if (name == "copy") return make_list(TRY(iterate(list)));
  if (name == "clear") {
    WriteBorrow w(l.borrow);
    l.items.clear();
    return PyValue::none();
  }
  return no_method(name);
}

}  // namespace zy::py
