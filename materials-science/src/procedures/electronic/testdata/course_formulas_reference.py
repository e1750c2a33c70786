# The course formulas of conduction, dielectrics, magnetism, light, corrosion and ionic
# bonding, written from the textbook equations: for each formula, random admissible values
# of every quantity but one, and that one computed from them. The test solves each formula
# for every one of its quantities from the others and compares with these points.
#
# Input lines: "key<TAB>seed<TAB>count". Output: one line per input line, the points joined
# by ";", each point "name=hexbits,..." in the formula's own symbol names.
import math
import random
import struct
import sys

E_CHARGE = 1.602176634e-19        # C
EPS0 = 8.8541878188e-12           # F/m (CODATA 2022)
MU0 = 1.25663706127e-6            # H/m (CODATA 2022)
PLANCK = 6.62607015e-34           # J s
LIGHT = 299792458.0               # m/s
BOHR_MAGNETON = 9.2740100657e-24  # J/T (CODATA 2022)
FARADAY = 6.02214076e23 * 1.602176634e-19  # C/mol
AVOGADRO = 6.02214076e23           # 1/mol
GAS_CONSTANT = 6.02214076e23 * 1.380649e-23  # J/(mol K)


def logu(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def draw(key, rng):
    u = rng.uniform
    g = lambda lo, hi: logu(rng, lo, hi)
    if key == 'conductivity_resistivity_relation':
        rho = g(1e-9, 1e6)
        return dict(rho=rho, sigma=1.0 / rho)
    if key == 'resistance_relation':
        rho, l, A = g(1e-9, 1e3), g(1e-3, 100), g(1e-9, 1e-2)
        return dict(rho=rho, l=l, A=A, R=rho * l / A)
    if key == 'ohms_law_relation':
        I, R = g(1e-6, 100), g(1e-3, 1e6)
        return dict(I=I, R=R, V=I * R)
    if key == 'saturation_magnetization_density_relation':
        n_B, rho, A = g(0.1, 8), g(1e3, 2.5e4), g(0.005, 0.3)
        N = rho * AVOGADRO / A  # atoms per cubic metre
        return dict(n_B=n_B, rho=rho, A=A, M_s=n_B * BOHR_MAGNETON * N)
    if key == 'saturation_induction_relation':
        n_B, rho, A = g(0.1, 8), g(1e3, 2.5e4), g(0.005, 0.3)
        N = rho * AVOGADRO / A  # atoms per cubic metre
        return dict(n_B=n_B, rho=rho, A=A, B_s=MU0 * n_B * BOHR_MAGNETON * N)
    if key == 'current_density_relation':
        I, A = g(1e-6, 100), g(1e-9, 1e-2)
        return dict(I=I, A=A, J=I / A)
    if key == 'current_density_field_relation':
        sigma, E = g(1e-6, 1e8), g(1e-3, 1e6)
        return dict(sigma=sigma, E=E, J=sigma * E)
    if key == 'electric_field_relation':
        V, l = g(1e-3, 1e4), g(1e-6, 10)
        return dict(V=V, l=l, E=V / l)
    if key == 'drift_velocity_relation':
        mu_e, E = g(1e-4, 10), g(1, 1e6)
        return dict(mu_e=mu_e, E=E, v_d=mu_e * E)
    if key == 'hole_drift_velocity_relation':
        mu_h, E = g(1e-4, 10), g(1, 1e6)
        return dict(mu_h=mu_h, E=E, v_d=mu_h * E)
    if key == 'round_wire_current_relation':
        I, d = g(1e-6, 100), g(1e-5, 0.05)
        return dict(I=I, d=d, J=I / (math.pi * d ** 2 / 4))
    if key == 'metal_conductivity_relation':
        n, mu_e = g(1e27, 3e29), g(1e-4, 1e-2)
        return dict(n=n, mu_e=mu_e, sigma=n * E_CHARGE * mu_e)
    if key == 'semiconductor_conductivity_relation':
        n, p, mu_e, mu_h = g(1e21, 1e22), g(1e21, 1e22), g(0.1, 0.4), g(0.03, 0.1)
        return dict(n=n, p=p, mu_e=mu_e, mu_h=mu_h, sigma=n * E_CHARGE * mu_e + p * E_CHARGE * mu_h)
    if key == 'intrinsic_conductivity_relation':
        ni, mu_e, mu_h = g(1e10, 1e20), g(0.05, 0.5), g(0.02, 0.2)
        return dict(ni=ni, mu_e=mu_e, mu_h=mu_h, sigma=ni * E_CHARGE * (mu_e + mu_h))
    if key == 'free_electrons_per_atom_relation':
        n, N = g(1e27, 3e29), g(1e28, 2e29)
        return dict(n=n, N=N, n_fe=n / N)
    if key == 'matthiessen_rule_relation':
        t, i, d = g(1e-9, 2e-8), g(1e-9, 2e-8), g(1e-9, 2e-8)
        return dict(rho_t=t, rho_i=i, rho_d=d, rho_total=t + i + d)
    if key == 'thermal_resistivity_relation':
        rho0, a, T = g(1e-9, 3e-9), g(1e-11, 1e-10), g(100, 1200)
        return dict(rho0=rho0, a=a, T=T, rho_t=rho0 + a * T)
    if key == 'hall_mobility_relation':
        sigma, R_H = g(1e6, 1e8), g(1e-11, 1e-9)
        return dict(sigma=sigma, R_H=R_H, mu_e=sigma * R_H)
    if key == 'hall_coefficient_relation':
        n = g(1e18, 3e29)
        return dict(n=n, R_H=1.0 / (n * E_CHARGE))
    if key == 'hall_coefficient_electrons_relation':
        # electrons carry the current: the coefficient is negative
        n = g(1e18, 3e29)
        return dict(n=n, R_H=-1.0 / (n * E_CHARGE))
    if key == 'hall_voltage_relation':
        R_H, I, B, d = g(1e-11, 1e-2), g(1e-3, 100), g(0.01, 10), g(1e-5, 0.05)
        return dict(R_H=R_H, I=I, B=B, d=d, V_H=R_H * I * B / d)
    if key == 'capacitance_relation':
        eps_r, A, l = g(1, 1e4), g(1e-6, 1), g(1e-7, 1e-2)
        return dict(eps_r=eps_r, A=A, l=l, C=eps_r * EPS0 * A / l)
    if key == 'capacitor_charge_relation':
        C, V = g(1e-12, 1e-3), g(1e-3, 1e4)
        return dict(C=C, V=V, Q=C * V)
    if key == 'dielectric_displacement_relation':
        E = g(1e2, 1e7)
        P = EPS0 * E * g(0.5, 50)
        return dict(E=E, P=P, D=EPS0 * E + P)
    if key == 'dielectric_displacement_permittivity_relation':
        eps_r, E = 1 + g(0.1, 1e3), g(1e2, 1e7)
        return dict(eps_r=eps_r, E=E, D=eps_r * EPS0 * E)
    if key == 'polarization_relation':
        eps_r, E = 1 + g(0.1, 1e3), g(1e2, 1e7)
        return dict(eps_r=eps_r, E=E, P=EPS0 * (eps_r - 1) * E)
    if key == 'magnetic_flux_density_relation':
        H, M = g(1e2, 1e5), g(1e3, 1e6) * rng.choice((1, -1)) * (1 if rng.random() < 0.8 else 0.01)
        return dict(H=H, M=M, B=MU0 * (H + M))
    if key == 'magnetization_relation':
        chi, H = g(1e-6, 1e4) * rng.choice((1, -1)), g(1, 1e6)
        return dict(chi_m=chi, H=H, M=chi * H)
    if key == 'relative_permeability_relation':
        chi = g(1e-3, 1e3) if rng.random() < 0.7 else -g(1e-3, 0.5)
        return dict(chi_m=chi, mu_r=1 + chi)
    if key == 'permeability_relation':
        mu_r = g(0.5, 1e6)
        return dict(mu_r=mu_r, mu=mu_r * MU0)
    if key == 'flux_density_permeability_relation':
        mu_r, H = g(0.5, 1e6), g(1, 1e6) * rng.choice((1, -1))
        return dict(mu_r=mu_r, H=H, B=mu_r * MU0 * H)
    if key == 'flux_density_susceptibility_relation':
        chi = g(1e-6, 1e4) * rng.choice((1, -1)) if rng.random() < 0.8 else -g(1e-3, 0.5)
        chi = max(chi, -0.5)
        H = g(1, 1e6) * rng.choice((1, -1))
        return dict(chi_m=chi, H=H, B=MU0 * (1 + chi) * H)
    if key == 'coil_field_relation':
        N, I, l = float(rng.randint(1, 5000)), g(1e-3, 100), g(1e-3, 2)
        return dict(N=N, I=I, l=l, H=N * I / l)
    if key == 'saturation_magnetization_relation':
        nB, N = g(0.1, 10), g(1e27, 2e29)
        return dict(n_B=nB, N=N, M_s=nB * BOHR_MAGNETON * N)
    if key == 'photon_energy_frequency_relation':
        nu = g(1e9, 1e20)
        return dict(nu=nu, E=PLANCK * nu)
    if key == 'wavelength_frequency_relation':
        nu = g(1e9, 1e20)
        return dict(nu=nu, lam=LIGHT / nu)
    if key == 'photon_energy_wavelength_relation':
        lam = g(1e-12, 1e-2)
        return dict(lam=lam, E=PLANCK * LIGHT / lam)
    if key == 'absorption_edge_relation':
        Eg = g(0.05, 10) * E_CHARGE
        return dict(Eg=Eg, lam=PLANCK * LIGHT / Eg)
    if key == 'refractive_index_relation':
        v = g(5e7, 2.9e8)
        return dict(v=v, n=LIGHT / v)
    if key == 'refractive_index_permittivity_relation':
        eps_r = u(1.0, 16.0)
        return dict(eps_r=eps_r, n=math.sqrt(eps_r))
    if key == 'reflectivity_relation':
        n = u(1.2, 4.0)
        return dict(n=n, R=((n - 1) / (n + 1)) ** 2)
    if key == 'transmitted_intensity_relation':
        I0, R, beta, l = g(1, 1e3), u(0.01, 0.3), g(1, 100), g(1e-3, 0.05)
        return dict(I0=I0, R=R, beta=beta, l=l, I_T=I0 * (1 - R) ** 2 * math.exp(-beta * l))
    if key == 'internal_transmittance_relation':
        beta, l = g(0.1, 1e3), g(1e-4, 0.5)
        return dict(beta=beta, l=l, T_i=math.exp(-beta * l))
    if key == 'corrosion_penetration_rate_relation':
        W, rho, A, t = g(1e-6, 10), g(1e3, 2e4), g(1e-4, 1), g(3600, 1e9)
        return dict(W=W, rho=rho, A=A, t=t, CPR=W / (rho * A * t))
    if key == 'faraday_mass_relation':
        I, t, M, n = g(1e-6, 100), g(1, 1e8), g(0.007, 0.24), float(rng.randint(1, 4))
        return dict(I=I, t=t, M=M, n=n, w=I * t * M / (n * FARADAY))
    if key == 'faraday_current_density_relation':
        i, A, t, M, n = g(1e-4, 1e3), g(1e-6, 10), g(1, 1e8), g(0.007, 0.24), float(rng.randint(1, 4))
        return dict(i=i, A=A, t=t, M=M, n=n, w=i * A * t * M / (n * FARADAY))
    if key == 'corrosion_current_density_relation':
        i, M, n, rho = g(1e-4, 1e3), g(0.007, 0.24), float(rng.randint(1, 4)), g(1e3, 2e4)
        return dict(i=i, M=M, n=n, rho=rho, CPR=i * M / (n * FARADAY * rho))
    if key == 'activation_polarization_relation':
        # Tafel line of one half-reaction: anodic beta > 0, cathodic beta < 0, either side of i0
        beta = u(0.03, 0.2) * rng.choice([-1.0, 1.0])
        i0, i = g(1e-12, 1e-2), g(1e-8, 1e3)
        while abs(math.log10(i / i0)) < 0.5:
            i = g(1e-8, 1e3)
        return dict(beta=beta, i0=i0, i=i, eta=beta * math.log10(i / i0))
    if key == 'parabolic_oxidation_relation':
        # W^2 = K1 t + K2 at two times of one oxidation: K2 cancels in the difference
        K1, K2 = g(1e-12, 1e-4), g(1e-8, 1e-2)
        t1 = g(10, 1e5)
        t2 = t1 * u(1.5, 20)
        return dict(Kp=K1, t1=t1, t2=t2, W1=math.sqrt(K1 * t1 + K2), W2=math.sqrt(K1 * t2 + K2))
    if key == 'linear_oxidation_relation':
        # W = K3 t from the start at one temperature
        K3, t1, t2 = g(1e-12, 1e-4), g(10, 1e6), g(10, 1e6)
        return dict(t1=t1, t2=t2, W1=K3 * t1, W2=K3 * t2)
    if key == 'cell_potential_relation':
        V2, V1 = u(0.2, 1.5), u(-2.0, -0.1)
        return dict(V2=V2, V1=V1, dV=V2 - V1)
    if key == 'nernst_relation':
        V2, V1, n = u(0.2, 1.5), u(-2.0, -0.1), float(rng.randint(1, 3))
        C1, C2 = g(100, 1000), g(1, 30)
        if rng.random() < 0.5:
            C1, C2 = C2, C1
        return dict(V2=V2, V1=V1, n=n, C1=C1, C2=C2, dV=(V2 - V1) - (0.0592 / n) * math.log10(C1 / C2))
    if key == 'nernst_charges_relation':
        V2, V1 = u(0.2, 1.5), u(-2.0, -0.1)
        n1, n2 = float(rng.randint(1, 3)), float(rng.randint(1, 3))
        # Below 0.3 M, so that no logarithm is near zero where n1 or n2 is solved for.
        C1, C2 = g(1, 300), g(1, 300)
        M1, M2 = C1 / 1000.0, C2 / 1000.0
        # n2 M1 + n1 M2(n2+) -> n2 M1(n1+) + n1 M2 over n1 n2 electrons
        dV = (V2 - V1) - (0.0592 / (n1 * n2)) * math.log10(M1 ** n2 / M2 ** n1)
        return dict(V2=V2, V1=V1, n1=n1, n2=n2, C1=C1, C2=C2, dV=dV)
    if key == 'nernst_temperature_relation':
        V2, V1, n = u(0.2, 1.5), u(-2.0, -0.1), float(rng.randint(1, 3))
        C1, C2 = g(100, 1000), g(1, 30)
        if rng.random() < 0.5:
            C1, C2 = C2, C1
        T = u(250.0, 400.0)
        return dict(V2=V2, V1=V1, n=n, C1=C1, C2=C2, T=T,
                    dV=(V2 - V1) - GAS_CONSTANT * T / (n * FARADAY) * math.log(C1 / C2))
    if key == 'donor_doped_conductivity_relation':
        Nd, mu_e = g(1e20, 1e25), g(0.01, 1.0)
        return dict(Nd=Nd, mu_e=mu_e, sigma=Nd * E_CHARGE * mu_e)
    if key == 'acceptor_doped_conductivity_relation':
        Na, mu_h = g(1e20, 1e25), g(0.005, 0.5)
        return dict(Na=Na, mu_h=mu_h, sigma=Na * E_CHARGE * mu_h)
    if key == 'wire_resistance_round_relation':
        rho, l, d = g(1e-9, 1e3), g(1e-3, 100), g(1e-5, 0.05)
        return dict(rho=rho, l=l, d=d, R=rho * l / (math.pi * d ** 2 / 4))
    if key == 'flux_density_absolute_permeability_relation':
        mu, H = g(1e-7, 1e-1), g(1, 1e6)
        return dict(mu=mu, H=H, B=mu * H)
    if key == 'coil_flux_density_vacuum_relation':
        N, I, l = float(rng.randint(10, 5000)), g(1e-3, 100), g(0.01, 2)
        return dict(N=N, I=I, l=l, B0=MU0 * N * I / l)
    if key == 'coulomb_force_relation':
        Z1, Z2, r = float(rng.randint(1, 4)), float(rng.randint(1, 4)), g(1e-10, 1e-8)
        return dict(Z1=Z1, Z2=Z2, r=r, F=(Z1 * E_CHARGE) * (Z2 * E_CHARGE) / (4 * math.pi * EPS0 * r ** 2))
    if key == 'coulomb_force_contact_relation':
        Z1, Z2, rc, ra = float(rng.randint(1, 4)), float(rng.randint(1, 4)), g(3e-11, 2e-10), g(1e-10, 2.5e-10)
        return dict(Z1=Z1, Z2=Z2, rc=rc, ra=ra, F=(Z1 * E_CHARGE) * (Z2 * E_CHARGE) / (4 * math.pi * EPS0 * (rc + ra) ** 2))
    if key == 'attractive_energy_relation':
        Z1, Z2, r = float(rng.randint(1, 4)), float(rng.randint(1, 4)), g(1e-10, 1e-8)
        return dict(Z1=Z1, Z2=Z2, r=r, E_A=-(Z1 * E_CHARGE) * (Z2 * E_CHARGE) / (4 * math.pi * EPS0 * r))
    if key == 'equilibrium_bond_energy_relation':
        A, r0, n = g(1e-29, 1e-27), g(1e-10, 5e-10), u(5, 12)
        return dict(A=A, r0=r0, n=n, E0=-(A / r0) * (1 - 1 / n))
    if key == 'net_energy_spacing_relation':
        # dE_N/dr = A/r^2 - n B/r^(n+1) = 0 with B in eV nm^n: r0^(n-1) = n B/A in eV and nm.
        A, r0, n = g(1e-29, 1e-27), g(1e-10, 5e-10), u(5, 12)
        A_eV_nm = A / (E_CHARGE * 1e-9)
        return dict(A=A, r0=r0, n=n, B=A_eV_nm * (r0 / 1e-9) ** (n - 1) / n)
    if key == 'equilibrium_repulsive_energy_relation':
        # at the minimum n B/r0^(n+1) = A/r0^2, so the repulsive part B/r0^n is A/(n r0)
        A, r0, n = g(1e-29, 1e-27), g(1e-10, 5e-10), u(5, 12)
        B = A * r0 ** (n - 1) / n
        return dict(A=A, r0=r0, n=n, E_R=B / r0 ** n)
    if key == 'percent_ionic_character_relation':
        XB = u(0.7, 2.5)
        XA = XB + u(0.05, 3.2)
        return dict(XA=XA, XB=XB, IC=1 - math.exp(-0.25 * (XA - XB) ** 2))
    if key == 'molar_heat_capacity_relation':
        cp, A = g(100, 3000), g(0.007, 0.25)
        return dict(cp=cp, A=A, Cp=cp * A)
    if key == 'debye_constant_relation':
        theta_D = g(50, 2500)
        return dict(theta_D=theta_D, A_D=12 * math.pi ** 4 * GAS_CONSTANT / (5 * theta_D ** 3))
    if key == 'saturation_magnetization_ferrite_relation':
        n_c, n_B, a = g(1, 32), g(0.5, 6), g(3e-10, 2e-9)
        return dict(n_c=n_c, n_B=n_B, a=a, M_s=n_c * n_B * BOHR_MAGNETON / a ** 3)
    if key == 'impurity_resistivity_relation':
        A, c = g(1e-8, 1e-5), u(0.001, 0.499)
        return dict(A=A, c_i=c, rho_i=A * c * (1 - c))
    raise KeyError(key)


def hexbits(x):
    return '%016x' % struct.unpack('<Q', struct.pack('<d', x))[0]


for line in open(sys.argv[1]):
    key, seed, count = line.rstrip('\n').split('\t')
    rng = random.Random(int(seed))
    points = []
    for _ in range(int(count)):
        point = draw(key, rng)
        points.append(','.join('%s=%s' % (name, hexbits(value)) for name, value in sorted(point.items())))
    print(';'.join(points))
