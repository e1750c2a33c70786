# Computes the expected answer of every backwards and step question in this folder,
# independently of the model (plain Python, CODATA constants, bisection written here for
# the roots). Run it to print each line's value; run it with --write to rewrite the topic
# files from the questions below.
import json
import math
import os
import re
import sys

NA = 6.02214076e23
kB = 1.380649e-23
kB_eV = 8.617333262e-5
R = 8.314462618
e = 1.602176634e-19
eps0 = 8.8541878128e-12
h = 6.62607015e-34
hbar = h / (2 * math.pi)
m_e = 9.1093837015e-31
pi = math.pi
L_WF = pi**2 / 3 * (kB / e) ** 2
AW = {"C": 12.011, "H": 1.008, "O": 15.999, "N": 14.007, "Cl": 35.45}


def bisect(f, lo, hi, n=300):
    flo = f(lo)
    fhi = f(hi)
    assert flo * fhi <= 0, (lo, hi, flo, fhi)
    for _ in range(n):
        mid = 0.5 * (lo + hi)
        fm = f(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return 0.5 * (lo + hi)


def erfinv(y):
    return bisect(lambda z: math.erf(z) - y, 0.0, 10.0)


def fmass(counts):
    return sum(AW[k] * v for k, v in counts.items())


def debye_cv(theta, T, n=4000):
    xm = theta / T
    f = lambda x: x**4 * math.exp(x) / (math.exp(x) - 1) ** 2 if x > 0 else 0.0
    hstep = xm / n
    s = f(0) + f(xm)
    for i in range(1, n):
        s += (4 if i % 2 else 2) * f(i * hstep)
    return 9 * R * (T / theta) ** 3 * s * hstep / 3


def einstein_cv(theta, T):
    x = theta / T
    return 3 * R * x * x * math.exp(x) / (math.exp(x) - 1) ** 2


def majority(Nd, Na, ni):
    dn = abs(Nd - Na)
    return dn / 2 + math.sqrt(dn * dn / 4 + ni * ni)


def ni_of(Eg_eV, T, me=1.0, mh=1.0):
    Nc = 2 * (2 * pi * me * m_e * kB * T / h**2) ** 1.5
    Nv = 2 * (2 * pi * mh * m_e * kB * T / h**2) ** 1.5
    return math.sqrt(Nc * Nv) * math.exp(-Eg_eV / (2 * kB_eV * T))


def fermi_eV(rho_kg_m3, A_kg_mol, z):
    n = z * NA * rho_kg_m3 / A_kg_mol
    return hbar**2 / (2 * m_e) * (3 * pi**2 * n) ** (2 / 3) / e


def chain_r2(n, l, theta_deg=109.47):
    cc = -math.cos(math.radians(theta_deg))
    return n * l * l * ((1 + cc) / (1 - cc) - 2 * cc * (1 - cc**n) / (n * (1 - cc) ** 2))


def metric(a, b, c, al, be, ga):
    ca, cb, cg = (math.cos(math.radians(x)) for x in (al, be, ga))
    return [[a * a, a * b * cg, a * c * cb], [a * b * cg, b * b, b * c * ca], [a * c * cb, b * c * ca, c * c]]


def inv3(m):
    (a, b, c), (d, e_, f), (g, h_, i) = m
    det = a * (e_ * i - f * h_) - b * (d * i - f * g) + c * (d * h_ - e_ * g)
    return [[(e_ * i - f * h_) / det, (c * h_ - b * i) / det, (b * f - c * e_) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h_ - e_ * g) / det, (b * g - a * h_) / det, (a * e_ - b * d) / det]]


def d_triclinic(a, b, c, al, be, ga, hkl):
    gs = inv3(metric(a, b, c, al, be, ga))
    s = sum(hkl[i] * gs[i][j] * hkl[j] for i in range(3) for j in range(3))
    return 1 / math.sqrt(s)


Q = []


def add(topic, key, kind, style, question, value, unit, asks):
    assert kind in ("backwards", "steps") and style in ("plain", "terse")
    Q.append((topic, key, kind, style, {"value": float("%.10g" % value), "unit": unit, "asks": asks}, question))


# =============================================================== BACKWARDS
# ---------------------------------------------------------------- composites
t = "composites"
add(t, "composite_rule_of_mixtures", "backwards", "plain",
    "Boron fibres (E = 380 GPa) are to be laid up, continuous and aligned, in an aluminium matrix (E = 70 GPa) so that the composite's longitudinal modulus is 180 GPa. What volume fraction of fibres is needed?",
    (180 - 70) / (380 - 70), "", "fibre volume fraction")
add(t, "composite_rule_of_mixtures", "backwards", "terse",
    "Ef = 72.5 GPa, Em = 3.1 GPa, transverse modulus wanted 6.0 GPa → Vf = ?",
    (1 / 6.0 - 1 / 3.1) / (1 / 72.5 - 1 / 3.1), "", "fibre volume fraction")
add(t, "composite_rule_of_mixtures", "backwards", "plain",
    "In an aligned carbon-epoxy composite (Ef = 230 GPa, Em = 2.4 GPa) the fibres are to carry 97 % of a load applied along them. What fibre volume fraction does that take?",
    0.97 * 2.4 / (0.03 * 230 + 0.97 * 2.4), "", "fibre volume fraction")
add(t, "composite_rule_of_mixtures", "backwards", "terse",
    "E_long = 96 GPa measured, Em = 3.5 GPa, Vf = 0.58 → fibre modulus Ef = ?",
    (96 - 3.5 * 0.42) / 0.58, "GPa", "fibre modulus")
add(t, "critical_fiber_length", "backwards", "plain",
    "Fibres 15 μm in diameter with a tensile strength of 2.8 GPa have a critical length of 1.4 mm in a certain matrix. What is the fibre-matrix bond strength?",
    2.8e9 * 15e-6 / (2 * 1.4e-3) / 1e6, "MPa", "fibre-matrix bond strength")
add(t, "critical_fiber_length", "backwards", "terse",
    "σf = 3.5 GPa, τc = 25 MPa, lc = 0.60 mm → fibre diameter = ?",
    2 * 25e6 * 0.60e-3 / 3.5e9 * 1e6, "um", "fibre diameter")
add(t, "critical_fiber_length", "backwards", "terse",
    "critical aspect ratio lc/d = 45, bond strength 30 MPa → fibre strength σf = ?",
    2 * 30 * 45, "MPa", "fibre tensile strength")

# ---------------------------------------------------------------- crystal
t = "crystal"
add(t, "angle_between_directions", "backwards", "plain",
    "In a tetragonal crystal with a = 0.32 nm the [100] and [101] directions are 55.0° apart. What is the lattice parameter c?",
    0.32 * math.tan(math.radians(55.0)), "nm", "lattice parameter c")
add(t, "angle_between_planes", "backwards", "terse",
    "tetragonal, a = 4.0 Å, angle between the (001) and (101) plane normals = 40.0° → c = ?",
    4.0 * math.tan(math.radians(40.0)), "angstrom", "lattice parameter c")
ra = bisect(lambda r: 4 * (40.08 + 16.00) / (NA * (2 * (0.100e-7 + r * 1e-7)) ** 3) - 3.25, 0.05, 0.5)
add(t, "ceramic_density", "backwards", "plain",
    "A rock-salt oxide of a cation with radius 0.100 nm and atomic weight 40.08 g/mol (oxygen 16.00 g/mol) has a density of 3.25 g/cm^3. Assuming cations and anions touch, what is the anion radius?",
    ra, "nm", "anion radius")
add(t, "ceramic_density", "backwards", "terse",
    "CsCl-type crystal, a = 0.4123 nm, anion radius 0.181 nm → cation radius = ?",
    math.sqrt(3) * 0.4123 / 2 - 0.181, "nm", "cation radius")
add(t, "cubic_lattice_parameter", "backwards", "terse",
    "FCC, a = 3.524 Å → atomic radius R = ?", 3.524 / (2 * math.sqrt(2)), "angstrom", "atomic radius")
add(t, "cubic_lattice_parameter", "backwards", "plain",
    "Germanium has the diamond cubic structure with a lattice parameter of 0.5658 nm. What atomic radius does that imply?",
    math.sqrt(3) * 0.5658 / 8, "nm", "atomic radius")
c_hcp = 6 * 65.38 / (NA * 7.13 * 1.5 * math.sqrt(3) * (0.2665e-7) ** 2) * 1e7
add(t, "hcp_cell_density", "backwards", "plain",
    "An HCP metal has a = 0.2665 nm, an atomic weight of 65.38 g/mol and a density of 7.13 g/cm^3. What is its lattice parameter c?",
    c_hcp, "nm", "lattice parameter c")
add(t, "hcp_cell_density", "backwards", "terse",
    "HCP: a = 0.3209 nm, c = 0.5211 nm, ρ = 1.74 g/cm^3 → atomic weight = ?",
    1.74 * NA * 1.5 * math.sqrt(3) * (0.3209e-7) ** 2 * 0.5211e-7 / 6, "g/mol", "atomic weight")
add(t, "lattice_parameter_from_density", "backwards", "plain",
    "A BCC metal of atomic weight 183.84 g/mol has a lattice parameter of 0.3165 nm. What density does that correspond to?",
    2 * 183.84 / (NA * (0.3165e-7) ** 3), "g/cm^3", "density")
add(t, "lattice_parameter_from_density", "backwards", "terse",
    "FCC, a = 0.4078 nm, ρ = 19.32 g/cm^3 → atomic weight A = ?",
    19.32 * NA * (0.4078e-7) ** 3 / 4, "g/mol", "atomic weight")
add(t, "linear_density", "backwards", "plain",
    "Along the [111] direction of a BCC metal there are 3.50 atoms per nanometre. What is the lattice parameter?",
    2 / (3.50 * math.sqrt(3)), "nm", "lattice parameter")
add(t, "planar_density", "backwards", "terse",
    "FCC, planar density of (100) = 12.2 atoms/nm^2 → a = ?", math.sqrt(2 / 12.2), "nm", "lattice parameter")
