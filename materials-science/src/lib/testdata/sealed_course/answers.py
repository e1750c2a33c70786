# Computes the expected answer of every course problem in this folder, independently of the
# model (plain Python, CODATA constants, the named materials' values copied from
# materials/materials.json). Run it to print each line's value; run it with --write to
# rewrite the chapter files from the problems below.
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
mu0 = 1.25663706212e-6
h = 6.62607015e-34
c = 299792458.0
m_e = 9.1093837015e-31
muB = 9.2740100783e-24
F = 96485.33212
k_coul = 1.0 / (4.0 * math.pi * eps0)
pi = math.pi

# named materials' values (materials/materials.json): element data
A = {"Al": 26.9815386, "Au": 196.966569, "Cu": 63.546, "Ni": 58.6934, "Mo": 95.94,
     "Zn": 65.409, "Cr": 51.9961, "Pb": 207.2, "Fe": 55.845, "W": 183.84, "Sn": 118.71,
     "Co": 58.933195, "Ti": 47.867}
RHO = {"Al": 2.7, "Cu": 8.92, "Ni": 8.908, "Mo": 10.28, "Pb": 11.34, "Fe": 7.874,
       "Co": 8.9}
RAD = {"Ni": 1.2445079348883237, "W": 1.368320137979413}          # angstrom
LAT = {"Al": 4.05, "Cu": 3.61, "Fe": 2.87, "Si": 5.43, "Cr": 2.88, "Ni": 3.52, "Au": 4.08,
       "Zn": (2.66, 4.936960000000001), "Ti": (2.95, 4.6846000000000005),
       "Mg": (3.21, 5.21304), "In": (3.2456201256462527, 4.93884)}  # angstrom
E_MOD = {"Al": 70.0, "Ni": 200.0, "W": 411.0, "Fe": 211.0, "Mo": 329.0, "Si": 47.0}  # GPa
NU = {"W": 0.28, "Mo": 0.31}
ALPHA = {"Cu": 1.65e-05, "Al": 2.31e-05, "Ni": 1.34e-05}
RHO_E = {"Cu": 1.72e-08, "Al": 2.7e-08}
K_TH = {"Cu": 400.0}
TM = {"Au": 1337.33, "Cu": 1357.77}
CU_KA = 1.5418710666666666   # angstrom
MO_KA = 0.7107471            # angstrom
DIFF = {("C", "Fe-a"): (1.1e-06, 87.4), ("C", "Fe-g"): (2.3e-05, 148.0),
        ("Cu", "Al"): (6.5e-05, 136.0), ("Zn", "Cu"): (2.4e-05, 189.0),
        ("Ni", "Cu"): (0.00019, 230.0), ("Fe", "Fe-a"): (0.00028, 251.0),
        ("Mg", "Al"): (0.00012, 130.0)}
SEMI = {"Si": {"Eg": 1.11, "mu_e": 0.14, "mu_h": 0.05, "me": 1.18, "mh": 0.81},
        "GaAs": {"Eg": 1.42, "mu_e": 0.85, "mu_h": 0.04},
        "Ge": {"Eg": 0.67}}
ION = {"Mg2+": 0.72, "O2-": 1.40, "Cs+": 1.74, "Cl-": 1.81, "Zn2+": 0.60, "S2-": 1.84}  # angstrom
# standard atomic weights used for repeat units (g/mol)
AW = {"C": 12.011, "H": 1.008, "O": 15.999, "N": 14.007, "Cl": 35.45}


def erfinv(y):
    lo, hi = 0.0, 10.0
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if math.erf(mid) < y:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def formula_mass(counts):
    return sum(AW[el] * n for el, n in counts.items())


P = []


def add(chapter, style, question, value, unit, asks, data=None):
    exp = {"value": float("%.10g" % value), "unit": unit, "asks": asks}
    if data:
        exp["data"] = data
    P.append((chapter, style, exp, question))


# ---------------------------------------------------------------- bonding
ch = "bonding"
r = 0.332e-9
add(ch, "course", "Calculate the force of attraction between a K+ ion and a Br- ion whose centres are 0.332 nm apart.",
    k_coul * e * e / r**2, "N", "attractive force")
A_, B_, n_ = 1.436, 5.86e-6, 9
r0 = (n_ * B_ / A_) ** (1.0 / (n_ - 1))
add(ch, "terse", "E_A = -A/r, E_R = B/r^n; A = 1.436 eV·nm, B = 5.86e-6 eV·nm^9, n = 9. Equilibrium spacing r0 = ?",
    r0, "nm", "equilibrium interionic spacing")
E0 = -A_ / r0 + B_ / r0**n_
add(ch, "course", "For an ion pair the attractive energy is E_A = -A/r and the repulsive energy E_R = B/r^n, with A = 1.436 eV·nm, B = 5.86 × 10^-6 eV·nm^9 and n = 9. What is the bonding energy E0 of the pair at its equilibrium separation?",
    E0, "eV", "bonding energy")
add(ch, "course", "Using electronegativities of 1.31 for magnesium and 3.44 for oxygen, compute the percent ionic character of the interatomic bond in MgO.",
    (1 - math.exp(-0.25 * (3.44 - 1.31) ** 2)) * 100, "%", "percent ionic character")
add(ch, "terse", "X_A = 0.93, X_B = 3.16 → %IC of the A–B bond = ?",
    (1 - math.exp(-0.25 * (3.16 - 0.93) ** 2)) * 100, "%", "percent ionic character")
r = 0.240e-9
add(ch, "terse", "Ca2+ and O2- ions, centre-to-centre 0.240 nm: Coulomb attractive force F = ?",
    k_coul * 4 * e * e / r**2, "N", "attractive force")
r = 0.212e-9
add(ch, "course", "What is the Coulombic attractive energy, in electron volts, between a Mg2+ ion and an O2- ion whose centres are 0.212 nm apart?",
    -k_coul * 4 * e * e / r / e, "eV", "attractive energy")
add(ch, "course", "How many atoms are there in 5.00 g of aluminium?",
    5.00 / A["Al"] * NA, "", "number of atoms", {"A": "26.9815386 g/mol"})
add(ch, "terse", "mass of one gold atom = ? (g)",
    A["Au"] / NA, "g", "mass of one atom", {"A": "196.966569 g/mol"})

# ---------------------------------------------------------------- crystal structures
ch = "crystal_structures"
Rn = RAD["Ni"] * 1e-8
a = 2 * math.sqrt(2) * Rn
add(ch, "course", "Compute the theoretical density of nickel from its atomic radius, its crystal structure and its atomic weight.",
    4 * A["Ni"] / (NA * a**3), "g/cm^3", "theoretical density",
    {"structure": "FCC", "R": "1.2445079348883237 angstrom", "A": "58.6934 g/mol"})
add(ch, "terse", "W (BCC): unit cell edge from the atomic radius, a = ?",
    4 * RAD["W"] / math.sqrt(3) / 10, "nm", "lattice parameter",
    {"structure": "BCC", "R": "1.368320137979413 angstrom"})
a = (2 * A["Mo"] / (RHO["Mo"] * NA)) ** (1 / 3)  # cm
add(ch, "course", "Molybdenum has the BCC crystal structure. Calculate its atomic radius from its density and atomic weight.",
    math.sqrt(3) * a / 4 * 1e7, "nm", "atomic radius",
    {"structure": "BCC", "rho": "10.28 g/cm^3", "A": "95.94 g/mol"})
a = LAT["Fe"] / 10
add(ch, "course", "Calculate the planar density of the (110) plane of α-iron, in atoms per square nanometre.",
    2 / (math.sqrt(2) * a * a), "1/nm^2", "planar density",
    {"structure": "BCC", "a": "2.87 angstrom"})
a = LAT["Cu"] / 10
add(ch, "terse", "Cu: linear density along [110] = ? (atoms/nm)",
    math.sqrt(2) / a, "1/nm", "linear density",
    {"structure": "FCC", "a": "3.61 angstrom"})
az, cz = LAT["Zn"]
V = 1.5 * math.sqrt(3) * (az * 1e-8) ** 2 * (cz * 1e-8)
add(ch, "course", "Zinc has a hexagonal close-packed structure. Using its lattice parameters a and c and its atomic weight, calculate its density.",
    6 * A["Zn"] / (NA * V), "g/cm^3", "density",
    {"a": "2.66 angstrom", "c": "4.93696 angstrom", "A": "65.409 g/mol"})
at, ct = LAT["Ti"]
add(ch, "terse", "α-Ti (HCP): volume of the hexagonal unit cell (6 atoms) = ? nm^3",
    1.5 * math.sqrt(3) * (at / 10) ** 2 * (ct / 10), "nm^3", "unit cell volume",
    {"a": "2.95 angstrom", "c": "4.6846 angstrom"})
d = LAT["Al"] / math.sqrt(3)
add(ch, "course", "At what diffraction angle 2θ does the (111) reflection of aluminium appear when copper Kα radiation is used?",
    2 * math.degrees(math.asin(CU_KA / (2 * d))), "deg", "diffraction angle 2θ",
    {"a": "4.05 angstrom", "lam": "1.5418710666666666 angstrom (Cu Kα)"})
add(ch, "terse", "Si: d220 = ? nm",
    LAT["Si"] / math.sqrt(8) / 10, "nm", "interplanar spacing",
    {"a": "5.43 angstrom"})
add(ch, "course", "Show that the atomic packing factor of the body-centred cubic structure has a fixed value, and give that value.",
    math.sqrt(3) * pi / 8, "", "atomic packing factor")
add(ch, "terse", "APF of diamond cubic = ?",
    math.sqrt(3) * pi / 16, "", "atomic packing factor")
Rm = 0.145e-7
add(ch, "course", "A hypothetical metal has the simple cubic crystal structure, an atomic weight of 74.5 g/mol and an atomic radius of 0.145 nm. Compute its density.",
    74.5 / (NA * (2 * Rm) ** 3), "g/cm^3", "density")
add(ch, "terse", "FCC metal, ρ = 12.0 g/cm^3, A = 106.4 g/mol → a = ?",
    (4 * 106.4 / (12.0 * NA)) ** (1 / 3) * 1e7, "nm", "lattice parameter")
