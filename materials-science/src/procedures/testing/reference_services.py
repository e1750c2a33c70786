# What the reference bodies of the phase, transformation and polymer capabilities use of the
# runtime and the model core, written as plain Python: the same operations in the same
# order, with the same literal kinds, as the runtime is meant to compute them. A topic's
# testdata/reference.py follows this text in one script and defines CAPABILITIES; the
# differential test feeds the script the same inputs as the built-in model and demands the
# same outputs to the bit.
#
# Input lines: key, then name=kind:payload fields, tab-separated; kind f is a double as its
# 16 hex digits, i a decimal int, b a bool as 1 or 0, s a str as hex UTF-8 bytes, v a list
# of doubles as hex digits joined by commas (empty for an empty list).
# Output lines: "R<TAB>message", "F", or "C<TAB>residual hex<TAB>name=..." with
# f:<json text>:<hex>, i:<decimal> or s:<text> per output.

import ctypes
import math
import re
import struct
import sys


# ---------------------------------------------------------------- runtime services

# Python's own float sum is not the runtime's (before 3.12 it adds left to right), so the
# compensated sum is written out.
def py_sum(items, start=0):
    acc = start
    items = list(items)
    i = 0
    numeric = (bool, int, float)
    while i < len(items) and isinstance(acc, int) and isinstance(items[i], (bool, int)):
        acc = acc + items[i]
        i += 1
    if i == len(items):
        return acc
    if isinstance(acc, numeric) and all(isinstance(x, numeric) for x in items[i:]):
        s = float(acc)
        c = 0
        for item in items[i:]:
            x = float(item)
            t = s + x
            if abs(x) <= abs(s):
                c += (s - t) + x
            else:
                c += (x - t) + s
            s = t
        if math.isfinite(c) and c != 0:
            return s + c
        return s
    for item in items[i:]:
        acc = acc + item
    return acc


def round_result_value(v):
    if isinstance(v, (bool, int, str)):
        return v
    if isinstance(v, list):
        return [round_result_value(x) for x in v]
    if v == 0:
        return 0.0
    if not math.isfinite(v):
        return v
    return float(format(v, ".12g"))


def to_certain_digits(x, relative_error):
    if not (relative_error > 0) or not math.isfinite(relative_error) or x == 0 or not math.isfinite(x):
        return x
    n = math.floor(-math.log10(relative_error))
    if n >= 12:
        return x
    return float(format(x, "." + str(max(n, 1)) + "g"))


def finish_result(result):
    out = {}
    for key, value in result.items():
        out[key] = round_result_value(value)
    return out


def value_deviation(a, b):
    if isinstance(a, (str, bool)) or isinstance(b, (str, bool)):
        return 0.0 if a == b else math.inf
    if isinstance(a, list) or isinstance(b, list):
        if not (isinstance(a, list) and isinstance(b, list) and len(a) == len(b)):
            return math.inf
        worst = 0.0
        for x, y in zip(a, b):
            worst = max(worst, value_deviation(x, y))
        return worst
    try:
        x = float(a)
        y = float(b)
    except (ValueError, TypeError):
        return math.inf
    d = abs(x - y)
    if d == 0:
        return 0.0
    s = max(abs(x), abs(y))
    if 0 < s:
        return d / s
    return math.inf


def require_positive(names, values):
    for v in values:
        if not (isinstance(v, (bool, int, float)) and math.isfinite(v) and 0 < v):
            raise ValueError(format(names, "") + " must be a positive number")
    return None


def require_finite(names, values):
    for v in values:
        if not math.isfinite(v):
            raise ValueError(format(names, "") + " must be finite")
    return None


def require_fraction(name, value, inclusive):
    if inclusive:
        inside = 0 <= value <= 1
    else:
        inside = 0 < value < 1
    if not (math.isfinite(value) and inside):
        raise ValueError(format(name, "") + " must lie between 0 and 1")
    return None