Vb = (4 * 0.1258 / math.sqrt(3)) ** 3 / 2
Rf = ((1 - 0.010) * Vb * 4 / (2 * math.sqrt(2)) ** 3) ** (1 / 3)
add(t, "polymorphic_volume_change", "backwards", "plain",
    "A metal with an atomic radius of 0.1258 nm in its BCC form contracts by 1.0 % in volume on changing to FCC. What is its atomic radius in the FCC form?",
    Rf, "nm", "atomic radius in the FCC form")
add(t, "radius_ratio_coordination", "backwards", "terse",
    "anion radius 1.40 Å, cation/anion radius ratio 0.62 → cation radius = ?", 0.62 * 1.40, "angstrom", "cation radius")
add(t, "theoretical_density", "backwards", "plain",
    "A BCC metal whose atomic radius is 0.1430 nm has a density of 8.57 g/cm^3. What is its atomic weight?",
    8.57 * NA * (4 * 0.1430e-7 / math.sqrt(3)) ** 3 / 2, "g/mol", "atomic weight")
add(t, "theoretical_density", "backwards", "terse",
    "SC structure, A = 209.0 g/mol, ρ = 9.32 g/cm^3 → atomic radius R = ?",
    (209.0 / (9.32 * NA)) ** (1 / 3) / 2 * 1e7, "nm", "atomic radius")
sb = 0.2 / (0.5 * 0.6 * 0.7)
add(t, "unit_cell_volume", "backwards", "plain",
    "A monoclinic cell has a = 0.5 nm, b = 0.6 nm, c = 0.7 nm, α = γ = 90° and a volume of 0.200 nm^3. If its angle β is obtuse, what is β?",
    180 - math.degrees(math.asin(sb)), "deg", "cell angle β")
fac = math.sqrt(1 - 3 * math.cos(math.radians(80)) ** 2 + 2 * math.cos(math.radians(80)) ** 3)
add(t, "unit_cell_volume", "backwards", "terse",
    "rhombohedral-like cell: a = b = 0.45 nm, α = β = γ = 80°, V = 0.110 nm^3 → c = ?",
    0.110 / (0.45 * 0.45 * fac), "nm", "cell edge c")

# ---------------------------------------------------------------- defects
t = "defects"
add(t, "burgers_vector", "backwards", "terse",
    "BCC metal, perfect dislocation |b| = 0.2482 nm → a = ?", 2 * 0.2482 / math.sqrt(3), "nm", "lattice parameter")
add(t, "burgers_vector", "backwards", "plain",
    "The Burgers vector of a perfect dislocation in an FCC metal measures 2.556 Å. What is the lattice parameter?",
    2.556 * math.sqrt(2), "angstrom", "lattice parameter")
add(t, "interstitial_site_size", "backwards", "plain",
    "The largest sphere that fits the octahedral site of a BCC metal has a radius of 0.0192 nm. What is the atomic radius of the host?",
    0.0192 / (2 / math.sqrt(3) - 1), "nm", "host atomic radius")
add(t, "interstitial_site_size", "backwards", "terse",
    "FCC host, tetrahedral site radius 0.0290 nm → host atomic radius = ?",
    0.0290 / (math.sqrt(1.5) - 1), "nm", "host atomic radius")
add(t, "vacancy_concentration", "backwards", "plain",
    "A metal has a vacancy formation energy of 0.90 eV per vacancy. At what temperature is one site in 100,000 vacant at equilibrium?",
    0.90 / (kB_eV * math.log(1e5)), "K", "temperature")
N = NA * 10.5 / 107.87 * 1e6
add(t, "vacancy_concentration", "backwards", "terse",
    "ρ = 10.5 g/cm^3, A = 107.87 g/mol, T = 1000 K, Nv = 5.0e22 m^-3 → Qv = ?",
    kB_eV * 1000 * math.log(N / 5.0e22), "eV", "vacancy formation energy")
N = NA * 2.70 / 26.98 * 1e6
add(t, "vacancy_concentration", "backwards", "plain",
    "Aluminium (ρ = 2.70 g/cm^3, A = 26.98 g/mol) has a vacancy formation energy of 0.75 eV. At what temperature does it hold 1.0 × 10^24 vacancies per cubic metre?",
    0.75 / (kB_eV * math.log(N / 1.0e24)), "K", "temperature")
add(t, "vacancy_concentration", "backwards", "terse",
    "vacancy fraction 2.5e-4 at 1100 K → Qv = ? (kJ/mol)",
    -R * 1100 * math.log(2.5e-4) / 1000, "kJ/mol", "vacancy formation energy")

# ---------------------------------------------------------------- diffraction
t = "diffraction"
add(t, "bragg_angle", "backwards", "terse",
    "d = 0.200 nm, λ = 0.100 nm, reflection seen at θ = 30.0° → order n = ?",
    2 * 0.200 * math.sin(math.radians(30.0)) / 0.100, "", "order of reflection")
d220 = 0.15406 / (2 * math.sin(math.radians(65.1 / 2)))
add(t, "cubic_reflection_angle", "backwards", "plain",
    "The (220) reflection of an FCC metal appears at 2θ = 65.1° with radiation of wavelength 0.15406 nm. What is the lattice parameter?",
    d220 * math.sqrt(8), "nm", "lattice parameter")
add(t, "cubic_reflection_angle", "backwards", "terse",
    "cubic a = 4.049 Å, (111) peak at 2θ = 38.47° → wavelength λ = ?",
    2 * 4.049 / math.sqrt(3) * math.sin(math.radians(38.47 / 2)), "angstrom", "X-ray wavelength")
add(t, "cubic_reflection_angle", "backwards", "plain",
    "A BCC metal's (200) reflection is at 2θ = 65.0° when Cu Kα radiation of 0.1542 nm is used. What is its lattice parameter?",
    2 * 0.1542 / (2 * math.sin(math.radians(32.5))), "nm", "lattice parameter")
add(t, "d_spacing_cubic", "backwards", "terse",
    "cubic crystal, d(311) = 0.1089 nm → a = ?", 0.1089 * math.sqrt(11), "nm", "lattice parameter")
add(t, "d_spacing_cubic", "backwards", "plain",
    "The (222) planes of a cubic crystal are 1.170 Å apart. What is the cube edge?", 1.170 * math.sqrt(12), "angstrom", "lattice parameter")
add(t, "d_spacing_hexagonal", "backwards", "plain",
    "A hexagonal metal has a = 0.2951 nm and a (1 0 -1 1) spacing of 0.2243 nm. What is its lattice parameter c?",
    1 / math.sqrt(1 / 0.2243**2 - 4 / (3 * 0.2951**2)), "nm", "lattice parameter c")
add(t, "d_spacing_tetragonal", "backwards", "terse",
    "tetragonal, a = 0.3250 nm, d(101) = 0.2690 nm → c = ?",
    1 / math.sqrt(1 / 0.2690**2 - 1 / 0.3250**2), "nm", "lattice parameter c")
add(t, "d_spacing_orthorhombic", "backwards", "plain",
    "An orthorhombic crystal has a = 0.450 nm, and its (110) planes are 0.300 nm apart. What is b?",
    1 / math.sqrt(1 / 0.300**2 - 1 / 0.450**2), "nm", "lattice parameter b")
gam = bisect(lambda g: d_triclinic(0.5, 0.6, 0.7, 90, 90, g, (1, 0, 0)) - 0.48, 90.0, 179.0)
add(t, "d_spacing_triclinic", "backwards", "plain",
    "A cell has a = 0.5 nm, b = 0.6 nm, c = 0.7 nm and α = β = 90°; its (100) planes are 0.48 nm apart. If γ is obtuse, what is γ?",
    gam, "deg", "cell angle γ")

# ---------------------------------------------------------------- diffusion
t = "diffusion"
add(t, "arrhenius_diffusivity", "backwards", "plain",
    "For carbon in α-iron, D0 = 1.1 × 10^-6 m^2/s and Qd = 87.4 kJ/mol. At what temperature is D = 5.0 × 10^-11 m^2/s?",
    87.4e3 / (R * math.log(1.1e-6 / 5.0e-11)), "K", "temperature")
add(t, "arrhenius_diffusivity", "backwards", "terse",
    "D0 = 0.40 cm^2/s, D = 3.0e-14 m^2/s at 900 °C → Q = ?",
    R * 1173.15 * math.log(0.40e-4 / 3.0e-14) / 1000, "kJ/mol", "activation energy")
add(t, "arrhenius_diffusivity", "backwards", "terse",
    "Q = 180 kJ/mol, D(1000 K) = 2.0e-15 m^2/s → D0 = ?",
    2.0e-15 * math.exp(180e3 / (R * 1000)), "m^2/s", "pre-exponential factor")
add(t, "arrhenius_diffusivity", "backwards", "plain",
    "A solute has D0 = 2.4 × 10^-5 m^2/s and an activation energy of 189 kJ/mol. At what temperature does log10 D equal -16.0 (D in m^2/s)?",
    189e3 / (R * (math.log(2.4e-5) + 16 * math.log(10))), "K", "temperature")
T1, T2, D1, D2 = 773.0, 873.0, 4.1e-14, 8.0e-13
Qf = R * math.log(D2 / D1) / (1 / T1 - 1 / T2)
D0f = D1 * math.exp(Qf / (R * T1))
add(t, "diffusion_arrhenius_fit", "backwards", "plain",
    "Diffusion coefficients of 4.1 × 10^-14 m^2/s at 773 K and 8.0 × 10^-13 m^2/s at 873 K were measured. At what temperature will D be 1.0 × 10^-11 m^2/s?",
    Qf / (R * math.log(D0f / 1.0e-11)), "K", "temperature")
z = erfinv((1.0 - 0.45) / (1.0 - 0.15))
add(t, "diffusion_depth_of_concentration", "backwards", "plain",
    "A steel of 0.15 wt% C is carburized for 6 h with its surface held at 1.0 wt% C, and 0.45 wt% C is found 0.9 mm deep. What is the diffusion coefficient?",
    (0.9e-3 / (2 * z)) ** 2 / (6 * 3600), "m^2/s", "diffusion coefficient")
z = 1.2e-3 / (2 * math.sqrt(2.5e-11 * 10 * 3600))
ez = math.erf(z)
add(t, "diffusion_depth_of_concentration", "backwards", "terse",
    "Cs = 1.1 wt%, D = 2.5e-11 m^2/s, 10 h, C = 0.50 wt% reached at 1.2 mm → initial C0 = ?",
    1.1 - (1.1 - 0.50) / ez, "wt%", "initial concentration")
