# Prints the "named" student questions, topic by topic ("# crystal.tsv" and its lines);
# every expected value is computed here from the packages (Debian's python3-ase and
# python3-pymatgen, run with /usr/bin/python3) and the handbook values typed from the
# cited tables, never from the program's data file.
import json, math, collections
from ase.data import reference_states, atomic_numbers
from pymatgen.core.periodic_table import Element
def ref(s): return reference_states[atomic_numbers[s]]
def A(s): return f"{float(Element(s).atomic_mass)!r} g/mol"
def R(s):
    r = ref(s); a = r['a']; st = r['symmetry']
    f = {'fcc': math.sqrt(2)/4, 'bcc': math.sqrt(3)/4, 'diamond': math.sqrt(3)/8}[st]
    return f"{a*f!r} Å"
def S(s): return {'fcc':'FCC','bcc':'BCC','hcp':'HCP','diamond':'diamond'}[ref(s)['symmetry']]
def a(s): return f"{float(ref(s)['a'])!r} Å"
def c(s): return f"{float(ref(s)['a'])*float(ref(s)['c/a'])!r} Å"
out = []
def q(topic, key, exp, text): out.append((topic, f"{key}\tnamed\t{json.dumps(exp, ensure_ascii=False, separators=(',',':'))}\t{text}"))
names = {'Al':'aluminium','Ag':'silver','Au':'gold','Cr':'chromium','Cu':'copper','Fe':'iron','Ir':'iridium','Mo':'molybdenum','Nb':'niobium','Ni':'nickel','Pb':'lead','Pd':'palladium','Pt':'platinum','Rh':'rhodium','Ta':'tantalum','V':'vanadium','W':'tungsten','Ca':'calcium','Th':'thorium'}
td = ["Compute the theoretical density of {n}.", "Calculate the density of {n} from its crystal structure.", "What is the theoretical density of {n}?", "Estimate the density of {s} from its unit cell.", "Find the theoretical density of {n} in g/cm^3."]
for i,(s,n) in enumerate(names.items()):
    q('crystal','theoretical_density',{"structure":S(s),"A":A(s),"R":R(s)}, td[i%len(td)].format(n=n, s=s if s not in ('V','W') else n))
q('crystal','theoretical_density',{"structure":"BCC","A":A('Fe'),"R":R('Fe')}, "Compute the theoretical density of α-iron at room temperature.")
q('crystal','theoretical_density',{"structure":"FCC","A":A('Cu'),"R":R('Cu')}, "Copper: theoretical density?")
q('crystal','theoretical_density',{"structure":"diamond","A":A('Si'),"R":R('Si')}, "Compute the theoretical density of silicon from its diamond cubic unit cell.")
q('crystal','theoretical_density',{"structure":"FCC","A":A('Ni'),"R":"0.125 nm"}, "Taking the atomic radius of nickel as 0.125 nm, compute its theoretical density.")
for i,s in enumerate(['Cu','W','Ni','Al','Mo','Ag','Ta','Pt']):
    t = ["What is the lattice parameter of {n}?","Calculate the unit cell edge length of {n} from its atomic radius.","Find the cubic lattice constant of {n}."][i%3]
    q('crystal','cubic_lattice_parameter',{"structure":S(s),"R":R(s)}, t.format(n=names[s]))
q('crystal','lattice_parameter_from_density',{"structure":"FCC","rho":"8.96 g/cm^3","A":"63.55 g/mol"}, "What is the atomic radius of copper with a density of 8.96 g/cm^3 and an atomic weight of 63.55 g/mol?")
for s,n in [('Mg','magnesium'),('Cu','copper'),('Fe','iron'),('W','tungsten'),('Al','aluminium')]:
    q('crystal','atomic_packing_factor',{"structure":S(s)}, f"What is the atomic packing factor of {n}?")
for s,n in [('Zn','zinc'),('Ti','titanium'),('Mg','magnesium'),('Cd','cadmium')]:
    q('crystal','hcp_cell_density',{"a":a(s),"c":c(s),"A":A(s)}, f"Compute the density of {n} from its hexagonal unit cell dimensions.")
for s,hkl in [('Al',(2,2,0)),('Cu',(1,1,1)),('Ni',(2,0,0)),('Au',(3,1,1)),('W',(1,1,0)),('Mo',(2,1,1)),('Ag',(2,2,2)),('Pt',(3,3,1))]:
    h,k,l = hkl
    q('diffraction','d_spacing_cubic',{"a":a(s),"h":h,"k":k,"l":l}, f"What is the interplanar spacing of the ({h}{k}{l}) planes of {names[s]}?")
