# Prints a fourth set of "named" student questions and a few decoys, topic by topic
# ("# crystal.tsv" and its lines): elements, ions written as ions ("Ca2+ and O2-"),
# compounds, polymers by name or abbreviation, X-ray anode lines and diffusion couples, asked
# in homework sentences and as typed into a box. Expected values come from the packages
# (Debian's python3-ase and python3-pymatgen, run with /usr/bin/python3) and from handbook
# values typed here from the cited tables, never from the program's data file.
from named_sources import *
# Callister Table 5.2: D0 (m^2/s), Q (kJ/mol)
couple = {'Fe-aFe':(2.8e-4,251.0),'Cu-Cu':(7.8e-5,211.0),'Zn-Cu':(2.4e-5,189.0),'Cu-Ni':(2.7e-5,256.0),'Mg-Al':(1.2e-4,130.0),'Al-Al':(2.3e-4,144.0),'Cu-Al':(6.5e-5,136.0)}
def D(k, T): return diffusion(couple, k, T)
T = 'crystal'
q(T,'theoretical_density',{"structure":"FCC","A":A('Ni'),"R":R('Ni')},"Treating the atoms as hard spheres in an FCC cell, what density does nickel have?")
q(T,'theoretical_density',{"structure":"BCC","A":A('W'),"R":R('W')},"theoretical density of W?")
q(T,'cubic_lattice_parameter',{"structure":"FCC","R":R('Pt')},"What is the edge length of the cubic unit cell of platinum?")
q(T,'atomic_packing_factor',{"structure":"BCC"},"APF of tantalum?")
q(T,'hcp_cell_density',{"a":a('Mg'),"c":c('Mg'),"A":A('Mg')},"Compute the density of magnesium from the dimensions of its hexagonal unit cell.")
q(T,'lattice_parameter_from_density',{"structure":"BCC","rho":rho('V'),"A":A('V')},"From the density of vanadium, find its lattice parameter.")
q(T,'radius_ratio_coordination',{"rc":shannon('Ca',2,'VI'),"ra":shannon('O',-2,'VI')},"What coordination number do you expect for Ca2+ and O2- from the radius ratio?")
q(T,'radius_ratio_coordination',{"rc":shannon('Cs',1,'VI'),"ra":shannon('Cl',-1,'VI')},"Predict the coordination number for Cs+ and Cl− from their ionic radii.")
q(T,'radius_ratio_coordination',{"rc":shannon('Fe',2,'VI'),"ra":shannon('O',-2,'VI')},"rc/ra for Fe2+ and O2−, and the coordination number it predicts?")
q(T,'ceramic_density',{"prototype":"rocksalt","rc":shannon('Mn',2,'VI'),"ra":shannon('O',-2,'VI'),"Ac":A('Mn'),"Aa":A('O')},"Calculate the theoretical density of MnO, which has the rock salt structure.")
q(T,'ceramic_density',{"prototype":"rocksalt","rc":shannon('K',1,'VI'),"ra":shannon('Cl',-1,'VI'),"Ac":A('K'),"Aa":A('Cl')},"density of potassium chloride from its ionic radii?")
q(T,'planar_density',{"structure":"BCC","a":a('Mo'),"h":1,"k":1,"l":0},"Planar density of the (110) plane in molybdenum?")
T = 'defects'
q(T,'burgers_vector',{"structure":"FCC","a":a('Ni')},"Find the magnitude of the Burgers vector for nickel.")
q(T,'burgers_vector',{"structure":"BCC","a":a('Fe')},"|b| for α-Fe?")
q(T,'interstitial_site_size',{"structure":"FCC","R":R('Cu'),"site":"octahedral"},"What is the radius of the largest sphere that fits in an octahedral hole of copper?")
T = 'diffraction'
q(T,'bragg_angle',{"d":"0.2087 nm","lam":ka('Cu')},"At what angle θ do Cu Kα X-rays reflect from planes 0.2087 nm apart?")
q(T,'bragg_angle',{"d":"0.1172 nm","lam":ka('Cr')},"Chromium Kα radiation is diffracted by planes with d = 0.1172 nm. Find the Bragg angle.")
q(T,'cubic_reflection_angle',{"a":a('Ni'),"h":2,"k":0,"l":0,"lam":ka('Cu')},"At what 2θ does the (200) reflection of nickel appear with Cu Kα radiation?")
q(T,'d_spacing_cubic',{"a":a('Al'),"h":2,"k":2,"l":0},"d-spacing of the (220) planes in aluminium?")
q(T,'d_spacing_cubic',{"a":a('Si'),"h":1,"k":1,"l":1},"Calculate d111 for silicon.")
q(T,'structure_factor_cubic',{"structure":"FCC","h":1,"k":1,"l":0},"Will copper show a (110) reflection?")
q(T,'d_spacing_hexagonal',{"a":a('Zn'),"c":c('Zn'),"h":1,"k":0,"l":1},"spacing of the (101) planes in zinc?")
q(T,'bragg_spacing',{"theta":"24.6","lam":ka('Co')},"With Co Kα radiation a peak appears at θ = 24.6°. What interplanar spacing produced it?")
T = 'diffusion'
q(T,'arrhenius_diffusivity',D('Zn-Cu','800 °C'),"Compute the diffusion coefficient of zinc in copper at 800 °C.")
q(T,'arrhenius_diffusivity',D('Cu-Ni','1100 K'),"D for Cu in Ni @ 1100 K?")
q(T,'arrhenius_diffusivity',D('Al-Al','500 °C'),"What is the self-diffusion coefficient of aluminium at 500 °C?")
q(T,'arrhenius_diffusivity',D('Mg-Al','400 °C'),"Estimate the diffusivity of magnesium in aluminum at 400 °C.")
q(T,'arrhenius_diffusivity',D('Fe-aFe','700 °C'),"Diffusion coefficient of Fe in α-Fe at 700 °C?")
q(T,'arrhenius_diffusivity',D('Cu-Al','550 °C'),"How fast does copper diffuse in aluminium at 550 °C? Give D.")
T = 'polymers'
q(T,'degree_of_polymerization',{"formula":"C3H6","Mn":"300000 g/mol"},"What is the degree of polymerization of a polypropylene with Mn = 300 000 g/mol?")
q(T,'degree_of_polymerization',{"formula":"C8H8","Mn":"520 kg/mol"},"DP of polystyrene, Mn 520 kg/mol?")
q(T,'degree_of_polymerization',{"formula":"C5H8O2","Mn":"150000 g/mol"},"How many repeat units are in an average PMMA chain with Mn = 150,000 g/mol?")
q(T,'degree_of_polymerization',{"formula":"C16H14O3","Mn":"36000 g/mol"},"Compute the average number of repeat units in polycarbonate with a number-average molecular weight of 36,000 g/mol.")
q(T,'degree_of_polymerization',{"formula":"C2H4","Mn":"250000 g/mol"},"polyethylene, Mn = 250,000 g/mol → DP?")
T = 'electronic'
# Callister Table 18.3: band gaps at room temperature
q(T,'intrinsic_carrier_concentration',{"Eg":"2.40 eV","T":"300 K"},"Intrinsic carrier density in CdS at room temperature (300 K)?")
q(T,'intrinsic_carrier_concentration',{"Eg":"1.35 eV","T":"300 K"},"Estimate n_i of indium phosphide at 300 K from its band gap.")
T = 'mechanical'
q(T,'isotropic_elastic_constants',{"E":E_('Zn'),"nu":nu('Zn')},"Estimate the shear modulus of zinc from E and ν.")
# 80 °C is above the room temperature the tabled E and α are for: the reader asks for them.
q(T,'thermal_stress',{"dT":"60 K"},"A silver strip held rigidly at both ends is heated from 20 °C to 80 °C. What thermal stress develops?")
T = 'thermal'
q(T,'linear_thermal_expansion',{"alpha":alpha('Ag'),"L0":"2.5 m","dT":"150 K"},"How much does a 2.5 m silver rod lengthen when heated by 150 °C?")
q(T,'volumetric_thermal_expansion',{"alpha":alpha('Zn'),"V0":"200 cm^3","dT":"80 K"},"By how much does the volume of a 200 cm³ block of zinc grow when it is heated by 80 K?")
q(T,'wiedemann_franz',{"rho":resist('Ni'),"T":"300 K"},"Estimate the thermal conductivity of nickel at 300 K by the Wiedemann–Franz law.")
# decoys: an inverse no formula covers, a property the data does not hold
decoy('mechanical','hall_petch',"a grain size for a hardness (no formula relates them)","What grain size gives a brass a Brinell hardness of 150 HB?")
decoy('diffusion','diffusion_time_to_concentration',"a carburizing time for a case hardness (no formula gives hardness)","How long must a 1020 steel be carburized at 930 °C to reach a case hardness of 60 HRC at a depth of 0.5 mm?")
decoy('thermal','wiedemann_franz',"the thermal diffusivity of a named metal, which no capability gives","What is the thermal diffusivity of copper at 300 K?")
decoy('mechanical','isotropic_elastic_constants',"the tensile strength of a named metal, which the data does not hold","What is the tensile strength of annealed nickel?")
decoy('polymers','degree_of_polymerization',"the glass transition temperature of a named polymer, which no capability gives","What is the glass transition temperature of polystyrene?")
decoy('electronic','intrinsic_carrier_concentration',"the dielectric constant of a named semiconductor, which no capability gives","What is the dielectric constant of GaAs?")
decoy('fracture','critical_crack_length',"a crack length for a fatigue life (no formula gives the number of cycles)","What initial crack length gives a fatigue life of 10^6 cycles at a stress range of 200 MPa in a steel with K_IC = 40 MPa√m?")
print_rows()
