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
    "Al": dict(density=2.71, E=69, nu=0.33, alpha=23.6e-6, k=247, rho_e=1 / 3.8e7, Tm=933.47),
    "Cu": dict(density=8.94, E=110, nu=0.34, alpha=17.0e-6, k=398, rho_e=1 / 6.0e7, Tm=1357.77),
    "Fe": dict(density=7.87, alpha=11.8e-6, k=80, rho_e=1 / 1.0e7, Tm=1811.15),
    "Ni": dict(density=8.90, E=207, nu=0.31, alpha=13.3e-6, k=90, Tm=1728.15),
    "Ti": dict(density=4.51, E=107, nu=0.34, Tm=1941.15),
    "Mg": dict(density=1.74, E=45, nu=0.29, Tm=923.15, alpha=24.8e-6),
    "W": dict(density=19.3, E=407, nu=0.28, alpha=4.5e-6, k=178, Tm=3695.15),
    "Au": dict(density=19.32, alpha=14.2e-6, k=315, rho_e=1 / 4.3e7, Tm=1337.33),
    "Ag": dict(density=10.49, alpha=19.7e-6, k=428, rho_e=1 / 6.8e7, Tm=1234.93),
    "Pt": dict(density=21.45, alpha=9.1e-6, k=71, rho_e=1 / 0.94e7, Tm=2041.35),
    "Pb": dict(density=11.35, Tm=600.61),
    "Zn": dict(density=7.13, Tm=692.68),
    "Mo": dict(density=10.22, Tm=2896.15),
    "Cr": dict(density=7.19, Tm=2180.15),
}
SECOND_SOURCE = CALLISTER + ", App. B, Tables 6.1, 18.1, 19.1 (Mg expansion: " + CRC + ")"

PROPS = [
    # key, pymatgen attribute, unit, scale to the unit
    ("density", "density_of_solid", "g/cm^3", 1e-3),
    ("Tm", "melting_point", "K", 1.0),
    ("E", "youngs_modulus", "GPa", 1.0),
    ("nu", "poissons_ratio", "1", 1.0),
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
        entry = {"value": num(value), "unit": unit, "source": PMG}
        if key == "density":
            entry = package_checked(entry, symbol, name, key, [(ase_cell_density(z), ASE_CELL)])
        out[key] = checked(entry, name, key, second.get(key), SECOND_SOURCE)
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
        if not lo <= ratio < hi:
            row["outside_ratio_rule"] = True
        out.append(row)
    return out


# Polymer repeat units (CALLISTER Table 14.3 and App. D); the formula is the second source's
# check: it is the sum of the drawn repeat unit's atoms.
POLYMERS = [
    ("polyethylene", ["PE"], "C2H4"), ("polypropylene", ["PP"], "C3H6"), ("polystyrene", ["PS"], "C8H8"),
    ("poly(vinyl chloride)", ["PVC", "polyvinyl chloride"], "C2H3Cl"),
    ("polytetrafluoroethylene", ["PTFE", "teflon"], "C2F4"),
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
]


def polymers():
    return [{"name": n, "names": [n] + other, "formula": f, "source": CALLISTER + ", Table 14.3 and App. D"}
            for n, other, f in POLYMERS]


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


def main():
    ion_rows = ions()
    data = {
        "about": "Built-in data for named materials, written by generate.py; do not edit by hand.",
        "elements": [element(n, s) for n, s in ELEMENTS],
        "ions": ion_rows,
        "ceramics": ceramics(ion_rows),
        "polymers": polymers(),
        "semiconductors": semiconductors(),
        "radiation": radiation(),
        "diffusion": diffusion(),
    }
    data["disagreements"] = disagreements
    data["package_disagreements"] = package_disagreements
    json.dump(data, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
