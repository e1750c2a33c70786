# Reference bodies of the electronic capabilities, written as plain Python: the same
# operations in the same order, with the same literal kinds, as the runtime is meant to
# compute them. Appended to the shared services (testing/reference_services.py).

boltzmann_constant = 1.380649e-23
avogadro_constant = 6.02214076e23

planck_constant = 6.62607015e-34
electron_mass = 9.1093837139e-31
reduced_planck_constant = 1.0545718176461565e-34
vacuum_permittivity = 8.8541878188e-12


def effective_density_of_states(m, T):
    h = planck_constant
    return 2 * ((((((2 * 3.141592653589793) * m) * electron_mass) * boltzmann_constant) * T) / (h * h)) ** 1.5


def doped_carrier_concentrations(Nd, Na, ni):
    diff = Nd - Na
    D = math.sqrt((0.25 * diff) * diff + ni * ni)
    if 0 <= diff:
        n = 0.5 * diff + D
        p = (ni * ni) / n
    else:
        p = (-0.5) * diff + D
        n = (ni * ni) / p
    return (n, p)


def intrinsic_carrier_concentration(Eg, T, me, mh):
    require_positive("the band gap, temperature and effective masses", (Eg, T, me, mh))
    Nc = effective_density_of_states(me, T)
    Nv = effective_density_of_states(mh, T)
    ln_ni = 0.5 * math.log(Nc * Nv) - Eg / ((2 * boltzmann_constant) * T)
    return finish_result({
        "Nc": Nc,
        "Nv": Nv,
        "ni": math.exp(ln_ni),
        "log10_ni": ln_ni / math.log(10),
        "log10_Nc": math.log10(Nc),
        "Ei_offset_meV": ((((0.75 * boltzmann_constant) * T) * math.log(mh / me)) / elementary_charge) * 1000,
    })


def extrinsic_carrier_concentration(Nd, Na, ni, T):
    if not (0 <= Nd and 0 <= Na and math.isfinite(Nd) and math.isfinite(Na)):
        raise ValueError("the donor and acceptor concentrations must be zero or positive")
    require_positive("the intrinsic concentration", (ni,))
    n, p = doped_carrier_concentrations(Nd, Na, ni)
    result = {
        "n": n,
        "p": p,
        "log10_n": math.log10(n),
        "log10_p": math.log10(p),
        "carrier_type": "n-type" if n > p else "p-type" if p > n else "intrinsic",
    }
    if T is not None:
        require_positive("the temperature", (T,))
        result["EF_minus_Ei_eV"] = ((boltzmann_constant * T) / elementary_charge) * math.log(n / ni)
    return finish_result(result)


def band_gap_from_conductivity(T, sigma):
    if len(T) != len(sigma):
        raise ValueError("T and sigma must have the same length")
    for v in list(T) + list(sigma):
        require_positive("every temperature and conductivity", (v,))
    x = [1 / t for t in T]
    y = [math.log(s) for s in sigma]
    b, a, r2 = fit_line(x, y)
    if 0 <= b:
        raise ValueError("an intrinsic conductivity rises with temperature")
    Eg_eV = ((-2 * b) * boltzmann_constant) / elementary_charge
    return finish_result({"Eg_eV": Eg_eV, "prefactor": math.exp(a), "r_squared": r2})


def fermi_energy_free_electron(rho, A, valence):
    require_positive("the density, molar mass and valence", (rho, A, valence))
    n = ((valence * avogadro_constant) * rho) / A
    pref = (reduced_planck_constant * reduced_planck_constant) / (2 * electron_mass)
    pi = 3.141592653589793
    EF = pref * (((3 * pi) * pi) * n) ** (2 / 3)
    return finish_result({
        "n": n,
        "log10_n": math.log10(n),
        "EF": EF,
        "EF_eV": EF / elementary_charge,
        "TF": EF / boltzmann_constant,
        "vF": math.sqrt((2 * EF) / electron_mass),
    })


def pn_junction_built_in_potential(Na, Nd, ni, T, eps_r):
    require_positive("Na, Nd, ni and T", (Na, Nd, ni, T))
    n_n, p_n = doped_carrier_concentrations(Nd, 0.0, ni)
    n_p, p_p = doped_carrier_concentrations(0.0, Na, ni)
    Vt = (boltzmann_constant * T) / elementary_charge
    V_bi = Vt * math.log((n_n * p_p) / (ni * ni))
    result = {"V_bi": V_bi, "V_bi_approx": Vt * (math.log(Na / ni) + math.log(Nd / ni)), "thermal_voltage": Vt}
    if eps_r is not None:
        require_positive("the relative permittivity", (eps_r,))
        if V_bi <= 0:
            raise ValueError("no depletion region for a non-positive built-in potential")
        W = math.sqrt(((((2 * eps_r) * vacuum_permittivity) * V_bi) / elementary_charge) * ((1 / Na) + (1 / Nd)))
        result["W"] = W
        result["W_um"] = W * 1000000.0
        result["x_n_um"] = ((W * Na) / (Na + Nd)) * 1000000.0
        result["x_p_um"] = ((W * Nd) / (Na + Nd)) * 1000000.0
    return finish_result(result)


CAPABILITIES = {
    "intrinsic_carrier_concentration": (intrinsic_carrier_concentration, ("Eg", "T", "me", "mh"), {"me": 1.0, "mh": 1.0}),
    "extrinsic_carrier_concentration": (extrinsic_carrier_concentration, ("Nd", "Na", "ni", "T"), {"T": None}),
    "band_gap_from_conductivity": (band_gap_from_conductivity, ("T", "sigma"), {}),
    "fermi_energy_free_electron": (fermi_energy_free_electron, ("rho", "A", "valence"), {}),
    "pn_junction_built_in_potential": (pn_junction_built_in_potential, ("Na", "Nd", "ni", "T", "eps_r"), {"eps_r": None}),
}

if __name__ == "__main__":
    main(sys.argv[1])