z = 0.5e-3 / (2 * math.sqrt(1.6e-11 * 5 * 3600))
ez = math.erf(z)
add(t, "diffusion_time_to_concentration", "backwards", "plain",
    "With D = 1.6 × 10^-11 m^2/s and a surface held at 1.20 wt% C, a steel reaches 0.80 wt% C at a depth of 0.5 mm after 5 h. What was its initial carbon content?",
    1.20 - (1.20 - 0.80) / ez, "wt%", "initial concentration")
z = erfinv((1.0 - 0.5) / (1.0 - 0.2))
add(t, "diffusion_time_to_concentration", "backwards", "terse",
    "C0 = 0.2, Cs = 1.0, Cx = 0.5 wt%, time to reach it 4.0 h, D = 1.9e-11 m^2/s → depth x = ?",
    2 * z * math.sqrt(1.9e-11 * 4 * 3600) * 1000, "mm", "depth")
add(t, "fick_first_law_flux", "backwards", "terse",
    "J = 2.5e-8 kg/(m^2·s), C1 = 2.0 kg/m^3, C2 = 0.5 kg/m^3 across 4 mm → D = ?",
    2.5e-8 * 4e-3 / 1.5, "m^2/s", "diffusion coefficient")
add(t, "fick_first_law_flux", "backwards", "plain",
    "Hydrogen passes at steady state through a 6 mm plate at 1.2 × 10^-8 kg/(m^2·s) with D = 3.0 × 10^-11 m^2/s. If the entry face holds 3.0 kg/m^3, what concentration is on the exit face?",
    3.0 - 1.2e-8 * 6e-3 / 3.0e-11, "kg/m^3", "exit-face concentration")
add(t, "fick_first_law_flux", "backwards", "plain",
    "A membrane with D = 5 × 10^-10 m^2/s holds 1.5 kg/m^3 on one face and 0.3 kg/m^3 on the other. How thick must it be for the steady flux to be 1.0 × 10^-7 kg/(m^2·s)?",
    5e-10 * 1.2 / 1.0e-7 * 1000, "mm", "membrane thickness")
z = 0.75e-3 / (2 * math.sqrt(1.2e-11 * 8 * 3600))
ez = math.erf(z)
add(t, "fick_second_law_concentration", "backwards", "plain",
    "A steel of 0.20 wt% C is carburized for 8 h with D = 1.2 × 10^-11 m^2/s. What surface concentration must be held to get 0.60 wt% C at 0.75 mm?",
    (0.60 - 0.20 * ez) / (1 - ez), "wt%", "surface concentration")
z = erfinv((1.0 - 0.6) / (1.0 - 0.1))
add(t, "fick_second_law_concentration", "backwards", "terse",
    "C0 = 0.1, Cs = 1.0, C(0.4 mm) = 0.6 wt% after 2 h → D = ?",
    (0.4e-3 / (2 * z)) ** 2 / 7200, "m^2/s", "diffusion coefficient")

# ---------------------------------------------------------------- electronic
t = "electronic"
ni = 1.0e16
add(t, "extrinsic_carrier_concentration", "backwards", "plain",
    "A silicon wafer with 3 × 10^21 m^-3 acceptors (ni = 1.0 × 10^16 m^-3) is counter-doped with donors until its electron concentration is 5.0 × 10^21 m^-3. What donor concentration was added?",
    3e21 + 5.0e21 - ni**2 / 5.0e21, "1/m^3", "donor concentration")
add(t, "extrinsic_carrier_concentration", "backwards", "terse",
    "Nd = 0, ni = 2.4e19 m^-3, hole concentration 1.0e20 m^-3 → Na = ?",
    1.0e20 - (2.4e19) ** 2 / 1.0e20, "1/m^3", "acceptor concentration")
nn = 1.0e16 * math.exp(0.30 / (kB_eV * 300))
add(t, "extrinsic_carrier_concentration", "backwards", "plain",
    "In n-type silicon at 300 K (ni = 1.0 × 10^16 m^-3, no acceptors) the Fermi level lies 0.30 eV above the intrinsic level. What is the donor concentration?",
    nn - 1.0e32 / nn, "1/m^3", "donor concentration")
Ef = 5.0
n_e = (2 * m_e * Ef * e / hbar**2) ** 1.5 / (3 * pi**2)
add(t, "fermi_energy_free_electron", "backwards", "plain",
    "A monovalent metal of atomic weight 107.87 g/mol has a free-electron Fermi energy of 5.0 eV. What density does that imply?",
    n_e * 0.10787 / NA / 1000, "g/cm^3", "density")
n_e = (2 * m_e * 11.7 * e / hbar**2) ** 1.5 / (3 * pi**2)
add(t, "fermi_energy_free_electron", "backwards", "terse",
    "trivalent metal, ρ = 2.70 g/cm^3, E_F = 11.7 eV → atomic weight A = ?",
    3 * NA * 2700 / n_e * 1000, "g/mol", "atomic weight")
Eg = bisect(lambda g: ni_of(g, 300, 0.55, 0.36) - 2.0e19, 0.1, 2.0)
add(t, "intrinsic_carrier_concentration", "backwards", "plain",
    "A semiconductor with density-of-states effective masses of 0.55 (electrons) and 0.36 (holes) has an intrinsic carrier concentration of 2.0 × 10^19 m^-3 at 300 K. What is its band gap?",
    Eg, "eV", "band gap")
Tn = bisect(lambda T: ni_of(1.12, T, 1.08, 0.81) - 1.0e20, 300, 1000)
add(t, "intrinsic_carrier_concentration", "backwards", "terse",
    "Eg = 1.12 eV, me* = 1.08, mh* = 0.81 → temperature at which ni = 1.0e20 m^-3 = ?",
    Tn, "K", "temperature")
Na_, niq, T_ = 1e23, 1.0e16, 300.0


def vbi(Na, Nd, ni, T):
    pp = majority(0, Na, ni)
    nn = majority(Nd, 0, ni)
    return kB * T / e * math.log(nn * pp / ni**2)


Ndq = math.exp(bisect(lambda x: vbi(Na_, math.exp(x), niq, T_) - 0.80, math.log(1e17), math.log(1e26)))
add(t, "pn_junction_built_in_potential", "backwards", "plain",
    "A silicon p-n junction has 1 × 10^23 m^-3 acceptors on its p side; ni = 1.0 × 10^16 m^-3 at 300 K. What donor concentration on the n side gives a built-in potential of 0.80 V?",
    Ndq, "1/m^3", "donor concentration")
Tq = bisect(lambda T: vbi(1e23, 1e22, 1e16, T) - 0.70, 200, 400)
add(t, "pn_junction_built_in_potential", "backwards", "terse",
    "Na = 1e23 m^-3, Nd = 1e22 m^-3, ni = 1e16 m^-3 held fixed, V_bi = 0.70 V → T = ?",
    Tq, "K", "temperature")

# ---------------------------------------------------------------- fracture
t = "fracture"
add(t, "critical_crack_length", "backwards", "plain",
    "A plate loaded to 400 MPa fails when its surface crack reaches 3.0 mm (Y = 1.12). What is the plane-strain fracture toughness of the material?",
    1.12 * 400 * math.sqrt(pi * 3.0e-3), "MPa*m^0.5", "fracture toughness")
add(t, "critical_crack_length", "backwards", "terse",
    "K_IC = 45 MPa√m, Y = 1.0, largest tolerable surface crack 2.5 mm → max stress = ?",
    45 / math.sqrt(pi * 2.5e-3), "MPa", "maximum stress")
add(t, "fracture_critical_stress", "backwards", "plain",
    "A component with an internal crack 6.0 mm long (end to end) fractures at 180 MPa; take Y = 1. What is the fracture toughness?",
    180 * math.sqrt(pi * 3.0e-3), "MPa*m^0.5", "fracture toughness")
add(t, "fracture_critical_stress", "backwards", "terse",
    "K_IC = 35 MPa√m, surface crack 2.0 mm, fracture at 390 MPa → geometry factor Y = ?",
    35 / (390 * math.sqrt(pi * 2.0e-3)), "", "geometry factor")
add(t, "griffith_critical_stress", "backwards", "plain",
    "A glass (E = 70 GPa, γs = 0.30 J/m^2) breaks at 85 MPa. By the Griffith criterion, how long was the internal crack that caused it, end to end?",
    2 * 2 * 70e9 * 0.30 / (pi * 85e6**2) * 1e6, "um", "internal crack length")
add(t, "griffith_critical_stress", "backwards", "terse",
    "Griffith: E = 380 GPa, surface crack a = 5 μm, σc = 250 MPa → γs = ?",
    (250e6) ** 2 * pi * 5e-6 / (2 * 380e9), "J/m^2", "surface energy")
add(t, "weibull_design_stress", "backwards", "plain",
    "For a failure probability of 0.001 a designer may use 250 MPa on a ceramic whose characteristic strength is 400 MPa. What is its Weibull modulus?",
    math.log(-math.log(1 - 0.001)) / math.log(250 / 400), "", "Weibull modulus")
add(t, "weibull_design_stress", "backwards", "terse",
    "P_f = 0.01, m = 12, design stress 310 MPa → characteristic strength σ0 = ?",
    310 / (-math.log(0.99)) ** (1 / 12), "MPa", "characteristic strength")
add(t, "weibull_failure_probability", "backwards", "terse",
    "σ = 280 MPa, σ0 = 350 MPa, P_f = 0.05 → Weibull modulus m = ?",
    math.log(-math.log(0.95)) / math.log(280 / 350), "", "Weibull modulus")
add(t, "weibull_failure_probability", "backwards", "plain",
    "Test bars of a ceramic (σ0 = 400 MPa, m = 10) fail with probability 0.06 at 270 MPa when larger parts are tested. What is the ratio of the part's stressed volume to the reference volume?",
    -math.log(0.94) / (270 / 400) ** 10, "", "volume ratio V/V0")

