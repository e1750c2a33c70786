// Until the arbitrary-precision layer is built no mpf value can be made, so the operator
// path only has to refuse mpf operands; conversions are exact where they are cheap.
#include <mpfr.h>

#include <algorithm>

#include "pympf/mpf.h"
#include "pympf/mpf_box.h"

namespace zy::py {

namespace {
// Wide enough for a 64-bit signed integer or a double's 53-bit significand, so only the BigInt and
// Fraction cases below can round.
constexpr mpfr_prec_t kConversionPrecision = 64;
}

std::optional<PyResult> mpf_binary_op(const PyValue& a, const PyValue& b, const char* op) {
  if (!a.is_mpf() && !b.is_mpf()) return std::nullopt;
  // Has to precede the error: an mpf paired with a complex yields nullopt, not a type error.
  if (a.is_complex() || b.is_complex()) return std::nullopt;
  return PyResult(PyError::type(std::string("unsupported operand type(s) for ") + op));
}

std::optional<BigFloat> to_bigfloat(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int: {
      BigFloat x(kConversionPrecision);
      mpfr_set_si(x.get(), v.small_int(), MPFR_RNDN);
      return x;
    }
    case Kind::Float: {
      BigFloat x(kConversionPrecision);
      mpfr_set_d(x.get(), v.float_value(), MPFR_RNDN);
      return x;
    }
    case Kind::BigInt: {
      BigFloat x(kConversionPrecision);
      mpfr_set_z(x.get(), v.bigint().get_mpz_t(), MPFR_RNDN);
      return x;
    }
    case Kind::Fraction: {
      // Three roundings, so the quotient can be one unit off: 36893488147419103241/3 has its
      // numerator rounded to ...240 and gives 12297829382473034413, where the nearest is ...414.
      BigFloat n(kConversionPrecision), d(kConversionPrecision);
      mpfr_set_z(n.get(), v.fraction().get_num_mpz_t(), MPFR_RNDN);
      mpfr_set_z(d.get(), v.fraction().get_den_mpz_t(), MPFR_RNDN);
      mpfr_div(n.get(), n.get(), d.get(), MPFR_RNDN);
      return n;
    }
    case Kind::Mpf: {
      const auto& m = v.box_as<MpfBox>();
      // Taking the source's own precision makes the copy exact, even above 64 bits.
      BigFloat x(mpfr_get_prec(m.value));
      mpfr_set(x.get(), m.value, MPFR_RNDN);
      return x;
    }
    default: return std::nullopt;
  }
}

// Ties go to even, so 1 + 2^-53 gives 1.0; magnitudes beyond the double range become infinities.
PyValue make_mpf(mpfr_srcptr x) { return PyValue::from_double(mpfr_get_d(x, MPFR_RNDN)); }

}  // namespace zy::py
