# Prints a third set of "named" student questions, topic by topic ("# crystal.tsv" and its
# lines): the phase names, structure words and alloy wordings students write ("alpha
# titanium", "austenite", "C in α-Fe", "an aluminium bar", "a 2.5 kg ingot"). Expected values
# come from the packages (Debian's python3-ase and python3-pymatgen, run with
# /usr/bin/python3) and from the handbook values typed here from the cited tables, never
# from the program's data file. An input the data must not fill is left out of the expected
# inputs (the reader asks for it); a decoy's third column says what it asks.
from named_sources import *
# Callister Table 5.2: D0 (m^2/s), Q (kJ/mol)
couple = {'C-aFe':(1.1e-6,87.4),'C-gFe':(2.3e-5,148.0),'Fe-aFe':(2.8e-4,251.0),'Fe-gFe':(5.0e-5,284.0),'Cu-Cu':(7.8e-5,211.0),'Zn-Cu':(2.4e-5,189.0),'Ni-Cu':(1.9e-4,230.0),'Cu-Ni':(2.7e-5,256.0),'Mg-Al':(1.2e-4,130.0),'Al-Al':(2.3e-4,144.0)}
def D(k, T): return diffusion(couple, k, T)
T = 'crystal'
# Titanium below 882 °C is HCP (α); its hard-sphere density takes the structure and the radius a/2.
ti = {"structure":"HCP","A":A('Ti'),"R":R('Ti')}
# Titanium's and zirconium's c/a is 3 % off the ideal: the theoretical density is the measured
# cell's unless the question asks the hard-sphere model.
q(T,'hcp_cell_density',{"a":a('Ti'),"c":c('Ti'),"A":A('Ti')},"Compute the theoretical density of alpha titanium.")
q(T,'hcp_cell_density',{"a":a('Ti'),"c":c('Ti'),"A":A('Ti')},"What is the theoretical density of α-Ti?")
q(T,'theoretical_density',ti,"Calculate the density of HCP titanium, treating the atoms as hard spheres.")
q(T,'hcp_cell_density',{"a":a('Zr'),"c":c('Zr'),"A":A('Zr')},"theoretical density of alpha zirconium?")
q(T,'theoretical_density',{"structure":"BCC","A":A('Fe'),"R":R('Fe')},"Compute the theoretical density of ferrite (α-iron).")
q(T,'theoretical_density',{"structure":"FCC","A":A('Fe')},"Compute the theoretical density of γ-iron at 1000 °C.")
q(T,'theoretical_density',{"structure":"FCC","A":A('Cu'),"R":"0.128 nm"},"Copper has an atomic radius of 0.128 nm; what is its theoretical density?")
q(T,'cubic_lattice_parameter',{"structure":"BCC","R":R('Fe')},"What is the unit cell edge of α-Fe?")
q(T,'cubic_lattice_parameter',{"structure":"FCC","R":R('Pb')},"Find the lattice constant of lead from its atomic radius.")
q(T,'atomic_packing_factor',{"structure":"BCC"},"What is the APF of chromium?")
q(T,'hcp_cell_density',{"a":a('Ti'),"c":c('Ti'),"A":A('Ti')},"Compute the density of alpha titanium from its measured lattice parameters a and c.")
q(T,'lattice_parameter_from_density',{"structure":"BCC","rho":rho('Mo'),"A":A('Mo')},"From its density and atomic weight, calculate the lattice parameter of molybdenum.")
q(T,'planar_density',{"structure":"FCC","a":a('Ni'),"h":1,"k":0,"l":0},"Planar density of the (100) plane of nickel?")
q(T,'linear_density',{"structure":"BCC","a":a('W'),"u":1,"v":1,"w":1},"Linear density along [111] in tungsten?")
# Shannon radii, six-coordinated for a radius ratio; each ion's own coordination for a density
q(T,'radius_ratio_coordination',{"rc":shannon('Na',1,'VI'),"ra":shannon('Cl',-1,'VI')},"NaCl: radius ratio and coordination number?")
q(T,'radius_ratio_coordination',{"rc":shannon('Mg',2,'VI'),"ra":shannon('O',-2,'VI')},"Use the radius ratio of Mg2+ and O2- to predict the coordination number.")
q(T,'radius_ratio_coordination',{"rc":shannon('K',1,'VI'),"ra":shannon('Cl',-1,'VI')},"What coordination does the cation take in potassium chloride, by the radius ratio rule?")
q(T,'radius_ratio_coordination',{"rc":"0.069 nm","ra":shannon('O',-2,'VI')},"Ni2+ has a radius of 0.069 nm. Predict its coordination number in NiO.")
# Shannon's table holds no eight-coordinated Cl-: the density asks for the anion's radius
q(T,'ceramic_density',{"prototype":"CsCl","rc":shannon('Cs',1,'VIII'),"Ac":A('Cs'),"Aa":A('Cl')},"Compute the theoretical density of CsCl.")
q(T,'ceramic_density',{"prototype":"rocksalt","rc":shannon('Li',1,'VI'),"ra":shannon('F',-1,'VI'),"Ac":A('Li'),"Aa":A('F')},"What is the density of lithium fluoride (rock salt structure) from its ionic radii?")
# A BCC to FCC change: two radii named by the phases
q(T,'polymorphic_volume_change',{"R_bcc":"0.1241 nm","R_fcc":"0.1269 nm"},"Iron (r = 0.1241 nm as BCC, 0.1269 nm as FCC) transforms from BCC to FCC on heating. What is the percentage volume change?")
q(T,'polymorphic_volume_change',{"R_bcc":"0.1241 nm","R_fcc":"0.1269 nm"},"The atomic radius of α-Fe is 0.1241 nm and that of γ-Fe is 0.1269 nm. Find the volume change when α-Fe transforms to γ-Fe.")
q(T,'polymorphic_volume_change',{"R_bcc":"0.1258 nm","R_fcc":"0.1292 nm"},"Ferrite has an atomic radius of 0.1258 nm and austenite 0.1292 nm. Calculate the percent volume change on the ferrite to austenite transformation.")
q(T,'polymorphic_volume_change',{"R_bcc":"0.1258 nm","R_fcc":"0.1292 nm"},"What volume change accompanies the BCC→FCC transformation of iron (R = 0.1258 nm in BCC, 0.1292 nm in FCC)?")
T = 'defects'
q(T,'burgers_vector',{"structure":"FCC","a":a('Al')},"Burgers vector magnitude for aluminium?")
q(T,'interstitial_site_size',{"structure":"BCC","R":R('Fe'),"site":"tetrahedral"},"How large an interstitial atom fits in a tetrahedral site of ferrite?")
# The density tabled is a room-temperature one: at 1200 K it is asked for.
q(T,'vacancy_concentration',{"A":A('Ni'),"Qv":"1.6 eV","T":"1200 K"},"Calculate the number of vacancies per cubic metre in nickel at 1200 K; Qv = 1.6 eV.")
T = 'diffraction'
q(T,'bragg_angle',{"d":"0.1431 nm","lam":ka('Cu'),"n":1},"Copper Kα X-rays strike planes spaced 0.1431 nm apart. At what angle is the first-order reflection?")
q(T,'bragg_angle',{"d":"0.2338 nm","lam":f"{lines['Cu'][0]!r} Å"},"Bragg angle for CuKα1 on d = 0.2338 nm?")
q(T,'bragg_spacing',{"theta":"20.3","lam":ka('Mo')},"With molybdenum K-alpha radiation a peak is seen at θ = 20.3°. Interplanar spacing?")
q(T,'d_spacing_cubic',{"a":a('Fe'),"h":2,"k":1,"l":1},"What is d211 for α-iron?")
q(T,'d_spacing_hexagonal',{"a":a('Ti'),"c":c('Ti'),"h":0,"k":0,"l":2},"Interplanar spacing of the (002) planes of alpha titanium?")
q(T,'cubic_reflection_angle',{"a":a('Cr'),"h":1,"k":1,"l":0,"lam":ka('Cu')},"Where does the (110) peak of chromium appear with Cu Kα radiation?")
q(T,'cubic_reflection_angle',{"a":a('Al'),"h":1,"k":1,"l":1,"lam":ka('Co')},"For aluminium and cobalt Kα X-rays, find the diffraction angle of the (111) reflection.")
q(T,'structure_factor_cubic',{"structure":"BCC","h":1,"k":1,"l":1},"Does the (111) reflection appear for α-Fe?")
T = 'diffusion'
q(T,'arrhenius_diffusivity',D('C-aFe','500 °C'),"What is the diffusion coefficient of C in α-Fe at 500 °C?")
q(T,'arrhenius_diffusivity',D('C-gFe','1000 °C'),"Diffusivity of carbon in austenite at 1000 °C?")
q(T,'arrhenius_diffusivity',D('C-aFe','600 °C'),"Compute D for carbon diffusing in ferrite at 600 °C.")
q(T,'arrhenius_diffusivity',D('Fe-gFe','1150 °C'),"Calculate the self-diffusion coefficient of iron in γ-Fe at 1150 °C.")
q(T,'arrhenius_diffusivity',D('Ni-Cu','1000 K'),"D of Ni in Cu at 1000 K?")
q(T,'arrhenius_diffusivity',{"T":"900 °C"},"What is the diffusivity of carbon in a 1020 steel at 900 °C?")
decoy(T,'arrhenius_diffusivity',"the diffusion coefficient of a couple the data does not hold, with no D0 or Q stated","What is the diffusion coefficient of hydrogen in palladium at 300 K?")
T = 'mechanical'
q(T,'isotropic_elastic_constants',{"E":E_('W'),"nu":nu('W')},"Estimate the shear modulus of tungsten.")
q(T,'thermal_stress',{"E":E_('Ni'),"alpha":alpha('Ni'),"dT":"-80 K"},"A nickel bar clamped at both ends is cooled by 80 °C. What thermal stress results?")
q(T,'thermal_stress',{"dT":"50 K"},"A steel rail fixed between rigid supports is heated by 50 °C. Thermal stress?")
q(T,'elastic_deformation_of_a_rod',{"E":E_('Ni'),"nu":nu('Ni'),"F":"20 kN","d0":"12 mm","l0":"250 mm"},"A nickel rod 250 mm long and 12 mm in diameter carries 20 kN. Find its elongation and the change in diameter.")
decoy(T,'isotropic_elastic_constants',"the hardness of a named metal, which no capability gives","What is the Brinell hardness of annealed copper?")
T = 'thermal'
q(T,'linear_thermal_expansion',{"alpha":alpha('Al'),"L0":"1.2 m","dT":"60 K"},"An aluminium bar 1.2 m long is heated by 60 °C. How much longer does it get?")
q(T,'linear_thermal_expansion',{"alpha":alpha('W'),"L0":"150 mm","dT":"40 K"},"How much does a 150 mm tungsten filament support lengthen when warmed by 40 K?")
q(T,'linear_thermal_expansion',{"L0":"10 m","dT":"25 K"},"A 10 m 1020 steel beam warms by 25 °C. Change in length?")
q(T,'volumetric_thermal_expansion',{"alpha":alpha('Pb'),"V0":"500 cm^3","dT":"100 K"},"By how much does the volume of 500 cm^3 of lead grow when heated by 100 °C?")
T = 'electronic'
# Callister Table 18.3: band gaps at room temperature
# Pierret Table 2.1: density-of-states effective masses at 300 K, which a named semiconductor fills too
q(T,'intrinsic_carrier_concentration',{"Eg":"1.11 eV","T":"300 K","me":"1.18","mh":"0.81"},"n_i for silicon at 300 K?")
q(T,'intrinsic_carrier_concentration',{"Eg":"1.42 eV","T":"300 K","me":"0.066","mh":"0.52"},"Estimate the intrinsic carrier concentration of GaAs at room temperature, 300 K.")
q(T,'intrinsic_carrier_concentration',{"T":"500 K"},"Estimate the intrinsic carrier concentration of germanium at 500 K.")
decoy(T,'intrinsic_carrier_concentration',"the electrical conductivity of a named metal, which no capability gives","What is the electrical conductivity of pure silver?")
T = 'polymers'
q(T,'degree_of_polymerization',{"formula":"C2H3Cl","Mn":"90000 g/mol"},"PVC with Mn = 90,000 g/mol: degree of polymerization?")
q(T,'degree_of_polymerization',{"formula":"C2F4","Mn":"250000 g/mol"},"How many repeat units does an average PTFE chain of number-average molecular weight 250 000 g/mol have?")
q(T,'degree_of_polymerization',{"formula":"C2H4","Mn":"1.2e6 g/mol"},"Find the degree of polymerization of a UHMW polyethylene with Mn = 1.2 × 10^6 g/mol.")
q(T,'degree_of_polymerization',{"formula":"C12H22N2O2","Mn":"22600 g/mol"},"DP of nylon 6,6, Mn = 22,600 g/mol?")
T = 'phase'
q(T,'lever_rule',{"C0":"35","C1":"31.5","C2":"42.5","mass":"2.5 kg"},"A 2.5 kg ingot of a Cu–35 wt% Ni alloy is held at 1250 °C, where the liquid holds 31.5 wt% Ni and the α phase 42.5 wt% Ni. What mass of each phase is present?")
q(T,'lever_rule',{"C0":"40","C1":"32","C2":"45"},"For a 40 wt% Ni alloy at 1270 °C the liquid is 32 wt% Ni and the solid α 45 wt% Ni. Find the mass fractions of the phases.")
q(T,'lever_rule',{"C0":"40","C1":"32","C2":"45","mass":"2.5 kg"},"A 2.5 kg ingot of the alloy (40 wt% Ni) at 1270 °C: liquid 32 wt% Ni, α 45 wt% Ni. Mass of α?")
q(T,'iron_carbon_microconstituents',{"C0":"0.35"},"How much proeutectoid ferrite forms in a 0.35 wt% C steel?")
print_rows()
