#!/usr/bin/python3
"""Writes materials.json, the model's built-in data for named materials.

Element structures and lattice parameters come from ase's reference states, element
properties and Shannon radii from pymatgen's element table; what neither package holds
(phase ranges, polymers, semiconductor constants, X-ray lines, diffusion couples and the
second sources every value is checked against) is entered below from the cited handbook
table. Every number is written with its source. Run with Debian's own interpreter:

    /usr/bin/python3 materials-science/materials/generate.py > materials-science/materials/materials.json

A value that differs from its second source by more than 5 % is kept, marked "disputed"
and listed under "disagreements"; the question reader never fills a disputed value.
"""

import json
import math
import sys

import ase
import pymatgen.core
from ase.data import atomic_masses, atomic_numbers, reference_states
from pymatgen.core.periodic_table import Element

# Sources as a reader sees them beside a value; the modules they come from are
# ase.data.reference_states, pymatgen.core.periodic_table, pymatgen.analysis.diffraction.xrd
# and ase.utils.xrdebye.
ASE = "ase %s reference states" % ase.__version__
PMG = "pymatgen %s element data" % pymatgen.core.__version__
PMG_SHANNON = "pymatgen %s Shannon radii (Shannon 1976, Acta Cryst. A32, 751)" % pymatgen.core.__version__
CALLISTER = "Callister & Rethwisch, Materials Science and Engineering: An Introduction, 9th ed."
CRC = "CRC Handbook of Chemistry and Physics, 97th ed."
SZE = "Sze & Ng, Physics of Semiconductor Devices, 3rd ed., Appendix G (300 K)"
PIERRET = "Pierret, Semiconductor Device Fundamentals, Table 2.1 (300 K)"
ITC = "International Tables for Crystallography Vol. C, Table 4.2.2.1 (Hoelzer et al. 1997)"
BEARDEN = "Bearden, Rev. Mod. Phys. 39, 78 (1967)"

# name, symbol: the metals and semiconductors of an introductory course.
ELEMENTS = [
    ("aluminium", "Al"), ("silver", "Ag"), ("gold", "Au"), ("barium", "Ba"), ("beryllium", "Be"),
    ("calcium", "Ca"), ("cadmium", "Cd"), ("cobalt", "Co"), ("chromium", "Cr"),
    ("caesium", "Cs"), ("copper", "Cu"), ("iron", "Fe"), ("germanium", "Ge"), ("hafnium", "Hf"),
    ("iridium", "Ir"), ("potassium", "K"), ("lithium", "Li"), ("magnesium", "Mg"), ("molybdenum", "Mo"),
    ("sodium", "Na"), ("niobium", "Nb"), ("nickel", "Ni"), ("osmium", "Os"), ("lead", "Pb"),
    ("palladium", "Pd"), ("platinum", "Pt"), ("rhenium", "Re"), ("rhodium", "Rh"), ("ruthenium", "Ru"),
    ("silicon", "Si"), ("tin", "Sn"), ("tantalum", "Ta"), ("titanium", "Ti"), ("vanadium", "V"),
    ("tungsten", "W"), ("zinc", "Zn"), ("zirconium", "Zr"), ("strontium", "Sr"), ("scandium", "Sc"),
    ("yttrium", "Y"), ("rubidium", "Rb"), ("thorium", "Th"), ("thallium", "Tl"), ("gadolinium", "Gd"),
    ("indium", "In"),
]
OTHER_NAMES = {"Al": ["aluminum"], "Cs": ["cesium"], "W": ["wolfram"]}
# Carbon is left out: its name is two materials (graphite, whose density pymatgen gives,
# and diamond, ase's reference state).

# ase's lattice parameters for these are low-temperature values (5 K or 78 K), 2 to 6 %
# below the room-temperature cell: the structure is kept, the lattice is asked for.
LOW_TEMPERATURE_LATTICE = {"Na", "K", "Rb", "Cs", "Ba"}

# Polymorphs: the phases of an element with their temperature ranges (K, lower bound
# inclusive); the phase ase describes is the one holding room temperature. Only that phase
# carries lattice parameters: the others are asked for. Transformation temperatures from
# CALLISTER (iron, tin, titanium) and CRC (cobalt, zirconium, hafnium).
PHASES = {
    "Fe": [("α", "BCC", 0, 1185.15, CALLISTER + ", Fig. 9.24"), ("γ", "FCC", 1185.15, 1667.15, CALLISTER + ", Fig. 9.24"),
           ("δ", "BCC", 1667.15, 1811.15, CALLISTER + ", Fig. 9.24")],
    "Ti": [("α", "HCP", 0, 1155.15, CRC), ("β", "BCC", 1155.15, 1941.15, CRC)],
    "Co": [("ε", "HCP", 0, 695.15, CRC), ("β", "FCC", 695.15, 1768.15, CRC)],
    "Zr": [("α", "HCP", 0, 1136.15, CRC), ("β", "BCC", 1136.15, 2128.15, CRC)],
    "Hf": [("α", "HCP", 0, 2016.15, CRC), ("β", "BCC", 2016.15, 2506.15, CRC)],
    # ase describes white tin; grey tin (diamond) is the phase below 13.2 °C.
    "Sn": [("α", "diamond", 0, 286.35, CALLISTER + ", Sec. 3.10"), ("β", "tetragonal", 286.35, 505.08, CALLISTER + ", Sec. 3.10")],
}
ROOM_K = 293.15

# Second sources for element values (CALLISTER appendix B and tables 6.1, 18.1, 19.1; CRC
# where noted). Units as in the data: g/cm^3, K, GPa, 1, 1/K, ohm m, W/(m K).
SECOND = {
    "Al": dict(density=2.71, E=69, G=25, nu=0.33, alpha=23.6e-6, k=247, rho_e=1 / 3.8e7, Tm=933.47),
    "Cu": dict(density=8.94, E=110, G=46, nu=0.34, alpha=17.0e-6, k=398, rho_e=1 / 6.0e7, Tm=1357.77),
    "Fe": dict(density=7.87, alpha=11.8e-6, k=80, rho_e=1 / 1.0e7, Tm=1811.15),
    "Ni": dict(density=8.90, E=207, G=76, nu=0.31, alpha=13.3e-6, k=90, Tm=1728.15),
    "Ti": dict(density=4.51, E=107, G=45, nu=0.34, Tm=1941.15),
    "Mg": dict(density=1.74, E=45, G=17, nu=0.29, Tm=923.15, alpha=24.8e-6),
    "W": dict(density=19.3, E=407, G=160, nu=0.28, alpha=4.5e-6, k=178, Tm=3695.15),
    "Au": dict(density=19.32, alpha=14.2e-6, k=315, rho_e=1 / 4.3e7, Tm=1337.33),
    "Ag": dict(density=10.49, alpha=19.7e-6, k=428, rho_e=1 / 6.8e7, Tm=1234.93),
    "Pt": dict(density=21.45, alpha=9.1e-6, k=71, rho_e=1 / 0.94e7, Tm=2041.35),
    "Pb": dict(density=11.35, Tm=600.61),
    "Zn": dict(density=7.13, Tm=692.68),
    "Mo": dict(density=10.22, Tm=2896.15),
    "Cr": dict(density=7.19, Tm=2180.15),
}
SECOND_SOURCE = CALLISTER + ", App. B, Tables 6.1, 18.1, 19.1 (Mg expansion: " + CRC + ")"
# The constants whose course table value (Tables 6.1, 18.1, 19.1) comes first, pymatgen's
# second: a course computes a heat flux through copper with 398 W/(m K), not 400, and a
# copper wire's resistance with Table 18.1's conductivity, 6.0e7 (ohm m)^-1, as
# rho = 1/sigma = 1.67e-8 ohm m, not 1.72e-8; the resistivity and the conductivity a
# question is filled with are then one table's.
COURSE_FIRST = ("E", "G", "nu", "alpha", "k", "rho_e")

