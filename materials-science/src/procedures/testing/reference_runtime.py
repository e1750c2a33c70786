# The runtime services that the plain-Python transcriptions of the procedure bodies share,
# and the loop that runs a batch of requests through them. A topic's reference file is
# appended to this text; it defines CAPABILITIES: key -> (body, ((name, default), ...)),
# where a required input has the default REQUIRED, and ends by calling main().
#
# Input lines: key, then name=kind:payload fields, tab-separated; kind f is a double as
# its 16 hex digits, i a decimal int, b a bool as 1 or 0, s a str as hex UTF-8 bytes, v a
# list of doubles as comma-separated hex digits. Output lines: "R<TAB>message", "F", or
# "C<TAB>residual hex<TAB>name=..." with f:<json text>:<hex>, i:<decimal> or s:<text> per
# output.

import math
import struct
import sys

REQUIRED = object()


class WorkLimit(Exception):
    pass


# Python's own float sum is not the runtime's (before 3.12 it adds left to right), so
# the compensated sum is written out here.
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
            raise ValueError(str(names) + " must be a positive number")
    return None


def require_fraction(name, value, inclusive):
    if inclusive:
        inside = 0 <= value and value <= 1
    else:
        inside = 0 < value and value < 1
    if not (math.isfinite(value) and inside):
        raise ValueError(format(name, "") + " must lie between 0 and 1")
    return None


def fit_line(x, y):
    n = len(x)
    m = len(y)
    if n != m:
        raise ValueError("the two lists must have the same length")
    if n < 2:
        raise ValueError("give at least two points")
    mx = py_sum(x) / n
    my = py_sum(y) / n
    Sxx = py_sum([(xi - mx) ** 2 for xi in x])
    scale = max(1.0, max([abs(xi) for xi in x]))
    if Sxx <= 1e-24 * scale ** 2:
        raise ValueError("the x values must not all be equal")
    Sxy = py_sum([(xi - mx) * (yi - my) for xi, yi in zip(x, y)])
    Syy = py_sum([(yi - my) ** 2 for yi in y])
    slope = Sxy / Sxx
    r_squared = 1.0 if Syy == 0 else (Sxy * Sxy) / (Sxx * Syy)
    intercept = my - slope * mx
    return (intercept, slope, r_squared)


gas_constant = 8.31446261815324
boltzmann_constant = 1.380649e-23
elementary_charge = 1.602176634e-19
avogadro_constant = 6.02214076e23


# ---------------------------------------------------------------- running a capability

def rerun_and_compare(body, args, result):
    try:
        again = body(*args)
    except Exception:
        return math.inf
    worst = 0.0
    for key, value in again.items():
        if key not in result:
            return math.inf
        worst = max(worst, value_deviation(result[key], value))
    return worst


def run_capability(key, inputs):
    body, names = CAPABILITIES[key]
    args = []
    for name, default in names:
        if name in inputs:
            args.append(inputs[name])
        elif default is REQUIRED:
            return ("F",)
        else:
            args.append(default)
    try:
        result = body(*args)
    except ValueError as e:
        return ("R", str(e))
    except Exception:
        return ("F",)
    if not isinstance(result, dict):
        return ("F",)
    # The check reads the inputs back, the optional ones with the dispatcher's default.
    again = [inputs[name] if default is REQUIRED else inputs.get(name, default) for name, default in names]
    residual = rerun_and_compare(body, again, result)
    return ("C", float(residual), list(result.items()))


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


def from_hex(h):
    return struct.unpack("<d", struct.pack("<Q", int(h, 16)))[0]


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
        return name, [from_hex(h) for h in payload.split(",") if h]
    return name, bytes.fromhex(payload).decode("utf-8")


def main():
    with open(sys.argv[1], encoding="utf-8") as lines:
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
