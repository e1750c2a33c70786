# The course formulas of thermal stress and heat written as a textbook prints them: the stress
# of a bar held at both ends, stress free at T0 and brought to T, sigma = E alpha (T0 - T), and
# the heat that warms a body given by its density and volume, Q = rho V cp dT, and the heat
# that warms so many moles, Q = n Cp dT, the rate of steady heat flow through a wall of
# area A, P = k A dT/dx, the thermal shock resistance of a brittle material,
# TSR = sigma_f k/(E alpha), and the Debye cube law of the heat capacity at low temperature,
# Cv = A T^3, also between two low temperatures, Cv2/Cv1 = (T2/T1)^3. Each formula draws one
# admissible point (SI units) from a seeded random.Random, its left-hand side computed here;
# the test gives the model all but one quantity and compares the one it solves. The change
# in length of a bar between two temperatures, dL = alpha L0 (T - T0), and the Lorenz number of
# a metal, L = kappa/(sigma T), are drawn the same way.

import math


def u(rng, lo, hi):
    return rng.uniform(lo, hi)


def lu(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def thermal_stress_temperatures(rng):
    E, alpha = lu(rng, 1e9, 4e11), lu(rng, 5e-7, 2e-4)
    T0 = u(rng, 250.0, 600.0)
    # Heated or cooled by at least 10 K, so that T0 - T holds its digits.
    T = T0 + rng.choice([-1.0, 1.0]) * u(rng, 10.0, 200.0)
    return {"E": E, "alpha": alpha, "T0": T0, "T": T, "sigma": E * alpha * (T0 - T)}


def heat_required_volume(rng):
    rho, V, cp = lu(rng, 500.0, 2e4), lu(rng, 1e-7, 1.0), lu(rng, 100.0, 3000.0)
    dT = rng.choice([-1.0, 1.0]) * lu(rng, 1.0, 1000.0)
    return {"rho": rho, "V": V, "cp": cp, "dT": dT, "Q": rho * V * cp * dT}


def heat_from_moles(rng):
    n, Cp = lu(rng, 1e-3, 1e3), lu(rng, 5.0, 100.0)
    dT = rng.choice([-1.0, 1.0]) * lu(rng, 1.0, 1000.0)
    return {"n": n, "Cp": Cp, "dT": dT, "Q": n * Cp * dT}


def heat_flow_rate(rng):
    k, A, dx = lu(rng, 0.02, 500.0), lu(rng, 1e-4, 100.0), lu(rng, 1e-4, 1.0)
    dT = rng.choice([-1.0, 1.0]) * lu(rng, 1.0, 1000.0)
    return {"k": k, "A": A, "dx": dx, "dT": dT, "P": k * A * dT / dx}


def thermal_shock_resistance(rng):
    sigma_f, k = lu(rng, 1e7, 2e9), lu(rng, 0.1, 400.0)
    E, alpha = lu(rng, 1e9, 5e11), lu(rng, 1e-7, 2e-4)
    return {"sigma_f": sigma_f, "k": k, "E": E, "alpha": alpha, "TSR": sigma_f * k / (E * alpha)}


def debye_cube_law(rng):
    A_D, T = lu(rng, 1e-6, 1e-2), lu(rng, 1.0, 40.0)
    return {"A_D": A_D, "T": T, "Cv": A_D * T ** 3}


def debye_cube_two_temperatures(rng):
    A_D = lu(rng, 1e-6, 1e-2)
    T1, T2 = u(rng, 1.0, 60.0), u(rng, 1.0, 60.0)
    return {"T1": T1, "T2": T2, "Cv1": A_D * T1 ** 3, "Cv2": A_D * T2 ** 3}


def linear_expansion_temperatures(rng):
    alpha, L0 = lu(rng, 5e-7, 2e-4), lu(rng, 1e-3, 100.0)
    T0 = u(rng, 200.0, 600.0)
    # Heated or cooled by at least 10 K, so that T - T0 holds its digits.
    T = T0 + rng.choice([-1.0, 1.0]) * u(rng, 10.0, 150.0)
    return {"alpha": alpha, "L0": L0, "T0": T0, "T": T, "dL": alpha * L0 * (T - T0)}


def lorenz_number(rng):
    kappa, sigma, T = lu(rng, 1.0, 500.0), lu(rng, 1e5, 1e8), u(rng, 20.0, 1500.0)
    return {"kappa": kappa, "sigma": sigma, "T": T, "L": kappa / (sigma * T)}


FORMULAS = {
    "thermal_stress_temperatures_relation": thermal_stress_temperatures,
    "heat_required_volume_relation": heat_required_volume,
    "heat_from_moles_relation": heat_from_moles,
    "heat_flow_rate_relation": heat_flow_rate,
    "thermal_shock_resistance_relation": thermal_shock_resistance,
    "debye_cube_law_relation": debye_cube_law,
    "debye_cube_two_temperatures_relation": debye_cube_two_temperatures,
    "linear_expansion_temperatures_relation": linear_expansion_temperatures,
    "lorenz_number_relation": lorenz_number,
}