beta = math.radians(104.5)
add(ch, "course", "A monoclinic unit cell has a = 0.52 nm, b = 0.61 nm, c = 0.73 nm, α = γ = 90° and β = 104.5°. What is its volume?",
    0.52 * 0.61 * 0.73 * math.sin(beta), "nm^3", "unit cell volume")
u = (1, 1, 0); v = (1, 1, 1)
ang = math.degrees(math.acos(sum(x * y for x, y in zip(u, v)) / math.sqrt(2) / math.sqrt(3)))
add(ch, "terse", "cubic crystal: angle between [110] and [111] = ?", ang, "deg", "angle between directions")
add(ch, "course", "In a cubic crystal, what is the angle between the (100) and (111) planes?",
    math.degrees(math.acos(1 / math.sqrt(3))), "deg", "angle between planes")
add(ch, "terse", "BCC, a = 0.2866 nm: d211 = ?", 0.2866 / math.sqrt(6), "nm", "interplanar spacing")
add(ch, "course", "X-rays of wavelength 0.1542 nm are diffracted by planes whose spacing is 0.2027 nm. At what angle 2θ does the first-order reflection appear?",
    2 * math.degrees(math.asin(0.1542 / (2 * 0.2027))), "deg", "diffraction angle 2θ")
add(ch, "terse", "2θ = 44.5°, λ = 0.1542 nm, n = 1 → d = ?",
    0.1542 / (2 * math.sin(math.radians(22.25))), "nm", "interplanar spacing")
d = 0.1542 / (2 * math.sin(math.radians(82.3 / 2)))
add(ch, "course", "The (211) reflection of a BCC metal appears at 2θ = 82.3° with radiation of wavelength 0.1542 nm. Compute the lattice parameter of the metal.",
    d * math.sqrt(6), "nm", "lattice parameter")
a = LAT["Cr"] * 1e-8
add(ch, "course", "Compute the density of chromium from its lattice parameter and atomic weight; chromium is BCC.",
    2 * A["Cr"] / (NA * a**3), "g/cm^3", "density",
    {"structure": "BCC", "a": "2.88 angstrom", "A": "51.9961 g/mol"})
vb = (4 * 0.1241 / math.sqrt(3)) ** 3 / 2
vf = (2 * math.sqrt(2) * 0.1269) ** 3 / 4
add(ch, "course", "A metal changes from BCC to FCC on heating; its atomic radius is 0.1241 nm in the BCC form and 0.1269 nm in the FCC form. Compute the percent volume change on the transformation.",
    (vf - vb) / vb * 100, "%", "percent volume change")
add(ch, "terse", "ideal c/a ratio of HCP = ?", math.sqrt(8 / 3), "", "c/a ratio")
ai, ci = LAT["In"]
add(ch, "course", "Indium has a body-centred tetragonal structure. Compute the interplanar spacing of its (101) planes from its lattice parameters.",
    1 / math.sqrt(1 / (ai / 10) ** 2 + 1 / (ci / 10) ** 2), "nm", "interplanar spacing",
    {"a": "3.2456201256462527 angstrom", "c": "4.93884 angstrom"})
am, cm = LAT["Mg"]
inv = 4 * (1 + 0 + 0) / (3 * (am / 10) ** 2) + 1 / (cm / 10) ** 2
add(ch, "course", "Calculate the interplanar spacing of the (1 0 -1 1) planes of magnesium.",
    1 / math.sqrt(inv), "nm", "interplanar spacing",
    {"a": "3.21 angstrom", "c": "5.21304 angstrom"})
add(ch, "terse", "orthorhombic a = 0.40 nm, b = 0.50 nm, c = 0.60 nm: d111 = ?",
    1 / math.sqrt(1 / 0.4**2 + 1 / 0.5**2 + 1 / 0.6**2), "nm", "interplanar spacing")
add(ch, "terse", "FCC, a = 0.3924 nm: planar density of (111) = ? atoms/nm^2",
    4 / (math.sqrt(3) * 0.3924**2), "1/nm^2", "planar density")
d = LAT["Au"] / 2
add(ch, "course", "Gold is examined with molybdenum Kα radiation. At what 2θ will the (200) reflection be found?",
    2 * math.degrees(math.asin(MO_KA / (2 * d))), "deg", "diffraction angle 2θ",
    {"a": "4.08 angstrom", "lam": "0.7107471 angstrom (Mo Kα)"})
a = LAT["Cu"] * 1e-8
add(ch, "terse", "Cu density from its lattice parameter = ? (g/cm^3)",
    4 * A["Cu"] / (NA * a**3), "g/cm^3", "density",
    {"structure": "FCC", "a": "3.61 angstrom", "A": "63.546 g/mol"})

# ---------------------------------------------------------------- imperfections
ch = "imperfections"
N = NA * RHO["Cu"] / A["Cu"] * 1e6
add(ch, "course", "Calculate the number of vacancies per cubic metre in copper at 1050 °C. The energy for vacancy formation is 0.92 eV/atom.",
    N * math.exp(-0.92 / (kB_eV * 1323.15)), "1/m^3", "vacancies per cubic metre",
    {"rho": "8.92 g/cm^3", "A": "63.546 g/mol"})
add(ch, "terse", "Qv = 1.08 eV/atom, T = 800 °C → Nv/N = ?",
    math.exp(-1.08 / (kB_eV * 1073.15)), "", "vacancy fraction")
N = NA * 8.40 / 85.5 * 1e6
add(ch, "course", "At 750 °C a metal of density 8.40 g/cm^3 and atomic weight 85.5 g/mol contains 2.8 × 10^23 vacancies per cubic metre. Calculate the energy for vacancy formation in eV/atom.",
    kB_eV * 1023.15 * math.log(N / 2.8e23), "eV", "vacancy formation energy")
add(ch, "course", "Calculate the number of atoms per cubic metre in lead.",
    NA * RHO["Pb"] / A["Pb"] * 1e6, "1/m^3", "atoms per cubic metre",
    {"rho": "11.34 g/cm^3", "A": "207.2 g/mol"})
add(ch, "course", "Compute the radius of the largest atom that fits in an octahedral interstitial site of FCC iron, whose atomic radius is 0.1269 nm.",
    (math.sqrt(2) - 1) * 0.1269, "nm", "interstitial radius")
add(ch, "terse", "BCC host, R = 0.124 nm, tetrahedral site: largest interstitial radius r = ?",
    (math.sqrt(5 / 3) - 1) * 0.124, "nm", "interstitial radius")
x = 70 / A["Cu"]; y = 30 / A["Ni"]
add(ch, "course", "What is the composition, in atom percent copper, of an alloy of 70 wt% Cu and 30 wt% Ni?",
    x / (x + y) * 100, "at%", "atom percent copper",
    {"A_Cu": "63.546 g/mol", "A_Ni": "58.6934 g/mol"})
add(ch, "terse", "Cu with 5 at% Al → wt% Al = ?",
    5 * A["Al"] / (5 * A["Al"] + 95 * A["Cu"]) * 100, "wt%", "weight percent aluminium",
    {"A_Al": "26.9815386 g/mol", "A_Cu": "63.546 g/mol"})
add(ch, "course", "A micrograph taken at 100× shows 45 grains per square inch. Determine the ASTM grain size number.",
    1 + math.log2(45), "", "ASTM grain size number")
add(ch, "terse", "ASTM grain size n = 7: grains per in^2 at 100× = ?", 2 ** 6, "1/in^2", "grains per square inch")
add(ch, "course", "What is the magnitude of the Burgers vector of a perfect dislocation in aluminium?",
    LAT["Al"] / math.sqrt(2) / 10, "nm", "Burgers vector magnitude",
    {"structure": "FCC", "a": "4.05 angstrom"})
add(ch, "terse", "α-Fe: |b| of a perfect dislocation = ? nm",
    LAT["Fe"] * math.sqrt(3) / 2 / 10, "nm", "Burgers vector magnitude",
    {"structure": "BCC", "a": "2.87 angstrom"})
add(ch, "course", "Six straight lines, each 60 mm long, are drawn across a micrograph taken at 200×; they cross 85 grain boundaries in all. Compute the mean intercept length of the grains in micrometres.",
    360 / (85 * 200) * 1000, "um", "mean intercept length")
add(ch, "course", "At what temperature does the equilibrium vacancy fraction of a metal reach 1.0 × 10^-4 if the energy for vacancy formation is 0.90 eV/atom?",
    0.90 / (kB_eV * math.log(1e4)), "K", "temperature")
N = NA * RHO["Al"] / A["Al"]
add(ch, "course", "How many vacancies per cubic centimetre does aluminium contain at 600 °C, if the energy of vacancy formation is 0.75 eV/atom?",
    N * math.exp(-0.75 / (kB_eV * 873.15)), "1/cm^3", "vacancies per cubic centimetre",
    {"rho": "2.7 g/cm^3", "A": "26.9815386 g/mol"})
add(ch, "course", "A metal has an ASTM grain size number of 6. How many grains per square inch would be seen on a micrograph taken at 85×?",
    2 ** 5 * (100 / 85) ** 2, "1/in^2", "grains per square inch")

# ---------------------------------------------------------------- diffusion
ch = "diffusion"


def D_of(key, T):
    D0, Q = DIFF[key]
    return D0 * math.exp(-Q * 1000 / (R * T))


add(ch, "course", "Compute the diffusion coefficient of carbon in α-iron at 500 °C.",
    D_of(("C", "Fe-a"), 773.15), "m^2/s", "diffusion coefficient",
    {"D0": "1.1e-6 m^2/s", "Q": "87.4 kJ/mol"})
add(ch, "terse", "C in γ-Fe, T = 950 °C → D = ?",
    D_of(("C", "Fe-g"), 1223.15), "m^2/s", "diffusion coefficient",
    {"D0": "2.3e-5 m^2/s", "Q": "148 kJ/mol"})
