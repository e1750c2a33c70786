#!/usr/bin/env python3
"""Expected answers for a set of introductory materials-science course problems.
Run with --write to (re)write the per-chapter .tsv files in this folder."""
import math, json, os, sys

NA = 6.02214076e23; kB = 1.380649e-23; kB_eV = 8.617333262e-5; R = 8.314462618
e = 1.602176634e-19; eps0 = 8.8541878128e-12; mu0 = 1.25663706212e-6
h = 6.62607015e-34; c = 299792458.0; F = 96485.33212; muB = 9.2740100783e-24
pi = math.pi; sqrt = math.sqrt; exp = math.exp; ln = math.log; log10 = math.log10
rad = math.radians; deg = math.degrees; sin = math.sin; cos = math.cos

def CK(t): return t + 273.15
def erfinv(y):
    lo, hi = 0.0, 6.0
    for _ in range(200):
        m = 0.5 * (lo + hi)
        if math.erf(m) < y: lo = m
        else: hi = m
    return 0.5 * (lo + hi)
def dens(n, A, a_nm):  # g/cm^3, a in nm
    return n * A / ((a_nm * 1e-7) ** 3 * NA)
def a_fcc(r): return 2 * sqrt(2) * r
def a_bcc(r): return 4 * r / sqrt(3)
def hcp_vol(a, c_): return 3 * sqrt(3) / 2 * a * a * c_
def bragg_2theta(d, lam, n=1): return 2 * deg(math.asin(n * lam / (2 * d)))
def dcub(a, h_, k, l): return a / sqrt(h_*h_ + k*k + l*l)
def angle(u, v):
    d = sum(x*y for x, y in zip(u, v))
    return deg(math.acos(d / sqrt(sum(x*x for x in u)) / sqrt(sum(y*y for y in v))))
def cosang(u, v): return math.cos(rad(angle(u, v)))
def circ(d): return pi * d * d / 4
def HB(P, D, d): return 2 * P / (pi * D * (D - sqrt(D*D - d*d)))

P = []
def A(ch, st, asks, unit, q, v):
    P.append((ch, st, {"value": float('%.6g' % v), "unit": unit, "asks": asks}, q))

# ---------------------------------------------------------------- mechanical
ch = "mechanical"
A(ch, "course", "engineering stress", "MPa",
  "A cylindrical steel rod with a diameter of 12.0 mm carries a tensile load of 25.0 kN. What engineering stress does the rod experience?",
  25000 / circ(12.0))
A(ch, "course", "elastic elongation", "mm",
  "An aluminum alloy bar 300 mm long with an elastic modulus of 69 GPa is loaded in tension to a stress of 150 MPa, which is within the elastic range. By how much does the bar elongate?",
  300 * 150 / 69000)
A(ch, "terse", "elastic strain", "",
  "Cu, E=110 GPa, sigma=90 MPa elastic, strain?", 90 / 110000)
A(ch, "course", "maximum load", "N",
  "A brass specimen of 8.0 mm diameter and 200 mm gauge length (E = 97 GPa) must not elongate elastically by more than 0.25 mm. What is the maximum tensile load that may be applied?",
  97000 * (0.25 / 200) * circ(8.0))
A(ch, "course", "reduction in diameter", "mm",
  "A 10.0 mm diameter copper cylinder (E = 110 GPa, Poisson's ratio 0.34) is pulled elastically with a force of 8000 N along its axis. How much does its diameter decrease?",
  0.34 * (8000 / circ(10.0)) / 110000 * 10.0)
A(ch, "terse", "shear modulus", "GPa",
  "E=207 GPa, nu=0.30, isotropic, G?", 207 / (2 * 1.30))
A(ch, "course", "Poisson's ratio", "",
  "An isotropic metal alloy has an elastic modulus of 115 GPa and a shear modulus of 45 GPa. What is its Poisson's ratio?",
  115 / (2 * 45) - 1)
A(ch, "course", "true stress", "MPa",
  "During a tensile test a specimen shows an engineering stress of 400 MPa at an engineering strain of 0.20, before necking. Assuming constant volume, what is the true stress at that point?",
  400 * 1.20)
A(ch, "terse", "true strain", "", "eng strain 0.35, true strain?", ln(1.35))
A(ch, "course", "true stress", "MPa",
  "For an alloy that follows the flow curve sigma_T = K (epsilon_T)^n with K = 600 MPa and n = 0.22, what true stress is required to produce a true plastic strain of 0.15?",
  600 * 0.15 ** 0.22)
A(ch, "course", "true strain", "",
  "A stainless steel obeys sigma_T = K (epsilon_T)^n with K = 1275 MPa and n = 0.45. What true strain is reached when the true stress equals 600 MPa?",
  (600 / 1275) ** (1 / 0.45))
A(ch, "course", "percent reduction in area", "%",
  "A round tensile specimen with an original diameter of 12.8 mm has a diameter of 8.6 mm at the fracture surface. Calculate the ductility as percent reduction in area.",
  (1 - (8.6 / 12.8) ** 2) * 100)
A(ch, "terse", "percent elongation", "%", "L0=50 mm, Lf=63.5 mm, %EL?", (63.5 - 50) / 50 * 100)
A(ch, "course", "modulus of resilience", "MJ/m^3",
  "A steel has a yield strength of 345 MPa and an elastic modulus of 200 GPa. What is its modulus of resilience?",
  345 ** 2 / (2 * 200000))
A(ch, "course", "yield strength", "MPa",
  "A spring alloy with an elastic modulus of 110 GPa must store 2.5 MJ/m^3 of elastic energy per unit volume before yielding. What minimum yield strength is required?",
  sqrt(2 * 110000 * 2.5))
A(ch, "course", "Brinell hardness", "HB",
  "A Brinell test with a 10 mm diameter ball and a 3000 kg load leaves an indentation 3.8 mm in diameter. What is the Brinell hardness number?",
  HB(3000, 10, 3.8))
A(ch, "terse", "Brinell hardness", "HB", "Brinell: 10 mm ball, 500 kg, d=2.5 mm, HB?", HB(500, 10, 2.5))
A(ch, "course", "tensile strength", "MPa",
  "For steels, the tensile strength in MPa is approximately 3.45 times the Brinell hardness. Estimate the tensile strength of a steel with a Brinell hardness of 250.",
  3.45 * 250)
A(ch, "course", "Brinell hardness", "HB",
  "Using TS(MPa) = 3.45 x HB for steels, what Brinell hardness would you expect for a steel with a tensile strength of 600 MPa?",
  600 / 3.45)
A(ch, "course", "minimum diameter", "mm",
  "A tie rod made of an alloy with a yield strength of 310 MPa must support a static tensile load of 22 kN. Using a factor of safety of 2.0 on yield, what is the minimum rod diameter?",
  sqrt(4 * (22000 / (310 / 2.0)) / pi))
A(ch, "terse", "working stress", "MPa", "sigma_y=36,000 psi, safety factor N=1.5, working stress in MPa?", 36000 * 0.006894757 / 1.5)
A(ch, "course", "lateral strain magnitude", "",
  "A metal with Poisson's ratio 0.33 is stretched elastically to an axial strain of 0.0020. What is the magnitude of the lateral (transverse) strain?",
  0.33 * 0.0020)
A(ch, "course", "shear strain", "",
  "An aluminum block with a shear modulus of 26 GPa is subjected to a shear stress of 60 MPa in the elastic range. What shear strain results?",
  60 / 26000)
A(ch, "course", "elongation", "mm",
  "A steel wire 3.0 mm in diameter and 5.0 m long hangs a load of 1.5 kN. With E = 207 GPa, how much does the wire stretch elastically?",
  (1500 / circ(3.0)) / 207000 * 5000)
A(ch, "terse", "elastic modulus", "GPa", "sigma=200 MPa gives eps=0.00095 elastic, E?", 200 / 0.00095 / 1000)
A(ch, "course", "true stress at necking", "MPa",
  "A metal obeys sigma_T = K epsilon_T^n with K = 530 MPa and n = 0.20. Necking begins when the true strain equals n. What is the true stress at the onset of necking?",
  530 * 0.20 ** 0.20)
A(ch, "course", "true strain", "",
  "During plastic deformation, the cross-sectional area of a bar falls from 100 mm^2 to 75 mm^2. Assuming constant volume, what true strain has been imposed?",
  ln(100 / 75))
A(ch, "terse", "bulk modulus", "GPa", "nu=0.29, E=180 GPa, bulk modulus?", 180 / (3 * (1 - 2 * 0.29)))
A(ch, "course", "toughness", "MJ/m^3",
  "Estimate the tensile toughness of a ductile alloy with yield strength 350 MPa, tensile strength 480 MPa and fracture strain 0.30, using U = (sigma_y + TS)/2 x epsilon_f.",
  (350 + 480) / 2 * 0.30)
A(ch, "course", "Vickers hardness", "",
  "A Vickers indenter under a 10 kgf load produces a mean diagonal of 0.25 mm. Using HV = 1.854 P/d^2 (P in kgf, d in mm), what is the Vickers hardness?",
  1.854 * 10 / 0.25 ** 2)
A(ch, "terse", "lateral strain magnitude", "", "Ti alloy E=107 GPa, nu=0.34, axial stress 300 MPa, |lateral strain|?",
  0.34 * 300 / 107000)
A(ch, "course", "applied load", "N",
  "A brass rod 10 mm in diameter (E = 97 GPa, Poisson's ratio 0.34) is loaded in tension. What load produces an elastic reduction in diameter of 2.5 x 10^-3 mm?",
  97000 * (2.5e-3 / 10 / 0.34) * circ(10))

# ---------------------------------------------------------------- crystal_structures
ch = "crystal_structures"
A(ch, "course", "density", "g/cm^3",
  "Copper has an FCC crystal structure, an atomic radius of 0.128 nm and an atomic weight of 63.55 g/mol. Compute its theoretical density.",
  dens(4, 63.55, a_fcc(0.128)))
A(ch, "terse", "density", "g/cm^3", "Fe BCC, r=0.124 nm, A=55.85 g/mol, density?", dens(2, 55.85, a_bcc(0.124)))
A(ch, "course", "lattice parameter", "nm",
  "Aluminum crystallizes in the FCC structure with an atomic radius of 1.43 Å. What is the cubic lattice parameter in nanometres?",
  a_fcc(0.143))
A(ch, "course", "atomic radius", "nm",
  "Molybdenum is BCC with a density of 10.22 g/cm^3 and an atomic weight of 95.94 g/mol. Calculate its atomic radius.",
  sqrt(3) / 4 * (2 * 95.94 / (10.22 * NA)) ** (1 / 3) * 1e7)