q('diffraction','d_spacing_cubic',{"a":a('Cr'),"h":3,"k":1,"l":0}, "Calculate d310 for chromium.")
q('diffraction','d_spacing_cubic',{"a":a('Pd'),"h":1,"k":1,"l":1}, "d-spacing of the {111} planes in palladium?")
q('diffraction','d_spacing_hexagonal',{"a":a('Mg'),"c":c('Mg'),"h":1,"k":0,"l":1}, "What is the interplanar spacing of the (101) planes of magnesium?")
q('diffraction','d_spacing_hexagonal',{"a":a('Zn'),"c":c('Zn'),"h":0,"k":0,"l":2}, "Compute the spacing of the (002) planes of zinc.")
# X-ray lines, International Tables Vol. C Table 4.2.2.1: Kα = (2 Kα1 + Kα2)/3
lines = {'Cu':(1.5405929,1.5444274,1.3922340),'Mo':(0.70931715,0.713607,0.632303),'Co':(1.788996,1.792835,1.620826),'Cr':(2.289760,2.293663,2.084920),'Fe':(1.936042,1.939980,1.756610)}
def ka(s): k1,k2,_=lines[s]; return f"{(2*k1+k2)/3!r} Å"
for s,d in [('Cu','0.2 nm'),('Mo','0.1431 nm'),('Co','0.2027 nm'),('Cr','0.25 nm'),('Fe','0.18 nm')]:
    q('diffraction','bragg_angle',{"d":d,"lam":ka(s),"n":1}, f"With {s} Kα radiation, at what Bragg angle do planes of spacing {d} diffract in the first order?")
q('diffraction','bragg_angle',{"d":"0.2 nm","lam":f"{lines['Cu'][0]!r} Å"}, "Planes spaced 0.2 nm apart are irradiated with Cu Kα1 X-rays. Find the Bragg angle.")
q('diffraction','bragg_angle',{"d":"0.15 nm","lam":f"{lines['Mo'][2]!r} Å"}, "Find the Bragg angle for Mo Kβ radiation on planes with d = 0.15 nm.")
q('diffraction','bragg_angle',{"d":"2.08 Å","lam":ka('Cu')}, "Using copper K-alpha radiation, find θ for d = 2.08 Å.")
q('diffraction','bragg_spacing',{"theta":"22.5","lam":ka('Cu')}, "A diffraction peak appears at θ = 22.5° with Cu Kα radiation. What is the interplanar spacing?")
q('diffraction','bragg_spacing',{"theta":"20.0","lam":ka('Mo'),"n":1}, "With Mo Kα X-rays a first-order reflection is seen at a Bragg angle of 20.0°. Find d.")
for s,hkl,rad in [('Au',(1,1,1),'Cu'),('Al',(2,0,0),'Cu'),('Cu',(2,2,0),'Mo'),('Ni',(1,1,1),'Co'),('Ag',(3,1,1),'Cu'),('Pt',(2,2,0),'Cr')]:
    h,k,l=hkl
    q('diffraction','cubic_reflection_angle',{"a":a(s),"h":h,"k":k,"l":l,"lam":ka(rad)}, f"At what angle does the ({h}{k}{l}) reflection of {names[s]} appear with {rad} Kα radiation?")
pol = [('polypropylene','C3H6','280 000 g/mol'),('PMMA','C5H8O2','150000 g/mol'),('polystyrene','C8H8','500,000 g/mol'),('PVC','C2H3Cl','62500 g/mol'),('PTFE','C2F4','1.0e6 g/mol'),('polyethylene','C2H4','200000 g/mol'),('PET','C10H8O4','40000 g/mol'),('nylon 6,6','C12H22N2O2','30000 g/mol'),('polyisoprene','C5H8','340000 g/mol'),('polybutadiene','C4H6','108000 g/mol'),('PS','C8H8','104000 g/mol'),('polycarbonate','C16H14O3','50800 g/mol'),('PAN','C3H3N','53000 g/mol'),('polychloroprene','C4H5Cl','88500 g/mol'),('poly(vinyl chloride)','C2H3Cl','75000 g/mol'),('nylon 6','C6H11NO','45000 g/mol')]
for i,(n,f,mn) in enumerate(pol):
    t = ["Calculate the degree of polymerization of a {n} with Mn = {m}.","What is the number-average degree of polymerization of {n} whose number-average molecular weight is {m}?","A sample of {n} has Mn = {m}. Find its degree of polymerization."][i%3]
    q('polymers','degree_of_polymerization',{"formula":f,"Mn":mn.replace('280 000','280000').replace('500,000','500000')}, t.format(n=n, m=mn))
# Callister Table 18.3 (band gap); Pierret Table 2.1 (density-of-states effective masses,
# optional inputs a named semiconductor fills as well)
semi = {'Si':(1.11,1.18,0.81,'silicon'),'Ge':(0.67,0.55,0.36,'germanium'),'GaAs':(1.42,0.066,0.52,'gallium arsenide')}
def masses(s): return {"me":f"{semi[s][1]!r}","mh":f"{semi[s][2]!r}"}
for s,(eg,me,mh,n) in semi.items():
    q('electronic','intrinsic_carrier_concentration',{"Eg":f"{eg} eV","T":"300 K",**masses(s)}, f"Using its band gap, estimate the intrinsic carrier concentration of {n} at 300 K.")