PROPS = [
    # key, pymatgen attribute, unit, scale to the unit
    ("density", "density_of_solid", "g/cm^3", 1e-3),
    ("Tm", "melting_point", "K", 1.0),
    ("E", "youngs_modulus", "GPa", 1.0),
    ("nu", "poissons_ratio", "1", 1.0),
    ("G", "rigidity_modulus", "GPa", 1.0),
    ("alpha", "coefficient_of_linear_thermal_expansion", "1/K", 1.0),
    ("rho_e", "electrical_resistivity", "ohm*m", 1.0),
    ("k", "thermal_conductivity", "W/(m*K)", 1.0),
]

disagreements = []

# Values both installed packages give, compared: each element's density (pymatgen) with the
# density of ase's reference-state cell and ase's atomic mass; each atomic radius (half the
# nearest-neighbour distance of ase's cell) with pymatgen's metallic radius; each X-ray line
# with pymatgen's and ase's wavelength tables. A difference over 5 % is listed with the
# value used and why; the script stops on one that has no such decision.
package_disagreements = []
PACKAGE_DECISIONS = {
    ("Cs", "density"): ("pymatgen's density", "ase's cell is a low-temperature one (its lattice is not given at all)"),
    ("K", "density"): ("pymatgen's density", "ase's cell is a low-temperature one (its lattice is not given at all)"),
    ("Rb", "density"): ("pymatgen's density", "ase's cell is a low-temperature one (its lattice is not given at all)"),
    ("Ge", "R"): ("half the nearest-neighbour distance of ase's cell",
                  "in the diamond structure a textbook's atomic radius is half the bond length; pymatgen's "
                  "metallic radius is that of a twelve-coordinated metal, which germanium is not"),
}
ASE_CELL = "ase %s reference-state cell and atomic mass" % ase.__version__
PMG_METALLIC = "pymatgen %s metallic radius (twelve-coordinated)" % pymatgen.core.__version__
PMG_XRD = "pymatgen %s X-ray wavelength table" % pymatgen.core.__version__
ASE_XRD = "ase %s X-ray wavelength table" % ase.__version__


def package_checked(entry, symbol, name, field, others):
    """Records beside `entry` the value each other package gives (`others`: (value, source)
    pairs, None values skipped) and lists a difference over 5 %."""
    checks = [{"value": num(v), "source": src} for v, src in others if v is not None]
    if not checks:
        return entry
    entry["package_checks"] = checks
    worst = max(checks, key=lambda c: abs(entry["value"] - c["value"]) / abs(c["value"]))
    diff = abs(entry["value"] - worst["value"]) / abs(worst["value"])
    if diff > 0.05:
        if (symbol, field) not in PACKAGE_DECISIONS:
            raise SystemExit("no decision for the packages' disagreement on %s %s" % (symbol, field))
        used, why = PACKAGE_DECISIONS[(symbol, field)]
        package_disagreements.append({"material": name, "quantity": field, "value": entry["value"],
                                      "source": entry["source"], "other": worst["value"],
                                      "other_source": worst["source"], "difference_percent": round(100 * diff, 1),
                                      "used": used, "why": why})
    return entry


def ase_cell_density(z):
    """The density of ase's reference-state cell with ase's atomic mass, in g/cm^3."""
    ref = reference_states[z]
    a, ca = ref.get("a"), ref.get("c/a")
    atoms = {"fcc": 4, "bcc": 2, "diamond": 8, "hcp": 2, "bct": 2 * len(ref.get("basis", [[0, 0, 0]]))}.get(ref["symmetry"])
    if a is None or atoms is None:
        return None
    volume = {"hcp": math.sqrt(3) / 2 * a ** 3 * (ca or 0), "bct": a ** 3 * (ca or 0)}.get(ref["symmetry"], a ** 3)
    return atoms * atomic_masses[z] / (6.02214076e23 * volume * 1e-24)


def metallic_radius(symbol):
    value = Element(symbol).data.get("Metallic radius")
    return float(value) if isinstance(value, (int, float)) else None


def num(x):
    """A float as its shortest round-trip text (the C++ side keeps number text)."""
    return float(x)


def checked(entry, name, field, second, second_source):
    if second is None:
        return entry
    entry["second"] = num(second)
    entry["second_source"] = second_source
    diff = abs(entry["value"] - second) / abs(second)
    if diff > 0.05:
        entry["disputed"] = True
        disagreements.append({"material": name, "quantity": field, "value": entry["value"], "source": entry["source"],
                              "second": num(second), "second_source": second_source,
                              "difference_percent": round(100 * diff, 1)})
    return entry


def radius(structure, a, ca):
    # Half the nearest-neighbour distance of the structure.
    if structure == "FCC":
        return a * math.sqrt(2) / 4, "a\u221a2/4"
    if structure == "BCC":
        return a * math.sqrt(3) / 4, "a\u221a3/4"
    if structure == "HCP":
        return a / 2, "a/2"
    if structure == "diamond":
        return a * math.sqrt(3) / 8, "a\u221a3/8"
    return None, None


# G of a value without a handbook's second is checked against the isotropic relation
# G = E/(2(1 + nu)) of the same table's E and nu: a shear modulus that relation puts far
# off (pymatgen's 20 GPa for molybdenum, whose E and nu give 126 GPa) is marked disputed.
ISOTROPIC = "E/(2(1 + \u03bd)) of the same table's E and \u03bd (isotropic solid)"


def isotropic_shear(row):
    e, nu = row.get("E"), row.get("nu")
    if not e or not nu:
        return None
    return e["value"] / (2 * (1 + nu["value"]))


# Specific heats of metals (J/(kg K), room temperature): CALLISTER Table 19.1, checked
# against CRC's molar heat capacities at 25 °C divided by the atomic weight.
ELEMENT_CP = {"Al": (900, 897), "Cu": (386, 385), "Au": (128, 129), "Fe": (448, 449), "Ni": (443, 444),
              "Ag": (235, 235), "W": (138, 132)}

# Net magnetic moment per atom of the ferromagnetic metals (Bohr magnetons): CALLISTER
# Section 20.4, checked against Kittel's saturation moments at 0 K.
KITTEL = "Kittel, Introduction to Solid State Physics, 8th ed., Table 11.2"
ELEMENT_BOHR_MAGNETONS = {"Fe": (2.22, 2.22), "Co": (1.72, 1.72), "Ni": (0.60, 0.606)}

# Strengths of annealed pure metals: CALLISTER Table 6.2 (yield strength MPa, tensile
# strength MPa, %EL in 50 mm). A metal's strength depends on its condition, so only the
# annealed metal named so holds one.
T6_2_METALS = CALLISTER + ", Table 6.2 (annealed)"
ANNEALED_METALS = {
    "Al": dict(sy=(35, T6_2_METALS), ts=(90, T6_2_METALS), el=(40, T6_2_METALS)),
    "Cu": dict(sy=(69, T6_2_METALS), ts=(200, T6_2_METALS), el=(45, T6_2_METALS)),
    "Fe": dict(sy=(130, T6_2_METALS), ts=(262, T6_2_METALS), el=(45, T6_2_METALS)),
    "Ni": dict(sy=(138, T6_2_METALS), ts=(480, T6_2_METALS), el=(40, T6_2_METALS)),
    "Ti": dict(sy=(450, T6_2_METALS), ts=(520, T6_2_METALS), el=(25, T6_2_METALS)),
    "Mo": dict(sy=(565, T6_2_METALS), ts=(655, T6_2_METALS), el=(35, T6_2_METALS)),
}

