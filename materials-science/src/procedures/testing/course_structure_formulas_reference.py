# Course formulas of the structure chapters (crystals and imperfections, phase diagrams,
# transformations, polymers, composites), written from the textbook equations, each as the
# quantity a course computes from the others. Draws admissible points and prints every
# symbol's value in SI units as float.hex, one point per line:
#   key<TAB>name=hex<TAB>name=hex...
# The input file holds one line: the seed and the number of points per formula.
import math
import random
import sys

N_A = 6.02214076e23
R = 8.31446261815324


def atoms_per_volume(p):
    return N_A * p['rho'] / p['A']


def astm_grains(p):
    # the number of grains in one square inch of a micrograph at 100x
    return 2.0 ** (p['G'] - 1)


def grains_at_magnification(p):
    # a picture at M shows (M/100)^2 less of the specimen's area in each square inch than at 100x
    return (100.0 / p['M']) ** 2 * 2.0 ** (p['G'] - 1)


def mean_intercept(p):
    # the test lines' length on the specimen is the drawn length over the magnification,
    # shared among the boundaries they cross
    return (p['LT'] / p['M']) / p['P']


def hcp_volume(p):
    # six atoms in a hexagonal prism: six equilateral triangles of side a, height c
    return 6 * (math.sqrt(3) / 4 * p['a'] ** 2) * p['c']


def hcp_volume_ratio(p):
    return 6 * (math.sqrt(3) / 4 * p['a'] ** 2) * (p['ca'] * p['a'])


def hcp_density(p):
    return 6 * p['A'] / (N_A * hcp_volume(p))


def hcp_volume_radius(p):
    # atoms touch along the basal edge: a = 2R, and c is c/a times that
    a = 2 * p['R']
    return hcp_volume({'a': a, 'c': p['q'] * a})


def hcp_density_radius(p):
    return 6 * p['A'] / (N_A * hcp_volume_radius(p))


def hcp_density_lattice(p):
    # c is stated as c/a times the basal edge a
    return 6 * p['A'] / (N_A * hcp_volume({'a': p['a'], 'c': p['q'] * p['a']}))


def phase_mass(p):
    return p['W'] * p['m']


def volume_fraction(w, rho_this, rho_other):
    v_this = w / rho_this
    v_other = (1 - w) / rho_other
    return v_this / (v_this + v_other)


def avrami_half_time(p):
    k = math.log(2) / p['t_half'] ** p['n']
    return 1 - math.exp(-k * p['t'] ** p['n'])


def rate_from_half_time(p):
    return 1 / p['t_half']


def arrhenius_rate(p):
    return p['A'] * math.exp(-p['Q'] / (R * p['T']))


def nucleation_barrier(p):
    # the barrier at the critical radius r* = 2 gamma Tm / (dHf dT): 16 pi gamma^3 / (3 dGv^2)
    dGv = p['dHf'] * p['dT'] / p['Tm']
    return 16 * math.pi * p['gamma'] ** 3 / (3 * dGv ** 2)


def contour_length(p):
    return p['N'] * p['d'] * math.sin(p['theta'] / 2)


def end_to_end(p):
    return p['d'] * math.sqrt(p['N'])


def fibre_matrix_load_ratio(p):
    # Isostrain: each phase carries its stress times its area, Ff/Fm = Ef Vf / (Em Vm).
    return p['Ef'] * p['Vf'] / (p['Em'] * (1 - p['Vf']))


def crystallinity(p):
    # Mass of crystalline polymer over the specimen's mass, the specimen's volume shared
    # between crystalline and amorphous regions: rho_c (rho_s - rho_a) / (rho_s (rho_c - rho_a)).
    return p['rho_c'] * (p['rho_s'] - p['rho_a']) / (p['rho_s'] * (p['rho_c'] - p['rho_a']))


def longitudinal_strength(p):
    return p['sigma_m'] * (1 - p['Vf']) + p['sigma_f'] * p['Vf']


def discontinuous_strength(p):
    return p['sigma_f'] * p['Vf'] * (1 - p['lc'] / (2 * p['l'])) + p['sigma_m'] * (1 - p['Vf'])


def short_fibre_strength(p):
    return p['l'] * p['tau_c'] / p['d'] * p['Vf'] + p['sigma_m'] * (1 - p['Vf'])


