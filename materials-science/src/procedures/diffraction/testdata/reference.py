# Reference bodies and checks of the diffraction capabilities, written as plain Python:
# the same operations in the same order, with the same literal kinds, as the runtime is
# meant to compute them. They run after the shared services of
# ../../testing/reference_services.py; the differential test feeds the script the same
# inputs as the built-in model and demands the same outcomes to the bit.


sqrt_2 = 1.4142135623730951
pi = 3.141592653589793


# ---------------------------------------------------------------- lattice operations

def validate_indices(name, values):
    for x in values:
        if isinstance(x, (bool, int)):
            continue
        if isinstance(x, float) and int(x) == x:
            continue
        raise ValueError(str(name) + " must be whole numbers")
    if all([int(x) == 0 for x in values]):
        raise ValueError(str(name) + " must not all be zero")
    return [int(x) for x in values]


def validate_cell(a, b, c, alpha, beta, gamma):
    require_positive("the cell lengths", (a, b, c))
    for x in (alpha, beta, gamma):
        if not (0 < x and x < 180):
            raise ValueError("cell angles must lie between 0 and 180 degrees")
    ca = cos_degrees(alpha)
    cb = cos_degrees(beta)
    cg = cos_degrees(gamma)
    q = 1 - ca * ca - cb * cb - cg * cg + ((2 * ca) * cb) * cg
    if q <= 1e-12:
        raise ValueError("the cell angles are incompatible (no cell has them)")
    return q


def cell_metric(a, b, c, alpha, beta, gamma):
    ca = cos_degrees(alpha)
    cb = cos_degrees(beta)
    cg = cos_degrees(gamma)
    return [[a * a, (a * b) * cg, (a * c) * cb],
            [(a * b) * cg, b * b, (b * c) * ca],
            [(a * c) * cb, (b * c) * ca, c * c]]


def reciprocal_metric(G):
    det = (G[0][0] * (G[1][1] * G[2][2] - G[1][2] * G[2][1])
           - G[0][1] * (G[1][0] * G[2][2] - G[1][2] * G[2][0])
           + G[0][2] * (G[1][0] * G[2][1] - G[1][1] * G[2][0]))
    if det <= 0:
        raise ValueError("the cell parameters do not form a cell (the angles are incompatible)")
    adj = [[G[1][1] * G[2][2] - G[1][2] * G[2][1], G[0][2] * G[2][1] - G[0][1] * G[2][2],
            G[0][1] * G[1][2] - G[0][2] * G[1][1]],
           [G[1][2] * G[2][0] - G[1][0] * G[2][2], G[0][0] * G[2][2] - G[0][2] * G[2][0],
            G[0][2] * G[1][0] - G[0][0] * G[1][2]],
           [G[1][0] * G[2][1] - G[1][1] * G[2][0], G[0][1] * G[2][0] - G[0][0] * G[2][1],
            G[0][0] * G[1][1] - G[0][1] * G[1][0]]]
    return [[x / det for x in row] for row in adj]


def metric_dot(G, u, v):
    return py_sum([(u[i] * G[i][j]) * v[j] for i in range(3) for j in range(3)])


# ---------------------------------------------------------------- structure factor

def cubic_structure_factor(structure, h, k, l):
    if structure == "SC":
        return 1.0
    if structure == "BCC":
        return 2.0 if (h + k + l) % 2 == 0 else 0.0
    same = h % 2 == k % 2 and k % 2 == l % 2
    if structure == "FCC":
        return 4.0 if same else 0.0
    if not same:
        return 0.0
    if h % 2:
        return 4 * sqrt_2
    return 8.0 if (h + k + l) % 4 == 0 else 0.0


structure_basis_table = {
    "SC": [(0, 0, 0)],
    "BCC": [(0, 0, 0), (0.5, 0.5, 0.5)],
    "FCC": [(0, 0, 0), (0.5, 0.5, 0), (0.5, 0, 0.5), (0, 0.5, 0.5)],
    "diamond": [(0, 0, 0), (0.5, 0.5, 0), (0.5, 0, 0.5), (0, 0.5, 0.5),
                (0.25, 0.25, 0.25), (0.75, 0.75, 0.25), (0.75, 0.25, 0.75), (0.25, 0.75, 0.75)],
}