A(ch, "course", "lattice parameter", "nm",
  "Niobium has a BCC structure, a density of 8.57 g/cm^3 and an atomic weight of 92.91 g/mol. What is the edge length of its unit cell?",
  (2 * 92.91 / (8.57 * NA)) ** (1 / 3) * 1e7)
A(ch, "terse", "atomic packing factor", "", "APF of BCC?", 2 * (4 / 3) * pi * (sqrt(3) / 4) ** 3)
A(ch, "course", "atoms per unit cell", "",
  "A cubic metal has a lattice parameter of 0.3524 nm, a density of 8.90 g/cm^3 and an atomic weight of 58.69 g/mol. How many atoms are there per unit cell?",
  8.90 * (0.3524e-7) ** 3 * NA / 58.69)
A(ch, "course", "density", "g/cm^3",
  "Titanium at room temperature is HCP with a = 0.2951 nm and c = 0.4679 nm; its atomic weight is 47.87 g/mol. Compute its theoretical density.",
  6 * 47.87 / (hcp_vol(0.2951e-7, 0.4679e-7) * NA))
A(ch, "terse", "unit cell volume", "nm^3", "Mg HCP a=0.321 nm, c=0.521 nm, unit cell volume?", hcp_vol(0.321, 0.521))
A(ch, "course", "diffraction angle 2theta", "deg",
  "Copper is FCC with a lattice parameter of 0.3615 nm. Using monochromatic radiation of wavelength 0.1542 nm, at what diffraction angle 2theta does the first-order (220) reflection appear?",
  bragg_2theta(dcub(0.3615, 2, 2, 0), 0.1542))
A(ch, "course", "interplanar spacing", "nm",
  "alpha-Iron is BCC with a lattice parameter of 0.2866 nm. Determine the interplanar spacing of the (211) planes.",
  dcub(0.2866, 2, 1, 1))
A(ch, "course", "lattice parameter", "nm",
  "For a BCC metal, the first-order (110) reflection is observed at 2theta = 44.5 degrees using X-rays of wavelength 0.1542 nm. What is the lattice parameter?",
  0.1542 / (2 * sin(rad(22.25))) * sqrt(2))
A(ch, "terse", "interplanar spacing", "nm", "W BCC a=3.165 Å, d(310) in nm?", dcub(0.3165, 3, 1, 0))
A(ch, "course", "planar density", "1/m^2",
  "Calculate the planar density of atoms on the (100) plane of FCC nickel, whose atomic radius is 0.1246 nm.",
  1 / (4 * (0.1246e-9) ** 2))
A(ch, "course", "planar density", "1/m^2",
  "Determine the planar density of the (110) plane of BCC chromium, taking the atomic radius as 0.1249 nm.",
  2 / (sqrt(2) * a_bcc(0.1249e-9) ** 2))
A(ch, "terse", "planar density", "1/m^2", "FCC (111) planar density, r=0.143 nm, atoms per m^2?", 1 / (2 * sqrt(3) * (0.143e-9) ** 2))
A(ch, "course", "number of atoms per cubic centimetre", "1/cm^3",
  "Silver has a density of 10.49 g/cm^3 and an atomic weight of 107.87 g/mol. How many atoms are contained in one cubic centimetre of silver?",
  10.49 * NA / 107.87)
A(ch, "terse", "atoms per cubic metre", "1/m^3", "Cr BCC a=0.2885 nm, atoms per m^3?", 2 / (0.2885e-9) ** 3)
A(ch, "course", "percent volume change", "%",
  "On heating through 912 °C, iron changes from BCC (atomic radius 0.1258 nm) to FCC (atomic radius 0.1292 nm). Treating the atoms as hard spheres, what is the percent change in volume per atom on this transformation?",
  ((a_fcc(0.1292) ** 3 / 4) / (a_bcc(0.1258) ** 3 / 2) - 1) * 100)
A(ch, "course", "wavelength", "nm",
  "A first-order diffraction peak from planes with an interplanar spacing of 0.1433 nm is observed at 2theta = 65.0 degrees. What X-ray wavelength was used?",
  2 * 0.1433 * sin(rad(32.5)))
A(ch, "terse", "diffraction angle 2theta", "deg", "Au FCC a=0.408 nm, lambda=0.1542 nm, 2theta of (111)?",
  bragg_2theta(dcub(0.408, 1, 1, 1), 0.1542))
A(ch, "course", "density", "g/cm^3",
  "Lead is FCC with an atomic radius of 0.175 nm and an atomic weight of 207.2 g/mol. What is its theoretical density?",
  dens(4, 207.2, a_fcc(0.175)))
A(ch, "course", "atomic weight", "g/mol",
  "A hypothetical metal has a BCC structure with a lattice parameter of 0.300 nm and a measured density of 6.40 g/cm^3. What is its atomic weight?",
  6.40 * (0.300e-7) ** 3 * NA / 2)
A(ch, "terse", "c/a ratio", "", "Zn HCP a=2.665 Å, c=4.947 Å, c/a?", 4.947 / 2.665)
A(ch, "course", "angle between directions", "deg",
  "In a cubic crystal, what is the angle between the [100] and [111] directions?", angle((1, 0, 0), (1, 1, 1)))
A(ch, "terse", "angle between directions", "deg", "cubic: angle between [110] and [111]?", angle((1, 1, 0), (1, 1, 1)))
A(ch, "course", "diffraction angle 2theta", "deg",
  "Tantalum is BCC with a lattice parameter of 0.3304 nm. With cobalt radiation of wavelength 0.1790 nm, at what angle 2theta is the first-order (200) reflection found?",
  bragg_2theta(0.3304 / 2, 0.1790))
A(ch, "course", "density", "g/cm^3",
  "Chromium is BCC with an atomic radius of 0.125 nm and an atomic weight of 52.00 g/mol. Compute its theoretical density.",
  dens(2, 52.00, a_bcc(0.125)))

# ---------------------------------------------------------------- electrical
ch = "electrical"
A(ch, "course", "resistance", "ohm",
  "A copper wire 100 m long and 2.0 mm in diameter has an electrical conductivity of 6.0 x 10^7 S/m. What is its resistance?",
  100 / (6.0e7 * circ(2.0e-3)))
A(ch, "terse", "resistance", "ohm", "Al wire sigma=3.8e7 S/m, L=5 m, d=1.5 mm, R?", 5 / (3.8e7 * circ(1.5e-3)))
A(ch, "course", "minimum diameter", "mm",
  "A 50 m length of copper wire (conductivity 6.0 x 10^7 S/m) must have a resistance no greater than 0.5 ohm. What is the minimum wire diameter?",
  sqrt(4 * (50 / (6.0e7 * 0.5)) / pi) * 1000)
A(ch, "course", "intrinsic conductivity", "S/m",
  "Intrinsic silicon at room temperature has an intrinsic carrier concentration of 1.0 x 10^16 m^-3, an electron mobility of 0.14 m^2/(V s) and a hole mobility of 0.05 m^2/(V s). What is its electrical conductivity?",
  1.0e16 * e * (0.14 + 0.05))
A(ch, "terse", "conductivity", "S/m", "n-type Si, 1e22 donors/m^3 all ionized, mu_e=0.14 m^2/Vs, sigma?", 1e22 * e * 0.14)
A(ch, "course", "electron mobility", "m^2/(V*s)",
  "Copper has about 8.5 x 10^28 free electrons per cubic metre and a conductivity of 5.85 x 10^7 S/m. What is the electron mobility?",
  5.85e7 / (8.5e28 * e))
A(ch, "course", "free electrons per atom", "",
  "Silver has a conductivity of 6.8 x 10^7 S/m, an electron mobility of 0.0057 m^2/(V s), a density of 10.49 g/cm^3 and an atomic weight of 107.87 g/mol. How many free electrons are there per silver atom?",
  (6.8e7 / (e * 0.0057)) / (10.49e6 * NA / 107.87))
A(ch, "course", "band gap energy", "eV",
  "The intrinsic conductivity of a semiconductor is 2.25 S/m at 358 K and 6.00 S/m at 400 K. Assuming sigma is proportional to exp(-Eg/2kT), estimate the band gap energy.",
  2 * kB_eV * ln(6.00 / 2.25) / (1 / 358 - 1 / 400))
A(ch, "terse", "intrinsic conductivity", "S/m", "intrinsic, Eg=1.11 eV, sigma(300 K)=4e-4 S/m, sigma at 400 K? (sigma ~ exp(-Eg/2kT))",
  4e-4 * exp(-1.11 / (2 * kB_eV) * (1 / 400 - 1 / 300)))
A(ch, "course", "drift velocity", "m/s",
  "A potential of 12 V is applied across a 25 mm long germanium specimen in which the electron mobility is 0.38 m^2/(V s). What is the electron drift velocity?",
  0.38 * 12 / 0.025)
A(ch, "course", "current density", "A/cm^2",
  "An aluminum conductor (conductivity 3.5 x 10^7 S/m) carries a uniform electric field of 0.05 V/m. What is the current density?",
  3.5e7 * 0.05 / 1e4)
A(ch, "course", "capacitance", "F",
  "A parallel-plate capacitor has plates of area 650 mm^2 separated by 2.0 mm of a dielectric whose dielectric constant is 6.0. What is its capacitance?",
  eps0 * 6.0 * 650e-6 / 2.0e-3)
A(ch, "terse", "capacitance", "F", "parallel plate, eps_r=25, A=1e-4 m^2, d=0.5 mm, C?", eps0 * 25 * 1e-4 / 0.5e-3)
A(ch, "course", "polarization", "C/m^2",
  "A dielectric with a dielectric constant of 4.2 is placed in a uniform electric field of 5 x 10^5 V/m. What is the polarization?",
  eps0 * (4.2 - 1) * 5e5)
A(ch, "course", "dielectric constant", "",
  "A parallel-plate capacitor with plate area 3225 mm^2 and plate separation 1.0 mm must have a capacitance of 2.0 x 10^-10 F. What dielectric constant must the material between the plates have?",
  2.0e-10 * 1.0e-3 / (eps0 * 3225e-6))
A(ch, "course", "resistivity", "ohm*m",
  "Copper has a resistivity of 1.72 x 10^-8 ohm m at 20 °C and a temperature coefficient of resistivity of 0.0039 per °C. Assuming a linear dependence, what is its resistivity at 150 °C?",
  1.72e-8 * (1 + 0.0039 * (150 - 20)))
A(ch, "course", "resistivity", "ohm*m",
  "Nickel is added to copper at an atom fraction of 0.05. The impurity contribution follows rho_i = A c(1-c) with A = 1.2 x 10^-6 ohm m, and the thermal contribution at room temperature is 1.72 x 10^-8 ohm m. Using Matthiessen's rule (neglect deformation), what is the total resistivity?",
  1.72e-8 + 1.2e-6 * 0.05 * 0.95)
