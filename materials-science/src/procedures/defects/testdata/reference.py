# Reference bodies of the defect capabilities, written as plain Python: the same
# operations in the same order, with the same literal kinds, as the runtime is meant to
# compute them. Appended to the shared services (testing/reference_services.py).

boltzmann_constant = 1.380649e-23
avogadro_constant = 6.02214076e23

interstitial_site_table = {
    ("FCC", "octahedral"): 0.41421356237309515,
    ("FCC", "tetrahedral"): 0.22474487139158894,
    ("BCC", "octahedral"): 0.15470053837925168,
    ("BCC", "tetrahedral"): 0.2909944487358056,
}
burgers_factor_table = {"SC": 1.0, "BCC": 0.8660254037844386, "FCC": 0.7071067811865475}
burgers_notation_table = {"SC": "<100>", "BCC": "a/2<111>", "FCC": "a/2<110>"}


def vacancy_concentration(rho, A, Qv, T):
    require_positive("the density, molar mass, formation energy and temperature", (rho, A, Qv, T))
    N = (avogadro_constant * rho) / A
    x = (-Qv) / (boltzmann_constant * T)
    e = math.exp(x)
    return finish_result({
        "N": N,
        "Nv": N * e,
        "fraction": e,
        "log10_Nv": math.log10(N) - (Qv / (boltzmann_constant * T)) / math.log(10),
        "N_per_cm3": N * 1e-06,
    })


def interstitial_site_size(structure, site, R):
    require_positive("the atomic radius", (R,))
    d = interstitial_site_table[(structure, site)]
    return finish_result({"r": d * R, "r_nm": (d * R) * 1000000000.0, "ratio": d})


def burgers_vector(structure, a):
    require_positive("the lattice parameter", (a,))
    f = burgers_factor_table[structure]
    b = f * a
    return {"b": round_result_value(b), "b_nm": round_result_value(b * 1000000000.0),
            "direction": burgers_notation_table[structure]}


def vacancy_formation_energy_fit(T, fraction):
    if len(T) != len(fraction):
        raise ValueError("T and fraction must have the same length")
    for t in T:
        require_positive("each temperature", (t,))
    for f in fraction:
        require_fraction("each vacancy fraction", f, False)
    x = [1 / t for t in T]
    y = [math.log(f) for f in fraction]
    b, a, r2 = fit_line(x, y)
    if 0 <= b:
        raise ValueError("the vacancy fraction must increase with temperature")
    Qv = (-b) * boltzmann_constant
    return finish_result({"Qv_eV": Qv / elementary_charge, "Qv": Qv, "prefactor": math.exp(a), "r_squared": r2})


CAPABILITIES = {
    "vacancy_concentration": (vacancy_concentration, ("rho", "A", "Qv", "T"), {}),
    "interstitial_site_size": (interstitial_site_size, ("structure", "site", "R"), {}),
    "burgers_vector": (burgers_vector, ("structure", "a"), {}),
    "vacancy_formation_energy_fit": (vacancy_formation_energy_fit, ("T", "fraction"), {}),
}

if __name__ == "__main__":
    main(sys.argv[1])