def composite_density(p):
    # No voids: each phase adds its density times its share of the volume.
    return p['rho_f'] * p['Vf'] + p['rho_m'] * (1 - p['Vf'])


def fcc_to_bcc_volume(p):
    # volume per atom: two atoms in a BCC cube of edge 4R/sqrt3, four in an FCC cube of edge 2 sqrt2 R
    v_bcc = (4 * p['R_bcc'] / math.sqrt(3)) ** 3 / 2
    v_fcc = (2 * math.sqrt(2) * p['R_fcc']) ** 3 / 4
    return (v_bcc - v_fcc) / v_fcc


def log_uniform(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


# key: (lhs, computed from the others, the others' draws)
FORMULAS = {
    'atomic_density_relation': ('N', atoms_per_volume, {
        'rho': lambda r: r.uniform(500, 22000), 'A': lambda r: r.uniform(0.006, 0.25)}),
    'astm_grain_size_relation': ('n', astm_grains, {'G': lambda r: r.uniform(0.5, 12)}),
    'grain_count_magnification_relation': ('NM', grains_at_magnification, {
        'M': lambda r: log_uniform(r, 20, 2000), 'G': lambda r: r.uniform(0.5, 12)}),
    'mean_intercept_length_relation': ('l_bar', mean_intercept, {
        'LT': lambda r: r.uniform(0.02, 0.5), 'P': lambda r: r.uniform(5, 200), 'M': lambda r: log_uniform(r, 20, 2000)}),
    'hcp_cell_volume_relation': ('V', hcp_volume, {
        'a': lambda r: r.uniform(2e-10, 4e-10), 'c': lambda r: r.uniform(3e-10, 7e-10)}),
    'hcp_cell_volume_ratio_relation': ('V', hcp_volume_ratio, {
        'a': lambda r: r.uniform(2e-10, 4e-10), 'ca': lambda r: r.uniform(1.5, 1.9)}),
    'hcp_cell_volume_radius_relation': ('V', hcp_volume_radius, {
        'R': lambda r: r.uniform(1.0e-10, 2.0e-10), 'q': lambda r: r.uniform(1.5, 1.9)}),
    'hcp_density_relation': ('rho', hcp_density, {
        'A': lambda r: r.uniform(0.009, 0.2), 'a': lambda r: r.uniform(2e-10, 4e-10),
        'c': lambda r: r.uniform(3e-10, 7e-10)}),
    'hcp_radius_density_relation': ('rho', hcp_density_radius, {
        'A': lambda r: r.uniform(0.009, 0.2), 'R': lambda r: r.uniform(1.0e-10, 2.0e-10),
        'q': lambda r: r.uniform(1.5, 1.9)}),
    'hcp_lattice_density_relation': ('rho', hcp_density_lattice, {
        'A': lambda r: r.uniform(0.009, 0.2), 'a': lambda r: r.uniform(2e-10, 4e-10),
        'q': lambda r: r.uniform(1.5, 1.9)}),
    'phase_mass_relation': ('mp', phase_mass, {'W': lambda r: r.uniform(0.02, 0.98), 'm': lambda r: log_uniform(r, 1e-3, 1e3)}),
    'phase_volume_fraction_relation': ('Va', lambda p: volume_fraction(p['Wa'], p['rho_a'], p['rho_b']), {
        'Wa': lambda r: r.uniform(0.05, 0.95), 'rho_a': lambda r: r.uniform(1000, 20000),
        'rho_b': lambda r: r.uniform(1000, 20000)}),
    'avrami_half_time_relation': ('y', avrami_half_time, {
        't_half': lambda r: log_uniform(r, 1, 1e5), 't': None, 'n': lambda r: r.uniform(1, 4)}),
    'transformation_rate_relation': ('r', rate_from_half_time, {'t_half': lambda r: log_uniform(r, 1e-2, 1e6)}),
    'transformation_rate_arrhenius_relation': ('r', arrhenius_rate, {
        'A': lambda r: log_uniform(r, 1e3, 1e12), 'Q': lambda r: r.uniform(5e4, 3e5), 'T': lambda r: r.uniform(300, 1500)}),
    'nucleation_barrier_relation': ('dG_star', nucleation_barrier, {
        'gamma': lambda r: r.uniform(0.05, 0.4), 'Tm': lambda r: r.uniform(500, 2000),
        'dHf': lambda r: log_uniform(r, 5e8, 3e9), 'dT': lambda r: r.uniform(5, 400)}),
    'chain_contour_length_relation': ('L', contour_length, {
        'N': lambda r: log_uniform(r, 100, 1e6), 'd': lambda r: r.uniform(1.2e-10, 1.6e-10),
        'theta': lambda r: math.radians(r.uniform(60, 170))}),
    'chain_end_to_end_relation': ('r', end_to_end, {
        'd': lambda r: r.uniform(1.2e-10, 1.6e-10), 'N': lambda r: log_uniform(r, 100, 1e6)}),
    'fibre_volume_fraction_relation': ('Vf', lambda p: volume_fraction(p['W_fibre'], p['rho_f'], p['rho_m']), {
        'W_fibre': lambda r: r.uniform(0.05, 0.95), 'rho_f': lambda r: r.uniform(1400, 3000),
        'rho_m': lambda r: r.uniform(900, 1800)}),
    'fibre_matrix_load_ratio_relation': ('Ff_Fm', fibre_matrix_load_ratio, {
        'Ef': lambda r: r.uniform(5e10, 4e11), 'Em': lambda r: r.uniform(1e9, 1e11),
        'Vf': lambda r: r.uniform(0.1, 0.7)}),
    'polymer_crystallinity_relation': ('Xc', crystallinity, {
        'rho_a': lambda r: r.uniform(800, 1500), 'rho_c': None, 'rho_s': None}),
    'longitudinal_strength_relation': ('sigma_cl', longitudinal_strength, {
        'sigma_m': lambda r: r.uniform(1e7, 1e8), 'sigma_f': lambda r: r.uniform(1e9, 5e9),
        'Vf': lambda r: r.uniform(0.1, 0.7)}),
    'discontinuous_fibre_strength_relation': ('sigma_cd', discontinuous_strength, {
        'sigma_f': lambda r: r.uniform(1e9, 5e9), 'Vf': lambda r: r.uniform(0.1, 0.7),
        'lc': lambda r: r.uniform(2e-4, 2e-3), 'l': None, 'sigma_m': lambda r: r.uniform(1e7, 1e8)}),
    'short_fibre_strength_relation': ('sigma_cd', short_fibre_strength, {
        'l': lambda r: r.uniform(1e-4, 1e-3), 'tau_c': lambda r: r.uniform(1e7, 8e7),
        'd': lambda r: r.uniform(5e-6, 2e-5), 'Vf': lambda r: r.uniform(0.1, 0.7),
        'sigma_m': lambda r: r.uniform(1e7, 1e8)}),
    'fcc_to_bcc_volume_relation': ('dV', fcc_to_bcc_volume, {
        'R_bcc': lambda r: r.uniform(1.1e-10, 1.6e-10), 'R_fcc': lambda r: r.uniform(1.1e-10, 1.6e-10)}),
    'composite_density_relation': ('rho_c', composite_density, {
        'rho_f': lambda r: r.uniform(1400, 20000), 'rho_m': lambda r: r.uniform(900, 9000),
        'Vf': lambda r: r.uniform(0.05, 0.95)}),
}


def draw(key, rng):
    lhs, compute, draws = FORMULAS[key]
    p = {}
    for name, d in draws.items():
        if d is None:
            continue
        p[name] = d(rng)
    if key == 'polymer_crystallinity_relation':
        # the crystalline polymer is the denser; the specimen lies between the two
        p['rho_c'] = p['rho_a'] * rng.uniform(1.03, 1.3)
        p['rho_s'] = p['rho_a'] + (p['rho_c'] - p['rho_a']) * rng.uniform(0.05, 0.95)
    if key == 'discontinuous_fibre_strength_relation':
        p['l'] = p['lc'] * rng.uniform(1.5, 20)  # longer than the critical length
    if key == 'avrami_half_time_relation':
        # away from the half time itself, where the exponent is not determined
        p['t'] = p['t_half'] * math.exp(rng.choice((-1, 1)) * rng.uniform(0.15, 0.7))
    p[lhs] = compute(p)
    return p


def main():
    with open(sys.argv[1]) as f:
        seed, count = (int(x) for x in f.read().split())
    rng = random.Random(seed)
    for key in sorted(FORMULAS):
        for _ in range(count):
            p = draw(key, rng)
            print(key + '\t' + '\t'.join(f'{name}={value.hex()}' for name, value in p.items()))


main()
