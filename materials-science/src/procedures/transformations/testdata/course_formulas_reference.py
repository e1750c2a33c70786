# The course formulas of transformation kinetics, written as a textbook prints them: the
# Avrami equation y = 1 - exp(-k t^n) with k for the time in seconds, the rate 1/t_0.5 of an
# Avrami transformation from one transformed fraction, and the two-temperature forms of a
# thermally activated transformation, whose rate r = A exp(-Q/RT) is the inverse of the time
# to half transformation. Each input line is a formula's key and a seed; the answer line holds every
# quantity of a drawn point (SI units) as name=repr(value), tab-separated, the left-hand side
# computed here. The test gives the model all but one quantity and compares the one it solves for.

import math
import random

R = 8.31446261815324  # J/(mol K)


def lu(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def rate_law(A, Q, T):
    return A * math.exp(-Q / (R * T))


def temperatures(rng):
    T1 = rng.uniform(300.0, 1200.0)
    T2 = T1 + rng.choice([-1.0, 1.0]) * rng.uniform(10.0, 250.0)
    return T1, max(T2, 250.0)


def transformation_rate_two_temperatures(rng):
    A, Q = lu(rng, 1e3, 1e14), rng.uniform(40e3, 300e3)
    T1, T2 = temperatures(rng)
    return {"r1": rate_law(A, Q, T1), "T1": T1, "T2": T2, "Q": Q, "r2": rate_law(A, Q, T2)}


def transformation_half_time_two_temperatures(rng):
    A, Q = lu(rng, 1e3, 1e14), rng.uniform(40e3, 300e3)
    T1, T2 = temperatures(rng)
    return {"t1": 1.0 / rate_law(A, Q, T1), "T1": T1, "T2": T2, "Q": Q, "t2": 1.0 / rate_law(A, Q, T2)}


def avrami_rate_constant(rng):
    n = rng.uniform(1.0, 4.0)
    # Times well away from 1 s, where ln t, the exponent's divisor, holds its digits.
    t = lu(rng, 5.0, 1e4)
    # A k that puts y between 0.02 and 0.98 at t.
    k = rng.uniform(0.02, 3.9) / t**n
    return {"k": k, "t": t, "n": n, "y": 1.0 - math.exp(-k * t**n)}


def avrami_rate_from_one_point(rng):
    n = rng.uniform(1.0, 4.0)
    t = lu(rng, 1.0, 1e5)
    # Fractions away from one half, where t/t_0.5 is near 1 and the exponent has no digits.
    y = rng.choice([rng.uniform(0.02, 0.35), rng.uniform(0.65, 0.98)])
    k = -math.log(1.0 - y) / t**n
    t_half = (math.log(2.0) / k) ** (1.0 / n)
    return {"y": y, "t": t, "n": n, "r": 1.0 / t_half}


def grain_growth_two_anneals(rng):
    # Parabolic growth d^2 - d0^2 = K t at one temperature, K t of the order of d0^2 so that the
    # initial diameter, a difference of squares, holds its digits.
    d0 = rng.uniform(5e-6, 5e-5)
    t1 = lu(rng, 60.0, 1e5)
    K = d0**2 * rng.uniform(0.3, 3.0) / t1
    t2 = t1 * rng.choice([rng.uniform(0.1, 0.8), rng.uniform(1.25, 5.0)])
    return {"d0": d0, "t1": t1, "t2": t2, "d1": math.sqrt(d0**2 + K * t1), "d2": math.sqrt(d0**2 + K * t2)}


def avrami_half_time_from_constant(rng):
    n = rng.uniform(1.0, 4.0)
    t_half = lu(rng, 2.0, 1e4)
    return {"k": math.log(2.0) / t_half**n, "n": n, "t_half": t_half}


def avrami_second_time(rng):
    n = rng.uniform(1.0, 4.0)
    t1 = lu(rng, 1.0, 1e5)
    # A k that puts both fractions between about 0.01 and 0.995, the second time away from the
    # first so that their ratio holds its digits.
    k = rng.uniform(0.1, 0.8) / t1**n
    t2 = t1 * rng.choice([rng.uniform(0.6, 0.8), rng.uniform(1.25, 1.6)])
    y = lambda t: 1.0 - math.exp(-k * t**n)
    return {"y1": y(t1), "t1": t1, "t2": t2, "n": n, "y2": y(t2)}


FORMULAS = {
    "avrami_rate_constant_relation": avrami_rate_constant,
    "avrami_rate_from_one_point_relation": avrami_rate_from_one_point,
    "transformation_rate_two_temperatures_relation": transformation_rate_two_temperatures,
    "transformation_half_time_two_temperatures_relation": transformation_half_time_two_temperatures,
    "grain_growth_two_anneals_relation": grain_growth_two_anneals,
    "avrami_half_time_from_constant_relation": avrami_half_time_from_constant,
    "avrami_second_time_relation": avrami_second_time,
}