add(ch, "course", "What is the diffusion coefficient of copper in aluminium at 500 °C?",
    D_of(("Cu", "Al"), 773.15), "m^2/s", "diffusion coefficient",
    {"D0": "6.5e-5 m^2/s", "Q": "136 kJ/mol"})
add(ch, "terse", "Zn diffusing in Cu at 650 °C: D = ?",
    D_of(("Zn", "Cu"), 923.15), "m^2/s", "diffusion coefficient",
    {"D0": "2.4e-5 m^2/s", "Q": "189 kJ/mol"})
D0, Q = DIFF[("Ni", "Cu")]
add(ch, "course", "At what temperature will the diffusion coefficient of nickel in copper be 1.0 × 10^-17 m^2/s?",
    Q * 1000 / (R * math.log(D0 / 1e-17)), "K", "temperature",
    {"D0": "1.9e-4 m^2/s", "Q": "230 kJ/mol"})
add(ch, "course", "A steel plate 4.0 mm thick is exposed to a gas on both sides; at steady state the concentrations of a diffusing species at the two faces are 1.5 and 0.4 kg/m^3. If the diffusion coefficient is 4.5 × 10^-11 m^2/s, what is the diffusion flux?",
    4.5e-11 * (1.5 - 0.4) / 4.0e-3, "kg/(m^2*s)", "diffusion flux")
add(ch, "terse", "D = 6e-11 m^2/s, C1 = 2.4 kg/m^3, C2 = 0.6 kg/m^3, thickness 8 mm → J = ?",
    6e-11 * 1.8 / 8e-3, "kg/(m^2*s)", "diffusion flux")
z = 0.60e-3 / (2 * math.sqrt(1.6e-11 * 6 * 3600))
add(ch, "course", "A steel of 0.20 wt% C is carburized in an atmosphere that holds its surface at 1.00 wt% C. If the diffusion coefficient of carbon is 1.6 × 10^-11 m^2/s, what is the carbon content 0.60 mm below the surface after 6 h?",
    1.00 - (1.00 - 0.20) * math.erf(z), "wt%", "carbon concentration at depth")
zz = erfinv((1.10 - 0.50) / (1.10 - 0.18))
t = (0.65e-3) ** 2 / (4 * 1.9e-11 * zz**2)
add(ch, "course", "A 0.18 wt% C steel is carburized with the surface held at 1.10 wt% C. How long, in hours, will it take to reach 0.50 wt% C at a depth of 0.65 mm if D = 1.9 × 10^-11 m^2/s?",
    t / 3600, "h", "carburizing time")
zz = erfinv((1.1 - 0.5) / (1.1 - 0.1))
add(ch, "terse", "C0 = 0.10 wt%, Cs = 1.10 wt%, D = 2.0e-11 m^2/s, t = 10 h: depth where C = 0.50 wt%?",
    2 * zz * math.sqrt(2.0e-11 * 36000) * 1000, "mm", "depth")
T1, T2, D1, D2 = 873.0, 1023.0, 1.2e-14, 4.8e-13
Qd = R * math.log(D2 / D1) / (1 / T1 - 1 / T2)
add(ch, "course", "The diffusion coefficient of a metal in another is 1.2 × 10^-14 m^2/s at 873 K and 4.8 × 10^-13 m^2/s at 1023 K. Determine the activation energy for diffusion in kJ/mol.",
    Qd / 1000, "kJ/mol", "activation energy")
D0x = D1 * math.exp(Qd / (R * T1))
add(ch, "terse", "D = 1.2e-14 m^2/s at 873 K, 4.8e-13 m^2/s at 1023 K → D0 = ?",
    D0x, "m^2/s", "pre-exponential factor")
add(ch, "course", "Using the same two measurements (1.2 × 10^-14 m^2/s at 873 K and 4.8 × 10^-13 m^2/s at 1023 K), estimate the diffusion coefficient at 950 K.",
    D0x * math.exp(-Qd / (R * 950.0)), "m^2/s", "diffusion coefficient")
Qx = 124e3
t2 = 10 * math.exp(Qx / R * (1 / 873.15 - 1 / 773.15))
add(ch, "course", "A diffusion heat treatment of 10 h at 500 °C gives a certain concentration profile. For an activation energy of 124 kJ/mol, how long would the same profile take at 600 °C?",
    t2, "h", "heat-treatment time")
add(ch, "terse", "same T: 0.4 mm case in 4 h → time for a 0.9 mm case = ?", 4 * (0.9 / 0.4) ** 2, "h", "time")
add(ch, "course", "At steady state, a flux of 2.4 × 10^-9 kg/(m^2·s) passes through a 3.0 mm plate with D = 8.0 × 10^-11 m^2/s. If the concentration on the high-pressure face is 1.8 kg/m^3, what is the concentration on the other face?",
    1.8 - 2.4e-9 * 3.0e-3 / 8.0e-11, "kg/m^3", "concentration on the low-pressure face")
J = 1.7e-8 * (2.0 - 0.4) / 6e-3
add(ch, "course", "Hydrogen is purified by diffusion through a palladium sheet of area 0.25 m^2 and thickness 6 mm at 550 °C. With D = 1.7 × 10^-8 m^2/s and hydrogen concentrations of 2.0 and 0.4 kg/m^3 on the two faces, how many kilograms of hydrogen pass through per hour?",
    J * 0.25 * 3600, "kg/h", "mass of hydrogen per hour")
add(ch, "terse", "self-diffusion of Fe in α-Fe at 850 °C → D = ?",
    D_of(("Fe", "Fe-a"), 1123.15), "m^2/s", "diffusion coefficient",
    {"D0": "2.8e-4 m^2/s", "Q": "251 kJ/mol"})
add(ch, "course", "Calculate the diffusion coefficient of magnesium in aluminium at 400 °C.",
    D_of(("Mg", "Al"), 673.15), "m^2/s", "diffusion coefficient",
    {"D0": "1.2e-4 m^2/s", "Q": "130 kJ/mol"})

# ---------------------------------------------------------------- mechanical properties
ch = "mechanical"
add(ch, "course", "A cylindrical specimen of an alloy with a diameter of 12.8 mm is pulled in tension by a force of 28,500 N. Compute the engineering stress.",
    28500 / (pi * 12.8**2 / 4), "MPa", "engineering stress")
add(ch, "terse", "l0 = 50.0 mm, l = 50.23 mm → engineering strain = ?", 0.23 / 50.0, "", "engineering strain")
add(ch, "course", "A cylindrical nickel rod 380 mm long and 10.0 mm in diameter carries a tensile load of 24,500 N. If the deformation is entirely elastic, how much will the rod elongate?",
    24500 * 380 / (pi * 10.0**2 / 4 * E_MOD["Ni"] * 1e3), "mm", "elongation",
    {"E": "200 GPa"})
add(ch, "terse", "Al, elastic strain 0.0015 → σ = ?", E_MOD["Al"] * 1e3 * 0.0015, "MPa", "stress",
    {"E": "70 GPa"})
add(ch, "course", "A steel bar 10.5 mm in diameter has a yield strength of 275 MPa. What is the largest tensile load it can carry without plastic deformation?",
    275 * pi * 10.5**2 / 4, "N", "maximum load")
add(ch, "terse", "ν = 0.34, axial strain 0.0025 → lateral strain = ?", -0.34 * 0.0025, "", "lateral strain")
dd = -0.35 * 18000 / (pi * 0.012**2 / 4) / 105e9 * 0.012
add(ch, "course", "A rod 12 mm in diameter is loaded in tension by 18 kN. Its elastic modulus is 105 GPa and its Poisson's ratio 0.35. By how many micrometres does its diameter decrease?",
    -dd * 1e6, "um", "decrease in diameter")
add(ch, "course", "During an elastic tensile test the axial strain of a specimen is 2.1 × 10^-3 while its diameter shrinks by a strain of 6.7 × 10^-4. What is Poisson's ratio?",
    6.7e-4 / 2.1e-3, "", "Poisson's ratio")
add(ch, "terse", "E = 207 GPa, ν = 0.30 → G = ?", 207 / (2 * 1.30), "GPa", "shear modulus")
add(ch, "course", "Estimate the shear modulus of tungsten from its elastic modulus and Poisson's ratio.",
    E_MOD["W"] / (2 * (1 + NU["W"])), "GPa", "shear modulus", {"E": "411 GPa", "nu": "0.28"})
add(ch, "course", "An isotropic alloy has E = 193 GPa and ν = 0.29. What is its bulk modulus?",
    193 / (3 * (1 - 2 * 0.29)), "GPa", "bulk modulus")
add(ch, "course", "A tensile specimen with a gauge length of 50.0 mm measures 61.2 mm between the gauge marks after fracture. What is its ductility in percent elongation?",
    (61.2 - 50.0) / 50.0 * 100, "%", "percent elongation")
add(ch, "terse", "d0 = 12.5 mm, df = 9.6 mm → %RA = ?", (1 - (9.6 / 12.5) ** 2) * 100, "%", "percent reduction in area")
add(ch, "course", "At an engineering strain of 0.18 the engineering stress in a tensile test is 372 MPa. Assuming uniform deformation, what is the true stress?",
    372 * 1.18, "MPa", "true stress")
add(ch, "terse", "engineering strain 0.25 → true strain = ?", math.log(1.25), "", "true strain")
add(ch, "course", "A specimen breaks under a load of 21,000 N; its diameter at the fracture is 6.35 mm. What is the true stress at fracture?",
    21000 / (pi * 6.35**2 / 4), "MPa", "true stress at fracture")
add(ch, "terse", "A0 = 130 mm^2, Ai = 98 mm^2 → true strain = ?", math.log(130 / 98), "", "true strain")
add(ch, "course", "In the plastic region a metal shows a true stress of 380 MPa at a true strain of 0.08 and 480 MPa at a true strain of 0.22. Compute its strain-hardening exponent.",
    math.log(480 / 380) / math.log(0.22 / 0.08), "", "strain-hardening exponent")