# Standard electrode potentials at 25 °C (V): CALLISTER Table 17.1 (the standard emf series),
# checked against CRC's electrochemical series; mercury, which Table 17.1 leaves out, from
# CRC checked against Atkins. Hydrogen's is zero by definition and has no second.
ATKINS = "Atkins & de Paula, Physical Chemistry, 10th ed., Table 6D.1"
ELECTRODE_POTENTIALS = [
    # symbol, name, half-reaction, electrons, E0, source, second, second source
    ("Au", "gold", "Au\u00b3\u207a + 3e\u207b \u2192 Au", 3, 1.420, CALLISTER + ", Table 17.1", 1.498, CRC),
    ("Pt", "platinum", "Pt\u00b2\u207a + 2e\u207b \u2192 Pt", 2, 1.2, CALLISTER + ", Table 17.1", 1.18, CRC),
    ("Hg", "mercury", "Hg\u00b2\u207a + 2e\u207b \u2192 Hg", 2, 0.851, CRC, 0.86, ATKINS),
    ("Ag", "silver", "Ag\u207a + e\u207b \u2192 Ag", 1, 0.800, CALLISTER + ", Table 17.1", 0.7996, CRC),
    ("Cu", "copper", "Cu\u00b2\u207a + 2e\u207b \u2192 Cu", 2, 0.340, CALLISTER + ", Table 17.1", 0.3419, CRC),
    ("H", "hydrogen", "2H\u207a + 2e\u207b \u2192 H\u2082", 2, 0.000, CALLISTER + ", Table 17.1", None, None),
    ("Pb", "lead", "Pb\u00b2\u207a + 2e\u207b \u2192 Pb", 2, -0.126, CALLISTER + ", Table 17.1", -0.1262, CRC),
    ("Sn", "tin", "Sn\u00b2\u207a + 2e\u207b \u2192 Sn", 2, -0.136, CALLISTER + ", Table 17.1", -0.1375, CRC),
    ("Ni", "nickel", "Ni\u00b2\u207a + 2e\u207b \u2192 Ni", 2, -0.250, CALLISTER + ", Table 17.1", -0.257, CRC),
    ("Co", "cobalt", "Co\u00b2\u207a + 2e\u207b \u2192 Co", 2, -0.277, CALLISTER + ", Table 17.1", -0.28, CRC),
    ("Cd", "cadmium", "Cd\u00b2\u207a + 2e\u207b \u2192 Cd", 2, -0.403, CALLISTER + ", Table 17.1", -0.4030, CRC),
    ("Fe", "iron", "Fe\u00b2\u207a + 2e\u207b \u2192 Fe", 2, -0.440, CALLISTER + ", Table 17.1", -0.447, CRC),
    ("Cr", "chromium", "Cr\u00b3\u207a + 3e\u207b \u2192 Cr", 3, -0.744, CALLISTER + ", Table 17.1", -0.744, CRC),
    ("Zn", "zinc", "Zn\u00b2\u207a + 2e\u207b \u2192 Zn", 2, -0.763, CALLISTER + ", Table 17.1", -0.7618, CRC),
    ("Al", "aluminium", "Al\u00b3\u207a + 3e\u207b \u2192 Al", 3, -1.662, CALLISTER + ", Table 17.1", -1.662, CRC),
    ("Mg", "magnesium", "Mg\u00b2\u207a + 2e\u207b \u2192 Mg", 2, -2.363, CALLISTER + ", Table 17.1", -2.372, CRC),
    ("Na", "sodium", "Na\u207a + e\u207b \u2192 Na", 1, -2.714, CALLISTER + ", Table 17.1", -2.71, CRC),
    ("K", "potassium", "K\u207a + e\u207b \u2192 K", 1, -2.924, CALLISTER + ", Table 17.1", -2.931, CRC),
]


def electrode_entry(row):
    symbol, name, reaction, n, e0, src, second, second_src = row
    entry = {"value": num(e0), "unit": "V", "source": src + ", " + reaction, "half_reaction": reaction, "n": n}
    return checked(entry, name, "E0", second, second_src)


def electrode_potentials():
    return [{"symbol": r[0], "name": r[1], "half_reaction": r[2], "n": r[3], "E0": electrode_entry(r)}
            for r in ELECTRODE_POTENTIALS]


# Pauling's electronegativities as an introductory course prints them, to one decimal
# (CALLISTER Figure 2.9, from Pauling, The Nature of the Chemical Bond, 3rd ed., 1960), for
# the elements whose figure cell holds one value (the lanthanides' and actinides' cells give a
# range; the noble gases none). The percent ionic character of a bond is computed with these:
# pymatgen's values are Allred's 1961 revision to two decimals (Mg 1.31 against the course's
# 1.2) and would answer a course problem differently, so they are only the check beside them.
FIG_2_9 = CALLISTER + ", Figure 2.9 (Pauling, The Nature of the Chemical Bond, 3rd ed.)"
ELECTRONEGATIVITIES = [
    ("H", 2.1), ("Li", 1.0), ("Be", 1.5), ("B", 2.0), ("C", 2.5), ("N", 3.0), ("O", 3.5), ("F", 4.0),
    ("Na", 0.9), ("Mg", 1.2), ("Al", 1.5), ("Si", 1.8), ("P", 2.1), ("S", 2.5), ("Cl", 3.0),
    ("K", 0.8), ("Ca", 1.0), ("Sc", 1.3), ("Ti", 1.5), ("V", 1.6), ("Cr", 1.6), ("Mn", 1.5), ("Fe", 1.8),
    ("Co", 1.8), ("Ni", 1.8), ("Cu", 1.9), ("Zn", 1.6), ("Ga", 1.6), ("Ge", 1.8), ("As", 2.0), ("Se", 2.4),
    ("Br", 2.8), ("Rb", 0.8), ("Sr", 1.0), ("Y", 1.2), ("Zr", 1.4), ("Nb", 1.6), ("Mo", 1.8), ("Ru", 2.2),
    ("Rh", 2.2), ("Pd", 2.2), ("Ag", 1.9), ("Cd", 1.7), ("In", 1.7), ("Sn", 1.8), ("Sb", 1.9), ("Te", 2.1),
    ("I", 2.5), ("Cs", 0.7), ("Ba", 0.9), ("Hf", 1.3), ("Ta", 1.5), ("W", 1.7), ("Pt", 2.2), ("Au", 2.4),
    ("Hg", 1.9), ("Tl", 1.8), ("Pb", 1.8), ("Bi", 1.9),
]
# The course's value and pymatgen's differ by more than this only where Allred's revision
# moved an element a long way (heavy metals taken in a high oxidation state); a larger
# difference elsewhere is a typing error, and generate.py stops on it.
ELECTRONEGATIVITY_CHECK = 0.25
ELECTRONEGATIVITY_REVISED = {"Mo", "W", "Pb"}
PMG_X = "pymatgen %s Pauling electronegativity (Allred 1961)" % pymatgen.core.__version__
ELEMENT_NAMES_SPELT = {"Al": ["aluminium", "aluminum"], "Cs": ["caesium", "cesium"], "S": ["sulphur", "sulfur"]}


def electronegativities():
    rows = []
    for symbol, x in ELECTRONEGATIVITIES:
        other = Element(symbol).X
        if (abs(x - other) > ELECTRONEGATIVITY_CHECK) != (symbol in ELECTRONEGATIVITY_REVISED):
            raise SystemExit("electronegativity of %s: %s against pymatgen's %s" % (symbol, x, other))
        names = ELEMENT_NAMES_SPELT.get(symbol, [Element(symbol).long_name.lower()])
        rows.append({"symbol": symbol, "names": names, "X": {"value": num(x), "unit": "1", "source": FIG_2_9,
                                                          "revised": {"value": num(other), "source": PMG_X}}})
    return rows


STRUCTURE_NAMES = {"fcc": "FCC", "bcc": "BCC", "hcp": "HCP", "diamond": "diamond", "bct": "tetragonal"}


