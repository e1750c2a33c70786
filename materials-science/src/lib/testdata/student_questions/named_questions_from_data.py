# Prints more "named" student questions, topic by topic ("# crystal.tsv" and its lines),
# with each expected value read from the built-in data file. Where the data holds no value
# for the situation (a temperature away from room temperature, two sources that disagree),
# the question leaves that input out of its expected inputs: the reader must ask for it.
import json, collections
import os
d = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../../materials/materials.json')))
E = {e['symbol']: e for e in d['elements']}
I = {(i['symbol'], i['charge']): i for i in d['ions']}
C = {c['formula']: c for c in d['ceramics']}
P = {p['names'][0]: p for p in d['polymers']}
S = {s['formula']: s for s in d['semiconductors']}
Rd = {r['anode']: r for r in d['radiation']}
Df = {(x['solute'], x['host'], x['host_phase']): x for x in d['diffusion']}
def ph(s, i=0): return E[s]['phases'][i]
def st(s, i=0): return ph(s, i)['structure']
def A(s): return f"{E[s]['A']['value']!r} g/mol"
def R(s, i=0): return f"{ph(s, i)['R']['value']!r} Å"
def a(s, i=0): return f"{ph(s, i)['a']['value']!r} Å"
def c(s, i=0):
    v = ph(s, i)['c']; v = v['value'] if isinstance(v, dict) else v
    return f"{v!r} Å"
def prop(s, k):
    p = E[s][k]; u = {'g/cm^3': 'g/cm^3', 'K': 'K', 'GPa': 'GPa', '1': '', '1/K': '1/K', 'ohm*m': 'ohm*m', 'W/(m*K)': 'W/(m*K)'}[p['unit']]
    return (f"{p['value']!r} {u}").strip()
def ion(s, ch, cn=6):
    for r in I[(s, ch)]['radii']:
        if r['CN'] == cn: return f"{r['r']!r} Å"
    raise KeyError((s, ch, cn))
def ka(an):
    r = Rd[an]
    assert abs(r['Ka']['value'] - (2*r['Ka1']['value'] + r['Ka2']['value'])/3) < 1e-12
    return f"{r['Ka']['value']!r} Å"
    return f"{(2*r['Ka1']['value'] + r['Ka2']['value'])/3!r} Å"
def line(an, k): return f"{Rd[an][k]['value']!r} Å"
out = collections.defaultdict(list)
def q(topic, key, exp, text):
    out[topic].append(f"{key}\tnamed\t{json.dumps(exp, ensure_ascii=False, separators=(',',':'))}\t{text}")