add(ch, "terse", "n = 0.21, σT = 345 MPa at εT = 0.10 → K = ?", 345 / 0.10**0.21, "MPa", "strength coefficient")
add(ch, "course", "For an alloy with K = 1035 MPa and n = 0.15, what true stress is needed to reach a true strain of 0.24?",
    1035 * 0.24**0.15, "MPa", "true stress")
add(ch, "course", "A steel has a yield strength of 450 MPa and an elastic modulus of 200 GPa. Compute its modulus of resilience.",
    450e6**2 / (2 * 200e9) / 1e6, "MJ/m^3", "modulus of resilience")
add(ch, "course", "A 10 mm diameter Brinell ball pressed with a 3000 kg load leaves an impression 3.50 mm in diameter. What is the Brinell hardness?",
    2 * 3000 / (pi * 10 * (10 - math.sqrt(10**2 - 3.50**2))), "HB", "Brinell hardness")
add(ch, "terse", "HB = 250, TS ≈ 3.45·HB → TS = ?", 3.45 * 250, "MPa", "tensile strength")
add(ch, "course", "A Vickers test with a 10 kg load leaves an indentation whose diagonals average 0.42 mm. Compute the Vickers hardness number.",
    1.854 * 10 / 0.42**2, "HV", "Vickers hardness")
add(ch, "course", "A steel has a yield strength of 310 MPa. With a factor of safety of 2.0, what working stress should a designer use?",
    310 / 2.0, "MPa", "working stress")
add(ch, "course", "A round tie rod made of a steel with a yield strength of 310 MPa must carry 220 kN with a factor of safety of 2.0. What minimum diameter must it have?",
    math.sqrt(4 * 220e3 * 2.0 / (pi * 310)), "mm", "minimum diameter")
vals = [520, 512, 515, 522, 510]
mean = sum(vals) / len(vals)
add(ch, "course", "Five specimens of the same alloy gave tensile strengths of 520, 512, 515, 522 and 510 MPa. What is the average tensile strength?",
    mean, "MPa", "average tensile strength")
sd = math.sqrt(sum((x - mean) ** 2 for x in vals) / (len(vals) - 1))
add(ch, "terse", "TS = 520, 512, 515, 522, 510 MPa → standard deviation s = ?", sd, "MPa", "standard deviation")
add(ch, "course", "A steel specimen (E = 207 GPa) is loaded to 310 MPa, below its yield strength, and then unloaded. How much strain is recovered?",
    310 / 207e3, "", "recovered strain")
add(ch, "course", "An iron bar 2.5 m long and 15 mm in diameter carries a tensile load of 30 kN. How much does it stretch elastically?",
    30e3 * 2500 / (pi * 15**2 / 4 * E_MOD["Fe"] * 1e3), "mm", "elongation", {"E": "211 GPa"})
add(ch, "course", "A rod 10 mm in diameter and 100 mm long stretches elastically by 0.048 mm under a load of 8.0 kN. What is the modulus of elasticity of its material?",
    8000 / (pi * 10**2 / 4) / (0.048 / 100) / 1e3, "GPa", "modulus of elasticity")
strz = 2500 / (pi * 6.0**2 / 4) / (E_MOD["Mo"] * 1e3)
add(ch, "course", "A molybdenum rod 6.0 mm in diameter carries an elastic tensile load of 2500 N. By how much does its diameter decrease?",
    NU["Mo"] * strz * 6.0 * 1000, "um", "decrease in diameter", {"E": "329 GPa", "nu": "0.31"})

# ---------------------------------------------------------------- dislocations and strengthening
ch = "dislocations_strengthening"
add(ch, "course", "A single crystal is pulled with a tensile stress of 55 MPa. The slip-plane normal makes 60° and the slip direction 35° with the tensile axis. What is the resolved shear stress?",
    55 * math.cos(math.radians(60)) * math.cos(math.radians(35)), "MPa", "resolved shear stress")
add(ch, "terse", "FCC crystal, load along [120], slip on (111)[01-1], σ = 45 MPa → τR = ?",
    45 * (3 / math.sqrt(15)) * (2 / math.sqrt(10)), "MPa", "resolved shear stress")
add(ch, "course", "The critical resolved shear stress of a metal is 20.7 MPa. For a slip system whose normal is at 40° and whose direction is at 52° to the tensile axis, what tensile stress starts yielding?",
    20.7 / (math.cos(math.radians(40)) * math.cos(math.radians(52))), "MPa", "yield stress")
add(ch, "terse", "FCC crystal loaded along [001]: largest Schmid factor = ?", 1 / math.sqrt(6), "", "Schmid factor")
add(ch, "course", "For a steel with σ0 = 85 MPa and ky = 0.62 MPa·m^1/2, what is the yield strength when the average grain diameter is 40 μm?",
    85 + 0.62 / math.sqrt(40e-6), "MPa", "yield strength")
k_ = (230 - 175) / (1 / math.sqrt(12e-6) - 1 / math.sqrt(45e-6))
s0 = 230 - k_ / math.sqrt(12e-6)
add(ch, "course", "A brass has a yield strength of 230 MPa at a grain diameter of 12 μm and 175 MPa at 45 μm. Estimate its yield strength at a grain diameter of 25 μm.",
    s0 + k_ / math.sqrt(25e-6), "MPa", "yield strength")
add(ch, "terse", "σ0 = 25 MPa, ky = 0.12 MPa·m^0.5, target σy = 60 MPa → grain diameter d = ?",
    (0.12 / (60 - 25)) ** 2 * 1e6, "um", "grain diameter")
add(ch, "course", "A cylindrical rod is cold drawn from a diameter of 16.0 mm to 12.4 mm. Compute the percent cold work.",
    (1 - (12.4 / 16.0) ** 2) * 100, "%", "percent cold work")
add(ch, "terse", "d0 = 12 mm, 30 %CW → final diameter = ?", 12 * math.sqrt(0.70), "mm", "final diameter")
K_ = (20**2 - 8**2) / 30
add(ch, "course", "A metal's grains grow from 8 μm to 20 μm in 30 min at a fixed temperature. Assuming d^2 - d0^2 = Kt, what grain diameter is reached after 90 min at that temperature?",
    math.sqrt(8**2 + K_ * 90), "um", "grain diameter")
add(ch, "terse", "25,000 km of dislocation line in 1 cm^3 → dislocation density = ?", 2.5e7 / 1e-6, "1/m^2", "dislocation density")
add(ch, "course", "A single crystal yields at a tensile stress of 48 MPa on a slip system with φ = 30° and λ = 63°. What is the critical resolved shear stress?",
    48 * math.cos(math.radians(30)) * math.cos(math.radians(63)), "MPa", "critical resolved shear stress")
add(ch, "course", "Compute the planar density of the close-packed slip plane {111} of nickel, in atoms per square nanometre.",
    4 / (math.sqrt(3) * (LAT["Ni"] / 10) ** 2), "1/nm^2", "planar density",
    {"structure": "FCC", "a": "3.52 angstrom"})
add(ch, "course", "A plate of constant width is rolled from 20 mm to 14 mm thick. What percent cold work does this introduce?",
    (20 - 14) / 20 * 100, "%", "percent cold work")
add(ch, "course", "Estimate the recrystallization temperature of pure copper as 0.4 of its absolute melting temperature.",
    0.4 * TM["Cu"], "K", "recrystallization temperature", {"Tm": "1357.77 K"})

# ---------------------------------------------------------------- failure
ch = "failure"
add(ch, "course", "A structural plate has a plane-strain fracture toughness of 30 MPa·m^1/2 and a surface crack 1.5 mm deep. With Y = 1.1, what stress will cause fracture?",
    30 / (1.1 * math.sqrt(pi * 1.5e-3)), "MPa", "fracture stress")
add(ch, "terse", "K_IC = 44 MPa√m, σ = 850 MPa, Y = 1 → critical surface crack length a_c = ?",
    (44 / 850) ** 2 / pi * 1000, "mm", "critical crack length")
add(ch, "course", "A large plate contains an internal crack 4.0 mm long (end to end) and carries a tensile stress of 260 MPa. Taking Y = 1, compute the stress intensity factor.",
    260 * math.sqrt(pi * 2.0e-3), "MPa*m^0.5", "stress intensity factor")
add(ch, "course", "A glass has E = 72 GPa and a specific surface energy of 0.35 J/m^2. What is the Griffith critical stress for an internal crack 1.6 μm long?",
    math.sqrt(2 * 72e9 * 0.35 / (pi * 0.8e-6)) / 1e6, "MPa", "critical stress")
add(ch, "terse", "σ0 = 170 MPa, surface crack a = 0.35 mm, tip radius 2.5e-3 mm → σm = ?",
    2 * 170 * math.sqrt(0.35 / 2.5e-3), "MPa", "maximum stress at crack tip")
add(ch, "terse", "σmax = 310 MPa, σmin = -110 MPa → mean stress = ?", (310 - 110) / 2, "MPa", "mean stress")
add(ch, "course", "A fatigue cycle runs between a maximum of 310 MPa and a minimum of -110 MPa. What is the stress amplitude?",
    (310 + 110) / 2, "MPa", "stress amplitude")
add(ch, "terse", "σmax = 280 MPa, σmin = 70 MPa → stress ratio R = ?", 70 / 280, "", "stress ratio")
add(ch, "course", "A rod 15 mm in diameter of a steel with a fatigue limit of 240 MPa is loaded in fully reversed axial tension-compression. What is the largest load amplitude that gives unlimited life?",
    240 * pi * 15**2 / 4, "N", "maximum load amplitude")
add(ch, "course", "A steel follows σa = σf'(2N)^b with σf' = 900 MPa and b = -0.09. How many cycles to failure at a stress amplitude of 350 MPa?",
    0.5 * (350 / 900) ** (1 / -0.09), "", "cycles to failure")
Acr, mcr, Y_, ds = 5e-12, 3.0, 1.0, 200.0
a0, ac = 0.5e-3, 5e-3
Nf = (ac ** (1 - mcr / 2) - a0 ** (1 - mcr / 2)) / ((1 - mcr / 2) * Acr * (Y_ * ds) ** mcr * pi ** (mcr / 2))
add(ch, "course", "A crack grows as da/dN = A(ΔK)^m with A = 5 × 10^-12 (m/cycle, ΔK in MPa·m^1/2) and m = 3. With Y = 1 and a stress range of 200 MPa, how many cycles take a surface crack from 0.5 mm to 5 mm?",
    Nf, "", "cycles")