def element(name, symbol):
    z = atomic_numbers[symbol]
    ref = reference_states[z]
    e = Element(symbol)
    structure = STRUCTURE_NAMES[ref["symmetry"]]
    room = {"structure": structure, "source": ASE,
            "a": {"value": num(ref["a"]), "unit": "angstrom", "source": ASE}}
    if "c/a" in ref:
        room["c"] = {"value": num(ref["a"] * ref["c/a"]), "unit": "angstrom", "source": ASE + ": a\u00b7(c/a)"}
    r, rule = radius(structure, ref["a"], ref.get("c/a"))
    if r is not None:
        room["R"] = package_checked({"value": num(r), "unit": "angstrom", "source": "half the nearest-neighbour distance, " + rule},
                                    symbol, name, "R", [(metallic_radius(symbol), PMG_METALLIC)])
    if symbol in LOW_TEMPERATURE_LATTICE:
        room = {"structure": structure, "source": ASE, "note": "lattice parameters not held at room temperature"}
    phases = []
    if symbol in PHASES:
        held = False
        for label, struct, lo, hi, src in PHASES[symbol]:
            phase = {"phase": label, "structure": struct, "T_min": num(lo), "T_max": num(hi), "range_source": src}
            if struct == structure and not held:
                # the phase ase describes: the first one of its structure
                phase.update({k: v for k, v in room.items() if k != "structure"})
                held = True
            phases.append(phase)
    else:
        phases.append(dict(phase="", **room))
    out = {"symbol": symbol, "name": name, "names": [name] + OTHER_NAMES.get(symbol, []), "Z": z, "phases": phases}
    second = SECOND.get(symbol, {})
    out["A"] = checked({"value": num(e.atomic_mass), "unit": "g/mol", "source": PMG}, name, "A",
                       atomic_masses[z], "ase %s atomic masses (IUPAC 2016)" % ase.__version__)
    for key, attr, unit, scale in PROPS:
        value = getattr(e, attr, None)
        if value is None:
            continue
        try:
            value = float(value) * scale
        except (TypeError, ValueError):
            continue
        if key in COURSE_FIRST and second.get(key) is not None:
            # The course's problems are set with its own table's moduli and expansion
            # coefficients; a value one or two percent off it (pymatgen's 70 GPa for
            # aluminium against 69, 16.5e-6 /K for copper against 17.0e-6) gives an answer
            # the course marks wrong, so its table's value is the one filled.
            entry = {"value": num(second[key]), "unit": unit, "source": SECOND_SOURCE}
            out[key] = checked(entry, name, key, value, PMG)
            continue
        entry = {"value": num(value), "unit": unit, "source": PMG}
        if key == "density":
            entry = package_checked(entry, symbol, name, key, [(ase_cell_density(z), ASE_CELL)])
        out[key] = checked(entry, name, key, second.get(key), SECOND_SOURCE)
    if symbol in ANNEALED_METALS:
        out["conditions"] = [dict({"condition": "annealed", "names": ["annealed " + n for n in out["names"]]},
                                  **properties(name + " (annealed)", ANNEALED_METALS[symbol]))]
    if "G" in out and "G" not in second:
        out["G"] = checked(out["G"], name, "G", isotropic_shear(out), ISOTROPIC)
    if symbol in ELEMENT_BOHR_MAGNETONS:
        n_b, n_b2 = ELEMENT_BOHR_MAGNETONS[symbol]
        out["n_B"] = checked({"value": num(n_b), "unit": "1", "source": CALLISTER + ", Section 20.4"},
                             name, "n_B", n_b2, KITTEL)
    if symbol in ELEMENT_CP:
        cp, cp2 = ELEMENT_CP[symbol]
        out["cp"] = checked({"value": num(cp), "unit": "J/(kg*K)", "source": CALLISTER + ", Table 19.1"},
                            name, "cp", cp2, CRC)
    return out


# Ions: every charge and coordination pymatgen's Shannon table holds for these elements.
ION_ELEMENTS = ["Li", "Na", "K", "Rb", "Cs", "Be", "Mg", "Ca", "Sr", "Ba", "Al", "Si", "Ti", "Zr", "Cr", "Mn", "Fe",
                "Co", "Ni", "Cu", "Zn", "Cd", "Pb", "Sn", "U", "Th", "Ce", "O", "S", "Se", "F", "Cl", "Br", "I", "N"]
ROMAN = {"I": 1, "II": 2, "III": 3, "IV": 4, "V": 5, "VI": 6, "VII": 7, "VIII": 8, "IX": 9, "X": 10, "XI": 11,
         "XII": 12, "XIV": 14, "IIIPY": 3, "IVSQ": 4, "IVPY": 4}


def ions():
    rows = []
    for symbol in ION_ELEMENTS:
        table = Element(symbol).data.get("Shannon radii", {})
        for charge_text in sorted(table, key=lambda t: int(t)):
            charge = int(charge_text)
            radii = []
            for cn_text, spins in table[charge_text].items():
                if cn_text not in ROMAN or cn_text.endswith(("SQ", "PY")):
                    continue
                for spin, values in spins.items():
                    if spin not in ("", "High Spin"):
                        continue
                    radii.append({"CN": ROMAN[cn_text], "r": num(values["ionic_radius"]), "spin": spin})
            if radii:
                radii.sort(key=lambda x: x["CN"])
                rows.append({"symbol": symbol, "charge": charge, "unit": "angstrom", "source": PMG_SHANNON,
                             "radii": radii})
    return rows


# Ceramic structure types (CALLISTER Table 12.4 and Sec. 12.2): cation, anion, their
# coordination numbers in the structure.
CERAMICS = [
    ("NaCl", ["sodium chloride", "rock salt", "halite"], "rocksalt", ("Na", 1, 6), ("Cl", -1, 6)),
    ("MgO", ["magnesium oxide", "magnesia", "periclase"], "rocksalt", ("Mg", 2, 6), ("O", -2, 6)),
    ("CaO", ["calcium oxide", "lime"], "rocksalt", ("Ca", 2, 6), ("O", -2, 6)),
    ("FeO", ["iron oxide", "wustite", "wüstite"], "rocksalt", ("Fe", 2, 6), ("O", -2, 6)),
    ("NiO", ["nickel oxide"], "rocksalt", ("Ni", 2, 6), ("O", -2, 6)),
    ("MnO", ["manganese oxide"], "rocksalt", ("Mn", 2, 6), ("O", -2, 6)),
    ("LiF", ["lithium fluoride"], "rocksalt", ("Li", 1, 6), ("F", -1, 6)),
    ("KCl", ["potassium chloride", "sylvite"], "rocksalt", ("K", 1, 6), ("Cl", -1, 6)),
    ("CsCl", ["caesium chloride", "cesium chloride"], "CsCl", ("Cs", 1, 8), ("Cl", -1, 8)),
    ("CsBr", ["caesium bromide", "cesium bromide"], "CsCl", ("Cs", 1, 8), ("Br", -1, 8)),
    ("ZnS", ["zinc sulfide", "zinc sulphide", "zinc blende", "sphalerite"], "zincblende", ("Zn", 2, 4), ("S", -2, 4)),
    ("CaF2", ["calcium fluoride", "fluorite"], "fluorite", ("Ca", 2, 8), ("F", -1, 4)),
    ("UO2", ["uranium dioxide", "urania"], "fluorite", ("U", 4, 8), ("O", -2, 4)),
    ("ThO2", ["thorium dioxide", "thoria"], "fluorite", ("Th", 4, 8), ("O", -2, 4)),
    ("BaTiO3", ["barium titanate"], "perovskite", ("Ti", 4, 6), ("O", -2, 6)),
    ("SrTiO3", ["strontium titanate"], "perovskite", ("Ti", 4, 6), ("O", -2, 6)),
    ("CaTiO3", ["calcium titanate", "perovskite"], "perovskite", ("Ti", 4, 6), ("O", -2, 6)),
    ("Al2O3", ["aluminium oxide", "aluminum oxide", "alumina", "corundum"], "corundum", ("Al", 3, 6), ("O", -2, 6)),
    ("Cr2O3", ["chromium oxide", "chromia"], "corundum", ("Cr", 3, 6), ("O", -2, 6)),
    ("Fe2O3", ["iron(III) oxide", "hematite", "haematite"], "corundum", ("Fe", 3, 6), ("O", -2, 6)),
]
CN_RANGES = {2: (0.0, 0.155), 3: (0.155, 0.225), 4: (0.225, 0.414), 6: (0.414, 0.732), 8: (0.732, 1.0)}


