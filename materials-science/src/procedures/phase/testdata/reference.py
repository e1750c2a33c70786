# Reference bodies of the phase-diagram capabilities, written as plain Python from their
# descriptions; they run after the shared services of ../../testing/reference_services.py.

carbon_max_in_ferrite = 0.022
eutectoid_carbon = 0.76
cementite_carbon = 6.7


def require_between_compositions(name, value, first, second, strict):
    lo = min(first, second)
    hi = max(first, second)
    if strict:
        inside = lo < value < hi
    else:
        inside = lo <= value <= hi
    if not inside:
        raise ValueError(format(name, "") + " must lie between the two phase compositions")
    return None


def require_percent_composition(symbol, value):
    if not (0 <= value <= 100):
        raise ValueError("the composition " + symbol + " must lie between 0 and 100 percent")
    return None


def weight_to_atomic_percent(element1, element2, wt1):
    for symbol in (element1, element2):
        if symbol not in atomic_mass_table:
            raise ValueError("unknown element " + format(symbol, ""))
    if element1 == element2:
        raise ValueError("the two elements must differ")
    if not (0 <= wt1 <= 100):
        raise ValueError("the weight percent must lie between 0 and 100")
    A1 = atomic_mass_table[element1]
    A2 = atomic_mass_table[element2]
    at1 = ((wt1 * A2) / ((wt1 * A2) + ((100 - wt1) * A1))) * 100
    at2 = 100 - at1
    return finish_result({"at1": at1, "at2": at2})


def atomic_to_weight_percent(element1, element2, at1):
    for symbol in (element1, element2):
        if symbol not in atomic_mass_table:
            raise ValueError("unknown element " + format(symbol, ""))
    if element1 == element2:
        raise ValueError("the two elements must differ")
    if not (0 <= at1 <= 100):
        raise ValueError("the atomic percent must lie between 0 and 100")
    A1 = atomic_mass_table[element1]
    A2 = atomic_mass_table[element2]
    wt1 = ((at1 * A1) / ((at1 * A1) + ((100 - at1) * A2))) * 100
    wt2 = 100 - wt1
    return finish_result({"wt1": wt1, "wt2": wt2})


def lever_rule(C0, C1, C2, mass):
    if C1 == C2:
        raise ValueError("the two phase compositions must differ")
    require_between_compositions("the overall composition C0", C0, C1, C2, False)
    require_finite("the compositions", (C0, C1, C2))
    for symbol, value in (("C0", C0), ("C1", C1), ("C2", C2)):
        require_percent_composition(symbol, value)
    W1 = (C2 - C0) / (C2 - C1)
    W2 = (C0 - C1) / (C2 - C1)
    result = {"W1": W1, "W2": W2}
    if mass is not None:
        require_positive("the mass", (mass,))
        result["m1"] = W1 * mass
        result["m2"] = W2 * mass
    return finish_result(result)


def iron_carbon_microconstituents(C0, mass):
    if not (carbon_max_in_ferrite < C0 < 2.14):
        raise ValueError("a steel: the carbon content must lie between 0.022 and 2.14 wt%")
    if C0 <= eutectoid_carbon:
        phase = "ferrite"
        W = (eutectoid_carbon - C0) / (eutectoid_carbon - carbon_max_in_ferrite)
    else:
        phase = "cementite"
        W = (C0 - eutectoid_carbon) / (cementite_carbon - eutectoid_carbon)
    W_fe = (cementite_carbon - C0) / (cementite_carbon - carbon_max_in_ferrite)
    fractions = {"W_proeutectoid": W, "W_pearlite": 1 - W, "W_ferrite_total": W_fe,
                 "W_cementite_total": 1 - W_fe}
    if mass is not None:
        require_positive("the mass", (mass,))
        fractions["m_proeutectoid"] = W * mass
        fractions["m_pearlite"] = (1 - W) * mass
        fractions["m_ferrite_total"] = W_fe * mass
        fractions["m_cementite_total"] = (1 - W_fe) * mass
    finished = finish_result(fractions)
    result = {}
    result.update(finished)
    result["proeutectoid_phase"] = phase
    return result


def eutectic_microconstituents(C0, C_alpha, C_E, C_beta):
    if not (C_alpha < C_E < C_beta):
        raise ValueError("compositions must satisfy C_alpha < C_E < C_beta")
    require_between_compositions("C0", C0, C_alpha, C_beta, True)
    require_finite("the compositions", (C0, C_alpha, C_E, C_beta))
    for symbol, value in (("C0", C0), ("C_alpha", C_alpha), ("C_E", C_E), ("C_beta", C_beta)):
        require_percent_composition(symbol, value)
    if C0 <= C_E:
        phase = "alpha"
        W = (C_E - C0) / (C_E - C_alpha)
    else:
        phase = "beta"
        W = (C0 - C_E) / (C_beta - C_E)
    W_a = (C_beta - C0) / (C_beta - C_alpha)
    finished = finish_result({"W_primary": W, "W_eutectic": 1 - W, "W_alpha_total": W_a, "W_beta_total": 1 - W_a})
    result = {}
    result.update(finished)
    result["primary_phase"] = phase
    return result


def gibbs_phase_rule(C, P, pressure):
    C = int(C)
    P = int(P)
    if C < 1 or P < 1:
        raise ValueError("the numbers of components and phases must be at least 1")
    D = C - P
    F = D + (2 if pressure == "variable" else 1)
    if F < 0:
        raise ValueError("more phases than the phase rule allows in equilibrium")
    return {"F": F}


CAPABILITIES = {
    "weight_to_atomic_percent": (weight_to_atomic_percent, ("element1", "element2", "wt1"), {}),
    "atomic_to_weight_percent": (atomic_to_weight_percent, ("element1", "element2", "at1"), {}),
    "lever_rule": (lever_rule, ("C0", "C1", "C2", "mass"), {"mass": None}),
    "iron_carbon_microconstituents": (iron_carbon_microconstituents,
                                      ("C0", "mass"), {"mass": None}),
    "eutectic_microconstituents": (eutectic_microconstituents, ("C0", "C_alpha", "C_E", "C_beta"), {}),
    "gibbs_phase_rule": (gibbs_phase_rule, ("C", "P", "pressure"), {"pressure": "variable"}),
}

if __name__ == "__main__":
    main(sys.argv[1])