def cos_degrees(x):
    if x % 90 == 0:
        return [1.0, 0.0, -1.0, 0.0][int(x // 90) % 4]
    return math.cos(math.radians(x))


# The least-squares line, returned as (slope, intercept, r_squared).
def fit_line(x, y):
    n = len(x)
    if n != len(y):
        raise ValueError("the two lists must have the same length")
    if n < 2:
        raise ValueError("give at least two points")
    mx = py_sum(x) / n
    my = py_sum(y) / n
    sxx = py_sum([(xi - mx) ** 2 for xi in x])
    scale = max(1.0, max([abs(xi) for xi in x]))
    if sxx <= 1e-24 * scale ** 2:
        raise ValueError("the x values must not all be equal")
    sxy = py_sum([(xi - mx) * (yi - my) for xi, yi in zip(x, y)])
    syy = py_sum([(yi - my) ** 2 for yi in y])
    slope = sxy / sxx
    r_squared = 1.0 if syy == 0 else (sxy * sxy) / (sxx * syy)
    intercept = my - slope * mx
    return (slope, intercept, r_squared)


# ---------------------------------------------------------------- constants and tables

gas_constant = 8.31446261815324
elementary_charge = 1.602176634e-19

_MASSES = (
    "H 1.00794 He 4.002602 Li 6.941 Be 9.012182 B 10.811 C 12.0107 N 14.0067 O 15.9994 F 18.9984032 "
    "Ne 20.1797 Na 22.98976928 Mg 24.305 Al 26.9815386 Si 28.0855 P 30.973762 S 32.065 Cl 35.453 "
    "Ar 39.948 K 39.0983 Ca 40.078 Sc 44.955912 Ti 47.867 V 50.9415 Cr 51.9961 Mn 54.938045 Fe 55.845 "
    "Co 58.933195 Ni 58.6934 Cu 63.546 Zn 65.409 Ga 69.723 Ge 72.64 As 74.9216 Se 78.96 Br 79.904 "
    "Kr 83.798 Rb 85.4678 Sr 87.62 Y 88.90585 Zr 91.224 Nb 92.90638 Mo 95.94 Tc 98.0 Ru 101.07 "
    "Rh 102.9055 Pd 106.42 Ag 107.8682 Cd 112.411 In 114.818 Sn 118.71 Sb 121.76 Te 127.6 I 126.90447 "
    "Xe 131.293 Cs 132.9054519 Ba 137.327 La 138.90547 Ce 140.116 Pr 140.90765 Nd 144.242 Pm 145.0 "
    "Sm 150.36 Eu 151.964 Gd 157.25 Tb 158.92535 Dy 162.5 Ho 164.93032 Er 167.259 Tm 168.93421 "
    "Yb 173.04 Lu 174.967 Hf 178.49 Ta 180.94788 W 183.84 Re 186.207 Os 190.23 Ir 192.217 Pt 195.084 "
    "Au 196.966569 Hg 200.59 Tl 204.3833 Pb 207.2 Bi 208.9804 Po 210.0 At 210.0 Rn 220.0 Fr 223.0 "
    "Ra 226.0 Ac 227.0 Th 232.03806 Pa 231.03588 U 238.02891 Np 237.0 Pu 244.0"
).split()
atomic_mass_table = {_MASSES[k]: float(_MASSES[k + 1]) for k in range(0, len(_MASSES), 2)}
assert len(atomic_mass_table) == 94


# ---------------------------------------------------------------- the formula reader

_TOKEN = re.compile(r"([A-Z][a-z]?)(\d*\.?\d*)")
_UNBALANCED = "unbalanced parentheses in the formula"
_TOO_LARGE = "the counts in the formula are too large: the molar mass would exceed about 1.8e308 g/mol"
_MAX_NESTING = 64


def _add_count(counts, symbol, amount):
    counts[symbol] = counts.get(symbol, 0) + amount


# Reads from i to the end of the text or to a ")"; returns (counts, end, closed). An
# unclosed "(" and nesting deeper than 64 groups are refused as unbalanced.
def _read_group(text, i, depth):
    counts = {}
    while i < len(text):
        ch = text[i]
        if ch == "(":
            if depth >= _MAX_NESTING:
                raise ValueError(_UNBALANCED)
            inner, i, closed = _read_group(text, i + 1, depth + 1)
            if not closed:
                raise ValueError(_UNBALANCED)
            m = re.match(r"\d+", text[i:])
            mult = 1
            if m:
                digits = m.group()
                mult = int(digits)
                i = i + len(digits)
            for symbol, count in inner.items():
                _add_count(counts, symbol, count * mult)
        elif ch == ")":
            return counts, i + 1, True
        else:
            m = _TOKEN.match(text, i)
            if not m or m.end() == i:
                raise ValueError("cannot read the formula at '" + text[i:] + "'")
            symbol, digits = m.group(1), m.group(2)
            if symbol not in atomic_mass_table:
                raise ValueError("unknown element " + symbol)
            _add_count(counts, symbol, float(digits) if digits else 1)
            i = m.end()
    return counts, i, False


def molar_mass_of_formula(formula):
    text = str(formula).replace(" ", "")
    if not text or not re.fullmatch(r"[A-Za-z0-9().]+", text):
        raise ValueError("write the formula with element symbols, counts and parentheses only (e.g. C2H3Cl)")
    try:
        counts, _, closed = _read_group(text, 0, 0)
    except OverflowError:
        raise ValueError(_TOO_LARGE) from None
    if closed or not counts:
        raise ValueError(_UNBALANCED)
    terms = []
    for symbol, count in counts.items():
        try:
            terms.append(atomic_mass_table[symbol] * count)
        except OverflowError:
            raise ValueError(_TOO_LARGE) from None
    molar_mass = py_sum(terms)
    if not math.isfinite(molar_mass):
        raise ValueError(_TOO_LARGE)
    return molar_mass


# ---------------------------------------------------------------- dispatch and check

# The runtime's error for what it does not compute, such as an exact decimal whose
# exponent lies beyond its reader's limit; CPython has no such error.
class Unsupported(Exception):
    pass


# Whether a stated number is far enough out that a few products of it can leave a float's
# range: past 1e100 or below 1e-100 in size, or a whole number a float no longer holds.
def states_an_extreme(inputs):
    def far(x):
        if isinstance(x, bool):
            return False
        if isinstance(x, int):
            return abs(x) > 2 ** 53
        if isinstance(x, float):
            return not math.isfinite(x) or (x != 0.0 and (abs(x) > 1e100 or abs(x) < 1e-100))
        if isinstance(x, (list, tuple)):
            return any(far(item) for item in x)
        return False
    return any(far(v) for v in inputs.values())


# The refusal the protocol makes of a body's error: for a number past a limit of the
# runtime's readers and writers, a sentence that names the limit; an overflow in words;
# a division by zero or a domain error in words where a stated value lies near an end of
# a float's range (with everyday inputs they are a failure); a ValueError's own words;
# None for any other error, which is a failure.
def refusal_of(error, inputs):
    if isinstance(error, Unsupported) and str(error) == "a decimal exponent beyond 100000":
        return "a number written with a decimal exponent beyond 100000 (or below -100000) is past what this program " \
               "reads exactly"
    if isinstance(error, OverflowError):
        return "with these inputs, a step of the calculation exceeds about 1.8e308, the largest number this " \
               "program can represent"
    if isinstance(error, ZeroDivisionError):
        if not states_an_extreme(inputs):
            return None
        return "with these inputs, a step of the calculation divides by a value smaller than the smallest number " \
               "this program can represent (about 1e-308), which is effectively zero"
    if isinstance(error, ValueError) and str(error) == "math domain error" and states_an_extreme(inputs):
        return "with these inputs, a step of the calculation has no real value, as a number in it passes the " \
               "range this program can represent (about 1e-308 to 1.8e308)"
    if not isinstance(error, ValueError):
        return None
    message = str(error)
    if message == "Exceeds the limit (4300 digits) for integer string conversion; use sys.set_int_max_str_digits() " \
                  "to increase the limit":
        return "the result would hold a whole number of more than 4300 digits, past what this program writes"
    if message.startswith("Exceeds the limit (4300 digits) for integer string conversion"):
        return "a whole number of more than 4300 digits is past what this program reads"
    return message


# A step past a float's range raises the processor's underflow or overflow flag, which stays
# raised until cleared: cleared before a body runs and read as its result is checked. CPython
# computes its floats with the same instructions and libm, so the flags are the same.
_LIBM = ctypes.CDLL("libm.so.6")
_FE_RANGE = 0x10 | 0x08  # FE_UNDERFLOW | FE_OVERFLOW on x86-64


def clear_range_flags():
    _LIBM.feclearexcept(_FE_RANGE)


def range_flags_raised():
    return _LIBM.fetestexcept(_FE_RANGE) != 0


# The float of an output (or of an element of it) past a double's range: +-inf when some
# value is infinite, NaN when one is not a number or, when a step left the range, is 0 or
# subnormal (a NaN wins), None when all are values.
def beyond_range_in(value, range_left):
    if isinstance(value, float):
        if not math.isfinite(value):
            return value
        if range_left and abs(value) < sys.float_info.min:
            return math.nan
        return None
    if not isinstance(value, (list, tuple)):
        return None
    found = None
    for item in value:
        x = beyond_range_in(item, range_left)
        if x is not None and (found is None or math.isnan(x)):
            found = x
    return found


# The refusal of a result with an output that came out infinite or not a number, or 0 or
# subnormal after a step of the body left a float's range; the flags are read first.
def out_of_range_refusal(result):
    range_left = range_flags_raised()
    for name, value in result.items():
        x = beyond_range_in(value, range_left)
        if x is None:
            continue
        if math.isnan(x):
            return "with these inputs, " + str(name) + " cannot be computed: a step of the calculation passes " \
                   "the range of numbers this program can represent (about 1e-308 to 1.8e308)"
        return "with these inputs, " + str(name) + " comes out larger in size than about 1.8e308, the largest " \
               "number this program can represent"
    return None


# CAPABILITIES (defined by the topic's script): key -> (body, names, defaults), where
# defaults maps an optional input to the value it takes when the request leaves it out.
def run_capability(key, inputs):
    body, names, defaults = CAPABILITIES[key]
    if any(n not in inputs and n not in defaults for n in names):
        return ("F",)
    arguments = [inputs[n] if n in inputs else defaults[n] for n in names]
    clear_range_flags()
    try:
        result = body(*arguments)
    except Exception as e:
        refusal = refusal_of(e, inputs)
        return ("F",) if refusal is None else ("R", refusal)
    if not isinstance(result, dict):
        return ("F",)
    refusal = out_of_range_refusal(result)
    if refusal is not None:
        return ("R", refusal)
    try:
        again = body(*[inputs[n] if n not in defaults else inputs.get(n, defaults[n]) for n in names])
        worst = 0.0
        for name, value in again.items():
            if name not in result:
                worst = math.inf
                break
            worst = max(worst, value_deviation(result[name], value))
    except Exception:
        worst = math.inf
    return ("C", float(worst), list(result.items()))


# ---------------------------------------------------------------- the answer's JSON number text

def json_float_text(x):
    x = x + 0.0
    r = repr(x)
    sign = ""
    if r.startswith("-"):
        sign, r = "-", r[1:]
    exp10 = 0
    if "e" in r:
        r, e = r.split("e")
        exp10 = int(e)
    if "." in r:
        whole, frac = r.split(".")
        digits, point = whole + frac, len(whole)
    else:
        digits, point = r, len(r)
    stripped = digits.lstrip("0")
    if not stripped:
        return "0.0"
    point -= len(digits) - len(stripped)
    digits = stripped.rstrip("0") or "0"
    e = exp10 + point - 1
    n = len(digits)
    if -5 <= e < 16:
        if e >= 0:
            if n > e + 1:
                return sign + digits[:e + 1] + "." + digits[e + 1:]
            return sign + digits + "0" * (e + 1 - n) + ".0"
        return sign + "0." + "0" * (-e - 1) + digits
    text = sign + digits[0]
    if n > 1:
        text += "." + digits[1:]
    return text + ("e-" if e < 0 else "e+") + str(abs(e))


def hex_bits(x):
    return "%016x" % struct.unpack("<Q", struct.pack("<d", x))[0]


def from_hex(payload):
    return struct.unpack("<d", struct.pack("<Q", int(payload, 16)))[0]


def output_text(value):
    if isinstance(value, bool):
        return "b:" + ("true" if value else "false")
    if isinstance(value, int):
        return "i:" + str(value)
    if isinstance(value, float):
        if not math.isfinite(value):
            return "null"
        return "f:" + json_float_text(value) + ":" + hex_bits(value)
    if isinstance(value, str):
        return "s:" + value
    return "?:" + repr(value)


def read_input(field):
    name, rest = field.split("=", 1)
    kind, payload = rest.split(":", 1)
    if kind == "f":
        return name, from_hex(payload)
    if kind == "i":
        return name, int(payload)
    if kind == "b":
        return name, payload == "1"
    if kind == "v":
        return name, [from_hex(p) for p in payload.split(",") if p]
    return name, bytes.fromhex(payload).decode("utf-8")


def main(path):
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            inputs = dict(read_input(f) for f in fields[1:] if f)
            outcome = run_capability(fields[0], inputs)
            if outcome[0] == "C":
                parts = ["C", hex_bits(outcome[1])]
                parts += [key + "=" + output_text(value) for key, value in outcome[2]]
                print("\t".join(parts))
            else:
                print("\t".join(outcome))