def ceramics(ion_rows):
    def r(symbol, charge, cn):
        for row in ion_rows:
            if row["symbol"] == symbol and row["charge"] == charge:
                for x in row["radii"]:
                    if x["CN"] == cn:
                        return x["r"]
        return None

    out = []
    for formula, names, structure, cat, an in CERAMICS:
        rc = r(cat[0], cat[1], cat[2])
        ra = r(an[0], an[1], 6)
        ratio = rc / ra
        lo, hi = CN_RANGES[cat[2]]
        row = {"formula": formula, "names": names, "structure": structure, "source": CALLISTER + ", Table 12.4",
               "cation": {"symbol": cat[0], "charge": cat[1], "CN": cat[2]},
               "anion": {"symbol": an[0], "charge": an[1], "CN": an[2]},
               "radius_ratio": num(ratio), "radius_ratio_note": "cation at its coordination, anion six-coordinated"}
        row.update(properties(formula, CERAMIC_PROPERTIES.get(formula, {})))
        if not lo <= ratio < hi:
            row["outside_ratio_rule"] = True
        out.append(row)
    return out


# Polymer repeat units (CALLISTER Table 14.3 and App. D); the formula is the second source's
# check: it is the sum of the drawn repeat unit's atoms.
POLYMERS = [
    ("polyethylene", ["PE"], "C2H4"), ("polypropylene", ["PP"], "C3H6"), ("polystyrene", ["PS"], "C8H8"),
    ("poly(vinyl chloride)", ["PVC", "polyvinyl chloride"], "C2H3Cl"),
    ("polytetrafluoroethylene", ["PTFE", "teflon", "poly(tetrafluoroethylene)"], "C2F4"),
    ("poly(methyl methacrylate)", ["PMMA", "polymethyl methacrylate", "acrylic"], "C5H8O2"),
    ("poly(ethylene terephthalate)", ["PET", "polyethylene terephthalate", "polyester"], "C10H8O4"),
    ("polycarbonate", ["PC"], "C16H14O3"),
    ("nylon 6,6", ["nylon 66", "nylon-6,6", "PA66", "PA 6,6"], "C12H22N2O2"),
    ("nylon 6", ["PA6", "nylon-6", "polycaprolactam"], "C6H11NO"),
    ("polyisoprene", ["natural rubber", "cis-polyisoprene"], "C5H8"),
    ("polybutadiene", ["BR", "butadiene rubber"], "C4H6"),
    ("polychloroprene", ["neoprene", "chloroprene rubber", "CR"], "C4H5Cl"),
    ("poly(vinyl alcohol)", ["PVA", "PVOH", "polyvinyl alcohol"], "C2H4O"),
    ("polyacrylonitrile", ["PAN"], "C3H3N"),
    ("polyoxymethylene", ["POM", "acetal", "polyacetal"], "CH2O"),
    ("poly(dimethyl siloxane)", ["PDMS", "silicone rubber"], "C2H6OSi"),
    ("poly(vinyl fluoride)", ["PVF"], "C2H3F"),
    ("poly(vinylidene chloride)", ["PVDC"], "C2H2Cl2"),
    ("poly(vinylidene fluoride)", ["PVDF"], "C2H2F2"),
    ("high-density polyethylene", ["HDPE", "high density polyethylene", "polyethylene (high density)"], "C2H4"),
    ("low-density polyethylene", ["LDPE", "low density polyethylene", "polyethylene (low density)"], "C2H4"),
    # A thermoset, the usual matrix of fibre composites: no repeat unit, only its properties.
    ("epoxy", ["epoxy resin"], None),
]


def polymers():
    out = []
    for n, other, f in POLYMERS:
        row = {"name": n, "names": [n] + other}
        if f is not None:
            row["formula"] = f
        row["source"] = CALLISTER + (", Table 14.3 and App. D" if f is not None else ", App. B")
        out.append(dict(row, **properties(n, POLYMER_PROPERTIES.get(n, {}))))
    return out


# Reinforcing fibres of composites as the course tabulates them (Table 16.4): the specific
# gravity as the density in g/cm^3, the modulus and, where the table gives one value rather
# than a range, the tensile strength. Carbon fibre is held only by the name of its
# standard-modulus grade: the table's three carbon grades differ up to threefold in modulus,
# so "carbon fibres" alone names none of them. Glass fibre is E-glass only where the question
# says so (S-glass is stiffer).
T16_4 = CALLISTER + ", Table 16.4"


def plural_fibre_names(stem):
    return [stem + " " + f for f in ("fibre", "fiber", "fibres", "fibers")]


FIBRES = [
    ("E-glass", ["E glass"] + plural_fibre_names("E-glass") + plural_fibre_names("E glass"),
     dict(density=(2.58, T16_4), E=(72.5, T16_4), ts=(3450, T16_4))),
    ("standard-modulus carbon fibre",
     plural_fibre_names("standard-modulus carbon") + plural_fibre_names("standard modulus carbon"),
     dict(density=(1.78, T16_4), E=(230, T16_4))),
    ("aramid fibre (Kevlar 49)", ["aramid", "Kevlar 49", "Kevlar-49"] + plural_fibre_names("aramid"),
     dict(density=(1.44, T16_4), E=(131, T16_4))),
    ("boron fibre", plural_fibre_names("boron"), dict(density=(2.57, T16_4), E=(400, T16_4), ts=(3600, T16_4))),
]


def fibres():
    return [dict({"name": n, "names": [n] + [o for o in other if o != n], "source": T16_4}, **properties(n, p))
            for n, other, p in FIBRES]


# Semiconductors at 300 K. Band gap and mobilities from CALLISTER Table 18.3 checked
# against SZE; density-of-states effective masses from PIERRET.
SEMICONDUCTORS = [
    # symbol/formula, names, Eg (C, Sze), mu_e m^2/(V s) (C, Sze), mu_h (C, Sze), me, mh (Pierret)
    ("Si", ["silicon"], (1.11, 1.12), (0.14, 0.145), (0.05, 0.05), 1.18, 0.81),
    ("Ge", ["germanium"], (0.67, 0.66), (0.38, 0.39), (0.18, 0.19), 0.55, 0.36),
    ("GaAs", ["gallium arsenide"], (1.42, 1.42), (0.85, 0.85), (0.04, 0.04), 0.066, 0.52),
    ("GaP", ["gallium phosphide"], (2.25, 2.26), (0.03, None), (0.015, None), None, None),
    ("InP", ["indium phosphide"], (1.35, 1.34), (0.46, 0.54), (0.015, 0.02), None, None),
    ("InSb", ["indium antimonide"], (0.17, 0.17), (7.7, None), (0.07, None), None, None),
    ("CdS", ["cadmium sulfide", "cadmium sulphide"], (2.40, None), (0.03, None), (None, None), None, None),
    ("ZnTe", ["zinc telluride"], (2.26, None), (0.03, None), (0.01, None), None, None),
]


def semiconductors():
    out = []
    for formula, names, eg, mue, muh, me, mh in SEMICONDUCTORS:
        row = {"formula": formula, "names": names, "T": 300.0}
        for key, pair, unit in (("Eg", eg, "eV"), ("mu_e", mue, "m^2/(V*s)"), ("mu_h", muh, "m^2/(V*s)")):
            if pair[0] is None:
                continue
            row[key] = checked({"value": num(pair[0]), "unit": unit, "source": CALLISTER + ", Table 18.3"},
                               formula, key, pair[1], SZE)
        if me is not None:
            row["me"] = {"value": num(me), "unit": "1", "source": PIERRET}
            row["mh"] = {"value": num(mh), "unit": "1", "source": PIERRET}
        out.append(row)
    return out


# X-ray lines in angstrom: Kα1, Kα2, Kβ1 from ITC, checked against BEARDEN; Kα is the
# intensity-weighted mean (2 Kα1 + Kα2) / 3.
RADIATION = [
    ("Cu", "copper", (1.5405929, 1.540562), (1.5444274, 1.544390), (1.3922340, 1.392218)),
    ("Mo", "molybdenum", (0.70931715, 0.709300), (0.713607, 0.713590), (0.632303, 0.632288)),
    ("Co", "cobalt", (1.788996, 1.788965), (1.792835, 1.792850), (1.620826, 1.620790)),
    ("Cr", "chromium", (2.289760, 2.289700), (2.293663, 2.293606), (2.084920, 2.084870)),
    ("Fe", "iron", (1.936042, 1.936042), (1.939980, 1.939980), (1.756610, 1.756610)),
]


