# The diffusion coefficient at two temperatures, written as a textbook prints it: D = D0
# exp(-Q/RT) evaluated at each temperature with one D0 and one Q; and two treatments that
# reach the same profile, whose D t is the same because the error-function solution depends
# on x/sqrt(Dt) alone. Each input line is a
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


def diffusion_time_two_temperatures(rng):
    D0, Q = lu(rng, 1e-8, 1e-3), rng.uniform(50e3, 350e3)
    T1 = rng.uniform(500.0, 1500.0)
    T2 = T1 + rng.choice([-1.0, 1.0]) * rng.uniform(20.0, 300.0)
    # A fixed D t: each treatment's time is what it takes at its own temperature's D.
    Dt = lu(rng, 1e-12, 1e-5)
    return {"t1": Dt / arrhenius(D0, Q, T1), "T1": T1, "T2": T2, "Q": Q, "t2": Dt / arrhenius(D0, Q, T2)}


def diffusion_equal_dt(rng):
    Dt = lu(rng, 1e-12, 1e-5)
    D1, D2 = lu(rng, 1e-20, 1e-8), lu(rng, 1e-20, 1e-8)
    return {"D1": D1, "t1": Dt / D1, "D2": D2, "t2": Dt / D2}


FORMULAS = {
    "diffusion_two_temperatures_relation": diffusion_two_temperatures,
    "diffusion_time_two_temperatures_relation": diffusion_time_two_temperatures,
    "diffusion_equal_dt_relation": diffusion_equal_dt,
}