A(ch, "terse", "donor concentration", "1/m^3", "n-type extrinsic, sigma=100 S/m, mu_e=0.14 m^2/Vs, electron conc?", 100 / (e * 0.14))
A(ch, "course", "Hall voltage", "V",
  "A metal strip 0.5 mm thick with 8.5 x 10^28 free electrons per m^3 carries a current of 20 A in a perpendicular magnetic field of 0.5 T. What is the magnitude of the Hall voltage?",
  20 * 0.5 / (8.5e28 * e * 0.5e-3))
A(ch, "course", "resistivity", "ohm*m",
  "Silicon is doped with 2 x 10^23 boron atoms per m^3 (all ionized, holes dominate). With a hole mobility of 0.05 m^2/(V s), what is the electrical resistivity?",
  1 / (2e23 * e * 0.05))
A(ch, "terse", "resistivity", "ohm*m", "intrinsic GaAs ni=1.8e12 m^-3, mu_e=0.85, mu_h=0.04 m^2/Vs, rho?", 1 / (1.8e12 * e * 0.89))
A(ch, "course", "conductivity", "S/m",
  "Silicon, which contains 5.0 x 10^28 atoms/m^3, is doped with one arsenic atom per 10^7 silicon atoms. Assuming every As atom donates one electron and an electron mobility of 0.14 m^2/(V s), what is the conductivity?",
  5.0e28 / 1e7 * e * 0.14)
A(ch, "terse", "current density", "A/cm^2", "sigma=5.8e7 S/m wire, E field 0.02 V/m, J?", 5.8e7 * 0.02 / 1e4)

# ---------------------------------------------------------------- failure
ch = "failure"
A(ch, "course", "critical stress", "MPa",
  "A steel plate with a plane-strain fracture toughness of 54 MPa m^0.5 contains a surface crack 3.0 mm long. Taking Y = 1.1, what stress will cause fracture?",
  54 / (1.1 * sqrt(pi * 3.0e-3)))
A(ch, "terse", "critical crack length", "mm", "K_IC=26 MPa*m^0.5, Y=1.0, sigma=112 MPa, critical surface crack length?",
  (26 / (1.0 * 112)) ** 2 / pi * 1000)
A(ch, "course", "stress intensity factor", "MPa*m^0.5",
  "A large plate contains an internal crack whose total length is 4.0 mm. If a tensile stress of 260 MPa is applied perpendicular to the crack and Y = 1.0, what is the stress intensity factor?",
  1.0 * 260 * sqrt(pi * 2.0e-3))
A(ch, "course", "fracture strength", "MPa",
  "A glass (E = 69 GPa, specific surface energy 0.30 J/m^2) contains surface flaws 0.05 mm deep. Using the Griffith relation sigma_c = sqrt(2 E gamma_s / (pi a)), estimate its fracture strength.",
  sqrt(2 * 69e9 * 0.30 / (pi * 0.05e-3)) / 1e6)
A(ch, "course", "critical crack length", "um",
  "A glass with E = 70 GPa and specific surface energy 0.30 J/m^2 is loaded to 40 MPa. From the Griffith criterion sigma_c = sqrt(2 E gamma_s/(pi a)), what is the critical surface crack length?",
  2 * 70e9 * 0.30 / (pi * 40e6 ** 2) * 1e6)
A(ch, "course", "maximum stress at crack tip", "MPa",
  "An internal crack 0.4 mm long with a tip radius of curvature of 1.5 x 10^-3 mm lies perpendicular to a nominal tensile stress of 150 MPa. Estimate the maximum stress at the crack tip using sigma_m = 2 sigma_0 (a/rho_t)^0.5.",
  2 * 150 * sqrt(0.2 / 1.5e-3))
A(ch, "terse", "stress concentration factor", "", "surface crack a=2.5e-2 mm, tip radius 2e-4 mm, Kt=2*sqrt(a/rho)?", 2 * sqrt(2.5e-2 / 2e-4))
A(ch, "course", "stress amplitude", "MPa",
  "A steel obeys Basquin's law sigma_a = sigma_f' (2N_f)^b with sigma_f' = 1000 MPa and b = -0.09. What stress amplitude gives a fatigue life of 10^6 cycles?",
  1000 * (2e6) ** -0.09)
A(ch, "course", "cycles to failure", "",
  "For an alloy with sigma_f' = 900 MPa and Basquin exponent b = -0.10 (sigma_a = sigma_f' (2N_f)^b), how many cycles to failure are expected at a stress amplitude of 300 MPa?",
  0.5 * (300 / 900) ** (1 / -0.10))
A(ch, "terse", "stress amplitude", "MPa", "sigma_max=280 MPa, sigma_min=-100 MPa, sigma_a?", (280 + 100) / 2)
A(ch, "course", "stress ratio", "",
  "A shaft experiences a fluctuating stress between a maximum of 450 MPa and a minimum of 150 MPa. What is the stress ratio R?",
  150 / 450)
A(ch, "course", "minimum diameter", "mm",
  "A cylindrical bar of an alloy with a fatigue limit of 240 MPa is subjected to reversed axial loading of +/-12 kN. Using a factor of safety of 2.0, what is the minimum diameter that ensures no fatigue failure?",
  sqrt(4 * 12000 / (240 / 2.0) / pi))
A(ch, "course", "Larson-Miller parameter", "",
  "A creep specimen ruptures after 5000 h at 650 °C. Compute the Larson–Miller parameter T(20 + log t_r), with T in K and t_r in hours.",
  CK(650) * (20 + log10(5000)))
A(ch, "course", "rupture lifetime", "h",
  "The Larson–Miller parameter (C = 20, T in K, t in h) for an alloy at a given stress is 24,000. What rupture lifetime is expected at 750 °C?",
  10 ** (24000 / CK(750) - 20))
A(ch, "terse", "temperature", "°C", "Larson-Miller P=22e3 (C=20, K, h), want t_r=1e4 h, max T in °C?", 22000 / (20 + 4) - 273.15)
A(ch, "course", "stress exponent", "",
  "At a fixed temperature an alloy creeps at a steady-state rate of 1.0 x 10^-7 s^-1 under 40 MPa and 3.0 x 10^-6 s^-1 under 80 MPa. Assuming power-law creep, what is the stress exponent n?",
  ln(3.0e-6 / 1.0e-7) / ln(2))
A(ch, "course", "creep activation energy", "kJ/mol",
  "Under the same stress, the steady-state creep rate of an alloy is 2.5 x 10^-8 s^-1 at 700 K and 4.0 x 10^-6 s^-1 at 800 K. What is the activation energy for creep?",
  R * ln(4.0e-6 / 2.5e-8) / (1 / 700 - 1 / 800) / 1000)
A(ch, "course", "steady-state creep rate", "1/s",
  "The steady-state creep of an alloy follows eps_dot = K sigma^n exp(-Qc/RT) with K = 5.0 s^-1 MPa^-5, n = 5 and Qc = 250 kJ/mol. What is the creep rate at 60 MPa and 900 K?",
  5.0 * 60 ** 5 * exp(-250000 / (R * 900)))
A(ch, "terse", "critical stress", "MPa", "K_IC=40 MPa√m, Y=1.12, edge crack 1.5 mm, fracture stress?", 40 / (1.12 * sqrt(pi * 1.5e-3)))
A(ch, "course", "minimum thickness", "mm",
  "For plane-strain conditions the specimen thickness must satisfy B >= 2.5 (K_IC/sigma_y)^2. What minimum thickness is needed for a steel with K_IC = 60 MPa m^0.5 and yield strength 850 MPa?",
  2.5 * (60 / 850) ** 2 * 1000)
A(ch, "course", "fatigue life", "",
  "An edge crack in a steel plate grows according to da/dN = C (Delta K)^m with C = 1.0 x 10^-12 (m/cycle, Delta K in MPa m^0.5) and m = 3, where Delta K = Y Delta sigma sqrt(pi a) with Y = 1.0. For a stress range of 200 MPa, how many cycles are needed for the crack to grow from 0.5 mm to 8.0 mm?",
  ((8.0e-3) ** (1 - 1.5) - (0.5e-3) ** (1 - 1.5)) / (1.0e-12 * (200 * sqrt(pi)) ** 3 * (1 - 1.5)))
A(ch, "terse", "fracture toughness", "MPa*m^0.5", "fracture at 36.3 ksi, surface crack 2 mm, Y=1.0, K_IC in MPa√m?", 36.3 * 6.894757 * sqrt(pi * 2e-3))

# ---------------------------------------------------------------- diffusion
ch = "diffusion"
A(ch, "course", "diffusion coefficient", "m^2/s",
  "Under steady-state conditions a flux of 1.4 x 10^-8 kg/(m^2 s) of nitrogen passes through a 4.0 mm thick iron plate whose faces are held at concentrations differing by 0.5 kg/m^3. What is the diffusion coefficient?",
  1.4e-8 * 4.0e-3 / 0.5)
A(ch, "course", "diffusion coefficient", "m^2/s",
  "For carbon diffusing in FCC iron, D0 = 2.3 x 10^-5 m^2/s and Qd = 148 kJ/mol. Compute the diffusion coefficient at 900 °C.",
  2.3e-5 * exp(-148000 / (R * CK(900))))
A(ch, "terse", "diffusion coefficient", "m^2/s", "Cu in Cu: D0=7.8e-5 m^2/s, Q=211 kJ/mol, T=1000 K, D?", 7.8e-5 * exp(-211000 / (R * 1000)))
A(ch, "course", "temperature", "°C",
  "For zinc diffusing in copper, D0 = 2.4 x 10^-5 m^2/s and Qd = 189 kJ/mol. At what temperature will the diffusion coefficient equal 1.0 x 10^-15 m^2/s?",
  189000 / (R * ln(2.4e-5 / 1.0e-15)) - 273.15)
A(ch, "course", "activation energy", "kJ/mol",
  "The diffusion coefficient of a solute in a metal is 5.5 x 10^-14 m^2/s at 600 °C and 1.2 x 10^-12 m^2/s at 750 °C. Determine the activation energy for diffusion.",
  R * ln(1.2e-12 / 5.5e-14) / (1 / CK(600) - 1 / CK(750)) / 1000)
A(ch, "terse", "pre-exponential D0", "m^2/s", "Q=125 kJ/mol, D=4.0e-12 m^2/s at 1000 K, D0?", 4.0e-12 * exp(125000 / (R * 1000)))
A(ch, "course", "carburizing time", "h",
  "A steel containing 0.20 wt% C is carburized with a surface held at 1.00 wt% C. With D = 1.6 x 10^-11 m^2/s, how long does it take for the carbon content at 0.75 mm below the surface to reach 0.60 wt%? Treat the steel as a semi-infinite solid.",
  (0.75e-3 / (2 * erfinv(1 - (0.60 - 0.20) / (1.00 - 0.20)))) ** 2 / 1.6e-11 / 3600)
