# Reference bodies and checks of the crystal-structure capabilities, written as plain
# Python: the same operations in the same order, with the same literal kinds, as the
# runtime is meant to compute them. They run after the shared services of
# ../../testing/reference_services.py; the differential test feeds the script the same
# inputs as the built-in model and demands the same outputs to the bit. A line whose key
# is "@lattice" runs the lattice routines on their own and prints their unfinished results.

from fractions import Fraction


# ---------------------------------------------------------------- module constants

avogadro_constant = 6.02214076e23
sqrt_2 = 1.4142135623730951
sqrt_3 = 1.7320508075688772
sqrt_8_over_3 = 1.632993161855452
pi = 3.141592653589793

burgers_factor_table = {"SC": 1.0, "BCC": 0.8660254037844386, "FCC": 0.7071067811865475}
lattice_factor_table = {"SC": 2.0, "BCC": 2.3094010767585034, "FCC": 2.8284271247461903,
                        "diamond": 4.618802153517007, "HCP": 2.0}
atoms_per_cell_table = {"SC": 1, "BCC": 2, "FCC": 4, "diamond": 8, "HCP": 6}
coordination_number_table = {"SC": 6, "BCC": 8, "FCC": 12, "diamond": 4, "HCP": 12}
ceramic_prototype_table = {
    "rocksalt": (4, 1, 2.0),
    "CsCl": (1, 1, 1.1547005383792517),
    "zincblende": (4, 1, 2.3094010767585034),
    "fluorite": (4, 2, 2.3094010767585034),
}
radius_ratio_table = [
    (0.15470053837925168, 3, "triangular"),
    (0.22474487139158894, 4, "tetrahedral"),
    (0.41421356237309515, 6, "octahedral"),
    (0.7320508075688772, 8, "cubic"),
]
space_group_table = {
    "SC": (221, "Pm-3m"), "BCC": (229, "Im-3m"), "FCC": (225, "Fm-3m"),
    "HCP": (194, "P6_3/mmc"), "diamond": (227, "Fd-3m"), "rocksalt": (225, "Fm-3m"),
    "CsCl": (221, "Pm-3m"), "zincblende": (216, "F-43m"), "fluorite": (225, "Fm-3m"),
}


# ---------------------------------------------------------------- lattice routines

def validate_cell(a, b, c, alpha, beta, gamma):
    require_positive("the cell lengths", (a, b, c))
    for x in (alpha, beta, gamma):
        if not (0 < x < 180):
            raise ValueError("cell angles must lie between 0 and 180 degrees")
    ca = cos_degrees(alpha)
    cb = cos_degrees(beta)
    cg = cos_degrees(gamma)
    q = ((1 - ca * ca) - cb * cb) - cg * cg + ((2 * ca) * cb) * cg
    if q <= 1e-12:
        raise ValueError("the cell angles are incompatible (no cell has them)")
    return q


def validate_indices(name, indices):
    for x in indices:
        whole = isinstance(x, (bool, int)) or (isinstance(x, float) and x == int(x))
        if not whole:
            raise ValueError(format(name, "") + " must be whole numbers")
    if all([int(x) == 0 for x in indices]):
        raise ValueError(format(name, "") + " must not all be zero")
    return [int(x) for x in indices]


def cell_metric(a, b, c, alpha, beta, gamma):
    ca = cos_degrees(alpha)
    cb = cos_degrees(beta)
    cg = cos_degrees(gamma)
    return [
        [a * a, (a * b) * cg, (a * c) * cb],
        [(a * b) * cg, b * b, (b * c) * ca],
        [(a * c) * cb, (b * c) * ca, c * c],
    ]


def adjugate(G):
    g00, g01, g02 = G[0][0], G[0][1], G[0][2]
    g10, g11, g12 = G[1][0], G[1][1], G[1][2]
    g20, g21, g22 = G[2][0], G[2][1], G[2][2]
    return [
        [g11 * g22 - g12 * g21, g02 * g21 - g01 * g22, g01 * g12 - g02 * g11],
        [g12 * g20 - g10 * g22, g00 * g22 - g02 * g20, g02 * g10 - g00 * g12],
        [g10 * g21 - g11 * g20, g01 * g20 - g00 * g21, g00 * g11 - g01 * g10],
    ]