add(ch, "course", "Steady-state creep follows ε̇ = K σ^n exp(-Qc/RT) with K = 1.4 × 10^-2 s^-1 (σ in MPa), n = 5.0 and Qc = 150 kJ/mol. Compute the creep rate at 20 MPa and 900 K.",
    1.4e-2 * 20**5 * math.exp(-150e3 / (R * 900)), "1/s", "steady-state creep rate")
add(ch, "terse", "steady creep rate 1.2e-6 1/h, l0 = 750 mm, t = 2000 h → elongation = ?", 1.2e-6 * 2000 * 750, "mm", "creep elongation")
add(ch, "course", "A component ruptures after 2500 h at 700 °C. With C = 20 and time in hours, what is its Larson-Miller parameter?",
    973.15 * (20 + math.log10(2500)), "", "Larson-Miller parameter")
add(ch, "terse", "LMP = 22,400 (C = 20, t in h), T = 1050 K → rupture time = ?", 10 ** (22400 / 1050 - 20), "h", "rupture time")
add(ch, "course", "At one temperature, an alloy creeps at 2.5 × 10^-7 s^-1 under 140 MPa and at 3.1 × 10^-6 s^-1 under 210 MPa. Find the stress exponent n.",
    math.log(3.1e-6 / 2.5e-7) / math.log(210 / 140), "", "stress exponent")
add(ch, "course", "Under one stress an alloy creeps at 1.0 × 10^-7 s^-1 at 900 K and at 2.5 × 10^-6 s^-1 at 1000 K. What is the activation energy for creep in kJ/mol?",
    R * math.log(2.5e-6 / 1.0e-7) / (1 / 900 - 1 / 1000) / 1000, "kJ/mol", "creep activation energy")
add(ch, "terse", "Weibull: σ = 250 MPa, σ0 = 320 MPa, m = 12 → P_f = ?",
    1 - math.exp(-(250 / 320) ** 12), "", "probability of failure")
add(ch, "course", "A ceramic has a characteristic strength of 420 MPa and a Weibull modulus of 9. What design stress gives a failure probability of 0.001 for the tested volume?",
    420 * (-math.log(1 - 0.001)) ** (1 / 9), "MPa", "design stress")
add(ch, "course", "A silicon wafer has a specific surface energy of 1.2 J/m^2 and a surface crack 2.0 μm deep. What is its Griffith critical stress?",
    math.sqrt(2 * E_MOD["Si"] * 1e9 * 1.2 / (pi * 2.0e-6)) / 1e6, "MPa", "critical stress", {"E": "47 GPa"})

# ---------------------------------------------------------------- phase diagrams
ch = "phase_diagrams"
add(ch, "course", "A 38 wt% Ni Cu-Ni alloy at 1270 °C lies in the α + L field; the liquid holds 33.0 wt% Ni and the α phase 44.5 wt% Ni. What is the mass fraction of α?",
    (38 - 33.0) / (44.5 - 33.0), "", "mass fraction of α")
add(ch, "terse", "α + L: C0 = 40 wt% B, CL = 32 wt% B, Cα = 47 wt% B → W_L = ?", (47 - 40) / (47 - 32), "", "mass fraction of liquid")
add(ch, "course", "A 2.5 kg ingot of 38 wt% Ni Cu-Ni alloy is held in the α + L field, where the liquid holds 33.0 wt% Ni and α holds 44.5 wt% Ni. What mass of α is present?",
    2.5 * (38 - 33.0) / (44.5 - 33.0), "kg", "mass of α")
add(ch, "course", "A Pb-Sn alloy of 35 wt% Sn is cooled to just below the eutectic temperature (183 °C). The eutectic is at 61.9 wt% Sn and α holds 18.3 wt% Sn. What fraction of the alloy is primary α?",
    (61.9 - 35) / (61.9 - 18.3), "", "mass fraction of primary α")
add(ch, "terse", "Pb-Sn, C0 = 50 wt% Sn, Cα = 18.3, CE = 61.9 → W_eutectic = ?", (50 - 18.3) / (61.9 - 18.3), "", "mass fraction of eutectic")
add(ch, "course", "For a 45 wt% Sn-55 wt% Pb alloy just below 183 °C, where α holds 18.3 wt% Sn and β 97.8 wt% Sn, what is the total mass fraction of the α phase?",
    (97.8 - 45) / (97.8 - 18.3), "", "total mass fraction of α")
add(ch, "course", "A plain-carbon steel of 0.30 wt% C is slowly cooled to just below 727 °C. What fraction of it is proeutectoid ferrite?",
    (0.76 - 0.30) / (0.76 - 0.022), "", "mass fraction of proeutectoid ferrite")
add(ch, "terse", "1.2 wt% C steel, slowly cooled below 727 °C → W_pearlite = ?", (6.70 - 1.2) / (6.70 - 0.76), "", "mass fraction of pearlite")
add(ch, "course", "What is the total mass fraction of ferrite in a 0.60 wt% C steel just below the eutectoid temperature?",
    (6.70 - 0.60) / (6.70 - 0.022), "", "total mass fraction of ferrite")
add(ch, "terse", "1.0 wt% C, just below 727 °C: total cementite fraction = ?", (1.0 - 0.022) / (6.70 - 0.022), "", "total mass fraction of cementite")
add(ch, "course", "Compute the mass fraction of proeutectoid cementite in a 1.10 wt% C steel cooled slowly to just below the eutectoid.",
    (1.10 - 0.76) / (6.70 - 0.76), "", "mass fraction of proeutectoid cementite")
add(ch, "course", "A slowly cooled hypoeutectoid steel contains 0.65 mass fraction pearlite. What is its carbon content?",
    0.022 + 0.65 * (0.76 - 0.022), "wt%", "carbon content")
add(ch, "terse", "binary alloy, 2 phases in equilibrium, pressure constant → degrees of freedom F = ?", 2 - 2 + 1, "", "degrees of freedom")
Wa, ra_, rb_ = 0.70, 10.2, 7.3
add(ch, "course", "An alloy contains 0.70 mass fraction α (density 10.2 g/cm^3), the rest β (density 7.3 g/cm^3). What is the volume fraction of α?",
    (Wa / ra_) / (Wa / ra_ + (1 - Wa) / rb_), "", "volume fraction of α")
add(ch, "course", "How many kilograms of proeutectoid ferrite form in 5.0 kg of a 0.45 wt% C steel cooled slowly to just below 727 °C?",
    5.0 * (0.76 - 0.45) / (0.76 - 0.022), "kg", "mass of proeutectoid ferrite")
x = 61.9 / A["Sn"]; y = 38.1 / A["Pb"]
add(ch, "course", "The Pb-Sn eutectic lies at 61.9 wt% Sn. Express this composition in atom percent tin.",
    x / (x + y) * 100, "at%", "atom percent tin", {"A_Sn": "118.71 g/mol", "A_Pb": "207.2 g/mol"})
add(ch, "course", "A 3.0 kg casting of a 70 wt% Sn-30 wt% Pb alloy solidifies; at the eutectic temperature β holds 97.8 wt% Sn and the eutectic is at 61.9 wt% Sn. What mass of eutectic microconstituent forms?",
    3.0 * (97.8 - 70) / (97.8 - 61.9), "kg", "mass of eutectic")
add(ch, "terse", "Pb-Sn, 70 wt% Sn, just below 183 °C (α 18.3, β 97.8 wt% Sn) → total W_β = ?", (70 - 18.3) / (97.8 - 18.3), "", "total mass fraction of β")
add(ch, "course", "How much cementite, in kilograms, is there in 2.0 kg of a 0.80 wt% C steel just below the eutectoid temperature?",
    2.0 * (0.80 - 0.022) / (6.70 - 0.022), "kg", "mass of cementite")

# ---------------------------------------------------------------- phase transformations
ch = "phase_transformations"
add(ch, "course", "A transformation follows the Avrami equation y = 1 - exp(-k t^n) with k = 5.0 × 10^-4 (t in seconds) and n = 1.7. What fraction has transformed after 100 s?",
    1 - math.exp(-5.0e-4 * 100**1.7), "", "fraction transformed")
add(ch, "terse", "Avrami k = 0.015 (t in min), n = 2.5 → t0.5 = ?", (math.log(2) / 0.015) ** (1 / 2.5), "min", "time to half transformation")
n_av = math.log(math.log(1 / (1 - 0.75)) / math.log(1 / (1 - 0.15))) / math.log(95 / 40)
add(ch, "course", "A recrystallization is 15 % complete after 40 s and 75 % complete after 95 s. Assuming Avrami kinetics, find the exponent n.",
    n_av, "", "Avrami exponent")
add(ch, "course", "For a transformation with Avrami constants k = 3.0 × 10^-3 (t in seconds) and n = 2.0, the rate is taken as the reciprocal of the time to half completion. What is the rate?",
    1 / math.sqrt(math.log(2) / 3.0e-3), "1/s", "transformation rate")
Qr = R * math.log(0.080 / 0.0050) / (1 / 573.15 - 1 / 623.15)
add(ch, "course", "A recrystallization proceeds at a rate of 0.0050 min^-1 at 300 °C and 0.080 min^-1 at 350 °C. Assuming r = A exp(-Q/RT), estimate the rate at 325 °C.",
    0.0050 * math.exp(-Qr / R * (1 / 598.15 - 1 / 573.15)), "1/min", "transformation rate")
add(ch, "course", "Pure gold is undercooled by 215 K. With a solid-liquid surface energy of 0.132 J/m^2 and a latent heat of fusion of 1.16 × 10^9 J/m^3, what is the critical nucleus radius for homogeneous nucleation?",
    2 * 0.132 * TM["Au"] / (1.16e9 * 215) * 1e9, "nm", "critical radius", {"Tm": "1337.33 K"})