# ---------------------------------------------------------------- mechanical
t = "mechanical"
A0 = pi * 0.012**2 / 4
add(t, "elastic_deformation_of_a_rod", "backwards", "plain",
    "A steel rod (E = 207 GPa) 12 mm in diameter and 400 mm long must stretch no more than 0.20 mm elastically. What is the largest tensile load it may carry?",
    0.20 / 400 * 207e9 * A0 / 1000, "kN", "maximum load")
add(t, "elastic_deformation_of_a_rod", "backwards", "terse",
    "Al rod, E = 70 GPa, l0 = 250 mm, F = 8.0 kN, elongation limit 0.15 mm → minimum diameter = ?",
    math.sqrt(4 * 8000 * 0.250 / (pi * 70e9 * 0.15e-3)) * 1000, "mm", "minimum diameter")
strain = 20000 / (pi * 0.010**2 / 4) / 100e9
add(t, "elastic_deformation_of_a_rod", "backwards", "plain",
    "A rod 10 mm in diameter (E = 100 GPa) carries 20 kN in tension and its diameter shrinks by 2.8 μm. What is Poisson's ratio?",
    2.8e-6 / 0.010 / strain, "", "Poisson's ratio")
add(t, "elastic_deformation_of_a_rod", "backwards", "terse",
    "F = 12 kN, d0 = 8 mm, l0 = 300 mm, elongation 0.26 mm → E = ?",
    12000 * 0.300 / (pi * 0.008**2 / 4 * 0.26e-3) / 1e9, "GPa", "elastic modulus")
k_hp = (260 - 160) / (1 / math.sqrt(6) - 1 / math.sqrt(60))
s0_hp = 160 - k_hp / math.sqrt(60)
add(t, "hall_petch", "backwards", "plain",
    "A steel yields at 160 MPa with 60 μm grains and at 260 MPa with 6 μm grains. What grain diameter would give a yield strength of 300 MPa?",
    (k_hp / (300 - s0_hp)) ** 2, "um", "grain diameter")
k2 = (350 - 150) / (1 / math.sqrt(4) - 1 / math.sqrt(100))
s02 = 150 - k2 / 10
add(t, "hall_petch", "backwards", "terse",
    "d = [100, 4] μm, σy = [150, 350] MPa → grain size for σy = 200 MPa = ?",
    (k2 / (200 - s02)) ** 2, "um", "grain diameter")
add(t, "isotropic_elastic_constants", "backwards", "terse",
    "E = 110 GPa, G = 41.0 GPa → ν = ?", 110 / (2 * 41.0) - 1, "", "Poisson's ratio")
add(t, "isotropic_elastic_constants", "backwards", "plain",
    "An isotropic solid has E = 70 GPa and a bulk modulus of 76 GPa. What is its Poisson's ratio?",
    (1 - 70 / (3 * 76)) / 2, "", "Poisson's ratio")
add(t, "isotropic_elastic_constants", "backwards", "terse",
    "G = 26 GPa, ν = 0.33 → E = ?", 2 * 26 * 1.33, "GPa", "Young's modulus")
LMP = 1100 * (20 + math.log10(50))
add(t, "larson_miller_parameter", "backwards", "plain",
    "A creep-resistant alloy part has a Larson-Miller parameter of 23,500 (C = 20, time in hours) at its service stress. How long will it last at 1000 K?",
    10 ** (23500 / 1000 - 20), "h", "rupture time")
add(t, "larson_miller_parameter", "backwards", "terse",
    "LMP = 24,000 (C = 20, t in h), required life 5000 h → max temperature = ?",
    24000 / (20 + math.log10(5000)), "K", "temperature")
add(t, "larson_miller_parameter", "backwards", "plain",
    "At a given stress an alloy ruptures after 1000 h at 800 K. Using C = 20, at what temperature would it rupture after 100 h at the same stress?",
    800 * (20 + 3) / (20 + 2), "K", "temperature")
add(t, "max_schmid_factor", "backwards", "terse",
    "FCC single crystal pulled along [001] starts to slip at 2.45 MPa → τ_CRSS = ?",
    2.45 / math.sqrt(6), "MPa", "critical resolved shear stress")
add(t, "modulus_of_resilience", "backwards", "plain",
    "An alloy with E = 110 GPa is to store 2.5 MJ/m^3 elastically before yielding. What yield strength must it have?",
    math.sqrt(2 * 110e9 * 2.5e6) / 1e6, "MPa", "yield strength")
add(t, "modulus_of_resilience", "backwards", "terse",
    "σy = 830 MPa, Ur = 1.66 MJ/m^3 → E = ?", (830e6) ** 2 / (2 * 1.66e6) / 1e9, "GPa", "elastic modulus")
mS = (1 / math.sqrt(2)) * (1 / math.sqrt(3))
add(t, "schmid_factor", "backwards", "plain",
    "A BCC crystal is pulled along [010]. What tensile stress puts a resolved shear stress of 30 MPa on the (110)[-111] system?",
    30 / mS, "MPa", "applied tensile stress")
m2 = (3 / math.sqrt(15)) * (2 / math.sqrt(10))
add(t, "schmid_factor", "backwards", "terse",
    "load [120], slip system (111)[01-1], crystal yields at 48 MPa → τ_CRSS = ?", 48 * m2, "MPa", "critical resolved shear stress")
nH = math.log(520 / 430) / math.log(0.25 / 0.08)
KH = 430 / 0.08**nH
add(t, "strain_hardening_exponent", "backwards", "plain",
    "A metal shows true stresses of 430 MPa at a true strain of 0.08 and 520 MPa at 0.25. At what true strain will the true stress reach 560 MPa?",
    (560 / KH) ** (1 / nH), "", "true strain")
add(t, "thermal_stress", "backwards", "plain",
    "A steel bar (E = 207 GPa, α = 12 × 10^-6 K^-1) is clamped at both ends at 25 °C. To what temperature can it be cooled before the tensile stress reaches 100 MPa?",
    25 - 100 / (207e3 * 12e-6), "degC", "temperature")
add(t, "thermal_stress", "backwards", "terse",
    "fully constrained bar, E = 70 GPa, ΔT = +90 K, σ = -145 MPa → α = ?",
    145 / (70e3 * 90), "1/K", "linear expansion coefficient")
add(t, "thermal_stress", "backwards", "plain",
    "A film held biaxially on a substrate (E = 70 GPa, α = 23 × 10^-6 K^-1) develops a compressive stress of 226 MPa when heated by 100 K. What is the film's Poisson's ratio?",
    1 - 70e3 * 23e-6 * 100 / 226, "", "Poisson's ratio")
add(t, "true_stress_and_strain", "backwards", "terse",
    "true strain 0.18 → engineering strain = ?", math.expm1(0.18), "", "engineering strain")
add(t, "true_stress_and_strain", "backwards", "plain",
    "At an engineering strain of 0.15 a specimen carries a true stress of 460 MPa. What is the engineering stress?",
    460 / 1.15, "MPa", "engineering stress")
add(t, "true_stress_and_strain", "backwards", "terse",
    "σT = 575 MPa at εT = 0.22 (uniform) → engineering stress = ?", 575 / math.exp(0.22), "MPa", "engineering stress")

# ---------------------------------------------------------------- phase
t = "phase"
add(t, "eutectic_microconstituents", "backwards", "plain",
    "A hypoeutectic Pb-Sn alloy (α 18.3, eutectic 61.9, β 97.8 wt% Sn) contains 0.40 mass fraction primary α just below the eutectic temperature. What is its composition?",
    61.9 - 0.40 * (61.9 - 18.3), "wt%", "alloy composition")
add(t, "eutectic_microconstituents", "backwards", "terse",
    "Pb-Sn (Cα = 18.3, CE = 61.9, Cβ = 97.8 wt% Sn), hypereutectic with primary β, W_eutectic = 0.65 → C0 = ?",
    97.8 - 0.65 * (97.8 - 61.9), "wt%", "alloy composition")
add(t, "eutectic_microconstituents", "backwards", "plain",
    "Just below the eutectic temperature an alloy of a system with α at 18.3, eutectic at 61.9 and β at 97.8 wt% B has a total β mass fraction of 0.30. What is its composition?",
    18.3 + 0.30 * (97.8 - 18.3), "wt%", "alloy composition")
add(t, "gibbs_phase_rule", "backwards", "terse",
    "C = 3 components, pressure constant, F = 1 → number of phases P = ?", 3 - 1 + 1, "", "number of phases")
add(t, "iron_carbon_microconstituents", "backwards", "plain",
    "A slowly cooled plain-carbon steel contains proeutectoid cementite and 0.90 mass fraction pearlite. What is its carbon content?",
    6.70 - 0.90 * (6.70 - 0.76), "wt%", "carbon content")
add(t, "iron_carbon_microconstituents", "backwards", "terse",
    "hypoeutectoid steel, proeutectoid ferrite fraction 0.25 → C0 = ?", 0.76 - 0.25 * (0.76 - 0.022), "wt%", "carbon content")
add(t, "iron_carbon_microconstituents", "backwards", "plain",
    "A slowly cooled steel contains 0.10 total mass fraction of cementite just below 727 °C. What is its carbon content?",
    0.022 + 0.10 * (6.70 - 0.022), "wt%", "carbon content")
add(t, "iron_carbon_microconstituents", "backwards", "terse",
    "total ferrite fraction 0.93 just below 727 °C → C0 = ?", 6.70 - 0.93 * (6.70 - 0.022), "wt%", "carbon content")
add(t, "lever_rule", "backwards", "plain",
    "In a two-phase field the liquid holds 32 wt% Ni and the α phase 43 wt% Ni. An alloy there contains 0.60 mass fraction α. What is its overall composition?",
    32 + 0.60 * (43 - 32), "wt%", "overall composition")
add(t, "lever_rule", "backwards", "terse",
    "C0 = 30 wt% B, C1 = 10 wt% B, W2 = 0.40 → composition of phase 2, C2 = ?", 10 + (30 - 10) / 0.40, "wt%", "composition of phase 2")
add(t, "lever_rule", "backwards", "plain",
    "An ingot of 40 wt% B lies between α (25 wt% B) and β (65 wt% B) and contains 3.0 kg of β. What is the total mass of the ingot?",
    3.0 / ((40 - 25) / (65 - 25)), "kg", "total mass")