A(ch, "course", "concentration", "wt%",
  "A steel initially at 0.10 wt% C is exposed to a carburizing atmosphere that holds the surface at 1.20 wt% C. If D = 2.0 x 10^-11 m^2/s, what is the carbon concentration 0.5 mm below the surface after 10 h?",
  1.20 - (1.20 - 0.10) * math.erf(0.5e-3 / (2 * sqrt(2.0e-11 * 36000))))
A(ch, "terse", "concentration", "wt%", "carburize: Cs=1.0, C0=0.25 wt% C, D=9e-12 m^2/s, t=4 h, C at x=1 mm?",
  1.0 - (1.0 - 0.25) * math.erf(1e-3 / (2 * sqrt(9e-12 * 4 * 3600))))
A(ch, "course", "depth", "mm",
  "A steel gear with 0.15 wt% C is carburized for 6 h with the surface held at 1.10 wt% C and D = 1.3 x 10^-11 m^2/s. At what depth will the carbon content be 0.45 wt%?",
  2 * sqrt(1.3e-11 * 6 * 3600) * erfinv(1 - (0.45 - 0.15) / (1.10 - 0.15)) * 1000)
A(ch, "course", "carburizing time", "h",
  "A carburizing treatment at 900 °C takes 10 h to produce a certain carbon profile. With Qd = 148 kJ/mol for carbon in austenite, how long would the same profile take at 950 °C?",
  10 * exp(-148000 / (R * CK(900))) / exp(-148000 / (R * CK(950))))
A(ch, "terse", "depth", "mm", "same T, conc reached 0.5 mm deep in 10 h; depth for same conc after 25 h?", 0.5 * sqrt(25 / 10))
A(ch, "course", "diffusion distance", "um",
  "Estimate the characteristic diffusion distance sqrt(Dt) for an impurity with D = 1.0 x 10^-14 m^2/s after a 1 h anneal.",
  sqrt(1.0e-14 * 3600) * 1e6)
A(ch, "course", "annealing time", "h",
  "Boron diffuses in silicon with D0 = 7.6 x 10^-4 m^2/s and Qd = 3.46 eV/atom. How long an anneal at 1100 °C is needed for sqrt(Dt) to reach 1.0 um?",
  (1.0e-6) ** 2 / (7.6e-4 * exp(-3.46 / (kB_eV * CK(1100)))) / 3600)
A(ch, "course", "thickness", "mm",
  "Hydrogen diffuses at steady state through a palladium sheet with D = 1.0 x 10^-8 m^2/s. The concentrations on the two faces are 2.4 and 0.6 kg/m^3, and the flux must not exceed 1.2 x 10^-6 kg/(m^2 s). What minimum sheet thickness is required?",
  1.0e-8 * (2.4 - 0.6) / 1.2e-6 * 1000)
A(ch, "terse", "diffusion coefficient", "m^2/s", "D0=5e-5 m^2/s, Q=284 kJ/mol, T=1200 °C, D?", 5e-5 * exp(-284000 / (R * CK(1200))))
A(ch, "course", "activation energy", "kJ/mol",
  "A plot of ln D versus 1/T for a diffusion couple is a straight line with slope -1.8 x 10^4 K. What is the activation energy for diffusion?",
  1.8e4 * R / 1000)
A(ch, "course", "activation energy", "kJ/mol",
  "A plot of log10 D versus 1/T gives a straight line with a slope of -10,200 K. Determine the activation energy for diffusion.",
  10200 * ln(10) * R / 1000)
A(ch, "course", "activation energy", "eV",
  "The diffusivity of a dopant is 1.2 x 10^-16 m^2/s at 800 K and 4.1 x 10^-14 m^2/s at 1000 K. What is the activation energy in eV per atom?",
  kB_eV * ln(4.1e-14 / 1.2e-16) / (1 / 800 - 1 / 1000))
A(ch, "terse", "diffusion coefficient", "m^2/s", "semi-infinite, (Cx-C0)/(Cs-C0)=0.3 at x=0.4 mm after 2 h, D?",
  (0.4e-3) ** 2 / (4 * erfinv(0.7) ** 2 * 7200))

# ---------------------------------------------------------------- phase_diagrams
ch = "phase_diagrams"
A(ch, "course", "mass fraction of liquid", "",
  "A Cu–35 wt% Ni alloy is held at a temperature in the alpha + L region where the tie line gives a liquid of 32 wt% Ni and an alpha phase of 43 wt% Ni. What is the mass fraction of liquid?",
  (43 - 35) / (43 - 32))
A(ch, "terse", "mass fraction of beta", "", "lever rule: C0=40 wt% B, C_alpha=25, C_beta=85, W_beta?", (40 - 25) / (85 - 25))
A(ch, "course", "fraction of primary alpha", "",
  "In the Pb–Sn system the eutectic is at 61.9 wt% Sn and 183 °C, where alpha contains 18.3 wt% Sn and beta contains 97.8 wt% Sn. For a Pb–40 wt% Sn alloy cooled to just below the eutectic temperature, what mass fraction of the alloy is primary alpha?",
  (61.9 - 40) / (61.9 - 18.3))
A(ch, "course", "mass fraction of total alpha", "",
  "A Pb–40 wt% Sn alloy is just below 183 °C, where alpha has 18.3 wt% Sn and beta has 97.8 wt% Sn. What is the mass fraction of the total alpha phase?",
  (97.8 - 40) / (97.8 - 18.3))
A(ch, "course", "fraction of eutectic microconstituent", "",
  "For a Pb–50 wt% Sn alloy just below the eutectic temperature (eutectic composition 61.9 wt% Sn, alpha 18.3 wt% Sn), what mass fraction of the microstructure is eutectic?",
  (50 - 18.3) / (61.9 - 18.3))
A(ch, "course", "alloy composition", "wt%",
  "A hypereutectic Pb–Sn alloy just below 183 °C contains 0.25 mass fraction of primary beta. Given the eutectic composition 61.9 wt% Sn and beta at 97.8 wt% Sn, what is the alloy's tin content?",
  61.9 + 0.25 * (97.8 - 61.9))
A(ch, "course", "fraction of proeutectoid ferrite", "",
  "A plain-carbon steel with 0.35 wt% C is slowly cooled to just below 727 °C. Using a eutectoid composition of 0.76 wt% C and ferrite of 0.022 wt% C, what mass fraction is proeutectoid ferrite?",
  (0.76 - 0.35) / (0.76 - 0.022))
A(ch, "terse", "fraction of proeutectoid cementite", "", "Fe-1.2 wt% C just below 727 °C (eutectoid 0.76, Fe3C 6.70), W_Fe3C'?", (1.2 - 0.76) / (6.70 - 0.76))
A(ch, "course", "mass fraction of total ferrite", "",
  "What is the mass fraction of total ferrite in a 0.60 wt% C steel just below the eutectoid temperature? Take ferrite as 0.022 wt% C and cementite as 6.70 wt% C.",
  (6.70 - 0.60) / (6.70 - 0.022))
A(ch, "course", "carbon content", "wt%",
  "A hypoeutectoid steel cooled slowly contains 0.75 mass fraction pearlite. Taking the eutectoid composition as 0.76 wt% C and ferrite as 0.022 wt% C, what is its carbon content?",
  0.022 + 0.75 * (0.76 - 0.022))
A(ch, "course", "volume fraction of alpha", "",
  "A two-phase alloy contains a mass fraction 0.62 of alpha (density 10.8 g/cm^3) and the rest beta (density 7.35 g/cm^3). What is the volume fraction of alpha?",
  (0.62 / 10.8) / (0.62 / 10.8 + 0.38 / 7.35))
A(ch, "course", "degrees of freedom", "",
  "Using Gibbs' phase rule with pressure held constant, how many degrees of freedom does a ternary alloy have in a region where two phases coexist?",
  3 - 2 + 1)
A(ch, "terse", "mass fraction of liquid", "", "Cu-Ni, C0=28 wt% Ni, C_L=22, C_alpha=35, W_L?", (35 - 28) / (35 - 22))
A(ch, "course", "mass of alpha phase", "kg",
  "A 2.5 kg casting of Cu–40 wt% Ni is held at a temperature where liquid of 32 wt% Ni coexists with alpha of 45 wt% Ni. What mass of alpha phase is present?",
  2.5 * (40 - 32) / (45 - 32))
A(ch, "course", "alloy composition", "wt%",
  "At some temperature an isomorphous alloy consists of 0.40 mass fraction alpha with 42 wt% B and liquid with 30 wt% B. What is the overall alloy composition?",
  30 + 0.40 * (42 - 30))
A(ch, "course", "mass fraction of alpha", "",
  "The Ag–Cu eutectic occurs at 779 °C; there alpha contains 91.2 wt% Ag and beta 8.0 wt% Ag. For an alloy of 50 wt% Ag just below the eutectic temperature, what is the mass fraction of alpha?",
  (50 - 8.0) / (91.2 - 8.0))
A(ch, "terse", "fraction of pearlite", "", "Fe-0.45 wt% C, just below 727 °C, W_pearlite? (alpha 0.022, eutectoid 0.76)", (0.45 - 0.022) / (0.76 - 0.022))
A(ch, "course", "mass of pearlite", "kg",
  "A 1.0 kg specimen of a 1.10 wt% C steel is cooled slowly to just below 727 °C. Using 0.76 wt% C for the eutectoid and 6.70 wt% C for cementite, what mass of pearlite forms?",
  1.0 * (6.70 - 1.10) / (6.70 - 0.76))
A(ch, "course", "carbon content", "wt%",
  "A hypereutectoid steel contains 0.050 mass fraction proeutectoid cementite. Taking the eutectoid at 0.76 wt% C and Fe3C at 6.70 wt% C, what is the carbon content of the steel?",
  0.76 + 0.050 * (6.70 - 0.76))
A(ch, "course", "fraction of eutectoid ferrite", "",
  "For a 0.40 wt% C steel just below 727 °C, what mass fraction of the whole alloy is eutectoid ferrite (the ferrite within pearlite)? Use 0.022, 0.76 and 6.70 wt% C for ferrite, eutectoid and cementite.",
  (6.70 - 0.40) / (6.70 - 0.022) - (0.76 - 0.40) / (0.76 - 0.022))

# ---------------------------------------------------------------- imperfections
ch = "imperfections"
A(ch, "course", "vacancy fraction", "",
  "The energy for vacancy formation in copper is 0.90 eV/atom. What is the equilibrium fraction of lattice sites that are vacant at 1000 °C?",
  exp(-0.90 / (kB_eV * CK(1000))))