def reciprocal_metric(G):
    g00, g01, g02 = G[0][0], G[0][1], G[0][2]
    g10, g11, g12 = G[1][0], G[1][1], G[1][2]
    g20, g21, g22 = G[2][0], G[2][1], G[2][2]
    det = ((g00 * (g11 * g22 - g12 * g21)) - (g01 * (g10 * g22 - g12 * g20))) + (g02 * (g10 * g21 - g11 * g20))
    if det <= 0:
        raise ValueError("the cell parameters do not form a cell (the angles are incompatible)")
    return [[entry / det for entry in row] for row in adjugate(G)]


def metric_dot(G, u, v):
    terms = []
    for i in range(3):
        for j in range(3):
            terms.append((u[i] * G[i][j]) * v[j])
    return py_sum(terms)


def angle_from_metric(G, u, v):
    uu = metric_dot(G, u, u)
    vv = metric_dot(G, v, v)
    x = metric_dot(G, u, v)
    s2 = (uu * vv) - (x * x)
    limit = (1e-2 * uu) * vv
    if s2 <= limit:
        w = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        s2 = metric_dot(adjugate(G), w, w)
        if s2 <= 0:
            return 0.0 if 0 < x else 180.0
    return math.degrees(math.atan2(math.sqrt(s2), x))


def cell_volume(structure, a):
    if structure == "HCP":
        t = 1.5 * sqrt_3
        t = t * a
        t = t * a
        c = sqrt_8_over_3 * a
        return t * c
    return a ** 3


def indices_gcd(values):
    g = 0
    for x in values:
        g = math.gcd(g, abs(int(x)))
    return g