# ---------------------------------------------------------------- polymers
t = "polymers"
m_s = fmass({"C": 8, "H": 8})
m_b = fmass({"C": 4, "H": 6})
add(t, "copolymer_degree_of_polymerization", "backwards", "plain",
    "A styrene-butadiene copolymer with Mn = 300,000 g/mol has a degree of polymerization of 4000. What mole fraction of its repeat units are styrene?",
    (300000 / 4000 - m_b) / (m_s - m_b), "", "mole fraction of styrene")
m_an = fmass({"C": 3, "H": 3, "N": 1})
add(t, "copolymer_degree_of_polymerization", "backwards", "terse",
    "SAN: styrene C8H8 0.70 mol, acrylonitrile C3H3N 0.30 mol, DP = 1500 → Mn = ?",
    1500 * (0.70 * m_s + 0.30 * m_an), "g/mol", "number-average molecular weight")
add(t, "degree_of_polymerization", "backwards", "terse",
    "PMMA (C5H8O2), DP = 8500 → Mn = ?", 8500 * fmass({"C": 5, "H": 8, "O": 2}), "g/mol", "number-average molecular weight")
tau = 2e11 / 1e9
add(t, "kelvin_voigt_creep", "backwards", "plain",
    "A Kelvin-Voigt solid with E = 1.0 GPa and η = 2 × 10^11 Pa·s is loaded at 6 MPa. How long until its strain reaches 0.0045?",
    -tau * math.log(1 - 0.0045 * 1e9 / 6e6), "s", "time under load")
add(t, "kelvin_voigt_creep", "backwards", "terse",
    "Kelvin-Voigt: σ0 = 4 MPa, E = 800 MPa, strain 0.003 after 300 s → η = ?",
    -300 * 800e6 / math.log(1 - 0.003 * 800e6 / 4e6), "Pa*s", "dashpot viscosity")
add(t, "kelvin_voigt_creep", "backwards", "plain",
    "A Kelvin-Voigt solid (E = 500 MPa, η = 1 × 10^11 Pa·s) shows a strain of 0.0040 after 150 s under constant load. What stress is applied?",
    0.0040 * 500e6 / (1 - math.exp(-150 / 200)) / 1e6, "MPa", "applied stress")
add(t, "maxwell_stress_relaxation", "backwards", "plain",
    "A Maxwell polymer (E = 1.5 GPa, η = 3 × 10^12 Pa·s) is strained to an initial stress of 12 MPa and held. How long until the stress has fallen to 5 MPa?",
    -(3e12 / 1.5e9) * math.log(5 / 12), "s", "time")
add(t, "maxwell_stress_relaxation", "backwards", "terse",
    "Maxwell: σ0 = 10 MPa, E = 2 GPa, σ = 7.0 MPa after 15 min → η = ?",
    -900 * 2e9 / math.log(0.7), "Pa*s", "viscosity")
add(t, "maxwell_stress_relaxation", "backwards", "terse",
    "relaxation time τ = 40 s → time for the stress to fall to 25 % of its start = ?", 40 * math.log(4), "s", "time")
r_target = 15.0
nb = bisect(lambda n: math.sqrt(chain_r2(n, 0.154)) - r_target, 10, 1e6)
add(t, "polymer_chain_dimensions", "backwards", "plain",
    "A freely rotating carbon chain (bond length 0.154 nm, tetrahedral bond angle 109.47°) has a root-mean-square end-to-end distance of 15.0 nm. How many backbone bonds does it have?",
    nb, "", "number of backbone bonds")
lb = 12.0 / math.sqrt(chain_r2(4000, 1.0, 109.47))
add(t, "polymer_chain_dimensions", "backwards", "terse",
    "freely rotating chain, n = 4000 bonds, θ = 109.47°, r_rms = 12.0 nm → bond length = ?",
    lb, "nm", "bond length")
x = 0.55
add(t, "polymer_crystallinity", "backwards", "plain",
    "A polyethylene should be 55 % crystalline by mass; the crystalline and amorphous densities are 1.000 and 0.870 g/cm^3. What sample density corresponds to that?",
    1.000 * 0.870 / (1.000 - x * (1.000 - 0.870)), "g/cm^3", "sample density")
x = 0.40
add(t, "polymer_crystallinity", "backwards", "terse",
    "ρs = 1.35 g/cm^3, ρa = 1.30 g/cm^3, 40 % crystalline → ρc = ?", x * 1.35 * 1.30 / (x * 1.35 - 1.35 + 1.30), "g/cm^3", "crystalline density")
G = 950 * R * 300 / 5.0
lam = bisect(lambda L: G * (L - 1 / L**2) - 1.2e6, 1.0, 20.0)
add(t, "rubber_elasticity", "backwards", "plain",
    "A rubber with density 0.95 g/cm^3 and 5000 g/mol between crosslinks is stretched at 300 K until the engineering stress is 1.2 MPa. What stretch ratio is that?",
    lam, "", "stretch ratio")
add(t, "rubber_elasticity", "backwards", "terse",
    "rubber ρ = 0.92 g/cm^3, T = 298 K, shear modulus 0.40 MPa → Mc = ?", 920 * R * 298 / 0.40e6 * 1000, "g/mol", "molecular weight between crosslinks")
f2 = 2.0 - 1 / 4.0
add(t, "rubber_elasticity", "backwards", "plain",
    "A rubber (ρ = 0.95 g/cm^3, Mc = 8000 g/mol) stretched to twice its length carries an engineering stress of 0.55 MPa. At what temperature?",
    0.55e6 * 8.0 / (950 * R * f2), "K", "temperature")

# ---------------------------------------------------------------- thermal
t = "thermal"
Td = bisect(lambda T: debye_cv(428, T) - 20.0, 20, 2000)
add(t, "debye_heat_capacity", "backwards", "plain",
    "Aluminium has a Debye temperature of 428 K. At what temperature does its molar heat capacity at constant volume reach 20.0 J/(mol·K)?",
    Td, "K", "temperature")
thD = bisect(lambda th: debye_cv(th, 100) - 15.0, 50, 1000)
add(t, "debye_heat_capacity", "backwards", "terse",
    "Debye solid, Cv = 15.0 J/(mol·K) at 100 K → θD = ?", thD, "K", "Debye temperature")
Te = bisect(lambda T: einstein_cv(300, T) - 3 * R * 0.90, 50, 3000)
add(t, "einstein_heat_capacity", "backwards", "plain",
    "An Einstein solid has θE = 300 K. At what temperature does its heat capacity reach 90 % of 3R?",
    Te, "K", "temperature")
thE = bisect(lambda th: einstein_cv(th, 200) - 18.0, 10, 1500)
add(t, "einstein_heat_capacity", "backwards", "terse",
    "Einstein model, Cv = 18.0 J/(mol·K) at 200 K → θE = ?", thE, "K", "Einstein temperature")
add(t, "linear_thermal_expansion", "backwards", "plain",
    "A 2.0 m aluminium rail (α = 23.6 × 10^-6 K^-1) must not grow by more than 3.0 mm. By how much may its temperature rise?",
    3.0e-3 / (23.6e-6 * 2.0), "K", "temperature rise")
add(t, "linear_thermal_expansion", "backwards", "terse",
    "L0 = 500 mm, ΔT = 120 K, ΔL = 0.99 mm → α = ?", 0.99 / (500 * 120), "1/K", "linear expansion coefficient")
add(t, "linear_thermal_expansion", "backwards", "plain",
    "A brass rod (α = 20 × 10^-6 K^-1) measures 1.2545 m after being heated by 150 K. How long was it before heating?",
    1.2545 / (1 + 20e-6 * 150), "m", "initial length")
add(t, "volumetric_thermal_expansion", "backwards", "terse",
    "isotropic solid, α = 9e-6 1/K, V0 = 500 cm^3, ΔV (linearised) = 2.7 cm^3 → ΔT = ?", 2.7 / (3 * 9e-6 * 500), "K", "temperature change")
add(t, "volumetric_thermal_expansion", "backwards", "plain",
    "A 250 cm^3 isotropic block grows by 0.90 cm^3 when heated by 80 K (linearised). What is its linear expansion coefficient?",
    0.90 / (3 * 250 * 80), "1/K", "linear expansion coefficient")
add(t, "wiedemann_franz", "backwards", "terse",
    "metal, κ = 235 W/(m·K) at 300 K (Wiedemann-Franz) → σ = ?", 235 / (L_WF * 300), "S/m", "electrical conductivity")
add(t, "wiedemann_franz", "backwards", "plain",
    "A metal with an electrical conductivity of 1.0 × 10^7 S/m conducts heat electronically at 90 W/(m·K). At what temperature, by the Wiedemann-Franz law?",
    90 / (L_WF * 1.0e7), "K", "temperature")
add(t, "wiedemann_franz", "backwards", "terse",
    "κ = 70 W/(m·K) at 293 K → resistivity ρ = ?", L_WF * 293 / 70, "ohm*m", "electrical resistivity")

# ---------------------------------------------------------------- transformations
t = "transformations"
nA = math.log(math.log(1 / (1 - 0.70)) / math.log(1 / (1 - 0.10))) / math.log(120 / 40)
kA = -math.log(1 - 0.10) / 40**nA
add(t, "avrami_kinetics", "backwards", "plain",
    "A transformation is 10 % complete after 40 s and 70 % complete after 120 s. Following the Avrami law through these points, what fraction has transformed after 90 s?",
    1 - math.exp(-kA * 90**nA), "", "fraction transformed")
ts = [10.0, 20.0, 40.0]
ys = [0.05, 0.30, 0.85]
X = [math.log(v) for v in ts]
Y = [math.log(-math.log(1 - v)) for v in ys]
mx, my = sum(X) / 3, sum(Y) / 3
nL = sum((a - mx) * (b - my) for a, b in zip(X, Y)) / sum((a - mx) ** 2 for a in X)
lnk = my - nL * mx
add(t, "avrami_kinetics", "backwards", "terse",
    "t = [10, 20, 40] min, y = [0.05, 0.30, 0.85], Avrami least-squares fit → y at t = 30 min = ?",
    1 - math.exp(-math.exp(lnk) * 30**nL), "", "fraction transformed")