def radiation():
    from ase.utils.xrdebye import wavelengths as ase_lines
    from pymatgen.analysis.diffraction.xrd import WAVELENGTHS as pmg_lines

    def packages(symbol, line, key):
        return [(pmg_lines.get(symbol + line), PMG_XRD), (ase_lines.get(symbol + line), ASE_XRD)]

    out = []
    for symbol, name, ka1, ka2, kb in RADIATION:
        row = {"anode": symbol, "name": name, "unit": "angstrom"}
        for key, line, label, pair in (("Ka1", "Ka1", "Kα1", ka1), ("Ka2", "Ka2", "Kα2", ka2)):
            entry = package_checked({"value": num(pair[0]), "source": ITC}, symbol, symbol + " " + label, key,
                                    packages(symbol, line, key))
            row[key] = checked(entry, symbol + " " + label, key, pair[1], BEARDEN)
        row["Ka"] = package_checked({"value": num((2 * ka1[0] + ka2[0]) / 3), "source": ITC + ": (2 Kα1 + Kα2)/3"},
                                    symbol, symbol + " Kα", "Ka", packages(symbol, "Ka", "Ka"))
        entry = package_checked({"value": num(kb[0]), "source": ITC}, symbol, symbol + " Kβ", "Kb",
                                packages(symbol, "Kb1", "Kb"))
        row["Kb"] = checked(entry, symbol + " Kβ", "Kb", kb[1], BEARDEN)
        out.append(row)
    return out


# Diffusion couples: CALLISTER Table 5.2. D0 in m^2/s, Q in kJ/mol.
DIFFUSION = [
    ("Fe", "Fe", "α", 2.8e-4, 251.0), ("Fe", "Fe", "γ", 5.0e-5, 284.0),
    ("C", "Fe", "α", 1.1e-6, 87.4), ("C", "Fe", "γ", 2.3e-5, 148.0),
    ("Cu", "Cu", "", 7.8e-5, 211.0), ("Zn", "Cu", "", 2.4e-5, 189.0),
    ("Al", "Al", "", 2.3e-4, 144.0), ("Cu", "Al", "", 6.5e-5, 136.0), ("Mg", "Al", "", 1.2e-4, 130.0),
    ("Cu", "Ni", "", 2.7e-5, 256.0), ("Ni", "Cu", "", 1.9e-4, 230.0),
]


def diffusion():
    return [{"solute": s, "host": h, "host_phase": p, "D0": {"value": num(d0), "unit": "m^2/s"},
             "Q": {"value": num(q), "unit": "kJ/mol"}, "source": CALLISTER + ", Table 5.2"}
            for s, h, p, d0, q in DIFFUSION]


# ---- Properties of alloys, ceramics and polymers at room temperature ----
# Each property is (value, source) or (value, source, second, second source); units:
PROPERTY_UNITS = {"density": "g/cm^3", "E": "GPa", "G": "GPa", "nu": "1", "alpha": "1/K", "k": "W/(m*K)",
                  "cp": "J/(kg*K)", "rho_e": "ohm*m", "sy": "MPa", "ts": "MPa", "el": "%", "n": "1",
                  "kic": "MPa*m^0.5", "carbon": "wt%"}
APP_B = CALLISTER + ", App. B"
T6_1 = CALLISTER + ", Table 6.1"
T6_2 = CALLISTER + ", Table 6.2 (annealed)"
# Plane-strain fracture toughness with the yield strength of the same test material: the
# course's room-temperature table, which names each alloy by its temper or tempering.
T8_1 = CALLISTER + ", Table 8.1"
T12_5 = CALLISTER + ", Table 12.5"
T18_1 = CALLISTER + ", Table 18.1"
T19_1 = CALLISTER + ", Table 19.1"
# Indices of refraction for visible light, as the course tabulates them for transparent
# solids; fused silica's checked against Malitson's sodium-D index.
T21_1 = CALLISTER + ", Table 21.1"
MALITSON = "Malitson, J. Opt. Soc. Am. 55, 1205 (1965), 589 nm"
ASM2 = "ASM Handbook Vol. 2, Properties and Selection: Nonferrous Alloys (typical values)"
# A plain-carbon steel's designation 10xx says its carbon: xx hundredths of a weight percent.
AISI_10XX = CALLISTER + ", Section 11.2 (AISI/SAE 10xx: xx hundredths of a wt% C)"


def properties(name, props):
    out = {}
    for key, spec in props.items():
        entry = {"value": num(spec[0]), "unit": PROPERTY_UNITS[key], "source": spec[1]}
        out[key] = checked(entry, name, key, spec[2], spec[3]) if len(spec) == 4 else entry
    if "G" in out and "second" not in out["G"]:
        out["G"] = checked(out["G"], name, "G", isotropic_shear(out), ISOTROPIC)
    return out


def alloy_names(designation, family):
    """The ways a course writes one alloy: "1040 steel", "AISI 1040", "steel 1040"."""
    d = designation
    if family == "carbon steel":
        return [d + " steel", d + " carbon steel", d + " plain carbon steel", "AISI " + d, "SAE " + d,
                "AISI " + d + " steel", "SAE " + d + " steel", "steel " + d]
    if family == "stainless steel":
        return [d + " stainless steel", d + " stainless", "type " + d + " stainless steel", "AISI " + d,
                "AISI " + d + " stainless steel", "stainless steel " + d, "SS " + d, d + " SS"]
    if family == "aluminium alloy":
        # a bare number ("6061") is no name; one with its temper ("6061-T6", "6061 T6") is
        out = [d, d.replace("-", " ")] if "-" in d else []
        for al in ("aluminium", "aluminum"):
            out += [d + " " + al, d + " " + al + " alloy", al + " " + d, al + " alloy " + d]
        return out + [d + " alloy", "Al " + d, "AA " + d, "AA" + d]
    return [d]


# 6061-T6's elongation is left out: handbooks give 12 % or 17 % by the specimen's size.
# Tempers and conditions a strength needs: the same alloy's yield strength differs three
# times between annealed and cold-worked, so a strength is held only for a named one
# ("hot-rolled 1040 steel", "6061-T6"), and the alloy's name alone gives none.
def condition_names(names, condition, words, designations=()):
    out = list(designations)
    for w in words:
        for n in names:
            out += [w + " " + n, n + ", " + w, n + " (" + w + ")"]
    return out


FORTY_THREE_FORTY = ["4340 steel", "4340 alloy steel", "AISI 4340", "AISI 4340 steel", "SAE 4340", "SAE 4340 steel",
                     "steel 4340", "alloy steel 4340"]


def tempered_names(names, celsius):
    """"4340 steel tempered at 260 °C", "4340 steel (tempered at 260°C)": the temper after the name."""
    out = []
    for n in names:
        for t in ("%d °C" % celsius, "%d°C" % celsius):
            out += [n + " tempered at " + t, n + " (tempered at " + t + ")", n + ", tempered at " + t]
    return out