add(ch, "course", "For nickel, γ = 0.255 J/m^2, ΔHf = 2.53 × 10^9 J/m^3 and Tm = 1455 °C. Compute the activation free energy for homogeneous nucleation at an undercooling of 280 °C.",
    16 * pi * 0.255**3 * 1728.15**2 / (3 * 2.53e9**2 * 280**2), "J", "activation free energy")
add(ch, "terse", "Ni: γ = 0.255 J/m^2, ΔHf = 2.53e9 J/m^3, Tm = 1728 K, ΔT = 280 K → r* = ?",
    2 * 0.255 * 1728 / (2.53e9 * 280) * 1e9, "nm", "critical radius")
rs = 2 * 0.132 * TM["Au"] / (1.16e9 * 215)
add(ch, "course", "How many atoms are in a critical nucleus of gold undercooled by 215 K, with γ = 0.132 J/m^2 and ΔHf = 1.16 × 10^9 J/m^3?",
    (4 / 3 * pi * rs**3) / ((LAT["Au"] * 1e-10) ** 3 / 4), "", "atoms in critical nucleus",
    {"Tm": "1337.33 K", "a": "4.08 angstrom", "structure": "FCC"})
add(ch, "terse", "Avrami k = 0.015 (t in min), n = 2.5 → time to 90 % transformed = ?",
    (math.log(10) / 0.015) ** (1 / 2.5), "min", "time to 90 % transformation")

# ---------------------------------------------------------------- electrical
ch = "electrical"
add(ch, "course", "What is the electrical resistance of a copper wire 75 m long and 1.2 mm in diameter at room temperature?",
    RHO_E["Cu"] * 75 / (pi * 1.2e-3**2 / 4), "ohm", "resistance", {"rho_e": "1.72e-8 ohm*m"})
add(ch, "course", "A rod 7.0 mm in diameter carries a current of 2.5 A; the voltage measured between two probes 45 mm apart is 0.054 V. Compute the electrical conductivity of the material.",
    2.5 * 0.045 / (0.054 * pi * 7.0e-3**2 / 4), "S/m", "electrical conductivity")
add(ch, "terse", "μe = 0.0050 m^2/(V·s), E = 500 V/m → drift velocity = ?", 0.0050 * 500, "m/s", "drift velocity")
add(ch, "course", "A metal has a conductivity of 3.8 × 10^7 (Ω·m)^-1 and an electron mobility of 0.0012 m^2/(V·s). How many free electrons per cubic metre does it have?",
    3.8e7 / (e * 0.0012), "1/m^3", "free-electron concentration")
add(ch, "course", "Taking three free electrons per atom, compute the number of free electrons per cubic metre in aluminium.",
    3 * NA * RHO["Al"] / A["Al"] * 1e6, "1/m^3", "free-electron concentration",
    {"rho": "2.7 g/cm^3", "A": "26.9815386 g/mol"})
add(ch, "course", "Intrinsic silicon at room temperature has 1.0 × 10^16 electrons per cubic metre in the conduction band. Compute its electrical conductivity.",
    1.0e16 * e * (SEMI["Si"]["mu_e"] + SEMI["Si"]["mu_h"]), "S/m", "intrinsic conductivity",
    {"mu_e": "0.14 m^2/(V*s)", "mu_h": "0.05 m^2/(V*s)"})
add(ch, "terse", "GaAs, ni = 2.1e12 m^-3 at 300 K → intrinsic σ = ?",
    2.1e12 * e * (SEMI["GaAs"]["mu_e"] + SEMI["GaAs"]["mu_h"]), "S/m", "intrinsic conductivity",
    {"mu_e": "0.85 m^2/(V*s)", "mu_h": "0.04 m^2/(V*s)"})
add(ch, "course", "Silicon is doped with 1.0 × 10^22 m^-3 donor atoms, all ionised. What is its room-temperature electrical conductivity?",
    1.0e22 * e * SEMI["Si"]["mu_e"], "S/m", "extrinsic conductivity", {"mu_e": "0.14 m^2/(V*s)"})
add(ch, "course", "What concentration of donors must be added to silicon to give it a room-temperature conductivity of 200 (Ω·m)^-1?",
    200 / (e * SEMI["Si"]["mu_e"]), "1/m^3", "donor concentration", {"mu_e": "0.14 m^2/(V*s)"})
add(ch, "course", "A p-type semiconductor has a conductivity of 50 (Ω·m)^-1 and a hole mobility of 0.05 m^2/(V·s). What is its hole concentration?",
    50 / (e * 0.05), "1/m^3", "hole concentration")
add(ch, "course", "An intrinsic semiconductor has conductivities of 3.5 (Ω·m)^-1 at 330 K and 58 (Ω·m)^-1 at 400 K. Taking ln σ = C - Eg/(2kT), estimate its band gap.",
    2 * kB_eV * math.log(58 / 3.5) / (1 / 330 - 1 / 400), "eV", "band gap")
Eg = SEMI["Ge"]["Eg"]
add(ch, "terse", "intrinsic germanium: σ = 2.2 S/m at 298 K → σ at 375 K (ln σ = C - Eg/2kT) = ?",
    2.2 * math.exp(-Eg / (2 * kB_eV) * (1 / 375 - 1 / 298)), "S/m", "intrinsic conductivity",
    {"Eg": "0.67 eV"})
add(ch, "course", "The Hall coefficient of a metal is -3.8 × 10^-11 m^3/C. Assuming one carrier type, what is its electron concentration?",
    1 / (3.8e-11 * e), "1/m^3", "electron concentration")
add(ch, "terse", "RH = -3.8e-11 m^3/C, σ = 6.0e7 S/m → electron mobility = ?", 3.8e-11 * 6.0e7, "m^2/(V*s)", "electron mobility")
add(ch, "course", "A metal strip 15 mm thick with a Hall coefficient of -7.0 × 10^-11 m^3/C carries 25 A in a magnetic field of 0.50 T perpendicular to it. What is the magnitude of the Hall voltage?",
    7.0e-11 * 25 * 0.50 / 15e-3, "V", "Hall voltage")
add(ch, "course", "A parallel-plate capacitor has plates of area 6.45 × 10^-4 m^2 separated by 2.0 mm of a material with a dielectric constant of 6.0. What is its capacitance?",
    eps0 * 6.0 * 6.45e-4 / 2.0e-3, "F", "capacitance")
add(ch, "terse", "εr = 3.5, E = 2.0e5 V/m → polarization P = ?", eps0 * (3.5 - 1) * 2.0e5, "C/m^2", "polarization")
add(ch, "course", "A dielectric of relative permittivity 4.2 is in an electric field of 1.5 × 10^5 V/m. What is the dielectric displacement?",
    eps0 * 4.2 * 1.5e5, "C/m^2", "dielectric displacement")
add(ch, "course", "For a metal, the thermal part of the resistivity is ρt = ρ0 + aT with ρ0 = 1.6 × 10^-8 Ω·m and a = 6.8 × 10^-11 Ω·m/°C, and impurities add 1.2 × 10^-8 Ω·m. What is the total resistivity at 100 °C?",
    1.6e-8 + 6.8e-11 * 100 + 1.2e-8, "ohm*m", "total resistivity")
n = 1 * NA * RHO["Cu"] * 1e3 / (A["Cu"] * 1e-3)
EF = (h / (2 * pi)) ** 2 / (2 * m_e) * (3 * pi**2 * n) ** (2 / 3)
add(ch, "course", "Treating copper as a free-electron metal with one conduction electron per atom, calculate its Fermi energy.",
    EF / e, "eV", "Fermi energy", {"rho": "8.92 g/cm^3", "A": "63.546 g/mol", "valence": "1"})
add(ch, "terse", "p-n junction: Na = 1e23 m^-3, Nd = 1e21 m^-3, ni = 1.0e16 m^-3, T = 300 K → V_bi = ?",
    kB * 300 / e * math.log(1e23 * 1e21 / 1e32), "V", "built-in potential")
T = 300.0
Nc = 2 * (2 * pi * SEMI["Si"]["me"] * m_e * kB * T / h**2) ** 1.5
Nv = 2 * (2 * pi * SEMI["Si"]["mh"] * m_e * kB * T / h**2) ** 1.5
add(ch, "course", "From its band gap and the density-of-states effective masses of its electrons and holes, compute the intrinsic carrier concentration of silicon at 300 K.",
    math.sqrt(Nc * Nv) * math.exp(-SEMI["Si"]["Eg"] / (2 * kB_eV * T)), "1/m^3", "intrinsic carrier concentration",
    {"Eg": "1.11 eV", "me": "1.18", "mh": "0.81"})

# ---------------------------------------------------------------- thermal
ch = "thermal"
add(ch, "course", "How much heat is needed to raise the temperature of 2.0 kg of a metal with a specific heat of 900 J/(kg·K) from 20 °C to 100 °C?",
    2.0 * 900 * 80, "J", "heat required")
add(ch, "course", "A copper wire 12 m long is cooled from 35 °C to -12 °C. By how much does it shorten?",
    ALPHA["Cu"] * 12 * 47 * 1000, "mm", "length decrease", {"alpha": "1.65e-5 1/K"})
add(ch, "terse", "Al bar, L0 = 0.50 m, heated by 150 K → ΔL = ?", ALPHA["Al"] * 0.50 * 150 * 1000, "mm", "length change",
    {"alpha": "2.31e-5 1/K"})
add(ch, "course", "A 1000 cm^3 block of an isotropic alloy with a linear expansion coefficient of 12 × 10^-6 K^-1 is heated by 200 K. Estimate its volume increase.",
    3 * 12e-6 * 1000 * 200, "cm^3", "volume increase")
add(ch, "course", "A brass rod (E = 100 GPa, α = 20 × 10^-6 K^-1) is held rigidly between two walls at 25 °C and heated to 95 °C. What is the magnitude of the compressive stress that develops?",
    100e3 * 20e-6 * 70, "MPa", "thermal stress magnitude")