dT = 2 * 0.177 * 1358 / (1.77e9 * 1.0e-9)
add(t, "homogeneous_nucleation", "backwards", "plain",
    "Copper has γ = 0.177 J/m^2, ΔHf = 1.77 × 10^9 J/m^3 and Tm = 1358 K. At what temperature is the critical nucleus radius 1.0 nm?",
    1358 - dT, "K", "temperature")
dG = 2.0 * e
dT2 = math.sqrt(16 * pi * 0.255**3 * 1728**2 / (3 * 2.53e9**2 * dG))
add(t, "homogeneous_nucleation", "backwards", "terse",
    "Ni: γ = 0.255 J/m^2, ΔHf = 2.53e9 J/m^3, Tm = 1728 K, ΔG* = 2.0 eV → T = ?",
    1728 - dT2, "K", "temperature")
add(t, "homogeneous_nucleation", "backwards", "terse",
    "ΔHf = 1.16e9 J/m^3, Tm = 1337 K, ΔT = 200 K, r* = 1.45 nm → γ = ?",
    1.45e-9 * 1.16e9 * 200 / (2 * 1337), "J/m^2", "interfacial energy")

# =============================================================== STEPS
# ---------------------------------------------------------------- composites
t = "composites"
Vf = (0.60 / 2.55) / (0.60 / 2.55 + 0.40 / 1.20)
add(t, "composite_rule_of_mixtures", "steps", "plain",
    "An aligned composite is 60 wt% glass fibre (2.55 g/cm^3, E = 72 GPa) in epoxy (1.20 g/cm^3, E = 3.0 GPa). What is its longitudinal modulus?",
    72 * Vf + 3.0 * (1 - Vf), "GPa", "longitudinal modulus")
Vf = (0.70 / 1.80) / (0.70 / 1.80 + 0.30 / 1.25)
add(t, "composite_rule_of_mixtures", "steps", "terse",
    "70 wt% carbon fibre (ρ 1.80 g/cm^3, 230 GPa) in epoxy (ρ 1.25 g/cm^3, 2.4 GPa) → transverse modulus = ?",
    1 / (Vf / 230 + (1 - Vf) / 2.4), "GPa", "transverse modulus")
dfib = math.sqrt(4 * 0.10e-6 / (pi * 1440))
add(t, "critical_fiber_length", "steps", "plain",
    "An aramid fibre has a linear density of 0.10 tex (0.10 g per km) and a density of 1.44 g/cm^3; its strength is 3.6 GPa and the bond strength 30 MPa. What is its critical length?",
    3.6e9 * dfib / (2 * 30e6) * 1000, "mm", "critical fibre length")
Em = 2 * 1.1 * (1 + 0.38)
add(t, "composite_rule_of_mixtures", "steps", "terse",
    "matrix: G = 1.1 GPa, ν = 0.38; fibres 85 GPa, Vf = 0.5 → longitudinal modulus = ?",
    85 * 0.5 + Em * 0.5, "GPa", "longitudinal modulus")

# ---------------------------------------------------------------- crystal
t = "crystal"
a = 4 * 0.1371 / math.sqrt(3)
add(t, "theoretical_density", "steps", "plain",
    "A BCC metal has an atomic radius of 0.1371 nm and an atomic weight of 183.84 g/mol. Find its lattice parameter and from it the density.",
    2 * 183.84 / (NA * (a * 1e-7) ** 3), "g/cm^3", "density")
d200 = 0.15406 / (2 * math.sin(math.radians(44.67 / 2)))
aa = 2 * d200
add(t, "lattice_parameter_from_density", "steps", "plain",
    "The (200) peak of an FCC metal lies at 2θ = 44.67° with 0.15406 nm radiation. Its atomic weight is 107.87 g/mol. What is its density?",
    4 * 107.87 / (NA * (aa * 1e-7) ** 3), "g/cm^3", "density")
a = (4 * 63.55 / (8.96 * NA)) ** (1 / 3) * 1e7
add(t, "planar_density", "steps", "terse",
    "FCC, ρ = 8.96 g/cm^3, A = 63.55 g/mol → planar density of (111) = ? atoms/nm^2",
    4 / (math.sqrt(3) * a * a), "1/nm^2", "planar density")
a = 4 * 0.1241 / math.sqrt(3)
add(t, "linear_density", "steps", "plain",
    "A BCC metal has an atomic radius of 0.1241 nm. How many atoms per nanometre lie along [110]?",
    1 / (a * math.sqrt(2)), "1/nm", "linear density")
ah = 2 * 0.1605
ch = math.sqrt(8 / 3) * ah
add(t, "hcp_cell_density", "steps", "terse",
    "HCP, R = 0.1605 nm, ideal c/a, A = 24.31 g/mol → ρ = ?",
    6 * 24.31 / (NA * 1.5 * math.sqrt(3) * (ah * 1e-7) ** 2 * ch * 1e-7), "g/cm^3", "density")
a = (2 * 55.85 / (7.87 * NA)) ** (1 / 3) * 1e7
add(t, "theoretical_density", "steps", "plain",
    "Iron is BCC with ρ = 7.87 g/cm^3 and A = 55.85 g/mol. If it were FCC with the same atomic radius, what would its density be?",
    4 * 55.85 / (NA * (2 * math.sqrt(2) * math.sqrt(3) * a / 4 * 1e-7) ** 3), "g/cm^3", "density of the FCC form")

# ---------------------------------------------------------------- defects
t = "defects"
a = (4 * 26.98 / (2.70 * NA)) ** (1 / 3) * 1e7
add(t, "burgers_vector", "steps", "plain",
    "An FCC metal has a density of 2.70 g/cm^3 and an atomic weight of 26.98 g/mol. What is the magnitude of the Burgers vector of its perfect dislocations?",
    a / math.sqrt(2), "nm", "Burgers vector magnitude")
Qv = kB_eV * math.log(3.0e-5 / 2.0e-6) / (1 / 900 - 1 / 1100)
pref = 2.0e-6 * math.exp(Qv / (kB_eV * 900))
add(t, "vacancy_concentration", "steps", "terse",
    "Nv/N = 2.0e-6 at 900 K and 3.0e-5 at 1100 K → Nv/N at 1200 K = ?",
    pref * math.exp(-Qv / (kB_eV * 1200)), "", "vacancy fraction")
R_ = math.sqrt(3) * 0.2866 / 4
add(t, "interstitial_site_size", "steps", "plain",
    "A BCC metal has a lattice parameter of 0.2866 nm. What is the radius of the largest atom that fits its tetrahedral interstitial site?",
    (math.sqrt(5 / 3) - 1) * R_, "nm", "interstitial radius")
a = 0.3615e-7
rho = 4 * 63.55 / (NA * a**3)
add(t, "vacancy_concentration", "steps", "plain",
    "Copper is FCC with a = 0.3615 nm and A = 63.55 g/mol, and its vacancy formation energy is 0.90 eV. How many vacancies per cubic metre does it hold at 1000 K?",
    4 / a**3 * 1e6 * math.exp(-0.90 / (kB_eV * 1000)), "1/m^3", "vacancies per cubic metre")
add(t, "burgers_vector", "steps", "terse",
    "BCC, R = 0.1249 nm → |b| of a perfect dislocation = ?", (4 * 0.1249 / math.sqrt(3)) * math.sqrt(3) / 2, "nm", "Burgers vector magnitude")

# ---------------------------------------------------------------- diffraction
t = "diffraction"
d111 = 0.15406 / (2 * math.sin(math.radians(38.2 / 2)))
a = d111 * math.sqrt(3)
add(t, "cubic_reflection_angle", "steps", "plain",
    "The (111) reflection of an FCC metal appears at 2θ = 38.2° with 0.15406 nm radiation. At what 2θ will its (220) reflection appear?",
    2 * math.degrees(math.asin(0.15406 / (2 * a / math.sqrt(8)))), "deg", "diffraction angle 2θ")
a = 2 * math.sqrt(2) * 0.1442
add(t, "cubic_reflection_angle", "steps", "terse",
    "FCC, R = 0.1442 nm, λ = 0.1542 nm → 2θ of (111) = ?",
    2 * math.degrees(math.asin(0.1542 / (2 * a / math.sqrt(3)))), "deg", "diffraction angle 2θ")
a = (4 * 58.69 / (8.90 * NA)) ** (1 / 3) * 1e7
add(t, "d_spacing_cubic", "steps", "plain",
    "Nickel is FCC with a density of 8.90 g/cm^3 and an atomic weight of 58.69 g/mol. What is the spacing of its (220) planes?",
    a / math.sqrt(8), "nm", "interplanar spacing")
a = 2 * (0.102 + 0.181)
add(t, "cubic_reflection_angle", "steps", "terse",
    "rock salt, r+ = 0.102 nm, r- = 0.181 nm, λ = 0.15406 nm → 2θ of (200) = ?",
    2 * math.degrees(math.asin(0.15406 / (2 * a / 2))), "deg", "diffraction angle 2θ")
dd = 0.15406 / (2 * math.sin(math.radians(44.4 / 2)))
add(t, "bragg_angle", "steps", "plain",
    "A peak recorded at 2θ = 44.4° with 0.15406 nm radiation is re-measured with molybdenum radiation of 0.07107 nm. At what 2θ will it now appear?",
    2 * math.degrees(math.asin(0.07107 / (2 * dd))), "deg", "diffraction angle 2θ")
ah = 2 * 0.1605
ch = math.sqrt(8 / 3) * ah
add(t, "d_spacing_hexagonal", "steps", "terse",
    "HCP, R = 0.1605 nm, ideal c/a → d(1 0 -1 1) = ?",
    1 / math.sqrt(4 / (3 * ah**2) + 1 / ch**2), "nm", "interplanar spacing")
d1 = 0.15406 / (2 * math.sin(math.radians(40.26 / 2)))
a = d1 * math.sqrt(2)
add(t, "d_spacing_cubic", "steps", "plain",
    "The first peak of a BCC metal, (110), is at 2θ = 40.26° with 0.15406 nm radiation. What is the spacing of its (310) planes?",
    a / math.sqrt(10), "nm", "interplanar spacing")