A(ch, "course", "vacancy concentration", "1/m^3",
  "Calculate the equilibrium number of vacancies per cubic metre in copper at 1000 °C. Take the vacancy formation energy as 0.90 eV/atom, the density at that temperature as 8.40 g/cm^3 and the atomic weight as 63.55 g/mol.",
  8.40e6 * NA / 63.55 * exp(-0.90 / (kB_eV * CK(1000))))
A(ch, "course", "vacancy formation energy", "eV",
  "A metal with 8.5 x 10^28 atoms/m^3 contains 2.3 x 10^22 vacancies/m^3 in equilibrium at 800 °C. What is the energy for vacancy formation?",
  -kB_eV * CK(800) * ln(2.3e22 / 8.5e28))
A(ch, "terse", "vacancy fraction", "", "Qv=1.08 eV/atom, T=1100 K, Nv/N?", exp(-1.08 / (kB_eV * 1100)))
A(ch, "course", "vacancy formation energy", "eV",
  "The equilibrium vacancy fraction in a metal increases by a factor of 12 when the temperature is raised from 600 K to 800 K. Estimate the vacancy formation energy.",
  kB_eV * ln(12) / (1 / 600 - 1 / 800))
A(ch, "course", "temperature", "°C",
  "Aluminum has a vacancy formation energy of 0.75 eV/atom. At what temperature does the equilibrium vacancy fraction reach 1.0 x 10^-4?",
  0.75 / (kB_eV * ln(1e4)) - 273.15)
A(ch, "course", "atom percent", "at%",
  "A brass contains 30 wt% Zn and 70 wt% Cu. Taking atomic weights of 65.38 g/mol for Zn and 63.55 g/mol for Cu, what is the zinc content in atom percent?",
  (30 / 65.38) / (30 / 65.38 + 70 / 63.55) * 100)
A(ch, "course", "weight percent", "wt%",
  "A bronze contains 5.0 at% Sn, the balance copper. With atomic weights of 118.71 g/mol (Sn) and 63.55 g/mol (Cu), what is its tin content in weight percent?",
  5.0 * 118.71 / (5.0 * 118.71 + 95.0 * 63.55) * 100)
A(ch, "terse", "atom percent", "at%", "Al-4 wt% Cu, A_Al=26.98, A_Cu=63.55, at% Cu?", (4 / 63.55) / (4 / 63.55 + 96 / 26.98) * 100)
A(ch, "course", "alloy density", "g/cm^3",
  "Estimate the density of an Au–25 wt% Ag alloy, given densities of 19.32 g/cm^3 for gold and 10.49 g/cm^3 for silver.",
  100 / (25 / 10.49 + 75 / 19.32))
A(ch, "course", "germanium atoms per cubic centimetre", "1/cm^3",
  "A Si–Ge alloy contains 10 wt% Ge. Using densities of 2.33 g/cm^3 (Si) and 5.32 g/cm^3 (Ge) and atomic weights of 28.09 and 72.64 g/mol, how many Ge atoms are there per cubic centimetre?",
  NA * 10 / (10 * 72.64 / 5.32 + 72.64 / 2.33 * 90))
A(ch, "terse", "grains per square inch", "", "ASTM grain size number 6, grains per in^2 at 100x?", 2 ** (6 - 1))
A(ch, "course", "ASTM grain size number", "",
  "A micrograph taken at 200x shows an average of 30 grains per square inch. Determine the ASTM grain size number.",
  1 + log10(30 * (200 / 100) ** 2) / log10(2))
A(ch, "course", "mean intercept length", "um",
  "Seven test lines, each 50 mm long, are drawn on a micrograph taken at 100x and cross a total of 130 grain boundaries. What is the mean intercept length of the grains?",
  7 * 50 / (130 * 100) * 1000)
A(ch, "course", "Schottky defect concentration", "1/m^3",
  "KCl contains 1.6 x 10^28 lattice sites of each ion type per cubic metre and has a Schottky defect formation energy of 2.6 eV. Using N_s = N exp(-Q_s/2kT), how many Schottky defects are present per cubic metre at 500 °C?",
  1.6e28 * exp(-2.6 / (2 * kB_eV * CK(500))))
A(ch, "terse", "percent size difference", "%", "Hume-Rothery: r_Cu=0.128 nm, r_Ni=0.125 nm, % radius difference relative to Cu?", (0.128 - 0.125) / 0.128 * 100)

# ---------------------------------------------------------------- dislocations_strengthening
ch = "dislocations_strengthening"
A(ch, "course", "resolved shear stress", "MPa",
  "A single crystal is pulled with a tensile stress of 52 MPa. The slip plane normal makes 60° with the tensile axis and the slip direction makes 35° with it. What is the resolved shear stress on this slip system?",
  52 * cos(rad(60)) * cos(rad(35)))
A(ch, "course", "yield stress", "MPa",
  "A single crystal with a critical resolved shear stress of 30 MPa is oriented so that the angle phi is 45° and the angle lambda is 55°. What applied tensile stress will start slip?",
  30 / (cos(rad(45)) * cos(rad(55))))
A(ch, "course", "resolved shear stress", "MPa",
  "A BCC single crystal is loaded with a tensile stress of 52 MPa along [010]. What resolved shear stress acts on the (110)[-111] slip system?",
  52 * cosang((0, 1, 0), (1, 1, 0)) * cosang((0, 1, 0), (-1, 1, 1)))
A(ch, "terse", "resolved shear stress", "MPa", "FCC crystal, 45 MPa tension along [001], tau on (111)[-101]?",
  45 * cosang((0, 0, 1), (1, 1, 1)) * cosang((0, 0, 1), (-1, 0, 1)))
A(ch, "course", "yield strength", "MPa",
  "A steel obeys the Hall–Petch relation with sigma_0 = 70 MPa and k_y = 0.74 MPa m^0.5. What is its yield strength when the average grain diameter is 32 um?",
  70 + 0.74 / sqrt(32e-6))
A(ch, "course", "grain diameter", "um",
  "A copper alloy follows Hall–Petch with sigma_0 = 25 MPa and k_y = 0.12 MPa m^0.5. What grain diameter would give a yield strength of 100 MPa?",
  (0.12 / (100 - 25)) ** 2 * 1e6)
A(ch, "course", "yield strength", "MPa",
  "A brass has a yield strength of 135 MPa at a grain diameter of 0.040 mm and 190 MPa at 0.010 mm. Assuming Hall–Petch behaviour, what is the yield strength at a grain diameter of 0.025 mm?",
  (lambda k: (135 - k / sqrt(0.040)) + k / sqrt(0.025))((190 - 135) / (1 / sqrt(0.010) - 1 / sqrt(0.040))))
A(ch, "terse", "yield strength", "MPa", "Hall-Petch: sigma_0=150 MPa, k_y=0.6 MPa√m, d=10 um, sigma_y?", 150 + 0.6 / sqrt(10e-6))
A(ch, "course", "percent cold work", "%",
  "A cylindrical rod of 15.2 mm diameter is cold drawn to 12.2 mm diameter. What percent cold work has it received?",
  (1 - (12.2 / 15.2) ** 2) * 100)
A(ch, "terse", "final diameter", "mm", "rod d0=10 mm, want 25 %CW, final d?", 10 * sqrt(0.75))
A(ch, "course", "intermediate diameter", "mm",
  "A copper rod is to be drawn to a final diameter of 12.0 mm with exactly 30 %CW in the last pass, after an intermediate anneal. To what diameter should the rod be drawn before that anneal?",
  12.0 / sqrt(0.70))
A(ch, "course", "dislocation density", "1/m^2",
  "A cold-worked metal contains 3.0 x 10^3 m of dislocation line in a 1.0 mm^3 volume. What is its dislocation density?",
  3.0e3 / 1.0e-9)
A(ch, "terse", "Burgers vector magnitude", "nm", "FCC Cu a=3.615 Å, |b| for a/2<110> in nm?", 0.3615 / sqrt(2))
A(ch, "course", "Burgers vector magnitude", "nm",
  "In BCC iron (a = 0.2866 nm) the Burgers vector is a/2<111>. What is its magnitude?",
  0.2866 * sqrt(3) / 2)
A(ch, "course", "flow stress", "MPa",
  "Using the Taylor relation tau = tau_0 + alpha G b sqrt(rho) with tau_0 = 10 MPa, alpha = 0.3, G = 48 GPa and b = 0.256 nm, what shear flow stress corresponds to a dislocation density of 10^14 m^-2?",
  10 + 0.3 * 48000 * 0.256e-9 * sqrt(1e14))

# ---------------------------------------------------------------- thermal
ch = "thermal"
A(ch, "course", "heat required", "J",
  "How much heat is needed to raise the temperature of 2.0 kg of aluminum from 20 °C to 100 °C? Take the specific heat as 900 J/(kg K).",
  2.0 * 900 * 80)
A(ch, "terse", "heat required", "J", "Cu cp=386 J/kgK, m=500 g, dT=50 K, Q?", 0.5 * 386 * 50)
A(ch, "course", "elongation", "mm",
  "An aluminum rod 0.50 m long with a linear coefficient of thermal expansion of 23.6 x 10^-6 per °C is heated from 15 °C to 200 °C. How much does it lengthen?",
  0.50 * 23.6e-6 * 185 * 1000)
A(ch, "course", "final temperature", "°C",
  "A brass wire (alpha_l = 20.0 x 10^-6 per °C) at 25 °C is to be heated until its length increases by 0.15 %. To what temperature must it be heated?",
  25 + 0.0015 / 20.0e-6)
A(ch, "course", "thermal stress", "MPa",
  "A steel rod (E = 207 GPa, alpha_l = 12.0 x 10^-6 per °C) is rigidly clamped at both ends at 20 °C and then cooled to -40 °C. What is the magnitude of the thermal stress developed?",
  207000 * 12.0e-6 * 60)
A(ch, "terse", "temperature change", "K", "restrained Al bar E=69 GPa, alpha=23.6e-6 /K, max compressive stress 150 MPa, allowed dT?", 150 / (69000 * 23.6e-6))
A(ch, "course", "heat flux", "W/m^2",
  "A steel sheet 10 mm thick with a thermal conductivity of 51.9 W/(m K) has its faces held at 300 °C and 100 °C. What is the steady-state heat flux through it?",
  51.9 * 200 / 0.010)
A(ch, "course", "thermal conductivity", "W/(m*K)",
  "A 20 mm thick insulating panel transmits a steady heat flux of 5000 W/m^2 when the temperature difference across it is 50 °C. What is its thermal conductivity?",
  5000 * 0.020 / 50)