add(ch, "course", "A nickel rod is clamped rigidly at its ends at 20 °C and heated to 120 °C. What is the magnitude of the thermal stress?",
    E_MOD["Ni"] * 1e3 * ALPHA["Ni"] * 100, "MPa", "thermal stress magnitude",
    {"E": "200 GPa", "alpha": "1.34e-5 1/K"})
add(ch, "course", "A steel rail (E = 207 GPa, α = 12.0 × 10^-6 K^-1) is fixed at both ends. By how many kelvin can it be heated before the compressive stress reaches 150 MPa?",
    150 / (207e3 * 12.0e-6), "K", "temperature rise")
add(ch, "course", "Heat flows steadily through a copper sheet 10 mm thick whose faces are at 50 °C and 20 °C. What is the heat flux?",
    K_TH["Cu"] * 30 / 0.010, "W/m^2", "heat flux", {"k": "400 W/(m*K)"})
L_wf = pi**2 / 3 * (kB / e) ** 2
add(ch, "terse", "σ = 3.8e7 S/m, T = 300 K, Wiedemann-Franz → κ = ?", L_wf * 3.8e7 * 300, "W/(m*K)", "thermal conductivity")
add(ch, "course", "A metal at 293 K has a thermal conductivity of 120 W/(m·K) and an electrical resistivity of 5.6 × 10^-8 Ω·m. What is its Lorenz number L = k/(σT)?",
    120 * 5.6e-8 / 293, "W*ohm/K^2", "Lorenz number")
Adeb = 12 * pi**4 * R / (5 * 340**3)
add(ch, "course", "At low temperature the heat capacity follows Cv = AT^3 with A = 12π^4R/(5θD^3). For a solid with a Debye temperature of 340 K, what is Cv at 15 K?",
    Adeb * 15**3, "J/(mol*K)", "molar heat capacity")
x = 240 / 120
add(ch, "terse", "Einstein solid, θE = 240 K, T = 120 K → Cv = ?", 3 * R * x**2 * math.exp(x) / (math.exp(x) - 1) ** 2, "J/(mol*K)", "molar heat capacity")
add(ch, "course", "Using the Dulong-Petit value of 3R per mole, estimate the specific heat of aluminium per kilogram.",
    3 * R / (A["Al"] / 1000), "J/(kg*K)", "specific heat", {"A": "26.9815386 g/mol"})
add(ch, "course", "Use the Wiedemann-Franz law to estimate the thermal conductivity of aluminium at 300 K from its electrical resistivity.",
    L_wf * 300 / RHO_E["Al"], "W/(m*K)", "thermal conductivity", {"rho_e": "2.7e-8 ohm*m"})

# ---------------------------------------------------------------- magnetic
ch = "magnetic"
add(ch, "course", "A coil of 350 turns, 0.25 m long, carries a current of 4.0 A. What is the magnetic field strength inside it?",
    350 * 4.0 / 0.25, "A/m", "magnetic field strength")
add(ch, "terse", "H = 1.0e4 A/m in vacuum → B0 = ?", mu0 * 1.0e4, "T", "magnetic flux density")
add(ch, "course", "A bar with a relative permeability of 5000 sits in a magnetic field of 200 A/m. What is the magnetic flux density within the bar?",
    mu0 * 5000 * 200, "T", "magnetic flux density")
add(ch, "terse", "χm = 3.0e-4, H = 5.0e4 A/m → M = ?", 3.0e-4 * 5.0e4, "A/m", "magnetization")
Nni = NA * RHO["Ni"] / A["Ni"] * 1e6
add(ch, "course", "Each nickel atom carries a net magnetic moment of 0.60 Bohr magneton. Compute the saturation magnetization of nickel.",
    0.60 * muB * Nni, "A/m", "saturation magnetization", {"rho": "8.908 g/cm^3", "A": "58.6934 g/mol"})
Nfe = NA * RHO["Fe"] / A["Fe"] * 1e6
add(ch, "course", "With 2.22 Bohr magnetons per atom, what is the saturation flux density Bs = μ0 Ms of iron?",
    mu0 * 2.22 * muB * Nfe, "T", "saturation flux density", {"rho": "7.874 g/cm^3", "A": "55.845 g/mol"})
Nco = NA * RHO["Co"] / A["Co"] * 1e6
add(ch, "course", "Cobalt has a saturation magnetization of 1.42 × 10^6 A/m. How many Bohr magnetons per atom does that correspond to?",
    1.42e6 / (muB * Nco), "", "Bohr magnetons per atom", {"rho": "8.9 g/cm^3", "A": "58.933195 g/mol"})
add(ch, "terse", "μr = 1.00002 → χm = ?", 1.00002 - 1, "", "magnetic susceptibility")
add(ch, "course", "A material in a field H = 3000 A/m has a magnetization of 1.2 × 10^5 A/m. What is the flux density B?",
    mu0 * (3000 + 1.2e5), "T", "magnetic flux density")

# ---------------------------------------------------------------- optical
ch = "optical"
add(ch, "course", "What is the energy, in electron volts, of a photon of wavelength 500 nm?",
    h * c / 500e-9 / e, "eV", "photon energy")
add(ch, "course", "What is the longest wavelength of light that silicon can absorb by exciting an electron across its band gap?",
    h * c / (SEMI["Si"]["Eg"] * e) * 1e6, "um", "cut-off wavelength", {"Eg": "1.11 eV"})
add(ch, "terse", "GaAs LED, band-gap emission λ = ?", h * c / (SEMI["GaAs"]["Eg"] * e) * 1e9, "nm", "emission wavelength",
    {"Eg": "1.42 eV"})
add(ch, "course", "Light strikes a glass of refractive index 1.51 at normal incidence. What fraction is reflected at the surface?",
    ((1.51 - 1) / (1.51 + 1)) ** 2, "", "reflectivity")
Rf = ((1.5 - 1) / 2.5) ** 2
add(ch, "course", "A 10 mm thick glass plate has a refractive index of 1.5 and an absorption coefficient of 0.010 mm^-1. What fraction of normally incident light is transmitted through it?",
    (1 - Rf) ** 2 * math.exp(-0.010 * 10), "", "transmitted fraction")
add(ch, "terse", "light speed in a solid 1.98e8 m/s → refractive index n = ?", c / 1.98e8, "", "refractive index")
add(ch, "course", "What is the speed of light in a glass whose index of refraction is 1.60?", c / 1.60, "m/s", "speed of light")

# ---------------------------------------------------------------- corrosion
ch = "corrosion"
add(ch, "course", "A cell has iron in 0.050 M Fe2+ and nickel in 1.0 × 10^-3 M Ni2+ (standard potentials -0.440 V and -0.250 V). Using 0.0592 V for 2.303RT/F at 25 °C, compute the cell voltage.",
    (-0.250 - -0.440) - 0.0592 / 2 * math.log10(0.050 / 1.0e-3), "V", "cell potential")
add(ch, "course", "An iron sheet of area 400 cm^2 loses 375 g to corrosion in six months (4380 h). Compute the corrosion penetration rate in mm/yr, using CPR = 87.6 W/(ρAt).",
    87.6 * 375e3 / (RHO["Fe"] * 400 * 4380), "mm/yr", "corrosion penetration rate", {"rho": "7.874 g/cm^3"})
add(ch, "terse", "Zn anode, I = 2.0 A for 1.0 h → mass of Zn corroded = ?", 2.0 * 3600 * A["Zn"] / (2 * F), "g", "mass corroded",
    {"A": "65.409 g/mol"})
add(ch, "course", "Zinc oxidises at a rate of 3.6 × 10^-12 mol/(cm^2·s). What current density does this correspond to?",
    3.6e-12 * 2 * F, "A/cm^2", "current density")
add(ch, "course", "Aluminium oxide (Al2O3) has a molecular weight of 101.96 g/mol and a density of 3.95 g/cm^3. Compute the Pilling-Bedworth ratio of aluminium.",
    101.96 * RHO["Al"] / (2 * A["Al"] * 3.95), "", "Pilling-Bedworth ratio", {"rho": "2.7 g/cm^3", "A": "26.9815386 g/mol"})
add(ch, "course", "A Zn/Zn2+ and Cu/Cu2+ cell (standard potential 1.103 V) runs with [Cu2+] = 1.0 M. Taking 0.0592 V for 2.303RT/F, what Zn2+ concentration gives a cell voltage of 1.100 V?",
    10 ** ((1.103 - 1.100) * 2 / 0.0592), "mol/L", "Zn2+ concentration")
add(ch, "course", "A steel tank wall 3.0 mm thick corrodes at a steady 0.18 mm/yr. How many years until it is corroded through?",
    3.0 / 0.18, "yr", "time")
add(ch, "course", "A copper roof of area 2.0 m^2 corrodes uniformly at 0.050 mm/yr. What mass of copper is lost in one year?",
    0.050e-3 * 2.0 * RHO["Cu"] * 1000, "kg", "mass lost", {"rho": "8.92 g/cm^3"})

# ---------------------------------------------------------------- ceramics
ch = "ceramics"
add(ch, "course", "Magnesium oxide has the rock-salt structure. Calculate its lattice parameter from the ionic radii of Mg2+ and O2-.",
    2 * (ION["Mg2+"] + ION["O2-"]) / 10, "nm", "lattice parameter",
    {"rc": "0.72 angstrom (Mg2+, CN 6)", "ra": "1.40 angstrom (O2-, CN 6)"})
a = 2 * (0.138 + 0.181) * 1e-7
add(ch, "course", "KCl has the rock-salt structure with ionic radii of 0.138 nm (K+) and 0.181 nm (Cl-) and atomic weights of 39.10 and 35.45 g/mol. Compute its theoretical density.",
    4 * (39.10 + 35.45) / (a**3 * NA), "g/cm^3", "theoretical density")
add(ch, "terse", "CsCl: cation-anion radius ratio = ?", ION["Cs+"] / ION["Cl-"], "", "radius ratio",
    {"rc": "1.74 angstrom (Cs+, CN 8)", "ra": "1.81 angstrom (Cl-, CN 6)"})
add(ch, "course", "A sintered alumina part has a bulk density of 3.35 g/cm^3, while fully dense alumina is 3.98 g/cm^3. What is its percent porosity?",
    (1 - 3.35 / 3.98) * 100, "%", "percent porosity")