T = 'crystal'
q(T,'theoretical_density',{"structure":st('Ni'),"A":A('Ni'),"R":R('Ni')},"What is nickel's theoretical density?")
q(T,'theoretical_density',{"structure":st('Mo'),"A":A('Mo'),"R":R('Mo')},"Calculate the theoretical density for Mo.")
q(T,'theoretical_density',{"structure":st('Cu'),"A":A('Cu'),"R":R('Cu')},"A copper crystal is FCC. Compute its density from the unit cell.")
q(T,'theoretical_density',{"structure":st('Fe'),"A":A('Fe'),"R":R('Fe')},"Compute the theoretical density of iron at 25 °C.")
q(T,'theoretical_density',{"structure":st('Pt'),"A":A('Pt'),"R":R('Pt')},"How dense is platinum according to its crystal structure and atomic radius?")
q(T,'theoretical_density',{"structure":st('Cr'),"A":A('Cr'),"R":"0.125 nm"},"Chromium has an atomic radius of 0.125 nm. Calculate its density.")
q(T,'cubic_lattice_parameter',{"structure":st('Au'),"R":R('Au')},"Determine the unit cell edge length for gold.")
q(T,'cubic_lattice_parameter',{"structure":st('Fe'),"R":R('Fe')},"What is the lattice parameter of α-Fe?")
q(T,'cubic_lattice_parameter',{"structure":st('Nb'),"R":R('Nb')},"Calculate a for Nb from its atomic radius.")
q(T,'atomic_packing_factor',{"structure":st('Ni')},"Compute the APF of nickel.")
q(T,'atomic_packing_factor',{"structure":st('Zn')},"What fraction of the volume of a zinc crystal is occupied by atoms?")
q(T,'atomic_packing_factor',{"structure":st('Ta')},"atomic packing factor of Ta")
q(T,'hcp_cell_density',{"a":a('Co'),"c":c('Co'),"A":A('Co')},"Calculate the density of cobalt (HCP) from its lattice parameters.")
q(T,'hcp_cell_density',{"a":a('Be'),"c":c('Be'),"A":A('Be')},"Compute the density of beryllium from its hexagonal cell.")
q(T,'lattice_parameter_from_density',{"structure":st('Cu'),"rho":prop('Cu','density'),"A":A('Cu')},"From its density and atomic weight, compute the atomic radius of copper.")
q(T,'lattice_parameter_from_density',{"structure":st('W'),"rho":prop('W','density'),"A":A('W')},"Using the density of tungsten, find its lattice parameter.")
q(T,'linear_density',{"structure":st('Cu'),"a":a('Cu'),"u":1,"v":1,"w":0},"What is the linear density along [110] in copper?")
q(T,'planar_density',{"structure":st('W'),"a":a('W'),"h":1,"k":1,"l":0},"Compute the planar density of the (110) plane in tungsten.")
q(T,'planar_density',{"structure":st('Al'),"a":a('Al'),"h":1,"k":1,"l":1},"Planar density of (111) for Al?")
q(T,'radius_ratio_coordination',{"rc":ion('Mg',2),"ra":ion('O',-2)},"What coordination number does the Mg²⁺ ion take next to O²⁻, judging by the radius ratio?")
q(T,'radius_ratio_coordination',{"rc":ion('Na',1),"ra":ion('Cl',-1)},"Using ionic radii, predict the coordination of Na+ in NaCl.")
q(T,'radius_ratio_coordination',{"rc":ion('Al',3),"ra":ion('O',-2)},"Predict the coordination number of aluminium in Al2O3 from the cation–anion radius ratio.")
q(T,'ceramic_density',{"prototype":"rocksalt","rc":ion('Mg',2),"ra":ion('O',-2),"Ac":A('Mg'),"Aa":"15.9994 g/mol"},"Compute the theoretical density of MgO (rock salt).")
q(T,'ceramic_density',{"prototype":"rocksalt","rc":ion('Ca',2),"ra":ion('O',-2),"Ac":A('Ca'),"Aa":"15.9994 g/mol"},"What is the density of lime (CaO) computed from its ionic radii?")
q(T,'ceramic_density',{"prototype":"rocksalt","rc":ion('K',1),"ra":ion('Cl',-1),"Ac":A('K'),"Aa":"35.453 g/mol"},"What is the theoretical density of potassium chloride?")
T = 'defects'
q(T,'burgers_vector',{"structure":st('Cu'),"a":a('Cu')},"What is the magnitude of the Burgers vector in copper?")
q(T,'burgers_vector',{"structure":st('Fe'),"a":a('Fe')},"Burgers vector of a dislocation in α-iron?")
q(T,'interstitial_site_size',{"structure":st('Fe'),"R":R('Fe'),"site":"octahedral"},"What is the radius of the largest atom that fits in an octahedral site of α-iron?")
q(T,'vacancy_concentration',{"Qv":"0.9 eV","T":"1000 °C","A":A('Cu')},"Calculate the equilibrium number of vacancies per cubic metre for copper at 1000 °C; the energy for vacancy formation is 0.9 eV/atom.")
q(T,'vacancy_concentration',{"Qv":"0.68 eV","T":"500 °C","A":A('Al')},"For aluminium at 500 °C with Qv = 0.68 eV, how many vacancies per m³?")
T = 'diffraction'
q(T,'d_spacing_cubic',{"a":a('V'),"h":2,"k":0,"l":0},"Find the (200) interplanar spacing in vanadium.")
q(T,'d_spacing_cubic',{"a":a('Pb'),"h":1,"k":1,"l":1},"the spacing between (111) planes of lead?")
q(T,'d_spacing_hexagonal',{"a":a('Ti'),"c":c('Ti'),"h":1,"k":0,"l":0},"Compute the (100) spacing of α-titanium.")
q(T,'cubic_reflection_angle',{"a":a('Au'),"h":1,"k":1,"l":1,"lam":ka('Cu')},"At what angle does the (111) reflection of gold appear with Cu Kα radiation?")
q(T,'cubic_reflection_angle',{"a":a('Fe'),"h":1,"k":1,"l":0,"lam":ka('Co')},"Find the diffraction angle 2θ of the (110) peak of α-iron with Co Kα X-rays.")
q(T,'cubic_reflection_angle',{"a":a('Mo'),"h":2,"k":1,"l":1,"lam":ka('Mo')},"For molybdenum irradiated with Mo K-alpha, where does the (211) reflection occur?")
q(T,'cubic_reflection_angle',{"a":a('Cu'),"h":2,"k":0,"l":0,"lam":line('Cu','Ka1')},"Compute the Bragg angle of copper's (200) reflection using Cu Kα1.")
q(T,'bragg_angle',{"d":"0.1246 nm","lam":ka('Cr'),"n":1},"Chromium Kα radiation falls on planes 0.1246 nm apart: first-order diffraction angle?")
q(T,'bragg_spacing',{"theta":"34.5","lam":ka('Fe')},"Using Fe Kα X-rays a reflection is found at θ = 34.5°. What is d?")
q(T,'structure_factor_cubic',{"structure":st('Al'),"h":1,"k":0,"l":0},"Is the (100) reflection present for aluminium?")
q(T,'allowed_reflections_cubic',{"structure":st('W'),"count":"4"},"List the first 4 reflections for tungsten.")
T = 'diffusion'
q(T,'arrhenius_diffusivity',{"D0":f"{Df[('C','Fe','γ')]['D0']['value']!r} m^2/s","Q":f"{Df[('C','Fe','γ')]['Q']['value']!r} kJ/mol","T":"950 °C"},"Carbon diffusing into γ-iron at 950 °C: what is D?")
q(T,'arrhenius_diffusivity',{"D0":f"{Df[('Cu','Cu','')]['D0']['value']!r} m^2/s","Q":f"{Df[('Cu','Cu','')]['Q']['value']!r} kJ/mol","T":"800 °C"},"What is the self-diffusion coefficient in copper at 800 °C?")
q(T,'arrhenius_diffusivity',{"D0":f"{Df[('Zn','Cu','')]['D0']['value']!r} m^2/s","Q":f"{Df[('Zn','Cu','')]['Q']['value']!r} kJ/mol","T":"1100 K"},"Find the diffusivity of Zn in Cu at 1100 K.")
q(T,'arrhenius_diffusivity',{"D0":f"{Df[('C','Fe','α')]['D0']['value']!r} m^2/s","Q":f"{Df[('C','Fe','α')]['Q']['value']!r} kJ/mol","T":"700 K"},"Diffusion coefficient for C in BCC iron at 700 K?")
T = 'electronic'
q(T,'intrinsic_carrier_concentration',{"Eg":f"{S['GaP']['Eg']['value']!r} eV","T":"300 K"},"Estimate the intrinsic carrier concentration of GaP at room temperature (300 K).")
q(T,'intrinsic_carrier_concentration',{"Eg":f"{S['InSb']['Eg']['value']!r} eV","T":"300 K"},"What is the intrinsic carrier density in indium antimonide at 300 K?")
q(T,'fermi_energy_free_electron',{"rho":prop('Cu','density'),"A":A('Cu'),"valence":"1"},"Compute the free-electron Fermi energy of copper, which has one valence electron per atom.")
T = 'mechanical'
q(T,'isotropic_elastic_constants',{"E":prop('Ni','E'),"nu":prop('Ni','nu')},"Estimate the shear modulus of nickel from its elastic modulus and Poisson's ratio.")
q(T,'elastic_deformation_of_a_rod',{"nu":prop('Cu','nu'),"F":"5000 N","d0":"10 mm","l0":"300 mm"},"A copper rod 300 mm long and 10 mm in diameter is pulled with 5000 N. How much does it elongate elastically?")
q(T,'thermal_stress',{"E":prop('Al','E'),"alpha":prop('Al','alpha'),"dT":"-100 K"},"An aluminium rod held between rigid walls is cooled by 100 °C. What thermal stress develops?")
T = 'thermal'
q(T,'linear_thermal_expansion',{"alpha":prop('Al','alpha'),"L0":"0.5 m","dT":"80 K"},"How much does a 0.5 m aluminium bar lengthen when heated by 80 °C?")
q(T,'linear_thermal_expansion',{"L0":"2 m","dT":"150 K"},"A 2 m nickel wire is heated from 20 °C to 170 °C. Find its change in length.")
q(T,'volumetric_thermal_expansion',{"alpha":prop('Cu','alpha'),"V0":"1 cm^3","dT":"200 K"},"What is the volume change of 1 cm^3 of copper heated through 200 °C?")
q(T,'wiedemann_franz',{"rho":prop('Cu','rho_e'),"T":"300 K"},"Use the Wiedemann–Franz law to estimate the thermal conductivity of copper at 300 K.")
T = 'transformations'
q(T,'homogeneous_nucleation',{"Tm":prop('Ni','Tm'),"T":"1455 K","dHf":"-2.53e9 J/m^3","gamma":"0.255 J/m^2"},"For the solidification of nickel at 1455 K, with ΔHf = -2.53e9 J/m^3 and γ = 0.255 J/m^2, find the critical radius.")
T = 'polymers'
q(T,'degree_of_polymerization',{"formula":P['polystyrene']['formula'],"Mn":"300000 g/mol"},"What is the degree of polymerization of polystyrene (PS) with Mn = 300 000 g/mol?")
q(T,'degree_of_polymerization',{"formula":P['polytetrafluoroethylene']['formula'],"Mn":"500000 g/mol"},"Teflon with a number-average molecular weight of 500,000 g/mol: degree of polymerization?")
q(T,'degree_of_polymerization',{"formula":P['poly(vinylidene fluoride)']['formula'],"Mn":"120000 g/mol"},"Find the DP of PVDF, Mn = 120000 g/mol.")
q(T,'degree_of_polymerization',{"formula":P['polyoxymethylene']['formula'],"Mn":"45 kg/mol"},"How many repeat units are in an average acetal chain of Mn 45 kg/mol?")
q(T,'degree_of_polymerization',{"formula":P['polyisoprene']['formula'],"Mn":"200000 g/mol"},"Natural rubber has Mn = 200000 g/mol; compute its degree of polymerization.")
for t, ls in out.items():
    print("# " + t + ".tsv")
    print("\n".join(ls))
