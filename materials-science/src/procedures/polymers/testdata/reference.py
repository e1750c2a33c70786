# Reference bodies of the polymer capabilities, written as plain Python from their
# descriptions; they run after the shared services of ../../testing/reference_services.py.


def rubber_elasticity(rho, Mc, T, stretch):
    require_positive("the density, Mc, temperature and stretch", (rho, Mc, T, stretch))
    G = ((rho * gas_constant) * T) / Mc
    sigma = G * (stretch - stretch ** (-2))
    return finish_result({"G_MPa": G / 1e6, "stress_MPa": sigma / 1e6, "true_stress_MPa": (sigma * stretch) / 1e6})


def maxwell_stress_relaxation(sigma0, E, eta, t):
    require_positive("the stress, modulus and viscosity", (sigma0, E, eta))
    if t < 0:
        raise ValueError("the time must not be negative")
    tau = eta / E
    x = (-t) / tau
    ratio = math.exp(x)
    return finish_result({"sigma_t": sigma0 * ratio, "sigma_t_MPa": (sigma0 * ratio) / 1e6, "tau": tau,
                          "ratio": ratio})


def kelvin_voigt_creep(sigma0, E, eta, t):
    require_positive("the stress, modulus and viscosity", (sigma0, E, eta))
    if t < 0:
        raise ValueError("the time must not be negative")
    tau = eta / E
    x = (-t) / tau
    fraction = -math.expm1(x)
    strain = (sigma0 / E) * fraction
    return finish_result({"strain": strain, "fraction_of_elastic": fraction, "tau": tau})


ANGLE = "the bond angle must lie between 90 and 180 degrees"


def polymer_chain_dimensions(n, l, theta):
    n = int(n)
    if n < 1:
        raise ValueError("the number of bonds must be at least 1")
    require_positive("the bond length", (l,))
    if not (90 < theta < 180):
        raise ValueError(ANGLE)
    c = -cos_degrees(theta)
    # An angle whose cosine rounds to -1 is refused like 180 itself.
    if c == 1:
        raise ValueError(ANGLE)
    if abs(c) < 1e-15:
        r2 = (n * l) * l
    else:
        s = (n * l) * l
        a = (1 + c) / (1 - c)
        t = 2 * c
        u = 1 - c ** n
        num = t * u
        den = n * (1 - c) ** 2
        r2 = s * (a - num / den)
    return finish_result({
        "r_rms": math.sqrt(r2),
        "r_rms_nm": math.sqrt(r2) * 1e9,
        "C_n": r2 / ((n * l) * l),
        "contour_nm": ((n * l) * math.sin(math.radians(theta) / 2)) * 1e9,
    })


FRACTIONS = "fractions must be non-negative and not all zero"


def molecular_weight_averages(M, fraction, basis):
    if len(M) != len(fraction):
        raise ValueError("M and fraction must have the same length")
    for m in M:
        require_positive("every molecular weight", (m,))
    if any(f < 0 for f in fraction):
        raise ValueError(FRACTIONS)
    if py_sum(fraction) <= 0:
        raise ValueError(FRACTIONS)
    total = py_sum(fraction)
    normalised = [f / total for f in fraction]
    if basis == "number":
        Mn = py_sum([x * m for x, m in zip(normalised, M)])
        Mw = py_sum([(x * m) * m for x, m in zip(normalised, M)]) / Mn
    else:
        Mw = py_sum([w * m for w, m in zip(normalised, M)])
        Mn = 1 / py_sum([w / m for w, m in zip(normalised, M)])
    return finish_result({"Mn": Mn, "Mw": Mw, "PDI": Mw / Mn})


def polymer_crystallinity(rho_s, rho_c, rho_a):
    require_positive("the densities", (rho_s, rho_c, rho_a))
    if not (rho_a < rho_s < rho_c):
        raise ValueError("the sample density must lie between the amorphous and the crystalline densities")
    return finish_result({"crystallinity_percent": ((rho_c * (rho_s - rho_a)) / (rho_s * (rho_c - rho_a))) * 100})


def degree_of_polymerization(formula, Mn):
    require_positive("the number-average molecular weight", (Mn,))
    m = molar_mass_of_formula(formula)
    if m == 0:
        raise ValueError("the repeat-unit formula has no mass (every count is zero)")
    return finish_result({"repeat_unit_g_mol": m, "DP": (Mn * 1000) / m})


def copolymer_degree_of_polymerization(formula1, formula2, f1, Mn):
    require_fraction("the mole fraction of repeat unit 1", f1, True)
    require_positive("Mn", (Mn,))
    m1 = molar_mass_of_formula(formula1)
    m2 = molar_mass_of_formula(formula2)
    m_avg = (f1 * m1) + ((1 - f1) * m2)
    if m_avg == 0:
        raise ValueError("the repeat-unit formulas have no mass at this mole fraction (every count is zero)")
    return finish_result({"m_avg_g_mol": m_avg, "DP": (Mn * 1000) / m_avg})


CAPABILITIES = {
    "rubber_elasticity": (rubber_elasticity, ("rho", "Mc", "T", "stretch"), {}),
    "maxwell_stress_relaxation": (maxwell_stress_relaxation, ("sigma0", "E", "eta", "t"), {}),
    "kelvin_voigt_creep": (kelvin_voigt_creep, ("sigma0", "E", "eta", "t"), {}),
    "polymer_chain_dimensions": (polymer_chain_dimensions, ("n", "l", "theta"), {"theta": 109.47}),
    "molecular_weight_averages": (molecular_weight_averages, ("M", "fraction", "basis"), {"basis": "number"}),
    "polymer_crystallinity": (polymer_crystallinity, ("rho_s", "rho_c", "rho_a"), {}),
    "degree_of_polymerization": (degree_of_polymerization, ("formula", "Mn"), {}),
    "copolymer_degree_of_polymerization": (copolymer_degree_of_polymerization,
                                           ("formula1", "formula2", "f1", "Mn"), {}),
}

if __name__ == "__main__":
    main(sys.argv[1])
