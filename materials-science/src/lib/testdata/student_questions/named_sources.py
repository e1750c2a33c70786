# What the named-question generators share: values computed from the packages (Debian's
# python3-ase and python3-pymatgen, run with /usr/bin/python3) and the X-ray lines typed from
# International Tables Vol. C Table 4.2.2.1, written as the expected inputs write them; and
# the rows they print, topic by topic.
import json, math, collections
from ase.data import reference_states, atomic_numbers
from pymatgen.core.periodic_table import Element
def ref(s): return reference_states[atomic_numbers[s]]
def A(s): return f"{float(Element(s).atomic_mass)!r} g/mol"
def R(s):
    r = ref(s); a = r['a']
    f = {'fcc': math.sqrt(2)/4, 'bcc': math.sqrt(3)/4, 'diamond': math.sqrt(3)/8, 'hcp': 0.5}[r['symmetry']]
    return f"{a*f!r} Å"
def S(s): return {'fcc':'FCC','bcc':'BCC','hcp':'HCP','diamond':'diamond'}[ref(s)['symmetry']]
def a(s): return f"{float(ref(s)['a'])!r} Å"
def c(s): return f"{float(ref(s)['a'])*float(ref(s)['c/a'])!r} Å"
def E_(s): return f"{float(Element(s).youngs_modulus)!r} GPa"
def nu(s): return f"{float(Element(s).poissons_ratio)!r}"
def alpha(s): return f"{float(Element(s).coefficient_of_linear_thermal_expansion)!r} 1/K"
def rho(s): return f"{float(Element(s).density_of_solid)/1000!r} g/cm^3"
def resist(s): return f"{float(Element(s).electrical_resistivity)!r} ohm*m"
def shannon(el, ch, cn):
    sp = Element(el).data['Shannon radii'][str(ch)][cn]
    v = sp['High Spin'] if len(sp) > 1 else next(iter(sp.values()))
    return f"{float(v['ionic_radius'])!r} Å"
# Kα = (2 Kα1 + Kα2)/3
lines = {'Cu':(1.5405929,1.5444274,1.3922340),'Mo':(0.70931715,0.713607,0.632303),'Co':(1.788996,1.792835,1.620826),'Cr':(2.289760,2.293663,2.084920),'Fe':(1.936042,1.939980,1.756610)}
def ka(s): k1,k2,_=lines[s]; return f"{(2*k1+k2)/3!r} Å"
# D0 (m^2/s) and Q (kJ/mol) of a diffusion couple from a table of them.
def diffusion(couples, k, T): d0, Q = couples[k]; return {"D0":f"{d0!r} m^2/s","Q":f"{Q!r} kJ/mol","T":T}
out = collections.defaultdict(list)
def q(topic, key, exp, text, style='named'):
    exp = exp if isinstance(exp, str) else json.dumps(exp, ensure_ascii=False, separators=(',',':'))
    out[topic].append(f"{key}\t{style}\t{exp}\t{text}")
def decoy(topic, key, says, text): q(topic, key, json.dumps(says, ensure_ascii=False), text, 'decoys')
def print_rows():
    for t, ls in out.items():
        print("# " + t + ".tsv")
        print("\n".join(ls))