def structure_factor_from_basis(structure, h, k, l):
    h, k, l = h % 4, k % 4, l % 4
    C = py_sum([math.cos((2 * pi) * ((h * x + k * y) + l * z)) for (x, y, z) in structure_basis_table[structure]])
    S = py_sum([math.sin((2 * pi) * ((h * x + k * y) + l * z)) for (x, y, z) in structure_basis_table[structure]])
    F = math.hypot(C, S)
    return 0.0 if F < 1e-9 else F


def structure_factor_cubic(structure, h, k, l):
    h, k, l = validate_indices("the Miller indices", (h, k, l))
    F = cubic_structure_factor(structure, h, k, l)
    return finish_result({"F_over_f": F, "F2_over_f2": F * F, "allowed": 0 < F})


def allowed_reflections_cubic(structure, count):
    count = int(count)
    if not (1 <= count <= 15):
        raise ValueError("count must be between 1 and 15")
    found = []
    N = 1
    while len(found) < count:
        ok = False
        m = int(math.isqrt(N))
        for h in range(m + 1):
            for k in range(h + 1):
                rem = (N - h * h) - k * k
                if rem < 0:
                    continue
                l = math.isqrt(rem)
                if l * l == rem and l <= k and 0 < cubic_structure_factor(structure, h, k, l):
                    ok = True
        if ok:
            found.append(N)
        N += 1
    return {"N_values": found, "N_last": found[-1], "N_first": found[0]}


# ---------------------------------------------------------------- Bragg's law

def order(n):
    n = int(n)
    if n < 1:
        raise ValueError("the order n must be a positive whole number")
    return n


def bragg_angle_range(theta):
    if not (0 < theta and theta < 90):
        raise ValueError("the Bragg angle theta must lie between 0 and 90 degrees")


def bragg_wavelength(d, theta, n):
    require_positive("the spacing", (d,))
    n = order(n)
    bragg_angle_range(theta)
    lam = ((2 * d) * math.sin(math.radians(theta))) / n
    return finish_result({"lam": lam, "lam_nm": lam * 1e9})


def bragg_spacing(lam, theta, n):
    require_positive("the wavelength", (lam,))
    n = order(n)
    bragg_angle_range(theta)
    p = n * lam
    q = 2 * math.sin(math.radians(theta))
    d = p / q
    return finish_result({"d": d, "d_nm": d * 1e9})


def bragg_angle(d, lam, n):
    require_positive("the spacing and wavelength", (d, lam))
    n = order(n)
    s = (n * lam) / (2 * d)
    if not s < 1:
        raise ValueError("n lambda must be smaller than 2d (no reflection otherwise)")
    theta_deg = math.degrees(math.asin(s))
    return finish_result({"theta_deg": theta_deg, "two_theta_deg": 2 * theta_deg})


def cubic_reflection_angle(a, h, k, l, lam):
    require_positive("the lattice parameter and wavelength", (a, lam))
    h, k, l = validate_indices("the Miller indices", (h, k, l))
    N = (h * h + k * k) + l * l
    d = a / math.sqrt(N)
    s = lam / (2 * d)
    if not s < 1:
        raise ValueError("this reflection does not occur at this wavelength (lambda >= 2d)")
    theta_deg = math.degrees(math.asin(s))
    return finish_result({"d_nm": d * 1e9, "theta_deg": theta_deg, "two_theta_deg": 2 * theta_deg})


# ---------------------------------------------------------------- interplanar spacings

def binary_exponent(x):
    return math.frexp(x)[1] - 1