# name, names, family, properties, conditions: (condition, words, properties)
ALLOYS = [
    # Table 6.1's "steel" is a plain carbon steel's elastic constants; a named grade's
    # strength and thermal data are the grade's own rows.
    ("steel", ["steel"], "steel",
     dict(E=(207, T6_1, 207, APP_B + " (plain carbon steels)"), G=(83, T6_1),
          nu=(0.30, T6_1, 0.30, APP_B + " (plain carbon steels)")), []),
    ("plain carbon steel", ["plain carbon steel", "plain-carbon steel", "carbon steel"], "steel",
     dict(E=(207, APP_B), G=(83, T6_1), nu=(0.30, APP_B), rho_e=(1 / 0.6e7, T18_1)), []),
    ("1020 steel", alloy_names("1020", "carbon steel"), "carbon steel",
     dict(carbon=(0.20, AISI_10XX), density=(7.85, APP_B), E=(207, APP_B), G=(83, T6_1), nu=(0.30, APP_B), alpha=(11.7e-6, APP_B),
          k=(51.9, APP_B), cp=(486, APP_B), rho_e=(1.60e-7, APP_B, 1 / 0.6e7, T18_1 + " (plain carbon steel)")),
     [("hot rolled", ["hot rolled", "hot-rolled"], dict(sy=(210, APP_B), ts=(380, APP_B), el=(25, APP_B))),
      ("cold drawn", ["cold drawn", "cold-drawn"], dict(sy=(350, APP_B), ts=(420, APP_B), el=(15, APP_B))),
      ("annealed", ["annealed"], dict(sy=(295, APP_B, 180, T6_2), ts=(395, APP_B, 380, T6_2),
                                      el=(36.5, APP_B, 25, T6_2)))]),
    ("1040 steel", alloy_names("1040", "carbon steel"), "carbon steel",
     dict(carbon=(0.40, AISI_10XX), density=(7.85, APP_B), E=(207, APP_B), G=(83, T6_1), nu=(0.30, APP_B), alpha=(11.3e-6, APP_B),
          k=(51.9, APP_B), cp=(486, APP_B), rho_e=(1.60e-7, APP_B, 1 / 0.6e7, T18_1 + " (plain carbon steel)")),
     [("hot rolled", ["hot rolled", "hot-rolled"], dict(sy=(290, APP_B), ts=(520, APP_B), el=(18, APP_B))),
      ("cold drawn", ["cold drawn", "cold-drawn"], dict(sy=(490, APP_B), ts=(590, APP_B), el=(12, APP_B))),
      ("annealed", ["annealed"], dict(sy=(355, APP_B), ts=(520, APP_B), el=(30.2, APP_B)))]),
] + [
    # The other plain-carbon grades a course names for their microstructure alone ("a 1060
    # steel slowly cooled"): their carbon, which the designation says, and nothing more.
    (d + " steel", alloy_names(d, "carbon steel"), "carbon steel", dict(carbon=(int(d[2:]) / 100, AISI_10XX)), [])
    for d in ("1010", "1015", "1025", "1030", "1035", "1045", "1050", "1055", "1060", "1070", "1080", "1095")
] + [
    ("304 stainless steel", alloy_names("304", "stainless steel"), "stainless steel",
     dict(density=(8.00, APP_B), E=(193, APP_B), nu=(0.30, APP_B), alpha=(17.2e-6, APP_B), k=(16.2, APP_B),
          cp=(500, APP_B), rho_e=(7.2e-7, APP_B)),
     [("annealed", ["annealed", "hot finished and annealed"],
       dict(sy=(205, APP_B), ts=(515, APP_B), el=(40, APP_B)))]),
    ("316 stainless steel", alloy_names("316", "stainless steel"), "stainless steel",
     dict(density=(8.00, APP_B), E=(193, APP_B), nu=(0.30, APP_B), alpha=(15.9e-6, APP_B, 16.0e-6, T19_1),
          k=(16.2, APP_B, 15.9, T19_1), cp=(500, APP_B, 502, T19_1), rho_e=(7.4e-7, APP_B)),
     [("annealed", ["annealed", "hot finished and annealed"],
       dict(sy=(205, APP_B), ts=(515, APP_B), el=(40, APP_B)))]),
    # Table 6.1's "brass" gives the elastic constants; its thermal properties are those of
    # Table 19.1's one brass, 70Cu-30Zn, which a course looks up for "a brass rod" heated
    # or held rigid. Cartridge brass is the 70Cu-30Zn brass of Tables 6.2, 18.1 and 19.1.
    ("brass", ["brass"], "brass",
     dict(E=(97, T6_1), G=(37, T6_1), nu=(0.34, T6_1), alpha=(20.0e-6, T19_1, 19.9e-6, APP_B + " (C26000)"),
          k=(120, T19_1, 120, APP_B + " (C26000)"), cp=(375, T19_1, 375, APP_B + " (C26000)")), []),
    ("cartridge brass", ["cartridge brass", "70Cu-30Zn brass", "70-30 brass", "brass (70Cu-30Zn)", "C26000",
                         "C26000 brass", "C26000 cartridge brass"], "brass",
     dict(density=(8.53, APP_B), E=(110, APP_B), nu=(0.35, APP_B), alpha=(19.9e-6, APP_B, 20.0e-6, T19_1),
          k=(120, APP_B, 120, T19_1), cp=(375, APP_B, 375, T19_1), rho_e=(6.2e-8, APP_B, 1 / 1.6e7, T18_1)),
     [("annealed", ["annealed"], dict(sy=(75, T6_2), ts=(300, T6_2), el=(68, T6_2)))]),
    # The low-expansion iron-nickel alloys of Table 19.1, named as the course names them.
    ("Invar", ["Invar", "Invar (64Fe-36Ni)", "64Fe-36Ni", "64Fe-36Ni Invar"], "iron-nickel alloy",
     dict(alpha=(1.6e-6, T19_1), k=(10, T19_1), cp=(500, T19_1)), []),
    ("Super Invar", ["Super Invar", "Super Invar (63Fe-32Ni-5Co)", "63Fe-32Ni-5Co"], "iron-nickel alloy",
     dict(alpha=(0.72e-6, T19_1), k=(10, T19_1), cp=(500, T19_1)), []),
    ("Kovar", ["Kovar", "Kovar (54Fe-29Ni-17Co)", "54Fe-29Ni-17Co"], "iron-nickel alloy",
     dict(alpha=(5.1e-6, T19_1), k=(17, T19_1), cp=(460, T19_1)), []),
    ("2024 aluminium alloy", alloy_names("2024", "aluminium alloy"), "aluminium alloy",
     dict(density=(2.77, APP_B, 2.78, ASM2), E=(72.4, APP_B, 73.1, ASM2), G=(28, ASM2), nu=(0.33, APP_B, 0.33, ASM2),
          alpha=(22.9e-6, APP_B, 23.2e-6, ASM2), cp=(875, APP_B, 875, ASM2)),
     [("T3", [], dict(sy=(345, APP_B, 345, ASM2), ts=(485, APP_B, 483, ASM2), el=(18, APP_B, 18, ASM2), kic=(44, T8_1)),
       alloy_names("2024-T3", "aluminium alloy"))]),
    ("6061 aluminium alloy", alloy_names("6061", "aluminium alloy"), "aluminium alloy",
     dict(density=(2.70, APP_B, 2.70, ASM2), E=(69, APP_B, 68.9, ASM2), G=(26, ASM2), nu=(0.33, APP_B, 0.33, ASM2),
          alpha=(23.6e-6, APP_B, 23.6e-6, ASM2), cp=(896, APP_B, 896, ASM2)),
     [("T6", [], dict(sy=(276, APP_B, 276, ASM2), ts=(310, APP_B, 310, ASM2)), alloy_names("6061-T6", "aluminium alloy"))]),
    ("7075 aluminium alloy", alloy_names("7075", "aluminium alloy"), "aluminium alloy",
     dict(density=(2.80, APP_B, 2.81, ASM2), E=(71, APP_B, 71.7, ASM2), G=(26.9, ASM2), nu=(0.33, APP_B, 0.33, ASM2),
          alpha=(23.4e-6, APP_B, 23.6e-6, ASM2), cp=(960, APP_B, 960, ASM2)),
     [("T6", [], dict(sy=(505, APP_B, 503, ASM2), ts=(570, APP_B, 572, ASM2), el=(11, APP_B, 11, ASM2)), alloy_names("7075-T6", "aluminium alloy")),
      # T651 is T6 stress-relieved by stretching: the temper the toughness table names.
      ("T651", [], dict(sy=(495, T8_1), kic=(24, T8_1)), alloy_names("7075-T651", "aluminium alloy"))]),
    # Table 8.1's alloy steel is held only by its temper: its yield strength and toughness
    # differ by the tempering temperature, so "4340 steel" alone gives neither.
    ("4340 steel", FORTY_THREE_FORTY, "alloy steel", dict(),
     [("tempered at 260 °C", [], dict(sy=(1640, T8_1), kic=(50.0, T8_1)), tempered_names(FORTY_THREE_FORTY, 260)),
      ("tempered at 425 °C", [], dict(sy=(1420, T8_1), kic=(87.4, T8_1)), tempered_names(FORTY_THREE_FORTY, 425))]),
    ("Ti-6Al-4V", ["Ti-6Al-4V", "Ti6Al4V", "Ti-6Al-4V alloy", "Ti 6Al-4V", "Ti-6-4", "titanium alloy Ti-6Al-4V",
                   "Ti-6Al-4V titanium alloy", "Grade 5 titanium"], "titanium alloy",
     dict(density=(4.43, APP_B, 4.43, ASM2), E=(114, APP_B, 113.8, ASM2), G=(44, ASM2), nu=(0.34, APP_B, 0.342, ASM2),
          alpha=(8.6e-6, APP_B, 8.6e-6, ASM2), k=(6.7, APP_B, 6.7, ASM2), rho_e=(17.1e-7, APP_B, 1.78e-6, ASM2),
          kic=(55, T8_1)),
     [("annealed", ["annealed"], dict(sy=(830, APP_B, 880, ASM2), ts=(900, APP_B, 950, ASM2), el=(14, APP_B, 14, ASM2)))]),
]