A(ch, "terse", "heat flux", "W/m^2", "Cu k=398 W/mK, gradient 400 K/m, |q|?", 398 * 400)
A(ch, "course", "heat capacity", "J/(mol*K)",
  "At 20 K, well below its Debye temperature, a solid has a molar heat capacity of 0.80 J/(mol K). Using the Debye T^3 law, what is its heat capacity at 40 K?",
  0.80 * (40 / 20) ** 3)
A(ch, "course", "volume change", "cm^3",
  "A 10.0 cm^3 block of a metal with a linear expansion coefficient of 16.5 x 10^-6 per K is heated by 300 K. Using alpha_v = 3 alpha_l, by how much does its volume increase?",
  10.0 * 3 * 16.5e-6 * 300)
A(ch, "terse", "thermal conductivity", "W/(m*K)", "Wiedemann-Franz L=2.44e-8 W·ohm/K^2, sigma=5.9e7 S/m, T=300 K, k?", 2.44e-8 * 5.9e7 * 300)
A(ch, "terse", "electrical conductivity", "S/m", "metal k=71 W/mK at 300 K, Lorenz 2.44e-8 W ohm/K^2, sigma?", 71 / (2.44e-8 * 300))
A(ch, "course", "molar heat capacity", "J/(mol*K)",
  "Gold has a specific heat of 128 J/(kg K) and an atomic weight of 196.97 g/mol. What is its molar heat capacity?",
  128 * 0.19697)
A(ch, "course", "temperature", "°C",
  "A brass rod (E = 97 GPa, alpha_l = 20.0 x 10^-6 per °C, yield strength 250 MPa) is held between rigid walls at 20 °C with no stress. To what temperature can it be heated before it yields in compression?",
  20 + 250 / (97000 * 20.0e-6))
A(ch, "terse", "gap", "mm", "steel rails 11.9 m, alpha=12e-6 /°C, laid at 10 °C, just touch at 45 °C, gap needed?", 11.9 * 12e-6 * 35 * 1000)

# ---------------------------------------------------------------- polymers
ch = "polymers"
mC, mH, mCl = 12.01, 1.008, 35.45
A(ch, "course", "degree of polymerization", "",
  "A poly(vinyl chloride) has a number-average molecular weight of 85,000 g/mol. Taking atomic weights C = 12.01, H = 1.008 and Cl = 35.45 g/mol, what is its degree of polymerization?",
  85000 / (2 * mC + 3 * mH + mCl))
A(ch, "terse", "degree of polymerization", "", "PE Mn=120000 g/mol, DP? (C=12.01, H=1.008)", 120000 / (2 * mC + 4 * mH))
A(ch, "course", "number-average molecular weight", "g/mol",
  "A polymer sample has the following number fractions of chains: 0.10 at a mean molecular weight of 10,000 g/mol, 0.30 at 20,000, 0.40 at 30,000 and 0.20 at 40,000 g/mol. What is the number-average molecular weight?",
  0.10 * 10000 + 0.30 * 20000 + 0.40 * 30000 + 0.20 * 40000)
A(ch, "course", "weight-average molecular weight", "g/mol",
  "A polymer sample has weight fractions 0.05 at 10,000 g/mol, 0.25 at 20,000, 0.45 at 30,000 and 0.25 at 40,000 g/mol (mean molecular weights of each size range). What is the weight-average molecular weight?",
  0.05 * 10000 + 0.25 * 20000 + 0.45 * 30000 + 0.25 * 40000)
A(ch, "terse", "number-average molecular weight", "g/mol", "polystyrene DP=2500, repeat unit C8H8 (C=12.01, H=1.008), Mn?", 2500 * (8 * mC + 8 * mH))
A(ch, "course", "percent crystallinity", "%",
  "A polyethylene sample has a density of 0.925 g/cm^3. If totally crystalline PE has a density of 0.998 g/cm^3 and totally amorphous PE 0.870 g/cm^3, what is the percent crystallinity of the sample?",
  0.998 * (0.925 - 0.870) / (0.925 * (0.998 - 0.870)) * 100)
A(ch, "course", "density", "g/cm^3",
  "A nylon has crystalline and amorphous densities of 1.22 and 1.15 g/cm^3. What is the density of a specimen that is 55 % crystalline?",
  1.22 * 1.15 / (1.22 - 0.55 * (1.22 - 1.15)))
A(ch, "terse", "average repeat unit molecular weight", "g/mol", "random copolymer 60 mol% ethylene (28.05 g/mol), 40 mol% propylene (42.08 g/mol), avg repeat unit mass?",
  0.6 * 28.05 + 0.4 * 42.08)
A(ch, "course", "styrene mole fraction", "",
  "A random styrene–butadiene copolymer has a number-average molecular weight of 100,000 g/mol and a degree of polymerization of 1500. With repeat-unit molecular weights of 104.15 g/mol (styrene) and 54.09 g/mol (butadiene), what is the mole fraction of styrene repeat units?",
  (100000 / 1500 - 54.09) / (104.15 - 54.09))
A(ch, "course", "end-to-end distance", "nm",
  "A linear polyethylene has a number-average molecular weight of 280,000 g/mol (repeat unit 28.05 g/mol, two backbone C–C bonds per repeat unit). Using r = d sqrt(N) with a bond length d = 0.154 nm, estimate the average chain end-to-end distance.",
  0.154 * sqrt(2 * 280000 / 28.05))
A(ch, "terse", "total chain length", "nm", "chain of 5000 C-C bonds, d=0.154 nm, bond angle 109°, L = N d sin(theta/2)?", 5000 * 0.154 * sin(rad(109 / 2)))
A(ch, "course", "relaxation time", "s",
  "A polymer held at constant strain shows its stress decaying from 5.0 MPa to 3.8 MPa in 45 s. Assuming sigma(t) = sigma_0 exp(-t/tau), what is the relaxation time?",
  45 / ln(5.0 / 3.8))
A(ch, "terse", "relaxation modulus", "MPa", "sigma0=3.5 MPa, tau=60 s, strain held 0.6, E_r(10 s)?", 3.5 * exp(-10 / 60) / 0.6)

# ---------------------------------------------------------------- composites
ch = "composites"
A(ch, "course", "longitudinal modulus", "GPa",
  "A continuous, aligned glass-fiber/epoxy composite contains 40 vol% fibers. The fibers have E = 69 GPa and the epoxy E = 3.4 GPa. What is the elastic modulus in the fiber direction (isostrain)?",
  0.40 * 69 + 0.60 * 3.4)
A(ch, "course", "transverse modulus", "GPa",
  "For the same composite of 40 vol% glass fibers (E = 69 GPa) in epoxy (E = 3.4 GPa), what is the elastic modulus perpendicular to the fibers (isostress)?",
  1 / (0.40 / 69 + 0.60 / 3.4))
A(ch, "terse", "longitudinal modulus", "GPa", "carbon/epoxy aligned, Vf=0.6, Ef=230 GPa, Em=2.4 GPa, E_long?", 0.6 * 230 + 0.4 * 2.4)
A(ch, "course", "fiber volume fraction", "",
  "An aligned aramid-fiber/epoxy composite must have a longitudinal modulus of 50 GPa. If the fibers have E = 131 GPa and the matrix E = 2.4 GPa, what fiber volume fraction is required?",
  (50 - 2.4) / (131 - 2.4))
A(ch, "course", "fiber-to-matrix load ratio", "",
  "In an aligned composite with 35 vol% glass fibers (E = 72.5 GPa) in a polyester matrix (E = 3.0 GPa) loaded along the fibers, what is the ratio of the load carried by the fibers to that carried by the matrix?",
  72.5 * 0.35 / (3.0 * 0.65))
A(ch, "course", "longitudinal tensile strength", "MPa",
  "A continuous aligned carbon-fiber composite has 45 vol% fibers with a tensile strength of 3500 MPa; the matrix stress at fiber failure is 15 MPa. Estimate the longitudinal tensile strength.",
  15 * 0.55 + 3500 * 0.45)
A(ch, "terse", "critical fiber length", "mm", "sigma_f=2500 MPa, d=10 um, tau_c=12 MPa, l_c?", 2500 * 10e-3 / (2 * 12))
A(ch, "course", "longitudinal tensile strength", "MPa",
  "An aligned discontinuous-fiber composite contains 30 vol% fibers 5.0 mm long with a strength of 2500 MPa and a critical length of 1.0 mm; the matrix stress at fiber failure is 20 MPa. Using sigma = sigma_f Vf (1 - l_c/2l) + sigma_m' (1 - Vf), what is its longitudinal strength?",
  2500 * 0.30 * (1 - 1.0 / (2 * 5.0)) + 20 * 0.70)
A(ch, "course", "lower-bound modulus", "GPa",
  "A cermet contains 60 vol% tungsten carbide (E = 700 GPa) in a cobalt matrix (E = 200 GPa). What is the lower-bound (isostress) estimate of its elastic modulus?",
  1 / (0.60 / 700 + 0.40 / 200))
A(ch, "terse", "composite density", "g/cm^3", "Vf=0.55 fibers 2.5 g/cm^3, matrix 1.2 g/cm^3, rho_c?", 0.55 * 2.5 + 0.45 * 1.2)
A(ch, "course", "fiber volume fraction", "",
  "A glass-fiber composite contains 35 wt% glass (density 2.58 g/cm^3) in epoxy (density 1.14 g/cm^3). What is the fiber volume fraction?",
  (0.35 / 2.58) / (0.35 / 2.58 + 0.65 / 1.14))
A(ch, "terse", "upper-bound modulus", "GPa", "Al2O3 particles Vp=0.3 (380 GPa) in Al (69 GPa), upper bound E?", 0.3 * 380 + 0.7 * 69)

# ---------------------------------------------------------------- phase_transformations
ch = "phase_transformations"
A(ch, "course", "fraction transformed", "",
  "A recrystallization follows the Avrami equation y = 1 - exp(-k t^n) with k = 2.5 x 10^-4 (t in s) and n = 2.5. What fraction has transformed after 30 s?",
  1 - exp(-2.5e-4 * 30 ** 2.5))
A(ch, "course", "time to 50 percent transformation", "s",
  "For a transformation obeying y = 1 - exp(-k t^n) with n = 2.0 and k = 4.0 x 10^-4 (t in s), how long does it take to reach 50 % transformation?",
  (ln(2) / 4.0e-4) ** 0.5)
A(ch, "course", "Avrami exponent", "",
  "A transformation obeying the Avrami equation is 20 % complete after 100 s and 80 % complete after 300 s. What is the Avrami exponent n?",
  ln(ln(1 / 0.2) / ln(1 / 0.8)) / ln(3))
