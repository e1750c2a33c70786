# Reference bodies of the phase-transformation capabilities, written as plain Python from
# their descriptions; they run after the shared services of ../../testing/reference_services.py.


def homogeneous_nucleation(gamma, dHf, Tm, T):
    require_positive("gamma, the latent heat and the melting temperature", (gamma, dHf, Tm))
    if not (0 < T < Tm):
        raise ValueError("the temperature must lie below the melting point (undercooled liquid)")
    dGv = ((-dHf) * (Tm - T)) / Tm
    r_star = ((-2) * gamma) / dGv
    dG_star = ((16 * 3.141592653589793) * gamma ** 3) / ((3 * dGv) * dGv)
    return finish_result({
        "undercooling": Tm - T,
        "dGv_MJ_m3": dGv / 1e6,
        "r_star": r_star,
        "r_star_nm": r_star * 1e9,
        "dG_star": dG_star,
        "dG_star_eV": dG_star / elementary_charge,
    })


def avrami_kinetics(t, y, y_target):
    if len(t) != len(y):
        raise ValueError("t and y must have the same length")
    for v in t:
        require_positive("every time", (v,))
    for v in y:
        require_fraction("every transformed fraction", v, False)
    X = [math.log(v) for v in t]
    Y = [math.log(-math.log1p(-v)) for v in y]
    n, b, r2 = fit_line(X, Y)
    if n <= 0:
        raise ValueError("the transformed fraction must increase with time")
    k = math.exp(b)
    result = {"n": n, "k": k, "log10_k": b / math.log(10), "t_half": (math.log(2) / k) ** (1 / n), "r_squared": r2}
    if y_target is not None:
        require_fraction("the target fraction", y_target, False)
        result["t_target"] = ((-math.log1p(-y_target)) / k) ** (1 / n)
    return finish_result(result)


CAPABILITIES = {
    "homogeneous_nucleation": (homogeneous_nucleation, ("gamma", "dHf", "Tm", "T"), {}),
    "avrami_kinetics": (avrami_kinetics, ("t", "y", "y_target"), {"y_target": None}),
}

if __name__ == "__main__":
    main(sys.argv[1])