# ---------------------------------------------------------------- diffusion
t = "diffusion"
D = 2.3e-5 * math.exp(-148e3 / (R * 1223.15))
z = erfinv((1.0 - 0.45) / (1.0 - 0.20))
add(t, "diffusion_time_to_concentration", "steps", "plain",
    "Carbon diffuses in austenite with D0 = 2.3 × 10^-5 m^2/s and Q = 148 kJ/mol. A 0.20 wt% C steel is carburized at 950 °C with the surface at 1.0 wt% C. How many hours until 0.45 wt% C is reached 1.0 mm below the surface?",
    (1.0e-3) ** 2 / (4 * D * z * z) / 3600, "h", "carburizing time")
D = 2.3e-5 * math.exp(-148e3 / (R * 1173.15))
z = erfinv((1.2 - 0.5) / (1.2 - 0.1))
add(t, "diffusion_depth_of_concentration", "steps", "terse",
    "C in γ-Fe: D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol; 900 °C, 8 h, C0 = 0.1, Cs = 1.2 wt% → depth where C = 0.5 wt%?",
    2 * z * math.sqrt(D * 8 * 3600) * 1000, "mm", "depth")
D = 1.1e-6 * math.exp(-87.4e3 / (R * 973.15))
add(t, "fick_first_law_flux", "steps", "plain",
    "Carbon diffuses through a 2 mm α-iron plate at 700 °C (D0 = 1.1 × 10^-6 m^2/s, Q = 87.4 kJ/mol) between faces held at 0.6 and 0.1 kg/m^3. What is the steady-state flux?",
    D * 0.5 / 2e-3, "kg/(m^2*s)", "diffusion flux")
D = 6.5e-5 * math.exp(-136e3 / (R * 823.15))
z = 0.03e-3 / (2 * math.sqrt(D * 3600))
add(t, "fick_second_law_concentration", "steps", "terse",
    "Cu into Al: D0 = 6.5e-5 m^2/s, Q = 136 kJ/mol, 550 °C, 1 h, C0 = 0, Cs = 4 wt% → C at 0.03 mm = ?",
    4 * (1 - math.erf(z)), "wt%", "concentration at depth")
T1, T2, D1, D2 = 873.0, 973.0, 5.0e-15, 9.0e-14
Qx = R * math.log(D2 / D1) / (1 / T1 - 1 / T2)
D0x = D1 * math.exp(Qx / (R * T1))
add(t, "arrhenius_diffusivity", "steps", "plain",
    "D is 5.0 × 10^-15 m^2/s at 873 K and 9.0 × 10^-14 m^2/s at 973 K. At what temperature will it be 1.0 × 10^-12 m^2/s?",
    Qx / (R * math.log(D0x / 1.0e-12)), "K", "temperature")
ratio = math.exp(-150e3 / R * (1 / 1173.15 - 1 / 1073.15))
add(t, "arrhenius_diffusivity", "steps", "terse",
    "Q = 150 kJ/mol; a profile takes 12 h at 800 °C → time for the same profile at 900 °C = ?",
    12 / ratio, "h", "time")
Dt = 2.3e-5 * math.exp(-148e3 / (R * 1273.15))
z = erfinv((1.1 - 0.6) / (1.1 - 0.25))
add(t, "diffusion_time_to_concentration", "steps", "terse",
    "C in γ-Fe (D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol) at 1000 °C: C0 = 0.25, Cs = 1.1, want 0.6 wt% at 1.5 mm → time = ?",
    (1.5e-3) ** 2 / (4 * Dt * z * z) / 3600, "h", "carburizing time")

# ---------------------------------------------------------------- electronic
t = "electronic"
Eg2 = 2 * kB_eV * math.log(60 / 2.0) / (1 / 300 - 1 / 400)
add(t, "intrinsic_carrier_concentration", "steps", "plain",
    "An intrinsic semiconductor has conductivities of 2.0 S/m at 300 K and 60 S/m at 400 K. With density-of-states masses of 1.0 for both carriers, what is its intrinsic carrier concentration at 350 K?",
    ni_of(Eg2, 350), "1/m^3", "intrinsic carrier concentration")
nis = ni_of(1.12, 400, 1.08, 0.81)
add(t, "extrinsic_carrier_concentration", "steps", "terse",
    "Si (Eg = 1.12 eV, me* = 1.08, mh* = 0.81) at 400 K, Nd = 1e19 m^-3, Na = 0 → hole concentration p = ?",
    nis**2 / majority(1e19, 0, nis), "1/m^3", "hole concentration")
nis = ni_of(1.42, 300, 0.067, 0.48)
add(t, "pn_junction_built_in_potential", "steps", "plain",
    "For GaAs, Eg = 1.42 eV with density-of-states masses 0.067 and 0.48. What is the built-in potential at 300 K of a junction with 1 × 10^23 m^-3 acceptors and 1 × 10^22 m^-3 donors?",
    vbi(1e23, 1e22, nis, 300), "V", "built-in potential")
rho_na = 2 * 22.99 / (NA * (0.4291e-7) ** 3) * 1000
add(t, "fermi_energy_free_electron", "steps", "terse",
    "Na: BCC, a = 0.4291 nm, A = 22.99 g/mol, 1 free e per atom → E_F = ?",
    fermi_eV(rho_na, 0.02299, 1), "eV", "Fermi energy")
rho_al = 4 * 26.98 / (NA * (0.4049e-7) ** 3) * 1000
add(t, "fermi_energy_free_electron", "steps", "plain",
    "Aluminium is FCC with a = 0.4049 nm and three free electrons per atom (A = 26.98 g/mol). What is its Fermi temperature?",
    fermi_eV(rho_al, 0.02698, 3) / kB_eV, "K", "Fermi temperature")

# ---------------------------------------------------------------- fracture
t = "fracture"
E = 2 * 28 * (1 + 0.22)
add(t, "griffith_critical_stress", "steps", "plain",
    "A glass has a shear modulus of 28 GPa, a Poisson's ratio of 0.22 and a surface energy of 0.35 J/m^2. What is its Griffith critical stress for an internal crack 2.0 μm long?",
    math.sqrt(2 * E * 1e9 * 0.35 / (pi * 1.0e-6)) / 1e6, "MPa", "critical stress")
s0 = 300 / (-math.log(1 - 0.10)) ** (1 / 9)
add(t, "weibull_design_stress", "steps", "terse",
    "m = 9, P_f = 0.10 at 300 MPa → design stress for P_f = 0.0001 = ?",
    s0 * (-math.log(1 - 0.0001)) ** (1 / 9), "MPa", "design stress")
sig = 250e3 / (pi * 0.040**2 / 4) / 1e6
add(t, "critical_crack_length", "steps", "plain",
    "A bar 40 mm in diameter of a steel with K_IC = 60 MPa·m^1/2 carries an axial load of 250 kN. Taking Y = 1.12, what is the critical surface crack depth?",
    (60 / (1.12 * sig)) ** 2 / pi * 1000, "mm", "critical crack length")
K = 1.1 * 300 * math.sqrt(pi * 2.0e-3)
add(t, "critical_crack_length", "steps", "terse",
    "part failed at 300 MPa with a 2.0 mm surface crack (Y = 1.1); same material at 220 MPa → critical crack = ?",
    (K / (1.1 * 220)) ** 2 / pi * 1000, "mm", "critical crack length")
s0 = 320 / (-math.log(1 - 0.05)) ** (1 / 11)
add(t, "weibull_failure_probability", "steps", "plain",
    "Bars of a ceramic (m = 11) fail with probability 0.05 at 320 MPa. What is the failure probability at the same stress of a part with 8 times the stressed volume?",
    1 - math.exp(-8 * (320 / s0) ** 11), "", "probability of failure")

# ---------------------------------------------------------------- mechanical
t = "mechanical"
e1, s1, e2, s2 = 0.05, 390.0, 0.15, 450.0
nE = math.log(s2 * (1 + e2) / (s1 * (1 + e1))) / math.log(math.log(1 + e2) / math.log(1 + e1))
add(t, "strain_hardening_exponent", "steps", "plain",
    "Before necking, a tensile specimen carries 390 MPa at an engineering strain of 0.05 and 450 MPa at 0.15. Converting to true values, what is its strain-hardening exponent?",
    nE, "", "strain-hardening exponent")
dg = math.sqrt(10**2 + (30**2 - 10**2) / 60 * 120)
add(t, "hall_petch", "steps", "terse",
    "grains d^2 - d0^2 = Kt: 10 → 30 μm in 60 min; σ = 80 MPa + 0.60 MPa·m^0.5 d^-0.5 → σy after 120 min = ?",
    80 + 0.60 / math.sqrt(dg * 1e-6), "MPa", "yield strength")
sy = 25 / (math.cos(math.radians(45)) * math.cos(math.radians(50)))
add(t, "modulus_of_resilience", "steps", "plain",
    "A single crystal with a CRSS of 25 MPa is oriented with φ = 45° and λ = 50° to the tensile axis; E = 120 GPa. What is its modulus of resilience up to the onset of slip?",
    (sy * 1e6) ** 2 / (2 * 120e9) / 1e3, "kJ/m^3", "modulus of resilience")
E2 = 2 * 44 * (1 + 0.30)
add(t, "thermal_stress", "steps", "terse",
    "G = 44 GPa, ν = 0.30, α = 13e-6 1/K, bar clamped and cooled by 60 K → stress = ?",
    E2 * 1e3 * 13e-6 * 60, "MPa", "thermal stress")
s_eng = 50e3 / (pi * 12.5**2 / 4)
e_eng = (54.6 - 50.0) / 50.0
add(t, "true_stress_and_strain", "steps", "plain",
    "A 12.5 mm diameter specimen with a 50.0 mm gauge length carries 50 kN when the gauge marks are 54.6 mm apart, before necking. What is the true stress?",
    s_eng * (1 + e_eng), "MPa", "true stress")
Efit = (300 - 100) / (0.0015 - 0.0005)
add(t, "elastic_deformation_of_a_rod", "steps", "terse",
    "elastic points (0.0005, 100 MPa), (0.0015, 300 MPa); rod d = 15 mm, l0 = 1.2 m, F = 30 kN → elongation = ?",
    30e3 / (pi * 15**2 / 4) / Efit * 1200, "mm", "elongation")