A(ch, "terse", "transformation rate", "1/s", "t_0.5=12 min, rate = 1/t_0.5?", 1 / (12 * 60))
A(ch, "course", "critical nucleus radius", "nm",
  "For homogeneous solidification of nickel, the surface free energy is 0.255 J/m^2, the latent heat of fusion is -2.53 x 10^9 J/m^3 and the melting point is 1455 °C. What is the critical nucleus radius at an undercooling of 319 K?",
  2 * 0.255 * CK(1455) / (2.53e9 * 319) * 1e9)
A(ch, "course", "activation free energy", "J",
  "Using gamma = 0.255 J/m^2, Delta H_f = -2.53 x 10^9 J/m^3, T_m = 1455 °C and an undercooling of 319 K, calculate the activation free energy for homogeneous nucleation of nickel.",
  16 * pi * 0.255 ** 3 * CK(1455) ** 2 / (3 * 2.53e9 ** 2 * 319 ** 2))
A(ch, "terse", "undercooling", "K", "homogeneous nucleation: gamma=0.132 J/m^2, dHf=-1.16e9 J/m^3, Tm=1085 °C, r*=1.0 nm, dT?",
  2 * 0.132 * CK(1085) / (1.16e9 * 1.0e-9))
A(ch, "terse", "fraction transformed", "", "Avrami n=3, k=1e-6 s^-3, y at 60 s?", 1 - exp(-1e-6 * 60 ** 3))
A(ch, "course", "grain diameter", "um",
  "Grains grow according to d^2 - d0^2 = Kt. A sample with initial grain size 8 um reaches 20 um after 500 min at a fixed temperature. What will the grain diameter be after 1000 min at that temperature?",
  sqrt(8 ** 2 + (20 ** 2 - 8 ** 2) * 1000 / 500))
A(ch, "course", "time to 90 percent transformation", "s",
  "A transformation obeying the Avrami equation with n = 2.0 reaches 50 % completion in 40 s. How long does it take to reach 90 %?",
  40 * (ln(10) / ln(2)) ** 0.5)
A(ch, "course", "atoms in critical nucleus", "",
  "For nickel (FCC, a = 0.3524 nm) the critical radius for homogeneous nucleation at 319 K undercooling is computed from gamma = 0.255 J/m^2, Delta H_f = -2.53 x 10^9 J/m^3 and T_m = 1455 °C. How many atoms does a spherical critical nucleus contain?",
  (4 / 3) * pi * (2 * 0.255 * CK(1455) / (2.53e9 * 319) * 1e9) ** 3 / (0.3524 ** 3 / 4))
A(ch, "terse", "recrystallization temperature", "°C", "Cu Tm=1085 °C, take T_R = 0.4 Tm (in K), T_R in °C?", 0.4 * CK(1085) - 273.15)

# ---------------------------------------------------------------- ceramics
ch = "ceramics"
A(ch, "course", "density", "g/cm^3",
  "Sodium chloride has the rock-salt structure with ionic radii of 0.102 nm (Na+) and 0.181 nm (Cl-). With atomic weights 22.99 and 35.45 g/mol, compute its theoretical density.",
  dens(4, 22.99 + 35.45, 2 * (0.102 + 0.181)))
A(ch, "course", "density", "g/cm^3",
  "Cesium chloride has the CsCl structure (cations and anions touch along the cube diagonal). With ionic radii 0.170 nm (Cs+) and 0.181 nm (Cl-) and atomic weights 132.91 and 35.45 g/mol, what is its theoretical density?",
  dens(1, 132.91 + 35.45, 2 * (0.170 + 0.181) / sqrt(3)))
A(ch, "terse", "cation-anion radius ratio", "", "r(Mg2+)=0.072 nm, r(O2-)=0.140 nm, rC/rA?", 0.072 / 0.140)
A(ch, "terse", "density", "g/cm^3", "MgO rock salt, r_Mg=0.072 nm, r_O=0.140 nm, A=24.31/16.00, density?", dens(4, 24.31 + 16.00, 2 * (0.072 + 0.140)))
A(ch, "course", "formula units per unit cell", "",
  "A cubic oxide of formula MO (M = 24.31 g/mol, O = 16.00 g/mol) has a lattice parameter of 0.424 nm and a measured density of 3.58 g/cm^3. How many formula units are in each unit cell?",
  3.58 * (0.424e-7) ** 3 * NA / (24.31 + 16.00))
A(ch, "course", "porosity", "%",
  "A sintered alumina component has a bulk density of 3.60 g/cm^3, while the theoretical density of alumina is 3.98 g/cm^3. What is its volume percent porosity?",
  (1 - 3.60 / 3.98) * 100)
A(ch, "course", "flexural strength", "MPa",
  "A rectangular ceramic bar 10 mm wide and 5 mm thick breaks in three-point bending at a load of 450 N with a support span of 40 mm. What is its flexural strength?",
  3 * 450 * 40 / (2 * 10 * 5 ** 2))
A(ch, "terse", "flexural strength", "MPa", "3-pt bend, round rod R=2.5 mm, span 50 mm, F=1200 N, sigma_fs = FL/(pi R^3)?", 1200 * 50 / (pi * 2.5 ** 3))
A(ch, "course", "maximum load", "N",
  "A ceramic with a flexural strength of 300 MPa is made into a bar 12 mm wide and 4 mm thick and tested in three-point bending over a 45 mm span. What is the maximum load before fracture?",
  2 * 300 * 12 * 4 ** 2 / (3 * 45))
A(ch, "course", "elastic modulus", "GPa",
  "The elastic modulus of a ceramic varies with volume fraction porosity P as E = E0 (1 - 1.9P + 0.9P^2). If E0 = 380 GPa, what is E at 5 vol% porosity?",
  380 * (1 - 1.9 * 0.05 + 0.9 * 0.05 ** 2))
A(ch, "terse", "flexural strength", "MPa", "sigma = sigma0 exp(-nP), sigma0=300 MPa, n=6, P=0.08, sigma?", 300 * exp(-6 * 0.08))

# ---------------------------------------------------------------- bonding
ch = "bonding"
kC = 1 / (4 * pi * eps0)
A(ch, "course", "attractive force", "N",
  "Calculate the Coulombic force of attraction between a Na+ ion and a Cl- ion whose centres are 0.282 nm apart.",
  kC * e * e / (0.282e-9) ** 2)
A(ch, "course", "attractive energy", "eV",
  "What is the Coulombic attractive energy, in eV, between a K+ ion and a Br- ion at a centre-to-centre separation of 0.329 nm? (Give the signed value.)",
  -kC * e * e / 0.329e-9 / e)
A(ch, "course", "equilibrium spacing", "nm",
  "The net potential energy of an ion pair is E_N = -A/r + B/r^n with A = 1.436 eV nm, B = 7.32 x 10^-6 eV nm^8 and n = 8. Find the equilibrium interionic spacing r0.",
  (1.436 / (8 * 7.32e-6)) ** (1 / (1 - 8)))
A(ch, "course", "bonding energy", "eV",
  "For an ion pair with E_N = -A/r + B/r^n, where A = 1.436 eV nm, B = 7.32 x 10^-6 eV nm^8 and n = 8, what is the bonding energy E0 at the equilibrium spacing?",
  (lambda r0: -1.436 / r0 + 7.32e-6 / r0 ** 8)((1.436 / (8 * 7.32e-6)) ** (1 / (1 - 8))))
A(ch, "course", "percent ionic character", "%",
  "Using %IC = {1 - exp[-0.25 (X_A - X_B)^2]} x 100, estimate the percent ionic character of the Mg–O bond, with electronegativities 1.2 for Mg and 3.5 for O.",
  (1 - exp(-0.25 * (3.5 - 1.2) ** 2)) * 100)
A(ch, "terse", "percent ionic character", "%", "%IC of Si-C bond, X_Si=1.8, X_C=2.5?", (1 - exp(-0.25 * 0.7 ** 2)) * 100)
A(ch, "terse", "electronegativity difference", "", "%IC = 50 %, what |X_A - X_B|? (Pauling formula)", sqrt(-4 * ln(0.5)))
A(ch, "course", "bonding energy", "eV",
  "For a monovalent ion pair with E_N = -A/r + B/r^n, where A = 1.436 eV nm, the equilibrium spacing is 0.314 nm and n = 9. Using E0 = -(A/r0)(1 - 1/n), what is the bonding energy?",
  -(1.436 / 0.314) * (1 - 1 / 9))
A(ch, "course", "attractive force", "N",
  "A Mg2+ ion and an O2- ion are in contact with their centres 0.212 nm apart. What is the Coulombic attractive force between them?",
  kC * 4 * e * e / (0.212e-9) ** 2)
A(ch, "terse", "attractive force", "N", "Ca2+ (r=0.100 nm) touching O2- (r=0.140 nm), Coulomb force?", kC * 4 * e * e / (0.240e-9) ** 2)

# ---------------------------------------------------------------- corrosion
ch = "corrosion"
Tn = 298.15
A(ch, "course", "cell potential", "V",
  "A galvanic cell consists of zinc in a 0.010 M Zn2+ solution and copper in a 0.50 M Cu2+ solution at 25 °C. Standard potentials are -0.763 V for Zn and +0.340 V for Cu. What is the cell voltage?",
  (0.340 - (-0.763)) - R * Tn / (2 * F) * ln(0.010 / 0.50))
A(ch, "course", "mass corroded", "g",
  "An iron component corrodes (Fe -> Fe2+) with a steady current of 2.5 A. What mass of iron (55.85 g/mol) is lost in 24 h?",
  2.5 * 24 * 3600 * 55.85 / (2 * F))
A(ch, "course", "corrosion penetration rate", "mm/yr",
  "A steel plate with a total exposed area of 500 cm^2 loses 485 g after one year (8760 h). Using CPR = 87.6 W/(rho A t) with W in mg, rho = 7.9 g/cm^3, A in cm^2 and t in h, what is the corrosion penetration rate?",
  87.6 * 485000 / (7.9 * 500 * 8760))
A(ch, "terse", "mass loss", "g", "Fe -> Fe2+, I=1.0 A for 1 h, mass lost? (Fe 55.85)", 1.0 * 3600 * 55.85 / (2 * F))
A(ch, "course", "time", "h",
  "A zinc anode (65.38 g/mol, Zn -> Zn2+) corrodes at a steady current of 0.50 A. How long does it take to lose 10 g of zinc?",
  10 * 2 * F / (0.50 * 65.38) / 3600)
A(ch, "course", "corrosion current density", "A/cm^2",
  "Iron (density 7.87 g/cm^3, 55.85 g/mol) corrodes uniformly to Fe2+ at a penetration rate of 0.10 mm per year (365 days). What corrosion current density does this correspond to?",
  (0.010 / (365 * 24 * 3600)) * 7.87 / 55.85 * 2 * F)
