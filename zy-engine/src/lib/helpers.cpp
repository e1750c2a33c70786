#include "lib/helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "num/number_text.h"
#include "pymath/kernels.h"

namespace zy::eng {

using py::PyError;
using py::PyResult;
using py::PyValue;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNineR = 74.83016356337916;
constexpr double kThreeR = 24.94338785445972;
// Below this x_D the quadrature's quotient no longer carries a usable value; there the
// series of the Debye function gives Cv/3R to the last bit instead.
constexpr double kSmallestRatio = 3.371339845587423e-05;

constexpr int kOrder = 20;
constexpr int kHalf = kOrder / 2;

struct GaussLegendre {
  std::array<double, kOrder> nodes{};    // descending
  std::array<double, kOrder> weights{};
};

// Newton on P20 from the classic starting guesses; repeated on every call by design.
GaussLegendre gauss_legendre_20() {
  GaussLegendre g;
  for (int i = 0; i < kHalf; ++i) {
    double t = std::cos((i + 0.75) * kPi / (kOrder + 0.5));
    double derivative = 0.0;
    for (int step = 0; step < 100; ++step) {
      double p_prev = 1.0;
      double p = t;
      for (int k = 2; k <= kOrder; ++k) {
        const double p_next = ((2.0 * k - 1.0) * t * p - (k - 1.0) * p_prev) / k;
        p_prev = p;
        p = p_next;
      }
      derivative = kOrder * (t * p - p_prev) / (t * t - 1.0);
      const double dt = p / derivative;
      t -= dt;
      if (std::fabs(dt) <= 1e-16) break;
    }
    const double w = 2.0 / ((1.0 - t * t) * derivative * derivative);
    g.nodes[static_cast<size_t>(i)] = t;
    g.weights[static_cast<size_t>(i)] = w;
    g.nodes[static_cast<size_t>(kOrder - 1 - i)] = -t;
    g.weights[static_cast<size_t>(kOrder - 1 - i)] = w;
  }
  return g;
}

double panel(const GaussLegendre& g, double lo, double hi) {
  const double m = (lo + hi) / 2.0;
  const double r = (hi - lo) / 2.0;
  double sum = 0.0;
  for (int k = 0; k < kOrder; ++k) {
    const double x = g.nodes[static_cast<size_t>(k)] * r + m;
    const double e = pymath::exp_f64(-x);
    const double em1 = pymath::expm1_f64(-x);
    sum += g.weights[static_cast<size_t>(k)] * (x * x * x * x) * e / (em1 * em1);
  }
  return r * sum;
}

// bool as 0 or 1; the numeric kinds through float(); anything else NaN.
py::Result<double> argument_as_double(std::span<const PyValue> args, size_t i) {
  if (i >= args.size()) return std::numeric_limits<double>::quiet_NaN();
  const PyValue& v = args[i];
  if (v.is_bool()) return v.bool_value() ? 1.0 : 0.0;
  if (v.is_small_int() || v.is_big_int() || v.is_float()) return py::to_float(v);
  return std::numeric_limits<double>::quiet_NaN();
}

bool positive(double x) { return std::isfinite(x) && x > 0.0; }

// Cv/3R = (3/x^3) * integral of t^4 e^t/(e^t - 1)^2 from 0 to x = 1 - x^2/20 + x^4/560 - ...
// For x below 3.4e-5 the third term is under 2.3e-21 and the fourth under 1e-31, so two
// correction terms hold every bit a double carries; a subnormal or zero x (theta_D/T past
// the float range) gives the classical limit 1 exactly.
double debye_high_temperature_series(double x) {
  const double x2 = x * x;
  return 1.0 - x2 / 20.0 + x2 * x2 / 560.0;
}

}  // namespace

double round_to_12_figures(double x) {
  if (x == 0.0) return 0.0;
  return num::round_to_12_digits(x);
}

PyResult debye_heat_capacity(std::span<const PyValue> args) {
  const double theta = TRY(argument_as_double(args, 0));
  const double T = TRY(argument_as_double(args, 1));
  if (!positive(theta) || !positive(T))
    return PyError::value("the Debye temperature and the temperature must be a positive number");
  const double x_d = theta / T;
  if (x_d > 300.0) return PyError::value("T is below theta_D/300: use the low-temperature T^3 law");
  py::ValuePairs out;
  out.reserve(2);
  const auto finish = [&out](double cv) {
    out.emplace_back(py::make_str("Cv"), PyValue::from_double(round_to_12_figures(cv)));
    out.emplace_back(py::make_str("Cv_over_3R"), PyValue::from_double(round_to_12_figures(cv / kThreeR)));
    return py::make_dict(std::move(out));
  };
  if (x_d < kSmallestRatio) return finish(kThreeR * debye_high_temperature_series(x_d));

  const GaussLegendre g = gauss_legendre_20();
  const int n = std::max(static_cast<int>(std::ceil(x_d)), 1);
  const double h = x_d / n;
  double integral = panel(g, (n - 1) * h, x_d);
  for (int j = n - 1; j >= 1; --j) integral += panel(g, (j - 1) * h, j * h);

  return finish(integral * pymath::pow_f64(T / theta, 3.0) * kNineR);
}

PyResult run_hand_written(std::string_view model_id, std::string_view key, std::span<const PyValue> args) {
  if (model_id == "materials_science" && key == "debye_heat_capacity") return debye_heat_capacity(args);
  std::string message = "no hand-written ";
  message += model_id;
  message += '.';
  message += key;
  return PyError::unsupported(std::move(message));
}

PyResult call_helper(std::string_view qualified_name, std::span<const PyValue> args) {
  const size_t colon = qualified_name.find(':');
  if (colon == std::string_view::npos) return PyError::unsupported("helper " + std::string(qualified_name));
  return run_hand_written(qualified_name.substr(0, colon), qualified_name.substr(colon + 1), args);
}

}  // namespace zy::eng
