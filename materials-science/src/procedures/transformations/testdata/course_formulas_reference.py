# The two-temperature forms of a thermally activated transformation, written as a textbook
# prints them: the rate r = A exp(-Q/RT), and the time to half transformation whose inverse
# is that rate. Each input line is a formula's key and a seed; the answer line holds every
# quantity of a drawn point (SI units) as name=repr(value), tab-separated, the left-hand side
# computed here. The test gives the model all but one quantity and compares the one it solves for.

import math
import random
import sys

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


FORMULAS = {
    "transformation_rate_two_temperatures_relation": transformation_rate_two_temperatures,
    "transformation_half_time_two_temperatures_relation": transformation_half_time_two_temperatures,
}


def main():
    with open(sys.argv[1]) as f:
        for line in f:
            key, seed = line.rstrip("\n").split("\t")
            point = FORMULAS[key](random.Random(int(seed)))
            print("\t".join(name + "=" + repr(float(v)) for name, v in point.items()))


main()