q('electronic','intrinsic_carrier_concentration',{"Eg":"1.11 eV","T":"300 K",**masses('Si')}, "What is n_i of Si at 300 K?")
q('electronic','intrinsic_carrier_concentration',{"Eg":"0.67 eV","T":"27 °C",**masses('Ge')}, "Estimate the intrinsic carrier concentration in Ge at 27 °C.")
q('electronic','intrinsic_carrier_concentration',{"Eg":"1.0 eV","T":"300 K",**masses('Si')}, "Taking the band gap of silicon as 1.0 eV, estimate its intrinsic carrier concentration at 300 K.")
# Callister Table 5.2
diff = [('carbon','γ-iron',2.3e-5,148.0,'1000 °C'),('carbon','α-iron',1.1e-6,87.4,'500 °C'),('zinc','copper',2.4e-5,189.0,'800 °C'),('copper','nickel',2.7e-5,256.0,'1000 K'),('nickel','copper',1.9e-4,230.0,'900 °C'),('magnesium','aluminium',1.2e-4,130.0,'400 °C'),('copper','aluminium',6.5e-5,136.0,'500 °C'),('carbon','iron',2.3e-5,148.0,'1100 °C'),('carbon','iron',1.1e-6,87.4,'600 °C'),('copper','copper',7.8e-5,211.0,'800 °C'),('iron','α-iron',2.8e-4,251.0,'700 °C'),('iron','γ-iron',5.0e-5,284.0,'1100 °C'),('aluminium','aluminium',2.3e-4,144.0,'500 °C'),('C','γ-Fe',2.3e-5,148.0,'950 °C')]
for i,(sol,host,d0,Q,T) in enumerate(diff):
    t = ["Compute the diffusion coefficient of {s} in {h} at {T}.","What is the diffusivity of {s} in {h} at {T}?","Calculate D for {s} diffusing in {h} at {T}."][i%3]
    q('diffusion','arrhenius_diffusivity',{"D0":f"{d0!r} m^2/s","Q":f"{Q!r} kJ/mol","T":T}, t.format(s=sol,h=host,T=T))
q('diffusion','arrhenius_diffusivity',{"D0":"2.3e-05 m^2/s","Q":"148.0 kJ/mol","T":"1200 K"}, "Carbon diffuses in γ-iron at 1200 K; what is D?")
def shannon(el, ch, cn):
    sp = Element(el).data['Shannon radii'][str(ch)][cn]
    v = sp['High Spin'] if len(sp) > 1 else next(iter(sp.values()))  # textbooks use the high-spin radius
    return float(v['ionic_radius'])
roman = {4:'IV',6:'VI',8:'VIII'}
cer = [('MgO','Mg',2,'O',-2,'rocksalt',6,6),('NaCl','Na',1,'Cl',-1,'rocksalt',6,6),('CaF2','Ca',2,'F',-1,'fluorite',8,4),('NiO','Ni',2,'O',-2,'rocksalt',6,6),('LiF','Li',1,'F',-1,'rocksalt',6,6),('CaO','Ca',2,'O',-2,'rocksalt',6,6),('KCl','K',1,'Cl',-1,'rocksalt',6,6),('FeO','Fe',2,'O',-2,'rocksalt',6,6)]
for f,cat,cc,an,ac,proto,ccn,acn in cer:
    q('crystal','radius_ratio_coordination',{"rc":f"{shannon(cat,cc,'VI')!r} Å","ra":f"{shannon(an,ac,'VI')!r} Å"}, f"Predict the coordination number of the cation in {f} from the radius ratio.")
    q('crystal','ceramic_density',{"prototype":proto,"rc":f"{shannon(cat,cc,roman[ccn])!r} Å","ra":f"{shannon(an,ac,roman[acn])!r} Å","Ac":A(cat),"Aa":A(an)}, f"Compute the theoretical density of {f}.")
q('crystal','ceramic_density',{"prototype":"rocksalt","rc":f"{shannon('Mg',2,'VI')!r} Å","ra":f"{shannon('O',-2,'VI')!r} Å","Ac":A('Mg'),"Aa":A('O')}, "Calculate the density of magnesium oxide from its crystal structure.")
q('crystal','radius_ratio_coordination',{"rc":f"{shannon('Mg',2,'VI')!r} Å","ra":f"{shannon('O',-2,'VI')!r} Å"}, "Predict the coordination number of Mg²⁺ in MgO.")
q('crystal','radius_ratio_coordination',{"rc":f"{shannon('Fe',3,'VI')!r} Å","ra":f"{shannon('O',-2,'VI')!r} Å"}, "From the radius ratio, what coordination number do you expect for Fe3+ surrounded by O2- ions?")
by = collections.defaultdict(list)
for t, l in out: by[t].append(l)
for t, ls in by.items():
    print("# " + t + ".tsv")
    print("\n".join(ls))