A(ch, "terse", "electrode potential", "V", "Ni/Ni2+ half cell, E°=-0.250 V, [Ni2+]=0.001 M, 25 °C, E?", -0.250 + R * Tn / (2 * F) * ln(0.001))
A(ch, "course", "cell potential", "V",
  "A concentration cell has two iron electrodes, one in a 0.50 M Fe2+ solution and the other in a 0.020 M Fe2+ solution, at 25 °C. What voltage does it develop?",
  R * Tn / (2 * F) * ln(0.50 / 0.020))
A(ch, "course", "Pilling-Bedworth ratio", "",
  "Aluminum (26.98 g/mol, 2.70 g/cm^3) oxidizes to Al2O3 (101.96 g/mol, 3.99 g/cm^3). What is the Pilling–Bedworth ratio?",
  101.96 * 2.70 / (2 * 26.98 * 3.99))
A(ch, "terse", "current density", "A/cm^2", "Cu2+ -> Cu plating, 4.0 g on 100 cm^2 in 3 h, Cu 63.55 g/mol, i?", 4.0 * 2 * F / 63.55 / (3 * 3600) / 100)

# ---------------------------------------------------------------- magnetic
ch = "magnetic"
A(ch, "course", "magnetic field strength", "A/m",
  "A coil of 200 turns wound over a length of 0.25 m carries a current of 15 A. What magnetic field strength H does it produce?",
  200 * 15 / 0.25)
A(ch, "terse", "flux density", "T", "vacuum, H=12000 A/m, B?", mu0 * 12000)
A(ch, "terse", "magnetization", "A/m", "chi_m=-1.7e-5, H=5e5 A/m, M?", -1.7e-5 * 5e5)
A(ch, "course", "saturation magnetization", "A/m",
  "Nickel (density 8.90 g/cm^3, atomic weight 58.69 g/mol) has a net magnetic moment of 0.60 Bohr magneton per atom. Compute its saturation magnetization.",
  0.60 * muB * 8.90e6 * NA / 58.69)
A(ch, "course", "saturation magnetization", "A/m",
  "Fe3O4 has a cubic unit cell of edge 0.839 nm containing 8 formula units, each contributing a net moment of 4 Bohr magnetons. What is its saturation magnetization?",
  8 * 4 * muB / (0.839e-9) ** 3)
A(ch, "course", "Bohr magnetons per atom", "",
  "Cobalt has a saturation magnetization of 1.44 x 10^6 A/m, a density of 8.90 g/cm^3 and an atomic weight of 58.93 g/mol. How many Bohr magnetons per atom does this correspond to?",
  1.44e6 / (muB * 8.90e6 * NA / 58.93))
A(ch, "course", "susceptibility", "",
  "A paramagnetic salt follows the Curie–Weiss law chi = C/(T - theta) with C = 1.2 K and theta = 15 K. What is its susceptibility at 300 K?",
  1.2 / (300 - 15))
A(ch, "terse", "relative permeability", "", "B=0.63 T at H=5000 A/m, mu_r?", 0.63 / (mu0 * 5000))
A(ch, "course", "saturation flux density", "T",
  "Iron has a saturation magnetization of 1.70 x 10^6 A/m. Neglecting the applied field, what is its saturation flux density?",
  mu0 * 1.70e6)

# ---------------------------------------------------------------- optical
ch = "optical"
A(ch, "course", "photon energy", "eV",
  "What is the energy of a photon of green light with a wavelength of 550 nm?",
  h * c / 550e-9 / e)
A(ch, "course", "cutoff wavelength", "nm",
  "Silicon has a band gap of 1.12 eV. What is the longest wavelength of light that can excite an electron across the gap?",
  h * c / (1.12 * e) * 1e9)
A(ch, "course", "reflectivity", "",
  "Light strikes a glass surface at normal incidence from air. If the glass has a refractive index of 1.50, what fraction of the light is reflected?",
  ((1.50 - 1) / (1.50 + 1)) ** 2)
A(ch, "terse", "reflectivity", "", "diamond n=2.42, normal incidence from air, R?", ((2.42 - 1) / (2.42 + 1)) ** 2)
A(ch, "course", "angle of refraction", "deg",
  "A ray of light in air hits a glass plate (n = 1.52) at an angle of incidence of 30°. What is the angle of refraction?",
  deg(math.asin(sin(rad(30)) / 1.52)))
A(ch, "terse", "critical angle", "deg", "n=1.5 glass to air, critical angle for total internal reflection?", deg(math.asin(1 / 1.5)))
A(ch, "terse", "speed of light", "m/s", "fused silica n=1.46, v of light?", c / 1.46)
A(ch, "course", "fraction transmitted", "",
  "A 20 mm thick glass plate with refractive index 1.50 has an absorption coefficient of 0.015 mm^-1. Accounting for reflection at both faces with I_T = I_0 (1 - R)^2 exp(-beta l), what fraction of normally incident light is transmitted?",
  (1 - ((1.50 - 1) / 2.50) ** 2) ** 2 * exp(-0.015 * 20))
A(ch, "course", "refractive index", "",
  "A transparent material reflects 5.0 % of light at normal incidence from air. What is its refractive index?",
  (1 + sqrt(0.05)) / (1 - sqrt(0.05)))

# ---------------------------------------------------------------- extra short-form problems
A("phase_diagrams", "terse", "mass fraction of alpha", "", "Pb-30 wt% Sn at 150 °C: C_alpha=10 wt% Sn, C_beta=98 wt% Sn, W_alpha?", (98 - 30) / (98 - 10))
A("phase_diagrams", "terse", "carbon content", "wt%", "hypoeutectoid steel, W_alpha' (proeutectoid)=0.40, eutectoid 0.76, alpha 0.022 wt% C, C0?", 0.76 - 0.40 * (0.76 - 0.022))
A("crystal_structures", "terse", "lattice parameter", "nm", "Ta BCC, r=1.43 Å, a in nm?", a_bcc(0.143))
A("electrical", "terse", "hole mobility", "m^2/(V*s)", "p-type, 5e22 holes/m^3, rho=2.5e-3 ohm m, mu_h?", 1 / (2.5e-3 * 5e22 * e))
A("failure", "terse", "rupture lifetime", "h", "LMP = T(20+log t_r), LMP=23.5e3, T=1000 K, t_r?", 10 ** (23500 / 1000 - 20))
A("diffusion", "terse", "temperature", "K", "D0=1.9e-4 m^2/s, Q=240 kJ/mol, T for D=5e-15 m^2/s in K?", 240000 / (R * ln(1.9e-4 / 5e-15)))
A("mechanical", "terse", "engineering stress", "MPa", "load 4500 lbf on 0.5 in diameter bar, stress in MPa?", 4500 * 4.4482216 / circ(0.5 * 25.4))
A("corrosion", "terse", "mass deposited", "g", "Ni2+ -> Ni, 3 A for 2 h, Ni 58.69 g/mol, mass plated?", 3 * 7200 * 58.69 / (2 * F))
A("magnetic", "terse", "flux density", "T", "chi_m=3.7e-3, H=1e5 A/m, B?", mu0 * (1 + 3.7e-3) * 1e5)
A("dislocations_strengthening", "terse", "percent cold work", "%", "sheet rolled from 8.0 mm to 5.6 mm thick (constant width), %CW?", (8.0 - 5.6) / 8.0 * 100)

# ---------------------------------------------------------------- output / checks
CHAPTERS = ["bonding", "ceramics", "composites", "corrosion", "crystal_structures", "diffusion",
            "dislocations_strengthening", "electrical", "failure", "imperfections", "magnetic",
            "mechanical", "optical", "phase_diagrams", "phase_transformations", "polymers", "thermal"]
UNITS = set(['', '%', '1/cm^3', '1/m^2', '1/m^3', '1/s', 'A/cm^2', 'A/m', 'C/m^2', 'F', 'GPa', 'HB', 'J',
             'J/(kg*K)', 'J/(mol*K)', 'K', 'MJ/m^3', 'MPa', 'MPa*m^0.5', 'N', 'S/m', 'T', 'V', 'W/(m*K)',
             'W/m^2', 'at%', 'cm^3', 'deg', 'eV', 'g', 'g/cm^3', 'g/mol', 'h', 'kJ/mol', 'kg', 'kg/m^3',
             'm/s', 'm^2/(V*s)', 'm^2/s', 'min', 'mm', 'mm/yr', 'nm', 'nm^3', 'ohm', 'ohm*m', 's', 'um',
             'wt%', 'yr', '°C'])
BANNED = ["spec", "part", "sealed", "issue", "helper"]

def check_problem(p):
    ch_, st, js, q = p
    assert ch_ in CHAPTERS, ch_
    assert st in ("course", "terse"), st
    assert js["unit"] in UNITS, js["unit"]
    assert math.isfinite(js["value"]), q
    assert "\t" not in q and "\n" not in q, q
    low = q.lower()
    for b in BANNED:
        for w in low.replace(",", " ").replace(".", " ").replace("?", " ").split():
            assert w.strip("()[]:;'\"") not in (b, b + "s"), (b, q)

def write():
    here = os.path.dirname(os.path.abspath(__file__))
    for chn in CHAPTERS:
        rows = [p for p in P if p[0] == chn]
        with open(os.path.join(here, chn + ".tsv"), "w", encoding="utf-8") as f:
            f.write("# chapter\tstyle\tanswer\tquestion\n")
            for ch_, st, js, q in rows:
                f.write("%s\t%s\t%s\t%s\n" % (ch_, st, json.dumps(js, ensure_ascii=False), q))

def verify():
    here = os.path.dirname(os.path.abspath(__file__))
    n = 0
    for chn in CHAPTERS:
        for line in open(os.path.join(here, chn + ".tsv"), encoding="utf-8"):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            assert len(cols) == 4, line
            assert cols[0] == chn
            js = json.loads(cols[2])
            assert set(js) == {"value", "unit", "asks"}
            assert isinstance(js["value"], (int, float)) and math.isfinite(js["value"])
            assert js["unit"] in UNITS
            n += 1
    return n

if __name__ == "__main__":
    for p in P:
        check_problem(p)
    if "--write" in sys.argv:
        write()
        print("verified lines:", verify())
    from collections import Counter
    cnt = Counter((p[0], p[1]) for p in P)
    for chn in CHAPTERS:
        print("%-28s course %3d  terse %3d" % (chn, cnt[(chn, "course")], cnt[(chn, "terse")]))
    print("total", len(P), "course", sum(1 for p in P if p[1] == "course"), "terse", sum(1 for p in P if p[1] == "terse"))
