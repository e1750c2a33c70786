# The diffusion coefficient at two temperatures, written as a textbook prints it: D = D0
# exp(-Q/RT) evaluated at each temperature with one D0 and one Q. Each input line is a
# formula's key and a seed; the answer line holds every quantity of a drawn point (SI units)
# as name=repr(value), tab-separated. The test gives the model all but one quantity and
# compares the one it solves for.

import math
import random

R = 8.31446261815324  # J/(mol K)


def lu(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def arrhenius(D0, Q, T):
    return D0 * math.exp(-Q / (R * T))


def diffusion_two_temperatures(rng):
    D0, Q = lu(rng, 1e-8, 1e-3), rng.uniform(50e3, 350e3)
    T1 = rng.uniform(500.0, 1500.0)
    T2 = T1 + rng.choice([-1.0, 1.0]) * rng.uniform(20.0, 300.0)
    return {"D1": arrhenius(D0, Q, T1), "T1": T1, "T2": T2, "Q": Q, "D2": arrhenius(D0, Q, T2)}


FORMULAS = {
    "diffusion_two_temperatures_relation": diffusion_two_temperatures,
}