add(ch, "course", "A rectangular ceramic bar 10 mm wide and 5.0 mm thick breaks in three-point bending at 300 N with the supports 40 mm apart. What is its flexural strength?",
    3 * 300 * 40 / (2 * 10 * 5.0**2), "MPa", "flexural strength")
add(ch, "terse", "3-pt bend, round rod: F = 450 N, L = 50 mm, R = 2.5 mm → σfs = ?", 450 * 50 / (pi * 2.5**3), "MPa", "flexural strength")
add(ch, "course", "A ceramic's flexural strength depends on porosity as σ = σ0 exp(-nP) with σ0 = 100 MPa and n = 7. What is its strength at 5 % porosity?",
    100 * math.exp(-7 * 0.05), "MPa", "flexural strength")
a = 4 * (0.112 + 0.131) / math.sqrt(3) * 1e-7
add(ch, "course", "Calcium fluoride has the fluorite structure with four CaF2 units per cell; Ca2+ has a radius of 0.112 nm and F- 0.131 nm, and the atomic weights are 40.08 and 19.00 g/mol. Compute its density, assuming the cations and anions touch along the cube diagonal.",
    4 * (40.08 + 2 * 19.00) / (a**3 * NA), "g/cm^3", "theoretical density")
add(ch, "terse", "ZnS (zinc blende): lattice parameter from the ionic radii = ?", 4 * (ION["Zn2+"] + ION["S2-"]) / math.sqrt(3) / 10, "nm",
    "lattice parameter", {"rc": "0.60 angstrom (Zn2+, CN 4)", "ra": "1.84 angstrom (S2-, CN 6)"})

# ---------------------------------------------------------------- polymers
ch = "polymers"
m_pvc = formula_mass({"C": 2, "H": 3, "Cl": 1})
add(ch, "course", "A poly(vinyl chloride) has a number-average molecular weight of 92,500 g/mol. What is its degree of polymerization?",
    92500 / m_pvc, "", "degree of polymerization", {"repeat unit": "C2H3Cl, 62.496 g/mol"})
m_ps = formula_mass({"C": 8, "H": 8})
add(ch, "terse", "PS, Mn = 500,000 g/mol → DP = ?", 500000 / m_ps, "", "degree of polymerization",
    {"repeat unit": "C8H8, 104.152 g/mol"})
Ms = [8000, 16000, 24000, 32000]
xs = [0.15, 0.35, 0.30, 0.20]
add(ch, "course", "A polymer's chains fall in four molecular-weight ranges with mean weights 8,000, 16,000, 24,000 and 32,000 g/mol and number fractions 0.15, 0.35, 0.30 and 0.20. Compute its number-average molecular weight.",
    sum(m * x for m, x in zip(Ms, xs)), "g/mol", "number-average molecular weight")
ws = [0.05, 0.25, 0.40, 0.30]
add(ch, "course", "The weight fractions of the same four ranges (8,000, 16,000, 24,000 and 32,000 g/mol) are 0.05, 0.25, 0.40 and 0.30. What is the weight-average molecular weight?",
    sum(m * w for m, w in zip(Ms, ws)), "g/mol", "weight-average molecular weight")
m_st = m_ps
m_bd = formula_mass({"C": 4, "H": 6})
add(ch, "terse", "styrene-butadiene copolymer, 25 mol% styrene, Mn = 350,000 g/mol → DP = ?",
    350000 / (0.25 * m_st + 0.75 * m_bd), "", "degree of polymerization")
rs_, rc_, ra2 = 1.188, 1.22, 1.11
add(ch, "course", "A polymer sample has a density of 1.188 g/cm^3; the fully crystalline and fully amorphous forms have densities of 1.22 and 1.11 g/cm^3. What is its percent crystallinity?",
    rc_ * (rs_ - ra2) / (rs_ * (rc_ - ra2)) * 100, "%", "percent crystallinity")
cc = 0.60
add(ch, "course", "Fully crystalline polyethylene has a density of 0.998 g/cm^3 and fully amorphous polyethylene 0.870 g/cm^3. What is the density of a sample that is 60 % crystalline?",
    0.998 * 0.870 / (0.998 - cc * (0.998 - 0.870)), "g/cm^3", "density")
m_pe = formula_mass({"C": 2, "H": 4})
Nb = 2 * 5000
add(ch, "course", "A linear polyethylene has a degree of polymerization of 5000. Taking a C-C bond length of 0.154 nm and a bond angle of 109°, compute its total chain length L = N d sin(θ/2).",
    Nb * 0.154 * math.sin(math.radians(109 / 2)), "nm", "chain contour length")
Nb = 2 * 280000 / m_pe
add(ch, "terse", "PE, Mn = 280,000 g/mol, d = 0.154 nm, random coil r = d√N → r = ?",
    0.154 * math.sqrt(Nb), "nm", "end-to-end distance", {"repeat unit": "C2H4, 28.054 g/mol"})
add(ch, "course", "A polymer held at a fixed strain relaxes as σ = σ0 exp(-t/τ) with σ0 = 3.5 MPa and τ = 60 s. What is the stress after 30 s?",
    3.5 * math.exp(-30 / 60), "MPa", "stress")
add(ch, "course", "A stress of 3.5 MPa applied to a polymer at fixed strain relaxes to 0.5 MPa in 60 s. What is the relaxation time?",
    -60 / math.log(0.5 / 3.5), "s", "relaxation time")
add(ch, "terse", "nylon 6,6: repeat-unit molecular weight = ?", formula_mass({"C": 12, "H": 22, "N": 2, "O": 2}), "g/mol",
    "repeat-unit molecular weight", {"repeat unit": "C12H22N2O2"})

# ---------------------------------------------------------------- composites
ch = "composites"
add(ch, "course", "A continuous, aligned glass-fibre composite holds 45 vol% fibres (E = 72.5 GPa) in an epoxy matrix (E = 3.1 GPa). Compute its modulus in the longitudinal direction.",
    72.5 * 0.45 + 3.1 * 0.55, "GPa", "longitudinal modulus")
add(ch, "terse", "Ef = 72.5 GPa, Em = 3.1 GPa, Vf = 0.45 → transverse modulus = ?", 1 / (0.45 / 72.5 + 0.55 / 3.1), "GPa", "transverse modulus")
add(ch, "course", "For a composite with Ef = 72.5 GPa, Em = 3.1 GPa and Vf = 0.45 loaded along the fibres, what is the ratio of the load carried by the fibres to that carried by the matrix?",
    72.5 * 0.45 / (3.1 * 0.55), "", "fibre-to-matrix load ratio")
Wf, rf, rm = 0.55, 2.58, 1.14
add(ch, "course", "A composite is 55 wt% glass fibres (density 2.58 g/cm^3) in a polyester (density 1.14 g/cm^3). What is the fibre volume fraction?",
    (Wf / rf) / (Wf / rf + (1 - Wf) / rm), "", "fibre volume fraction")
add(ch, "terse", "Vf = 0.35, ρf = 1.80 g/cm^3, ρm = 1.25 g/cm^3 → composite density = ?", 0.35 * 1.80 + 0.65 * 1.25, "g/cm^3", "composite density")
add(ch, "course", "A fibre with a tensile strength of 2.4 GPa and a diameter of 12 μm is bonded to a matrix with a bond strength of 18 MPa. What is the critical fibre length?",
    2.4e9 * 12e-6 / (2 * 18e6) * 1000, "mm", "critical fibre length")
lc = 3.5e9 * 10e-6 / (2 * 20e6)
add(ch, "course", "An aligned composite holds 40 vol% discontinuous fibres 5 mm long (strength 3.5 GPa, diameter 10 μm, fibre-matrix bond strength 20 MPa); the matrix stress at fibre failure is 12 MPa. Compute the longitudinal tensile strength.",
    3500 * 0.40 * (1 - lc / (2 * 5e-3)) + 12 * 0.60, "MPa", "longitudinal tensile strength")
add(ch, "course", "A continuous, aligned composite contains 50 vol% fibres of strength 3.0 GPa; the matrix carries 15 MPa when the fibres fail. What is the longitudinal tensile strength?",
    15 * 0.50 + 3000 * 0.50, "MPa", "longitudinal tensile strength")
add(ch, "course", "A composite holds 50 vol% tungsten particles in a nickel matrix. Compute the upper bound of its elastic modulus.",
    E_MOD["W"] * 0.5 + E_MOD["Ni"] * 0.5, "GPa", "upper-bound modulus", {"Ep": "411 GPa", "Em": "200 GPa"})
add(ch, "terse", "50 vol% W particles in Ni: lower-bound modulus = ?", 1 / (0.5 / E_MOD["W"] + 0.5 / E_MOD["Ni"]), "GPa",
    "lower-bound modulus", {"Ep": "411 GPa", "Em": "200 GPa"})
add(ch, "course", "An aligned carbon-fibre composite is to have a longitudinal modulus of 50 GPa. With fibres of 230 GPa and a matrix of 2.4 GPa, what fibre volume fraction is needed?",
    (50 - 2.4) / (230 - 2.4), "", "fibre volume fraction")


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


HEADER = "# Sealed course problems ({}): numerical end-of-chapter problems of an introductory materials-science course, written from the capability data only; columns: chapter, style, expected JSON, question.\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if "--write" in sys.argv:
        chapters = []
        for p in P:
            if p[0] not in chapters:
                chapters.append(p[0])
        for chname in chapters:
            with open(os.path.join(here, chname + ".tsv"), "w", encoding="utf-8") as f:
                f.write(HEADER.format(chname.replace("_", " ")))
                for p in P:
                    if p[0] == chname:
                        assert "\t" not in p[3] and "\n" not in p[3]
                        f.write("\t".join([p[0], p[1], expected_text(p[2]), p[3]]) + "\n")
    for i, p in enumerate(P, 1):
        print("%3d %-28s %-7s %.10g %s" % (i, p[0], p[1], p[2]["value"], p[2]["unit"]))


if __name__ == "__main__":
    main()
