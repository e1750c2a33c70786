#include "py/json_border.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "num/number_text.h"
#include "py/repr.h"
#include "pympf/mpf_box.h"
#include "pysym/bridge.h"

namespace zy::py {

namespace {

json::Value float_json(double x) {
  if (!std::isfinite(x)) return json::Value::null();
  return json::Value::number_text(json_float_text(x));
}

json::Value items_json(const ValueVec& items) {
  json::Array out;
  out.reserve(items.size());
  for (const PyValue& v : items) out.push_back(value_to_json(v));
  return json::Value::array(std::move(out));
}

}  // namespace

std::string json_float_text(double x) {
  x = x + 0.0;  // -0.0 becomes 0.0
  // Take the shortest round-trip digits from repr and lay them out again: repr's
  // switch to exponent form (below 1e-4) and its two-digit exponents are not ours.
  std::string r = num::float_repr(x);
  std::string out;
  size_t p = 0;
  if (!r.empty() && r[0] == '-') {
    out = "-";
    p = 1;
  }
  std::string mantissa = r.substr(p);
  long exp10 = 0;
  if (const size_t e = mantissa.find_first_of("eE"); e != std::string::npos) {
    exp10 = std::strtol(mantissa.c_str() + e + 1, nullptr, 10);
    mantissa.resize(e);
  }
  // Digits without the point; `point` is how many of them stand before it.
  std::string digits;
  long point = 0;
  if (const size_t dot = mantissa.find('.'); dot != std::string::npos) {
    digits = mantissa.substr(0, dot) + mantissa.substr(dot + 1);
    point = static_cast<long>(dot);
  } else {
    digits = mantissa;
    point = static_cast<long>(mantissa.size());
  }
  const size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return "0.0";
  digits.erase(0, lead);
  point -= static_cast<long>(lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // value = 0.digits x 10^(exp10 + point); the first digit's power of ten:
  const long e = exp10 + point - 1;
  const auto n = static_cast<long>(digits.size());
  if (e >= -5 && e < 16) {
    if (e >= 0) {
      if (n > e + 1) {
        out += digits.substr(0, static_cast<size_t>(e + 1)) + "." + digits.substr(static_cast<size_t>(e + 1));
      } else {
        out += digits + std::string(static_cast<size_t>(e + 1 - n), '0') + ".0";
      }
    } else {
      out += "0." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (n > 1) out += "." + digits.substr(1);
  out += e < 0 ? "e-" : "e+";
  out += std::to_string(std::labs(e));
  return out;
}

PyValue value_from_input(const eng::CoercedValue& input) {
  return std::visit(
      [](const auto& in) -> PyValue {
        using T = std::decay_t<decltype(in)>;
        if constexpr (std::is_same_v<T, eng::coerced::Float>) {
          return PyValue::from_double(in.value);
        } else if constexpr (std::is_same_v<T, eng::coerced::Int>) {
          return PyValue::from_int(in.value);
        } else if constexpr (std::is_same_v<T, eng::coerced::Text>) {
          return make_str(std::string_view(in.value));
        } else if constexpr (std::is_same_v<T, eng::coerced::Bool>) {
          return PyValue::from_bool(in.value);
        } else if constexpr (std::is_same_v<T, eng::coerced::Vector>) {
          return make_float_list(in.values);
        } else if constexpr (std::is_same_v<T, eng::coerced::Matrix>) {
          ValueVec rows;
          rows.reserve(in.rows.size());
          for (const auto& row : in.rows) rows.push_back(make_float_list(row));
          return make_list(std::move(rows));
        } else {
          ValueVec edges;
          edges.reserve(in.edges.size());
          for (const eng::Edge& e : in.edges) {
            ValueVec t{make_str(std::string_view(e.u)), make_str(std::string_view(e.v))};
            if (e.weight) t.push_back(PyValue::from_double(*e.weight));
            edges.push_back(make_tuple(std::move(t)));
          }
          return make_list(std::move(edges));
        }
      },
      input);
}

json::Value value_to_json(const PyValue& v) {
  switch (v.kind()) {
    case Kind::None: return json::Value::null();
    case Kind::Bool: return json::Value::boolean(v.bool_value());
    case Kind::Int: return json::Value::number_text(std::to_string(v.int_value()));
    case Kind::BigInt: {
      auto text = bigint_to_decimal(v.bigint());
      if (!text.ok()) return json::Value::null();
      return json::Value::number_text(std::move(text).value());
    }
    case Kind::Float: return float_json(v.float_value());
    case Kind::Complex: {
      const Complex c = v.complex_value();
      return json::Value::object({{"re", float_json(c.re)}, {"im", float_json(c.im)}});
    }
    case Kind::Fraction: return float_json(rational_to_double(v.fraction()));
    case Kind::Str: return json::Value::string(v.str());
    case Kind::Tuple: return items_json(v.tuple().items);
    case Kind::List: {
      ReadBorrow r(v.list().borrow);
      return items_json(v.list().items);
    }
    case Kind::Set: {
      ReadBorrow r(v.set().borrow);
      return items_json(v.set().items);
    }
    case Kind::Dict: {
      ReadBorrow r(v.dict().borrow);
      json::Value obj = json::Value::object();
      for (const auto& [k, val] : v.dict().items) obj.set(k.is_str() ? k.str() : py_str(k), value_to_json(val));
      return obj;
    }
    case Kind::Expr: {
      const Result<double> x = expr_to_float(v);
      if (x.ok() && !expr_has_free_symbols(v)) return float_json(*x);
      return json::Value::string(expr_text(v));
    }
    case Kind::Poly: return json::Value::string(poly_text(v));
    case Kind::Mpf: return float_json(mpf_to_float(v));
    default: return json::Value::null();  // function, re.Pattern, re.Match
  }
}

}  // namespace zy::py
