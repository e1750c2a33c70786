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


def cost_round_bar(rng):
    rho, d, L, c = lu(rng, 900.0, 22000.0), lu(rng, 1e-3, 0.5), lu(rng, 0.01, 10.0), lu(rng, 0.05, 500.0)
    return {"C": c * rho * math.pi * d ** 2 / 4 * L, "rho": rho, "d": d, "L": L, "c": c}


def cost_plate(rng):
    rho, a, b, t, c = lu(rng, 900.0, 22000.0), lu(rng, 1e-3, 3.0), lu(rng, 1e-3, 3.0), lu(rng, 1e-4, 0.5), lu(rng, 0.05, 500.0)
    return {"C": c * rho * a * b * t, "rho": rho, "a": a, "b": b, "t": t, "c": c}


def cost_tensile_bar(rng):
    # the bar's section is the load over the working stress, sigma_y / N
    c, rho, L = lu(rng, 0.05, 500.0), lu(rng, 900.0, 22000.0), lu(rng, 0.01, 10.0)
    F, N, sy = lu(rng, 10.0, 1e6), rng.uniform(1.0, 5.0), lu(rng, 1e7, 3e9)
    area = N * F / sy
    return {"C": c * rho * area * L, "c": c, "rho": rho, "L": L, "F": F, "N": N, "sy": sy}


FORMULAS = {
    "material_cost_relation": cost_from_mass,
    "material_cost_from_volume_relation": cost_from_volume,
    "material_cost_round_bar_relation": cost_round_bar,
    "material_cost_plate_relation": cost_plate,
    "tensile_bar_cost_relation": cost_tensile_bar,
}
