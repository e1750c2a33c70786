/*
 * Exercises powers and roots in three ways: tables of expressions compared by tree text and
 * canonical form, direct calls to perfect_power_split, and requests too large to evaluate. The
 * split is checked against fixed answers and then against a slow reference that shares none of its
 * code, over pseudo-random inputs from a fixed seed. The size tests rely on refused requests
 * falling through to a Pow node instead of being computed.
 */
#include <gtest/gtest.h>

#include <random>

#include "sym/build.h"
#include "sym/testing/exprs.h"

namespace zy::sym {
namespace {

using namespace testing;

// Trees tell apart forms that are equal in value: (1/2)**(1/2) gives Pow(2, -1/2), while 2**(-1/2)
// gives Mul(1/2, Pow(2, 1/2)).
struct Row {
  const char* what;
  Expr got;
  const char* tree;
};

// Both expectations are non-fatal, so a wrong tree does not hide a broken canonical form in the
// same row or in later ones.
void check(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    EXPECT_EQ(tree(r.got), r.tree) << r.what;
    EXPECT_TRUE(is_canonical(r.got)) << r.what;
  }
}

// make_power takes the first rule that matches, and these rows pin the order where two could
// apply. A nan base is tested before a zero exponent, so nan**0 is nan, but the zero exponent is
// tested before a zoo base, so zoo**0 is 1. An exponent of one is tested before the E rule, which
// keeps E**1 from becoming exp(1). 0**x stays because the sign of x is unknown.
TEST(Powers, RulesInOrder) {
  const Expr x = sym("x"), y = sym("y"), z = sym("z");
  check({
      {"nan**0: nan comes first", pw(nan(), Q(0)), "nan"},
      {"zoo**0", pw(zoo(), Q(0)), "1"},
      {"0**0", pw(Q(0), Q(0)), "1"},
      {"x**1", pw(x, Q(1)), "x"},
      {"zoo**1", pw(zoo(), Q(1)), "zoo"},
      {"x**nan", pw(x, nan()), "nan"},
      {"1**x", pw(Q(1), x), "1"},
      {"1**zoo", pw(Q(1), zoo()), "1"},
      {"E**1", pw(E(), Q(1)), "E"},
      {"E**0", pw(E(), Q(0)), "1"},
      {"E**2", pw(E(), Q(2)), "exp(2)"},
      {"E**x", pw(E(), x), "exp(x)"},
      {"zoo**2", pw(zoo(), Q(2)), "zoo"},
      {"zoo**-1", pw(zoo(), Q(-1)), "0"},
      {"zoo**x", pw(zoo(), x), "nan"},
      {"0**2", pw(Q(0), Q(2)), "0"},
      {"0**-1", pw(Q(0), Q(-1)), "zoo"},
      {"0**(1/2)", pw(Q(0), Q(1, 2)), "0"},
      {"0**(-1/2)", pw(Q(0), Q(-1, 2)), "zoo"},
      {"0**x", pw(Q(0), x), "Pow(0, x)"},
      {"(x + 1)**2 stays", pw(add({x, Q(1)}), Q(2)), "Pow(Add(1, x), 2)"},
  });
}

// The exponent is split into its floor and a fraction between 0 and 1. For 2**(7/3) that is 2 and
// 1/3, giving 4 * 2**(1/3); for 2**(-1/2) it is -1 and 1/2, giving 1/2 * 2**(1/2). A negative base
// under a fractional exponent is left unevaluated.
TEST(Powers, ExactRationalPowersAndRoots) {
  check({
      {"2**10", pw(Q(2), Q(10)), "1024"},
      {"(2/3)**-2", pw(Q(2, 3), Q(-2)), "9/4"},
      {"(-2)**3", pw(Q(-2), Q(3)), "-8"},
      {"(-1/2)**-3", pw(Q(-1, 2), Q(-3)), "-8"},
      {"8**(1/3)", pw(Q(8), Q(1, 3)), "2"},
      {"8**(2/3)", pw(Q(8), Q(2, 3)), "4"},
      {"8**(-1/3)", pw(Q(8), Q(-1, 3)), "1/2"},
      {"(27/8)**(-2/3)", pw(Q(27, 8), Q(-2, 3)), "4/9"},
      {"(4/9)**(1/2)", pw(Q(4, 9), Q(1, 2)), "2/3"},
      {"12**(1/2)", pw(Q(12), Q(1, 2)), "Mul(2, Pow(3, 1/2))"},
      {"72**(1/2)", pw(Q(72), Q(1, 2)), "Mul(6, Pow(2, 1/2))"},
      {"2**(3/2)", pw(Q(2), Q(3, 2)), "Mul(2, Pow(2, 1/2))"},
      {"2**(7/3)", pw(Q(2), Q(7, 3)), "Mul(4, Pow(2, 1/3))"},
      {"2**(-1/2)", pw(Q(2), Q(-1, 2)), "Mul(1/2, Pow(2, 1/2))"},
      {"(1/2)**(1/2)", pw(Q(1, 2), Q(1, 2)), "Pow(2, -1/2)"},
      {"(9/4)**(1/3): numerator's root first", pw(Q(9, 4), Q(1, 3)), "Mul(Pow(9, 1/3), Pow(4, -1/3))"},
      {"(-4)**(1/2)", pw(Q(-4), Q(1, 2)), "Pow(-4, 1/2)"},
      {"100003 is prime; (100003**2)**(1/2)", pw(Q(100003L * 100003L), Q(1, 2)), "100003"},
      {"(2*100003**2)**(1/2)", pw(Q(2 * 100003L * 100003L), Q(1, 2)), "Pow(20001200018, 1/2)"},
      {"(2**6*3**4*5)**(1/4)", pw(Q(64 * 81 * 5), Q(1, 4)), "Mul(6, Pow(20, 1/4))"},
      {"(18/50)**(3/2)", pw(Q(9, 25), Q(3, 2)), "27/125"},
      {"make_sqrt(8)", make_sqrt(Q(8)), "Mul(2, Pow(2, 1/2))"},
      {"(9/4)**(1/3) cubed", pw(pw(Q(9, 4), Q(1, 3)), Q(3)), "9/4"},
  });
}

// A square root of an even power goes through Abs: x**4 becomes Abs(x)**2, whose even exponent
// then removes the Abs, while x**6 stops at Abs(x)**3. An integer exponent is spread over the
// factors of a product, but 1/2 is not, so the root of 2x stays whole.
TEST(Powers, NestedPowersProductsAndAbs) {
  const Expr x = sym("x"), y = sym("y"), z = sym("z");
  check({
      {"(x**2)**3", pw(pw(x, Q(2)), Q(3)), "Pow(x, 6)"},
      {"(x**(1/2))**2", pw(pw(x, Q(1, 2)), Q(2)), "x"},
      {"(x**y)**2", pw(pw(x, y), Q(2)), "Pow(x, Mul(2, y))"},
      {"(x**2)**(1/2)", pw(pw(x, Q(2)), Q(1, 2)), "Abs(x)"},
      {"(x**4)**(1/2)", pw(pw(x, Q(4)), Q(1, 2)), "Pow(x, 2)"},
      {"(x**6)**(1/2)", pw(pw(x, Q(6)), Q(1, 2)), "Pow(Abs(x), 3)"},
      {"(x**3)**(1/2)", pw(pw(x, Q(3)), Q(1, 2)), "Pow(Pow(x, 3), 1/2)"},
      {"(pi**2)**(1/2)", pw(pw(pi(), Q(2)), Q(1, 2)), "Pow(Pow(pi, 2), 1/2)"},
      {"Abs(x)**2", pw(fn(ExprFunc::Abs, x), Q(2)), "Pow(x, 2)"},
      {"Abs(x)**-2", pw(fn(ExprFunc::Abs, x), Q(-2)), "Pow(x, -2)"},
      {"Abs(x)**3", pw(fn(ExprFunc::Abs, x), Q(3)), "Pow(Abs(x), 3)"},
      {"(2x)**2", pw(mul({Q(2), x}), Q(2)), "Mul(4, Pow(x, 2))"},
      {"(-x)**2", pw(neg(x), Q(2)), "Pow(x, 2)"},
      {"(2x)**(1/2)", pw(mul({Q(2), x}), Q(1, 2)), "Pow(Mul(2, x), 1/2)"},
      {"exp(x)**2", pw(fn(ExprFunc::Exp, x), Q(2)), "exp(Mul(2, x))"},
      {"(x*y)**-1", pw(mul({x, y}), Q(-1)), "Mul(Pow(x, -1), Pow(y, -1))"},
      {"((x+z)**2)**(1/2)", pw(pw(add({x, z}), Q(2)), Q(1, 2)), "Abs(Add(x, z))"},
      {"divide_exprs(x, 2)", div(x, Q(2)), "Mul(1/2, x)"},
      {"divide_exprs(1, x)", div(Q(1), x), "Pow(x, -1)"},
      {"divide_exprs(x, 0)", div(x, Q(0)), "zoo"},
      {"negate_expr(x - 1)", neg(add({x, Q(-1)})), "Add(1, Mul(-1, x))"},
  });
}

// Each row satisfies n = outside**q * inside, as in 72 = 6**2 * 2 and 1024 = 8**3 * 2. The inside
// part may still hold a q-th power: 20001200018 is 2 * 100003**2, and it stays whole because
// 100003 lies past the trial primes and the number is no perfect square.
TEST(Powers, PerfectPowerSplit) {
  const struct {
    const char* n;
    uint32_t q;
    const char* outside;
    const char* inside;
  } rows[] = {
      {"72", 2, "6", "2"},
      {"1", 2, "1", "1"},
      {"97", 2, "1", "97"},
      {"10000600009", 2, "100003", "1"},  // a prime past the trial divisors, found by the root
      {"20001200018", 2, "1", "20001200018"},
      {"1024", 3, "8", "2"},
      {"1024", 4294967295u, "1", "1024"},
      // 2**39 * 100003**3: the small prime is taken out, then the rest is a cube.
      {"549805293395605460904574976", 3, "819224576", "1"},
      // 2**40 * 100003**3: the rest 2 * 100003**3 is no cube, so it stays whole inside.
      {"1099610586791210921809149952", 3, "8192", "2000180005400054"},
  };
  // The numbers are kept as decimal text because the last two rows do not fit in 64 bits.
  for (const auto& r : rows) {
    auto [outside, inside] = perfect_power_split(mpz_class(r.n), r.q);
    EXPECT_EQ(outside.get_str(), r.outside) << r.n << " " << r.q;
    EXPECT_EQ(inside.get_str(), r.inside) << r.n << " " << r.q;
  }
}

// The split read literally: trial divisors 2, 3, 4, ... while t*t fits in the rest and t is
// below 100000, then the root test.
std::pair<mpz_class, mpz_class> split_by_trial_division(mpz_class rest, uint32_t q) {
  mpz_class outside = 1;
  // The bound is tested again on every round because rest shrinks. With 72 and q = 2, t = 2 leaves
  // 18, t = 3 leaves 2, and the loop stops with outside at 6. Composite divisors do no harm, since
  // the q-th powers of their primes are already out.
  for (unsigned long t = 2; t < 100000 && mpz_cmp_ui(rest.get_mpz_t(), t * t) >= 0; ++t) {
    if (!mpz_divisible_ui_p(rest.get_mpz_t(), t)) continue;  // then t**q does not divide either
    mpz_class tq;
    mpz_ui_pow_ui(tq.get_mpz_t(), t, q);
    while (mpz_divisible_p(rest.get_mpz_t(), tq.get_mpz_t())) {
      rest /= tq;
      outside *= t;
    }
  }
  // mpz_root truncates, so the root is raised back to the q-th power to see whether it was exact.
  // A rest of 1 passes this test with root 1 and leaves outside unchanged.
  mpz_class s;
  mpz_root(s.get_mpz_t(), rest.get_mpz_t(), q);
  mpz_class sq;
  mpz_pow_ui(sq.get_mpz_t(), s.get_mpz_t(), q);
  if (sq == rest) return {outside * s, mpz_class(1)};
  return {outside, rest};
}

// Word-sized numbers and larger ones take different roads to the same split: products of
// small prime powers, with a prime near the trial limit and one past it, on both sides of
// 64 bits.
TEST(Powers, PerfectPowerSplitAgreesWithTrialDivision) {
  std::mt19937 rng(7);
  // 99991 is the largest prime below the limit of 100000, and 100003 is the first one past it.
  const unsigned long primes[] = {2, 3, 5, 7, 11, 13, 97, 99991, 100003};
  for (int i = 0; i < 400; ++i) {
    mpz_class n = 1;
    const int factors = 1 + static_cast<int>(rng() % 6);
    // Even rounds draw from the primes up to 97, so n is at most 97**6, about 8.3e11, and fits a
    // word. Odd rounds may also draw the two large primes and can reach about 1e30, which takes
    // the gcd road.
    for (int k = 0; k < factors; ++k) n *= primes[rng() % (i % 2 ? 9 : 7)];
    // Squaring makes every prime's exponent even, so a degree of 2 meets perfect squares,
    // including those that contain 100003.
    if (i % 4 == 3) n *= n;
    const uint32_t q = 2 + rng() % 4;
    const auto [outside, inside] = perfect_power_split(n, q);
    const auto [want_outside, want_inside] = split_by_trial_division(n, q);
    EXPECT_EQ(outside, want_outside) << n.get_str() << " " << q;
    EXPECT_EQ(inside, want_inside) << n.get_str() << " " << q;
  }
}

// Requests whose exact answer is astronomically large or whose root search used to try
// enormous powers: each must come back at once as an unevaluated power.
TEST(Powers, HostileExponentsStayUnevaluated) {
  // The requests are refused at different points: 2**64 does not fit a signed 64-bit exponent,
  // 10**15 would give too many bits, and a degree of 2**32 exceeds 32 bits. A base of -1 is still
  // answered, from the parity of the exponent alone.
  const Expr ten15 = Z("1000000000000000");
  check({
      {"2**(10**15)", pw(Q(2), ten15), "Pow(2, 1000000000000000)"},
      {"(1/3)**(-10**15)", pw(Q(1, 3), neg(ten15)), "Pow(1/3, -1000000000000000)"},
      {"2**(10**15 + 1/2)", pw(Q(2), add({ten15, Q(1, 2)})), "Pow(2, 2000000000000001/2)"},
      {"(-1)**(10**15 + 1)", pw(Q(-1), add({ten15, Q(1)})), "-1"},
      {"(-1)**(10**15)", pw(Q(-1), ten15), "1"},
      {"2**(2**64)", pw(Q(2), Z("18446744073709551616")), "Pow(2, 18446744073709551616)"},
      {"6**(1/(2**32 - 1))", pw(Q(6), div(Q(1), Z("4294967295"))), "Pow(6, 1/4294967295)"},
      {"12**(1/2**32): degree beyond 32 bits", pw(Q(12), div(Q(1), Z("4294967296"))), "Pow(12, 1/4294967296)"},
  });
  // A huge number under a square root still splits, through one gcd with the small primes.
  mpz_class big;
  mpz_ui_pow_ui(big.get_mpz_t(), 3, 200001);  // 3**200001 = 3 * (3**100000)**2
  const Expr root = pw(Expr::rational(mpq_class(big)), Q(1, 2));
  // This has to be fatal, because the lines below index into the factors.
  ASSERT_TRUE(root.is(ExprKind::Mul));
  EXPECT_EQ(tree(root.factors()[1]), "Pow(3, 1/2)");
  mpz_class outside;
  mpz_ui_pow_ui(outside.get_mpz_t(), 3, 100000);
  EXPECT_EQ(root.factors()[0].rational_value(), mpq_class(outside));
  // The largest power computed exactly is just below the bound; one more bit is not.
  const long n = long(kMaxExactPowerBits);
  // The size estimate is (bits - 1) * power, and 2 has two bits, so it equals the exponent itself.
  // The bound is inclusive: n passes and n + 1 does not.
  EXPECT_TRUE(pw(Q(2), Q(n)).is_rational());
  EXPECT_TRUE(pw(Q(2), Q(n + 1)).is(ExprKind::Pow));
}

}  // namespace
}  // namespace zy::sym