LMPx = (700 + 273.15) * (20 + math.log10(5 * 24))
add(t, "larson_miller_parameter", "steps", "plain",
    "At one stress a specimen ruptures after 5 days at 700 °C. Using C = 20 with time in hours, how many hours would it last at 650 °C?",
    10 ** (LMPx / 923.15 - 20), "h", "rupture time")
m_max = 1 / math.sqrt(6)
add(t, "elastic_deformation_of_a_rod", "steps", "plain",
    "An FCC crystal rod 5 mm in diameter and 50 mm long (E = 67 GPa along the axis, ν = 0.40) is pulled along [001]; its CRSS is 0.80 MPa. How much has it stretched elastically when slip begins?",
    0.80 / m_max / 67e3 * 50, "mm", "elongation")

# ---------------------------------------------------------------- phase
t = "phase"
Wp = (0.40 - 0.022) / (0.76 - 0.022)
add(t, "lever_rule", "steps", "plain",
    "A 0.40 wt% C steel is slowly cooled to just below 727 °C. What mass fraction of the whole steel is ferrite that lies within the pearlite?",
    Wp * (6.70 - 0.76) / (6.70 - 0.022), "", "mass fraction of eutectoid ferrite")
x_sn = 45 * 118.71 / (45 * 118.71 + 55 * 207.2) * 100
add(t, "eutectic_microconstituents", "steps", "terse",
    "Pb-45 at% Sn (A: Sn 118.71, Pb 207.2); Cα = 18.3, CE = 61.9, Cβ = 97.8 wt% Sn → W_primary α = ?",
    (61.9 - x_sn) / (61.9 - 18.3), "", "mass fraction of primary α")
wc = 3.0 * 12.011 / (3.0 * 12.011 + 97.0 * 55.845) * 100
add(t, "iron_carbon_microconstituents", "steps", "plain",
    "A plain-carbon steel contains 3.0 at% carbon (A: C 12.011, Fe 55.845). What mass fraction of pearlite does it have after slow cooling?",
    (wc - 0.022) / (0.76 - 0.022), "", "mass fraction of pearlite")
C0 = 2.4 / 6.0 * 100
add(t, "lever_rule", "steps", "terse",
    "melt 2.4 kg Ni + 3.6 kg Cu; at T: CL = 33 wt% Ni, Cα = 45 wt% Ni → mass of α = ?",
    6.0 * (C0 - 33) / (45 - 33), "kg", "mass of α")
Wpe = (1.2 - 0.76) / (6.70 - 0.76)
add(t, "iron_carbon_microconstituents", "steps", "plain",
    "How many kilograms of proeutectoid cementite form in a 15 kg casting of a 1.2 wt% C steel cooled slowly to just below 727 °C?",
    15 * Wpe, "kg", "mass of proeutectoid cementite")

# ---------------------------------------------------------------- polymers
t = "polymers"
Mn = 0.1 * 15000 + 0.3 * 25000 + 0.4 * 35000 + 0.2 * 45000
add(t, "degree_of_polymerization", "steps", "plain",
    "A polypropylene's chains have number fractions 0.1, 0.3, 0.4 and 0.2 in ranges averaging 15,000, 25,000, 35,000 and 45,000 g/mol. What is its degree of polymerization?",
    Mn / fmass({"C": 3, "H": 6}), "", "degree of polymerization")
add(t, "degree_of_polymerization", "steps", "terse",
    "PVC (C2H3Cl): Mw = 150,000 g/mol, PDI = 2.1 → number-average DP = ?",
    150000 / 2.1 / fmass({"C": 2, "H": 3, "Cl": 1}), "", "degree of polymerization")
fS = (0.30 / m_s) / (0.30 / m_s + 0.70 / m_b)
add(t, "copolymer_degree_of_polymerization", "steps", "plain",
    "A styrene-butadiene rubber is 30 wt% styrene and has Mn = 200,000 g/mol. What is its degree of polymerization?",
    200000 / (fS * m_s + (1 - fS) * m_b), "", "degree of polymerization")
tau = -60 / math.log(6.0 / 10.0)
add(t, "maxwell_stress_relaxation", "steps", "terse",
    "Maxwell: 10 MPa → 6.0 MPa in 60 s; stress after 5 min = ?", 10 * math.exp(-300 / tau), "MPa", "stress")
Mc = 950 * R * 300 / 0.50e6
G2 = 950 * R * 350 / Mc
add(t, "rubber_elasticity", "steps", "plain",
    "A rubber of density 0.95 g/cm^3 has a shear modulus of 0.50 MPa at 300 K. What engineering stress does it carry when stretched to 2.5 times its length at 350 K?",
    G2 * (2.5 - 1 / 2.5**2) / 1e6, "MPa", "engineering stress")
nbonds = 2 * 140000 / fmass({"C": 2, "H": 4})
add(t, "polymer_chain_dimensions", "steps", "terse",
    "PE (C2H4), Mn = 140,000 g/mol, 2 backbone bonds per repeat unit, l = 0.154 nm, θ = 109.47° → r_rms = ?",
    math.sqrt(chain_r2(nbonds, 0.154)), "nm", "root-mean-square end-to-end distance")
rs = 18.40 / 20.0
add(t, "polymer_crystallinity", "steps", "plain",
    "A 20.0 cm^3 polyethylene part weighs 18.40 g. Fully crystalline PE is 1.000 g/cm^3 and fully amorphous PE 0.870 g/cm^3. What is its percent crystallinity?",
    1.000 * (rs - 0.870) / (rs * (1.000 - 0.870)) * 100, "%", "percent crystallinity")

# ---------------------------------------------------------------- thermal
t = "thermal"
alpha = 0.45e-3 / (0.300 * 80)
add(t, "volumetric_thermal_expansion", "steps", "plain",
    "A 300 mm bar of an isotropic alloy grows by 0.45 mm when heated by 80 K. By how much does a 400 cm^3 block of the same alloy grow in volume when heated by 150 K (linearised)?",
    3 * alpha * 400 * 150, "cm^3", "volume increase")
add(t, "wiedemann_franz", "steps", "terse",
    "metal wire d = 1.0 mm, L = 25 m, R = 0.55 Ω, T = 300 K → κ (Wiedemann-Franz) = ?",
    L_WF * (25.0 / (0.55 * pi * 0.001**2 / 4)) * 300, "W/(m*K)", "thermal conductivity")
sig2 = 8.5e28 * e * 0.0043
add(t, "wiedemann_franz", "steps", "plain",
    "A metal has 8.5 × 10^28 free electrons per cubic metre with a mobility of 0.0043 m^2/(V·s). Estimate its electronic thermal conductivity at 300 K.",
    L_WF * sig2 * 300, "W/(m*K)", "thermal conductivity")
Acoef = 0.0473 / 10**3
thD2 = (12 * pi**4 * R / (5 * Acoef)) ** (1 / 3)
add(t, "debye_heat_capacity", "steps", "plain",
    "A solid has Cv = 0.0473 J/(mol·K) at 10 K, in its T^3 region. Using the Debye model, what is its molar heat capacity at 150 K?",
    debye_cv(thD2, 150), "J/(mol*K)", "molar heat capacity")
alpha2 = (1.00216 - 1.00000) / (1.00000 * 100)
add(t, "linear_thermal_expansion", "steps", "terse",
    "rod 1.00000 m at 20 °C, 1.00216 m at 120 °C → length at 320 °C = ?",
    1.00000 * (1 + alpha2 * 300), "m", "length")

# ---------------------------------------------------------------- transformations
t = "transformations"
kk = math.log(2) / 80**2.5
add(t, "avrami_kinetics", "steps", "plain",
    "A recrystallization follows the Avrami law with n = 2.5 and is half complete after 80 s. What fraction has recrystallized after 120 s?",
    1 - math.exp(-kk * 120**2.5), "", "fraction transformed")
dHv = 13.26e3 / (63.55e-3 / 8960)
add(t, "homogeneous_nucleation", "steps", "terse",
    "Cu: ΔHf = 13.26 kJ/mol, ρ = 8.96 g/cm^3, A = 63.55 g/mol, γ = 0.177 J/m^2, Tm = 1358 K, ΔT = 250 K → r* = ?",
    2 * 0.177 * 1358 / (dHv * 250) * 1e9, "nm", "critical radius")
nA2 = math.log(math.log(1 / 0.9) / math.log(1 / 0.99)) / math.log(200 / 30)
kA2 = -math.log(0.99) / 30**nA2
add(t, "avrami_kinetics", "steps", "terse",
    "1 % transformed at 30 s, 10 % at 200 s (Avrami) → rate 1/t0.5 = ?",
    1 / ((math.log(2) / kA2) ** (1 / nA2)), "1/s", "transformation rate")


def number_text(v):
    """The value as JSON number text with at least six significant figures."""
    s = "%.10g" % v
    digits = re.sub(r"[eE].*$", "", s).lstrip("-").replace(".", "").lstrip("0")
    if len(digits) < 6:
        s = "%#.6g" % v
        if s.endswith("."):
            s += "0"
    return s


def expected_text(exp):
    parts = ['"value": ' + number_text(exp["value"])]
    for k in exp:
        if k != "value":
            parts.append(json.dumps(k) + ": " + json.dumps(exp[k], ensure_ascii=False))
    return "{" + ", ".join(parts) + "}"


HEADER = "# Sealed backwards and step questions ({}): a capability's output stated and an input asked, or two or three formulas chained; written from the capability data only; columns: capability key (for steps the last step's), kind, style, expected JSON, question.\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if "--write" in sys.argv:
        topics = []
        for q in Q:
            if q[0] not in topics:
                topics.append(q[0])
        for tp in topics:
            with open(os.path.join(here, tp + ".tsv"), "w", encoding="utf-8") as f:
                f.write(HEADER.format(tp))
                for q in Q:
                    if q[0] == tp:
                        assert "\t" not in q[5] and "\n" not in q[5]
                        f.write("\t".join([q[1], q[2], q[3], expected_text(q[4]), q[5]]) + "\n")
    for i, q in enumerate(Q, 1):
        print("%3d %-16s %-36s %-9s %-5s %.10g %s" % (i, q[0], q[1], q[2], q[3], q[4]["value"], q[4]["unit"]))


if __name__ == "__main__":
    main()
