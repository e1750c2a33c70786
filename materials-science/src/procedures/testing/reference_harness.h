// Differential testing of capability bodies against a plain-Python transcription: each
// request goes through run_capability and through one python3 process per batch (the
// shared services of reference_services.py followed by a topic's testdata/reference.py),
// and every outcome must agree to the bit: the same outputs in the same order with the
// same kinds, JSON texts and doubles, the same residual, the same refusal message.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lib/model.h"
#include "num/testing/python_oracle.h"

namespace ms::testing {

// One request, kept both as the capability function's map and as the reference's line.
class Request {
 public:
  explicit Request(std::string key) : key_(std::move(key)), line_(key_) {}

  Request& f(const std::string& name, double x) {
    inputs_[name] = zy::eng::coerced::Float{x};
    line_ += "\t" + name + "=f:" + zy::testing::hex_bits(x);
    return *this;
  }
  Request& i(const std::string& name, int64_t n) {
    inputs_[name] = zy::eng::coerced::Int{n};
    line_ += "\t" + name + "=i:" + std::to_string(n);
    return *this;
  }
  Request& b(const std::string& name, bool value) {
    inputs_[name] = zy::eng::coerced::Bool{value};
    line_ += "\t" + name + "=b:" + (value ? "1" : "0");
    return *this;
  }
  Request& s(const std::string& name, const std::string& text) {
    inputs_[name] = zy::eng::coerced::Text{text};
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char ch : text) {
      hex += digits[ch >> 4];
      hex += digits[ch & 15];
    }
    line_ += "\t" + name + "=s:" + hex;
    return *this;
  }
  Request& v(const std::string& name, const std::vector<double>& xs) {
    inputs_[name] = zy::eng::coerced::Vector{xs};
    line_ += "\t" + name + "=v:";
    for (size_t k = 0; k < xs.size(); ++k) line_ += (k ? "," : "") + zy::testing::hex_bits(xs[k]);
    return *this;
  }

  const std::string& key() const { return key_; }
  const zy::eng::InputMap& inputs() const { return inputs_; }
  const std::string& line() const { return line_; }

 private:
  std::string key_;
  zy::eng::InputMap inputs_;
  std::string line_;
};

inline std::string output_text(const zy::json::Value& v) {
  if (v.is_string()) return "s:" + v.text();
  if (v.is_bool()) return v.as_bool() ? "b:true" : "b:false";
  if (v.is_null()) return "null";
  if (v.is_number()) {
    const std::string& t = v.text();
    if (t.find_first_of(".eE") == std::string::npos) return "i:" + t;
    return "f:" + t + ":" + zy::testing::hex_bits(std::strtod(t.c_str(), nullptr));
  }
  return "?:" + v.text();
}

// The outcome in the reference's line format.
inline std::string outcome_line(const zy::eng::CapabilityOutcome& o) {
  using Case = zy::eng::CapabilityOutcome::Case;
  switch (o.which) {
    case Case::Rejected:
      return "R\t" + o.message;
    case Case::Failed:
      return "F";
    case Case::Computed:
      break;
  }
  std::string line = "C\t" + zy::testing::hex_bits(o.residual);
  for (const auto& [name, value] : o.outputs) line += "\t" + name + "=" + output_text(value);
  return line;
}

inline std::string source_text(const std::string& relative) {
  std::ifstream in(std::string(QUORLEN_SOURCE_DIR) + "/materials-science/src/procedures/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The script a topic's requests run through: the shared services, then the topic's own text.
inline std::string reference_script(const std::string& topic) {
  return source_text("testing/reference_services.py") + "\n" + source_text(topic + "/testdata/reference.py");
}

struct Tally {
  int computed = 0;
  int rejected = 0;
  int failed = 0;
};

// What a request gives on the runtime side, as the reference's line; run_capability unless
// a test compares a helper on its own.
using Runner = std::function<std::string(const Request&)>;

// Runs every request through both sides with the topic's reference (e.g. "polymers") and
// demands the same line for each; returns how the outcomes fell, so a test can make sure
// its inputs reached the paths it meant.
inline Tally expect_same_as_reference(const std::string& topic, const std::vector<Request>& requests,
                                      const Runner& runner = nullptr) {
  const std::string script = reference_script(topic);
  std::vector<std::string> lines;
  lines.reserve(requests.size());
  for (const Request& r : requests) lines.push_back(r.line());
  const std::vector<std::string> want = zy::testing::run_python_batch(script, lines);
  EXPECT_EQ(want.size(), requests.size()) << "the reference did not answer every request";
  Tally tally;
  int mismatches = 0;
  for (size_t n = 0; n < requests.size() && n < want.size(); ++n) {
    const std::string got = runner ? runner(requests[n])
                                   : outcome_line(run_capability(requests[n].key(), requests[n].inputs()));
    switch (got[0]) {
      case 'C':
        ++tally.computed;
        break;
      case 'R':
        ++tally.rejected;
        break;
      default:
        ++tally.failed;
        break;
    }
    if (got != want[n] && ++mismatches <= 10) {
      ADD_FAILURE() << "request " << requests[n].line() << "\n  runtime:   " << got << "\n  reference: " << want[n];
    }
  }
  EXPECT_EQ(mismatches, 0);
  return tally;
}

// Seeded inputs.
class Draw {
 public:
  explicit Draw(uint64_t seed) : gen_(seed) {}

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
  double log_uniform(double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); }
  int64_t integer(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(gen_); }
  bool chance(double p) { return uniform(0.0, 1.0) < p; }
  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(integer(0, static_cast<int64_t>(items.size()) - 1))];
  }
  template <class T, size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[static_cast<size_t>(integer(0, static_cast<int64_t>(N) - 1))];
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace ms::testing