def general_d_spacing(a, b, c, alpha, beta, gamma, h, k, l):
    validate_cell(a, b, c, alpha, beta, gamma)
    hkl = validate_indices("the Miller indices", (h, k, l))
    exponents = [binary_exponent(e) for e in (a, b, c)]
    E = min(e for e, i in zip(exponents, hkl) if i)
    edges = [x / math.ldexp(1.0, e) for x, e in zip((a, b, c), exponents)]
    x = [i * math.ldexp(1.0, E - e) if i else i for i, e in zip(hkl, exponents)]
    G = cell_metric(edges[0], edges[1], edges[2], alpha, beta, gamma)
    Gs = reciprocal_metric(G)
    s = metric_dot(Gs, x, x)
    return (1 / math.sqrt(s)) * math.ldexp(1.0, E)


def d_spacing_by_family(family, inputs):
    if family == "cubic":
        cell = (inputs["a"], inputs["a"], inputs["a"], 90, 90, 90)
    elif family == "tetragonal":
        cell = (inputs["a"], inputs["a"], inputs["c"], 90, 90, 90)
    elif family == "orthorhombic":
        cell = (inputs["a"], inputs["b"], inputs["c"], 90, 90, 90)
    elif family == "hexagonal":
        cell = (inputs["a"], inputs["a"], inputs["c"], 90, 90, 120)
    else:
        cell = (inputs["a"], inputs["b"], inputs["c"], inputs["alpha"], inputs["beta"], inputs["gamma"])
    return general_d_spacing(*cell, inputs["h"], inputs["k"], inputs["l"])


def edges_in_unit(edges, indexed):
    unit = math.ldexp(1.0, min(binary_exponent(e) for e, used in zip(edges, indexed) if used))
    return unit, [e / unit if used else 1.0 for e, used in zip(edges, indexed)]


def spacing_result(d):
    return finish_result({"d": d, "d_nm": d * 1e9})


def d_spacing_cubic(a, h, k, l):
    require_positive("the lattice parameter", (a,))
    h, k, l = validate_indices("the Miller indices", (h, k, l))
    return spacing_result(a / math.sqrt((h * h + k * k) + l * l))


def d_spacing_tetragonal(a, c, h, k, l):
    require_positive("the lattice parameters", (a, c))
    h, k, l = validate_indices("the Miller indices", (h, k, l))
    unit, (a, c) = edges_in_unit((a, c), (h != 0 or k != 0, l != 0))
    return spacing_result((1 / math.sqrt((h * h + k * k) / (a * a) + (l * l) / (c * c))) * unit)


def d_spacing_orthorhombic(a, b, c, h, k, l):
    require_positive("the lattice parameters", (a, b, c))
    h, k, l = validate_indices("the Miller indices", (h, k, l))
    unit, (a, b, c) = edges_in_unit((a, b, c), (h != 0, k != 0, l != 0))
    return spacing_result((1 / math.sqrt(((h * h) / (a * a) + (k * k) / (b * b)) + (l * l) / (c * c))) * unit)


def d_spacing_hexagonal(a, c, h, k, l, i):
    require_positive("the lattice parameters", (a, c))
    h, k, l = validate_indices("the Miller indices", (h, k, l))
    if i is not None:
        if not int(i) == -(h + k):
            raise ValueError("in (h k i l) the index i must equal -(h + k)")
    unit, (a, c) = edges_in_unit((a, c), (h != 0 or k != 0, l != 0))
    f = 4 / 3
    return spacing_result((1 / math.sqrt((f * ((h * h + h * k) + k * k)) / (a * a) + (l * l) / (c * c))) * unit)


def d_spacing_triclinic(a, b, c, alpha, beta, gamma, h, k, l):
    return spacing_result(general_d_spacing(a, b, c, alpha, beta, gamma, h, k, l))


# ---------------------------------------------------------------- checks

def rerun_core(body, names, defaults, inputs, result):
    try:
        args = [inputs.get(n, defaults[n]) if n in defaults else inputs[n] for n in names]
        again = body(*args)
    except Exception:
        return math.inf
    worst = 0.0
    for key, value in again.items():
        if key not in result:
            return math.inf
        worst = max(worst, value_deviation(result[key], value))
    return worst


class BeyondTheCell(Exception):
    pass


