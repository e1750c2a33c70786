# The material cost of a part, written as a course prints it: the cost is the mass times the
# price per kilogram, the mass the density times the volume. Each input line is a formula's
# key and a seed; the answer line holds every quantity of a drawn point (SI units, the cost
# in US dollars, the price in dollars per kilogram) as name=repr(value), tab-separated. The
# test gives the model all but one quantity and compares the one it solves for.

import math
import random


def lu(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def cost_from_mass(rng):
    m, c = lu(rng, 0.01, 5000.0), lu(rng, 0.05, 500.0)
    return {"C": m * c, "m": m, "c": c}


def cost_from_volume(rng):
    rho, V, c = lu(rng, 900.0, 22000.0), lu(rng, 1e-7, 1.0), lu(rng, 0.05, 500.0)
    return {"C": rho * V * c, "rho": rho, "V": V, "c": c}


FORMULAS = {
    "material_cost_relation": cost_from_mass,
    "material_cost_from_volume_relation": cost_from_volume,
}