# Words before a generic alloy name ("steel", "brass", "carbon steel") that make it another
# alloy than the tabulated one: "stainless steel", "a eutectoid steel", "tool steel". A
# number or a composition before it ("a 4340 steel", "0.35 wt% C steel") does so too.
OTHER_GRADE_WORDS = ["stainless", "eutectoid", "hypoeutectoid", "hypereutectoid", "tool", "alloy", "maraging",
                     "spring", "mild", "structural", "weathering", "electrical", "silicon", "high", "low", "medium",
                     "naval", "yellow", "red", "admiralty", "leaded", "aluminium", "aluminum", "manganese",
                     "phosphor", "tin", "nickel", "chromium", "molybdenum", "vanadium", "boron", "damascus",
                     "dual", "TRIP", "HSLA", "galvanized", "galvanised", "cast", "wrought", "martensitic",
                     "pearlitic", "bainitic", "austenitic", "ferritic", "duplex", "C"]


def alloys():
    out = []
    for name, names, family, props, conditions in ALLOYS:
        row = {"name": name, "names": names, "family": family}
        row.update(properties(name, props))
        row["conditions"] = [dict({"condition": c, "names": condition_names(names, c, words, more[0] if more else ())},
                                  **properties(name + " (" + c + ")", p))
                             for c, words, p, *more in conditions]
        out.append(row)
    return out


# Properties of the ceramics the course tabulates: E from CALLISTER Table 12.5 (App. B's
# 99.9 % alumina the second), Poisson's ratio and density from App. B, thermal properties
# from Table 19.1. Formulas of the structure rows above; glasses and covalent ceramics,
# which have no ionic structure, are rows of their own.
CERAMIC_PROPERTIES = {
    "Al2O3": dict(E=(393, T12_5, 380, APP_B + " (99.9 % alumina)"), nu=(0.22, APP_B), density=(3.98, APP_B + " (99.9 % alumina)"),
                  alpha=(7.6e-6, T19_1), k=(39, T19_1), cp=(775, T19_1), n=(1.76, T21_1)),
    "MgO": dict(E=(225, T12_5), alpha=(13.5e-6, T19_1), k=(37.7, T19_1), cp=(940, T19_1), n=(1.74, T21_1)),
}
OTHER_CERAMICS = [
    # formula (as shown), names, properties
    ("SiC", ["silicon carbide", "SiC"], dict(E=(345, T12_5))),
    ("Si3N4", ["silicon nitride", "Si3N4"], dict(E=(304, T12_5), nu=(0.30, APP_B))),
    ("ZrO2 (3 mol% Y2O3)", ["zirconia", "yttria-stabilized zirconia", "yttria-stabilised zirconia", "ZrO2"],
     dict(E=(205, T12_5), nu=(0.31, APP_B), density=(6.0, APP_B))),
    ("fused silica", ["fused silica", "silica glass", "vitreous silica", "fused quartz"],
     dict(E=(73, T12_5), nu=(0.17, APP_B), density=(2.2, APP_B), alpha=(0.4e-6, T19_1), k=(1.4, T19_1), cp=(740, T19_1),
          n=(1.458, T21_1, 1.4585, MALITSON))),
    ("soda-lime glass", ["soda-lime glass", "soda lime glass", "soda-lime-silica glass", "window glass"],
     dict(E=(69, T12_5), nu=(0.23, APP_B), density=(2.5, APP_B), alpha=(9.0e-6, T19_1), k=(1.7, T19_1), cp=(840, T19_1),
          n=(1.51, T21_1))),
    ("MgAl2O4", ["spinel", "MgAl2O4", "magnesium aluminate spinel"], dict(E=(260, T12_5))),
    ("mullite", ["mullite", "3Al2O3-2SiO2"], dict(E=(145, T12_5))),
    ("glass-ceramic (Pyroceram)", ["Pyroceram", "glass-ceramic (Pyroceram)"], dict(E=(120, T12_5))),
    ("borosilicate glass", ["borosilicate glass", "Pyrex", "pyrex glass", "borosilicate (Pyrex) glass"],
     dict(E=(70, APP_B), nu=(0.20, APP_B), density=(2.23, APP_B), alpha=(3.3e-6, T19_1), k=(1.4, T19_1), cp=(850, T19_1),
          n=(1.47, T21_1))),
]


def other_ceramics():
    return [dict({"formula": f, "names": names, "source": CALLISTER}, **properties(f, p)) for f, names, p in OTHER_CERAMICS]


# Properties of polymers where the course gives one value (App. B gives most as ranges,
# which are left out): density, E and Poisson's ratio from App. B, thermal properties from
# Table 19.1. Polyethylene's depend on its density: they are held for HDPE and LDPE.
POLYMER_PROPERTIES = {
    # The course tabulates one index for polyethylene, whatever its density.
    "polyethylene": dict(n=(1.51, T21_1)),
    "polystyrene": dict(density=(1.05, APP_B), nu=(0.33, APP_B), cp=(1170, T19_1), k=(0.13, T19_1), n=(1.60, T21_1)),
    "polypropylene": dict(density=(0.905, APP_B), cp=(1925, T19_1), k=(0.12, T19_1), n=(1.49, T21_1)),
    "polytetrafluoroethylene": dict(density=(2.17, APP_B), nu=(0.46, APP_B), cp=(1050, T19_1), k=(0.25, T19_1),
                                    n=(1.35, T21_1)),
    "nylon 6,6": dict(density=(1.14, APP_B), nu=(0.39, APP_B), cp=(1670, T19_1), k=(0.24, T19_1), alpha=(144e-6, T19_1)),
    "polycarbonate": dict(density=(1.20, APP_B), E=(2.38, APP_B), nu=(0.36, APP_B)),
    "poly(methyl methacrylate)": dict(density=(1.19, APP_B), n=(1.49, T21_1)),
    "high-density polyethylene": dict(density=(0.959, APP_B), E=(1.08, APP_B), nu=(0.46, APP_B), cp=(1850, T19_1)),
    "low-density polyethylene": dict(density=(0.925, APP_B), cp=(2300, APP_B)),
    # App. B gives epoxy's density and strength as ranges, its modulus as one value.
    "epoxy": dict(E=(2.41, APP_B)),
}


def main():
    ion_rows = ions()
    data = {
        "about": "Built-in data for named materials, written by generate.py; do not edit by hand.",
        "elements": [element(n, s) for n, s in ELEMENTS],
        "ions": ion_rows,
        "ceramics": ceramics(ion_rows),
        "other_ceramics": other_ceramics(),
        "polymers": polymers(),
        "fibres": fibres(),
        "semiconductors": semiconductors(),
        "radiation": radiation(),
        "diffusion": diffusion(),
        "alloys": alloys(),
        "other_grade_words": OTHER_GRADE_WORDS,
        "electrode_potentials": electrode_potentials(),
        "electronegativities": electronegativities(),
    }
    data["disagreements"] = disagreements
    data["package_disagreements"] = package_disagreements
    json.dump(data, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