def family_core(family, inputs, result):
    try:
        d = d_spacing_by_family(family, dict(inputs))
        if isinstance(d, float) and not math.isfinite(d):
            raise OverflowError()
    except (ValueError, ZeroDivisionError, OverflowError):
        raise BeyondTheCell()
    except Exception:
        return math.inf
    return max(value_deviation(result.get("d"), d), value_deviation(result.get("d_nm"), d * 1e9))


def basis_core(inputs, result):
    try:
        F = structure_factor_from_basis(inputs["structure"], int(inputs["h"]), int(inputs["k"]), int(inputs["l"]))
    except Exception:
        return math.inf
    dev1 = abs(float(result["F_over_f"]) - F)
    dev2 = abs(float(result["F2_over_f2"]) - F * F) / max(1.0, F * F)
    dev3 = 0.0 if result["allowed"] == (0 < F) else 1.0
    return max(dev1, dev2, dev3)


# key: body, parameter names, defaults of the optional ones, core
CAPABILITIES = {
    "allowed_reflections_cubic": (allowed_reflections_cubic, ("structure", "count"), {"count": 6}, "rerun"),
    "bragg_angle": (bragg_angle, ("d", "lam", "n"), {"n": 1}, "rerun"),
    "bragg_spacing": (bragg_spacing, ("lam", "theta", "n"), {"n": 1}, "rerun"),
    "bragg_wavelength": (bragg_wavelength, ("d", "theta", "n"), {"n": 1}, "rerun"),
    "cubic_reflection_angle": (cubic_reflection_angle, ("a", "h", "k", "l", "lam"), {}, "rerun"),
    "d_spacing_cubic": (d_spacing_cubic, ("a", "h", "k", "l"), {}, "cubic"),
    "d_spacing_hexagonal": (d_spacing_hexagonal, ("a", "c", "h", "k", "l", "i"), {"i": None}, "hexagonal"),
    "d_spacing_orthorhombic": (d_spacing_orthorhombic, ("a", "b", "c", "h", "k", "l"), {}, "orthorhombic"),
    "d_spacing_tetragonal": (d_spacing_tetragonal, ("a", "c", "h", "k", "l"), {}, "tetragonal"),
    "d_spacing_triclinic": (d_spacing_triclinic, ("a", "b", "c", "alpha", "beta", "gamma", "h", "k", "l"), {},
                            "triclinic"),
    "structure_factor_cubic": (structure_factor_cubic, ("structure", "h", "k", "l"), {}, "basis"),
}


def run_capability(key, inputs):
    body, names, defaults, core = CAPABILITIES[key]
    if any(n not in inputs and n not in defaults for n in names):
        return ("F",)
    clear_range_flags()
    try:
        result = body(*[inputs.get(n, defaults.get(n)) for n in names])
    except Exception as e:
        refusal = refusal_of(e, inputs)
        return ("F",) if refusal is None else ("R", refusal)
    if not isinstance(result, dict):
        return ("F",)
    refusal = out_of_range_refusal(result)
    if refusal is not None:
        return ("R", refusal)
    if core == "rerun":
        residual = rerun_core(body, names, defaults, inputs, result)
    elif core == "basis":
        residual = basis_core(inputs, result)
    else:
        try:
            residual = family_core(core, inputs, result)
        except BeyondTheCell:
            return ("R", "with these inputs, the lattice parameters differ too much in size for the spacing to be "
                         "checked within the range of numbers this program can represent (about 1e-308 to 1.8e308)")
    return ("C", float(residual), list(result.items()))


# ---------------------------------------------------------------- output lines

# Kept apart from the shared output_text: lists (the reflection lists) are written as
# l:<compact JSON list>, and there is no str branch.
def output_text(value):
    if isinstance(value, bool):
        return "b:" + ("true" if value else "false")
    if isinstance(value, int):
        return "i:" + str(value)
    if isinstance(value, float):
        if not math.isfinite(value):
            return "null"
        return "f:" + json_float_text(value) + ":" + hex_bits(value)
    if isinstance(value, list):
        return "l:[" + ",".join(str(x) for x in value) + "]"
    return "?:" + repr(value)


if __name__ == "__main__":
    main(sys.argv[1])