def reduce_indices(values):
    g = 0
    for x in values:
        g = math.gcd(g, abs(x))
    return [x // g for x in values]


def ascii_digits(text):
    return text != "" and all("0" <= ch <= "9" for ch in text)


# The runtime's Fraction() reading of a text. It is stricter than CPython's: no
# underscores between digits, and a decimal exponent is bounded.
def fraction_from_str(text):
    t = text.strip()
    negative = False
    if t[:1] == "+":
        t = t[1:]
    elif t[:1] == "-":
        t = t[1:]
        negative = True
    refused = ValueError("Invalid literal for Fraction: " + repr(text))
    if "/" in t:
        num, den = t.split("/", 1)
        if not (ascii_digits(num) and ascii_digits(den)):
            raise refused
        if int(den) == 0:
            raise ZeroDivisionError()
        f = Fraction(int(num), int(den))
        return -f if negative else f
    mantissa, exponent = t, None
    for i, ch in enumerate(t):
        if ch in "eE":
            mantissa, exponent = t[:i], t[i + 1:]
            break
    whole, frac = mantissa, ""
    if "." in mantissa:
        whole, frac = mantissa.split(".", 1)
    if (whole == "" and frac == "") or not all(x == "" or ascii_digits(x) for x in (whole, frac)):
        raise refused
    exp = 0
    if exponent is not None:
        body = exponent[1:] if exponent[:1] in ("+", "-") else exponent
        if not ascii_digits(body):
            raise refused
        exp = int(exponent)
        if not (-2**63 <= exp < 2**63):
            raise refused
    effective = exp - len(frac)
    if effective > 100000 or effective < -100000:
        raise Unsupported("a decimal exponent beyond 100000")
    digits = int(whole + frac)
    f = Fraction(digits * 10 ** effective) if effective >= 0 else Fraction(digits, 10 ** -effective)
    return -f if negative else f


NO_INTERCEPT = ("inf", "infinity", "\u221e", "+inf", "-inf", "parallel")


def parse_intercept(value, name):
    t = str(value)
    t = t.strip()
    t = t.lower()
    t = t.replace(" ", "")
    if t in NO_INTERCEPT:
        return None
    try:
        f = fraction_from_str(t)
    except (ValueError, ZeroDivisionError):
        raise ValueError(format(name, "") + ": write a number, a fraction such as 1/2, or inf") from None
    if f == 0:
        raise ValueError("an intercept of 0 means the plane passes through the origin: move the origin first")
    return f


def is_reciprocal_lattice_vector(structure, h, k, l):
    if structure == "SC":
        return True
    if structure == "BCC":
        return ((h + k) + l) % 2 == 0
    if h % 2 == k % 2:
        return k % 2 == l % 2
    return False


# ---------------------------------------------------------------- capability bodies

def volume_relative_error(alpha, beta, gamma):
    u = 2.0 ** -53
    c = []
    e = []
    for x in (alpha, beta, gamma):
        ci = float(cos_degrees(x))
        s = math.sqrt(max(0.0, 1.0 - ci * ci))
        c.append(ci)
        e.append(u * abs(ci) + 2.0 * u * s * abs(math.radians(float(x))))
    aa = c[0] * c[0]
    bb = c[1] * c[1]
    gg = c[2] * c[2]
    p1 = 1.0 - aa
    p2 = p1 - bb
    p3 = p2 - gg
    triple = 2.0 * c[0] * c[1] * c[2]
    q = p3 + triple
    rounding = u * (aa + bb + gg + 3.0 * abs(triple) + abs(p1) + abs(p2) + abs(p3) + abs(q))
    carried = (abs(2.0 * c[1] * c[2] - 2.0 * c[0]) * e[0]
               + abs(2.0 * c[0] * c[2] - 2.0 * c[1]) * e[1]
               + abs(2.0 * c[0] * c[1] - 2.0 * c[2]) * e[2])
    return (rounding + carried) / (2.0 * q) + 8.0 * u


def unit_cell_volume(a, b, c, alpha, beta, gamma):
    q = validate_cell(a, b, c, alpha, beta, gamma)
    p = (a * b) * c
    s = math.sqrt(q)
    V = p * s
    V_nm3 = V * 1e27
    error = volume_relative_error(alpha, beta, gamma)
    if isinstance(V, float):
        V = to_certain_digits(V, error)
    if isinstance(V_nm3, float):
        V_nm3 = to_certain_digits(V_nm3, error)
    return finish_result({"V": V, "V_nm3": V_nm3})


def hcp_cell_density(a, c, A):
    require_positive("a", (a,))
    require_positive("c", (c,))
    require_positive("the molar mass", (A,))
    k = 1.5 * sqrt_3
    V = ((k * a) * a) * c
    m = 6 * A
    N_A = avogadro_constant
    d = V * N_A
    rho = m / d
    return finish_result({"V": V, "V_nm3": V * 1e27, "rho": rho, "rho_gcc": rho / 1000, "c_over_a": c / a})


def cubic_lattice_parameter(structure, R):
    require_positive("the atomic radius", (R,))
    f = lattice_factor_table[structure]
    a = f * R
    return finish_result({"a": a, "a_nm": a * 1e9, "nearest_neighbour_nm": (2 * R) * 1e9})


def theoretical_density(structure, A, R):
    require_positive("the molar mass", (A,))
    require_positive("the atomic radius", (R,))
    f = lattice_factor_table[structure]
    a = f * R
    n = atoms_per_cell_table[structure]
    m = n * A
    V = cell_volume(structure, a)
    N_A = avogadro_constant
    d = V * N_A
    rho = m / d
    return finish_result({"rho": rho, "rho_gcc": rho / 1000, "a_nm": a * 1e9})


def lattice_parameter_from_density(structure, rho, A):
    require_positive("the density", (rho,))
    require_positive("the molar mass", (A,))
    N_A = avogadro_constant
    if structure == "HCP":
        n = atoms_per_cell_table["HCP"]
        m = n * A
        d = rho * N_A
        d = d * 1.5
        d = d * sqrt_3
        d = d * sqrt_8_over_3
        a = (m / d) ** (1 / 3)
    else:
        n = atoms_per_cell_table[structure]
        m = n * A
        V = m / (rho * N_A)
        a = V ** (1 / 3)
    f = lattice_factor_table[structure]
    R = a / f
    return finish_result({"a": a, "a_nm": a * 1e9, "R_nm": R * 1e9})


def atomic_packing_factor(structure):
    f = lattice_factor_table[structure]
    n = atoms_per_cell_table[structure]
    t = (n * (4 / 3)) * pi
    V = cell_volume(structure, f)
    apf = t / V
    return finish_result({"apf": apf, "coordination": coordination_number_table[structure],
                          "atoms_per_cell": atoms_per_cell_table[structure]})


def polymorphic_volume_change(R_bcc, R_fcc):
    require_positive("the atomic radii", (R_bcc, R_fcc))
    a_B = (4 * R_bcc) / sqrt_3
    V_B = a_B ** 3 / 2
    a_F = (2 * sqrt_2) * R_fcc
    V_F = a_F ** 3 / 4
    return finish_result({"volume_change_percent": ((V_F - V_B) / V_B) * 100,
                          "V_atom_bcc_nm3": V_B * 1e27, "V_atom_fcc_nm3": V_F * 1e27})


def ceramic_density(prototype, rc, ra, Ac, Aa):
    require_positive("the ionic radii", (rc, ra))
    require_positive("the molar masses", (Ac, Aa))
    n, k, f = ceramic_prototype_table[prototype]
    a = f * (rc + ra)
    m = n * (Ac + (k * Aa))
    rho = m / ((a ** 3) * avogadro_constant)
    return finish_result({"a": a, "a_nm": a * 1e9, "rho": rho, "rho_gcc": rho / 1000})


def radius_ratio_coordination(rc, ra):
    require_positive("the ionic radii", (rc, ra))
    ratio = rc / ra
    if 1 <= ratio:
        raise ValueError("the cation must be smaller than the anion (rc/ra < 1) for the radius-ratio rules")
    CN = 2
    geometry = "linear"
    for limit, cn, polyhedron in radius_ratio_table:
        if limit <= ratio:
            CN = cn
            geometry = polyhedron
    return {"ratio": round_result_value(ratio), "CN": CN, "geometry": geometry}


def space_group(structure):
    number, symbol = space_group_table[structure]
    crystal_system = None
    for bound, name in ((2, "triclinic"), (15, "monoclinic"), (74, "orthorhombic"), (142, "tetragonal"),
                        (167, "trigonal"), (194, "hexagonal"), (230, "cubic")):
        if number <= bound:
            crystal_system = name
            break
    return {"number": number, "symbol": symbol, "crystal_system": crystal_system}


def planar_density(structure, h, k, l, a):
    require_positive("the lattice parameter", (a,))
    h, k, l = validate_indices("the Miller indices", (h, k, l))
    g = indices_gcd((h, k, l))
    h, k, l = h // g, k // g, l // g
    N = (h * h + k * k) + l * l
    d = a / math.sqrt(N)
    b = 1 if is_reciprocal_lattice_vector(structure, h, k, l) else 0
    d = d / (2 - b)
    n = atoms_per_cell_table[structure]
    PD = (n / a ** 3) * d
    f = burgers_factor_table[structure]
    R = (f * a) / 2
    return finish_result({"PD_per_nm2": PD * 1e-18, "PD": PD, "PPF": ((PD * pi) * R) * R})


def linear_density(structure, u, v, w, a):
    require_positive("the lattice parameter", (a,))
    u, v, w = validate_indices("the direction indices", (u, v, w))
    g = indices_gcd((u, v, w))
    u, v, w = u // g, v // g, w // g
    L = a * math.sqrt((u * u + v * v) + w * w)
    odd = py_sum([u % 2, v % 2, w % 2])
    half = (structure == "BCC" and odd == 3) or (structure == "FCC" and odd == 2)
    if half:
        L = L / 2
    LD = 1 / L
    f = burgers_factor_table[structure]
    return finish_result({"LD_per_nm": LD * 1e-9, "LD": LD, "repeat_nm": L * 1e9, "LPF": (f * a) * LD})


def angle_between_planes(a, b, c, alpha, beta, gamma, h1, k1, l1, h2, k2, l2):
    validate_cell(a, b, c, alpha, beta, gamma)
    P1 = validate_indices("the first plane", (h1, k1, l1))
    P2 = validate_indices("the second plane", (h2, k2, l2))
    G = cell_metric(a, b, c, alpha, beta, gamma)
    Gs = reciprocal_metric(G)
    angle = angle_from_metric(Gs, P1, P2)
    return finish_result({"angle_deg": angle})


def angle_between_directions(a, b, c, alpha, beta, gamma, u1, v1, w1, u2, v2, w2):
    validate_cell(a, b, c, alpha, beta, gamma)
    d1 = validate_indices("the first direction", (u1, v1, w1))
    d2 = validate_indices("the second direction", (u2, v2, w2))
    G = cell_metric(a, b, c, alpha, beta, gamma)
    angle = angle_from_metric(G, d1, d2)
    return finish_result({"angle_deg": angle})


def angle_between_directions_cubic(u1, v1, w1, u2, v2, w2):
    d1 = validate_indices("the first direction", (u1, v1, w1))
    d2 = validate_indices("the second direction", (u2, v2, w2))
    unit = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    angle = angle_from_metric(unit, d1, d2)
    return finish_result({"angle_deg": angle})


def miller_indices_from_intercepts(x, y, z):
    vx = parse_intercept(x, "x")
    vy = parse_intercept(y, "y")
    vz = parse_intercept(z, "z")
    if vx is None and vy is None and vz is None:
        raise ValueError("at least one intercept must be finite")
    recips = [Fraction(0) if v is None else 1 / v for v in (vx, vy, vz)]
    m = 1
    for r in recips:
        d = r.denominator
        m = (m * d) // math.gcd(m, d)
    nx, ny, nz = [int(r * m) for r in recips]
    g = indices_gcd((nx, ny, nz))
    h, k, l = nx // g, ny // g, nz // g
    for v in (h, k, l):
        try:
            float(v)
        except OverflowError:
            raise ValueError("the Miller indices would exceed about 1.8e308, past what this program can "
                             "check") from None
    text = "(" + format(h, "") + " " + format(k, "") + " " + format(l, "") + ")"
    return {"h": h, "k": k, "l": l, "indices": text}


def miller_bravais_to_three_index(u, v, t, w):
    u, v, t, w = validate_indices("the direction indices", (u, v, t, w))
    if t != -(u + v):
        raise ValueError("in [u v t w] the index t must equal -(u + v)")
    U = u - t
    V = v - t
    W = w
    U, V, W = reduce_indices([U, V, W])
    text = "[" + format(U, "") + " " + format(V, "") + " " + format(W, "") + "]"
    return {"U": U, "V": V, "W": W, "indices": text}


def miller_bravais_direction(U, V, W):
    U, V, W = validate_indices("the direction indices", (U, V, W))
    u = 2 * U - V
    v = 2 * V - U
    t = -(U + V)
    w = 3 * W
    u, v, t, w = reduce_indices([u, v, t, w])
    text = "[" + format(u, "") + " " + format(v, "") + " " + format(t, "") + " " + format(w, "") + "]"
    return {"u": u, "v": v, "t": t, "w": w, "indices": text}


# ---------------------------------------------------------------- checks

def rerun_and_compare(body, names, inputs, result):
    try:
        again = body(*[inputs[n] for n in names])
    except Exception:
        return math.inf
    worst = 0.0
    for key, value in again.items():
        if key not in result:
            return math.inf
        worst = max(worst, value_deviation(result[key], value))
    return worst


def check_core_miller_indices_from_intercepts(inputs, result):
    X = [parse_intercept(inputs["x"], "x"), parse_intercept(inputs["y"], "y"), parse_intercept(inputs["z"], "z")]
    h, k, l = result["h"], result["k"], result["l"]
    for v in (h, k, l):
        if not float(v).is_integer():
            return math.inf
    if indices_gcd((int(h), int(k), int(l))) != 1:
        return math.inf
    H = [int(h), int(k), int(l)]
    prods = [H[i] * X[i] for i in range(3) if X[i] is not None]
    if any([H[i] != 0 for i in range(3) if X[i] is None]):
        return math.inf
    if len(set(prods)) != 1:
        return math.inf
    if prods[0] <= 0:
        return math.inf
    text = "(" + format(H[0], "") + " " + format(H[1], "") + " " + format(H[2], "") + ")"
    return 0.0 if result.get("indices") == text else math.inf


def check_core_miller_bravais(inputs, result, to_four):
    try:
        if to_four:
            back = miller_bravais_direction(inputs["U"], inputs["V"], inputs["W"])
        else:
            back = miller_bravais_to_three_index(inputs["u"], inputs["v"], inputs["t"], inputs["w"])
    except Exception:
        return math.inf
    for key, value in back.items():
        if not (result.get(key) == value):
            return math.inf
    return 0.0


CAPABILITIES = {
    "unit_cell_volume": (unit_cell_volume, ("a", "b", "c", "alpha", "beta", "gamma")),
    "hcp_cell_density": (hcp_cell_density, ("a", "c", "A")),
    "cubic_lattice_parameter": (cubic_lattice_parameter, ("structure", "R")),
    "theoretical_density": (theoretical_density, ("structure", "A", "R")),
    "lattice_parameter_from_density": (lattice_parameter_from_density, ("structure", "rho", "A")),
    "atomic_packing_factor": (atomic_packing_factor, ("structure",)),
    "polymorphic_volume_change": (polymorphic_volume_change, ("R_bcc", "R_fcc")),
    "ceramic_density": (ceramic_density, ("prototype", "rc", "ra", "Ac", "Aa")),
    "radius_ratio_coordination": (radius_ratio_coordination, ("rc", "ra")),
    "space_group": (space_group, ("structure",)),
    "planar_density": (planar_density, ("structure", "h", "k", "l", "a")),
    "linear_density": (linear_density, ("structure", "u", "v", "w", "a")),
    "angle_between_planes": (angle_between_planes,
                             ("a", "b", "c", "alpha", "beta", "gamma", "h1", "k1", "l1", "h2", "k2", "l2")),
    "angle_between_directions": (angle_between_directions,
                                 ("a", "b", "c", "alpha", "beta", "gamma", "u1", "v1", "w1", "u2", "v2", "w2")),
    "angle_between_directions_cubic": (angle_between_directions_cubic, ("u1", "v1", "w1", "u2", "v2", "w2")),
    "miller_indices_from_intercepts": (miller_indices_from_intercepts, ("x", "y", "z")),
    "miller_bravais_to_three_index": (miller_bravais_to_three_index, ("u", "v", "t", "w")),
    "miller_bravais_direction": (miller_bravais_direction, ("U", "V", "W")),
}


# Kept apart from the shared dispatch: the index conversions are checked by their own core
# checks, not by running the body again.
def run_capability(key, inputs):
    body, names = CAPABILITIES[key]
    if any(n not in inputs for n in names):
        return ("F",)
    clear_range_flags()
    try:
        result = body(*[inputs[n] for n in names])
    except Exception as e:
        refusal = refusal_of(e, inputs)
        return ("F",) if refusal is None else ("R", refusal)
    if not isinstance(result, dict):
        return ("F",)
    refusal = out_of_range_refusal(result)
    if refusal is not None:
        return ("R", refusal)
    if key == "miller_indices_from_intercepts":
        try:
            residual = check_core_miller_indices_from_intercepts(inputs, result)
        except Exception:
            residual = math.inf
    elif key in ("miller_bravais_direction", "miller_bravais_to_three_index"):
        residual = check_core_miller_bravais(inputs, result, key == "miller_bravais_direction")
    else:
        residual = rerun_and_compare(body, names, inputs, result)
    return ("C", float(residual), list(result.items()))


# ---------------------------------------------------------------- the lattice routines, unfinished

def encode(value):
    if isinstance(value, bool):
        return "b" + str(value)
    if isinstance(value, int):
        return "i" + str(value)
    if isinstance(value, float):
        return "f" + hex_bits(value)
    if isinstance(value, list):
        return "[" + ",".join(encode(x) for x in value) + "]"
    return "?" + repr(value)


def attempt(results, compute):
    try:
        value = compute()
    except ValueError as e:
        results.append("EValue:" + str(e))
        return None
    except ZeroDivisionError:
        results.append("EZeroDivision")
        return None
    except OverflowError:
        results.append("EOverflow")
        return None
    results.append(encode(value))
    return value


# The routines that the finishing to 12 digits would hide, each on the same inputs:
# the cell check, the metric and its inverse, the bilinear form and the angle under
# both, and the conventional cell volume.
def lattice_routines(inputs):
    cell = [inputs[n] for n in ("a", "b", "c", "alpha", "beta", "gamma")]
    u = [inputs["u1"], inputs["u2"], inputs["u3"]]
    v = [inputs["v1"], inputs["v2"], inputs["v3"]]
    results = []
    attempt(results, lambda: validate_cell(*cell))
    G = attempt(results, lambda: cell_metric(*cell))
    Gs = attempt(results, lambda: reciprocal_metric(G))
    attempt(results, lambda: metric_dot(G, u, v))
    attempt(results, lambda: angle_from_metric(G, u, v))
    if Gs is None:
        results += ["-", "-"]
    else:
        attempt(results, lambda: metric_dot(Gs, u, v))
        attempt(results, lambda: angle_from_metric(Gs, u, v))
    attempt(results, lambda: cell_volume(inputs["structure"], inputs["edge"]))
    return results


# The shared main plus the "@lattice" lines.
def main(path):
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            inputs = dict(read_input(f) for f in fields[1:] if f)
            if fields[0] == "@lattice":
                print("\t".join(lattice_routines(inputs)))
                continue
            outcome = run_capability(fields[0], inputs)
            if outcome[0] == "C":
                parts = ["C", hex_bits(outcome[1])]
                parts += [key + "=" + output_text(value) for key, value in outcome[2]]
                print("\t".join(parts))
            else:
                print("\t".join(outcome))


if __name__ == "__main__":
    main(sys.argv[1])
