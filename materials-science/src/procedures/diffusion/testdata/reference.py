# Reference bodies of the diffusion capabilities, written as plain Python: the same
# operations in the same order, with the same literal kinds, as the runtime is meant to
# compute them. Appended to the shared services (testing/reference_services.py).


def erf_concentration_profile(C0, Cs, x, D, t):
    d = Cs - C0
    s = math.sqrt(D * t)
    z = x / (2 * s)
    e = math.erf(z)
    return Cs - d * e


def inverse_erf(r):
    if not (0 < r < 1):
        raise ValueError("the concentration must lie strictly between the initial and the surface values")
    lo, hi = (0.0, 6.0)
    for _ in range(200):
        mid = (lo + hi) / 2
        if mid in (lo, hi):
            break
        if math.erf(mid) < r:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def fick_second_law_concentration(C0, Cs, x, D, t):
    require_positive("x, D and t", (x, D, t))
    if Cs == C0:
        raise ValueError("the surface and initial concentrations must differ")
    require_finite("C0 and Cs", (C0, Cs))
    z = x / (2 * math.sqrt(D * t))
    Cx = erf_concentration_profile(C0, Cs, x, D, t)
    if z < 2:
        ratio = (Cx - C0) / (Cs - C0)
    else:
        ratio = 0.0 if 26.5 < z else math.erfc(z)
    return finish_result({"Cx": Cx, "z": z, "ratio": ratio})


def fick_first_law_flux(D, C1, C2, x1, x2):
    require_positive("the diffusion coefficient", (D,))
    if x1 == x2:
        raise ValueError("the two positions must differ")
    require_finite("C1 and C2", (C1, C2))
    J = ((-D) * (C2 - C1)) / (x2 - x1)
    return finish_result({"J": J, "J_per_hour": J * 3600})


def diffusion_arrhenius_fit(T, D, T_target):
    if len(T) != len(D):
        raise ValueError("T and D must have the same length")
    for v in list(T) + list(D):
        require_positive("every temperature and diffusion coefficient", (v,))
    x = [1 / t for t in T]
    y = [math.log(d) for d in D]
    b, a, r2 = fit_line(x, y)
    if 0 <= b:
        raise ValueError("D must increase with temperature (a positive activation energy)")
    Q = (-b) * gas_constant
    result = {"Q": Q, "Q_kJmol": Q / 1000, "D0": math.exp(a), "log10_D0": a / math.log(10), "r_squared": r2}
    if T_target is not None:
        require_positive("the target temperature", (T_target,))
        lnD = a + b / T_target
        result["D_target"] = math.exp(lnD)
        result["log10_D_target"] = lnD / math.log(10)
    return finish_result(result)


def arrhenius_diffusivity(D0, Q, T):
    require_positive("D0, Q and T", (D0, Q, T))
    Q_over_RT = Q / (gas_constant * T)
    D = D0 * math.exp(-(Q_over_RT))
    log10_D = math.log10(D0) - Q_over_RT / math.log(10)
    return finish_result({"D": D, "log10_D": log10_D, "Q_over_RT": Q_over_RT})


def target_ratio(C0, Cs, Cx):
    if Cs == C0:
        raise ValueError("the surface and initial concentrations must differ")
    r = (Cs - Cx) / (Cs - C0)
    if not (0.002 < r < 0.998):
        raise ValueError("the target concentration must lie strictly between C0 and Cs (and not within 0.2 % of either)")
    return r


def diffusion_time_to_concentration(C0, Cs, Cx, x, D):
    require_positive("x and D", (x, D))
    z = inverse_erf(target_ratio(C0, Cs, Cx))
    t = (x * x) / (((4 * D) * z) * z)
    return finish_result({"t": t, "t_hours": t / 3600, "z": z})


def diffusion_depth_of_concentration(C0, Cs, Cx, D, t):
    require_positive("D and t", (D, t))
    z = inverse_erf(target_ratio(C0, Cs, Cx))
    x = (2 * z) * math.sqrt(D * t)
    return finish_result({"x": x, "x_mm": x * 1000.0, "z": z})


def inverse_erf_only(r):
    # Not a capability: the bare bisection, unfinished, for the test of its own.
    return {"z": inverse_erf(r)}


CAPABILITIES = {
    "fick_second_law_concentration": (fick_second_law_concentration, ("C0", "Cs", "x", "D", "t"), {}),
    "fick_first_law_flux": (fick_first_law_flux, ("D", "C1", "C2", "x1", "x2"), {}),
    "diffusion_arrhenius_fit": (diffusion_arrhenius_fit, ("T", "D", "T_target"), {"T_target": None}),
    "arrhenius_diffusivity": (arrhenius_diffusivity, ("D0", "Q", "T"), {}),
    "diffusion_time_to_concentration": (diffusion_time_to_concentration, ("C0", "Cs", "Cx", "x", "D"), {}),
    "diffusion_depth_of_concentration": (diffusion_depth_of_concentration, ("C0", "Cs", "Cx", "D", "t"), {}),
    "@inverse_erf": (inverse_erf_only, ("r",), {}),
}

if __name__ == "__main__":
    main(sys.argv[1])
