# Reference bodies of the thermal capabilities, written as plain Python: the same
# operations in the same order, with the same literal kinds, as the runtime is meant to
# compute them. Appended to the shared services (testing/reference_services.py).
# The Debye heat capacity is the engine's native quadrature, transcribed here in doubles.

lorenz_number = 2.443004509073667e-08


def require_finite_change(dT):
    if not math.isfinite(dT):
        raise ValueError("the temperature change must be a number")


def linear_thermal_expansion(alpha, L0, dT):
    require_positive("alpha and L0", (alpha, L0))
    require_finite_change(dT)
    dL = (alpha * L0) * dT
    if L0 + dL <= 0:
        raise ValueError("the length change exceeds the length (outside the linear range)")
    return finish_result({"dL": dL, "dL_mm": dL * 1000.0, "L": L0 + dL, "strain": alpha * dT})


def volumetric_thermal_expansion(alpha, V0, dT):
    require_positive("alpha and V0", (alpha, V0))
    require_finite_change(dT)
    x = alpha * dT
    if x <= -1:
        raise ValueError("the strain alpha dT must exceed -1")
    beta = 3 * alpha
    dV = (beta * V0) * dT
    dV_exact = (V0 * x) * ((3 + 3 * x) + x * x)
    return finish_result({"beta": beta, "dV": dV, "dV_cm3": dV * 1000000.0, "V": V0 + dV, "dV_exact": dV_exact,
                          "dV_exact_cm3": dV_exact * 1000000.0})


def einstein_heat_capacity(theta_E, T):
    require_positive("the Einstein temperature and the temperature", (theta_E, T))
    x = theta_E / T
    if 700 < x:
        raise ValueError("T is far below theta_E: the heat capacity underflows to 0")
    Cv = ((((3 * gas_constant) * x) * x) * math.exp(-x)) / ((-math.expm1(-x)) ** 2)
    return finish_result({"Cv": Cv, "Cv_over_3R": Cv / (3 * gas_constant)})


def legendre_nodes():
    nodes = []
    for i in range(10):
        t = math.cos((i + 0.75) * math.pi / 20.5)
        derivative = 0.0
        for _ in range(100):
            p0, p1 = 1.0, t
            for k in range(2, 21):
                p0, p1 = p1, ((2 * k - 1) * t * p1 - (k - 1) * p0) / k
            derivative = 20 * (t * p1 - p0) / (t * t - 1)
            step = p1 / derivative
            t -= step
            if abs(step) <= 1e-16:
                break
        nodes.append((t, 2 / ((1 - t * t) * derivative * derivative)))
    return nodes


def debye_helper(theta_D, T):
    def as_double(v):
        if isinstance(v, (bool, int, float)):
            return float(v)
        return math.nan
    theta_D = as_double(theta_D)
    T = as_double(T)
    for v in (theta_D, T):
        if not (v > 0 and math.isfinite(v)):
            raise ValueError("the Debye temperature and the temperature must be a positive number")
    x_D = theta_D / T
    if x_D > 300.0:
        raise ValueError("T is below theta_D/300: use the low-temperature T^3 law")
    if x_D < 3.371339845587423e-05:
        x2 = x_D * x_D
        Cv = 24.94338785445972 * (1.0 - x2 / 20.0 + x2 * x2 / 560.0)
        return {"Cv": round_result_value(Cv), "Cv_over_3R": round_result_value(Cv / 24.94338785445972)}
    positive = legendre_nodes()
    ordered = positive + [(-t, w) for t, w in reversed(positive)]
    n = max(math.ceil(x_D), 1)
    h = x_D / n
    panels = [((n - 1) * h, x_D)] + [((j - 1) * h, j * h) for j in range(n - 1, 0, -1)]
    integral = 0.0
    for lo, hi in panels:
        m = (lo + hi) / 2
        r = (hi - lo) / 2
        s = 0.0
        for t, w in ordered:
            x = t * r + m
            em = math.exp(-x)
            d = math.expm1(-x)
            s += w * x ** 4 * em / (d * d)
        integral += r * s
    Cv = integral * ((T / theta_D) ** 3 * 74.83016356337916)
    return {"Cv": round_result_value(Cv), "Cv_over_3R": round_result_value(Cv / 24.94338785445972)}


def debye_heat_capacity(theta_D, T):
    return debye_helper(theta_D, T)


def wiedemann_franz(T, sigma, rho):
    require_positive("the temperature", (T,))
    if (sigma is None) == (rho is None):
        raise ValueError("give exactly one of the conductivity sigma and the resistivity rho")
    if sigma is not None:
        s = sigma
    else:
        s = 1 / rho if 0 < rho else -1
    require_positive("the conductivity", (s,))
    return finish_result({"kappa": (lorenz_number * s) * T, "lorenz": lorenz_number})


CAPABILITIES = {
    "linear_thermal_expansion": (linear_thermal_expansion, ("alpha", "L0", "dT"), {}),
    "volumetric_thermal_expansion": (volumetric_thermal_expansion, ("alpha", "V0", "dT"), {}),
    "einstein_heat_capacity": (einstein_heat_capacity, ("theta_E", "T"), {}),
    "debye_heat_capacity": (debye_heat_capacity, ("theta_D", "T"), {}),
    "wiedemann_franz": (wiedemann_franz, ("T", "sigma", "rho"), {"sigma": None, "rho": None}),
}

if __name__ == "__main__":
    main(sys.argv[1])
