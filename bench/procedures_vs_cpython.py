#!/usr/bin/env python3
"""The procedure benchmark's cases in CPython, beside the compiled runtime.

Each case of procedure_cases.tsv runs through its topic's Python transcription (the
shared services followed by the topic's testdata/reference.py): the body, the 12-digit
finishing, the recomputing check and the outputs' JSON number text, as run_capability does.

    procedures_vs_cpython.py                 CPython times only
    procedures_vs_cpython.py BENCH_BINARY    also runs the benchmark program's procedure
                                             cases and prints the ratio per case, then over
                                             the capabilities' worked examples (the cases
                                             labelled by their key) the geometric mean and
                                             how many fall in each band of ratios

    --rounds N      rounds of both sides (7)
    --filter REGEX  only the cases whose label REGEX finds
"""

import json
import math
import os
import re
import subprocess
import sys
import timeit

HERE = os.path.dirname(os.path.abspath(__file__))
PROCEDURES = os.path.join(HERE, "..", "materials-science", "src", "procedures")


def read_cases():
    cases = []
    with open(os.path.join(HERE, "procedure_cases.tsv"), encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            label, topic, key, *fields = line.split("\t")
            inputs = {}
            for field in fields:
                name, rest = field.split("=", 1)
                kind, value = rest.split(":", 1)
                if kind == "f":
                    inputs[name] = float(value)
                elif kind == "i":
                    inputs[name] = int(value)
                elif kind == "s":
                    inputs[name] = value
                else:
                    inputs[name] = [float(x) for x in value.split(",")] if value else []
            cases.append((label, topic, key, inputs))
    return cases


def load_reference(topic, loaded={}):
    if topic not in loaded:
        text = ""
        for part in ("testing/reference_services.py", topic + "/testdata/reference.py"):
            with open(os.path.join(PROCEDURES, part), encoding="utf-8") as f:
                text += f.read() + "\n"
        namespace = {"__name__": "reference_" + topic}
        exec(compile(text, topic + "/reference.py", "exec"), namespace)
        loaded[topic] = namespace
    return loaded[topic]


def cpython_timer(topic, key, inputs):
    ref = load_reference(topic)
    run_capability = ref["run_capability"]
    json_float_text = ref["json_float_text"]

    def once():
        outcome = run_capability(key, inputs)
        if outcome[0] != "C":
            raise SystemExit("%s does not compute in the reference: %r" % (key, outcome))
        return [json_float_text(v) if isinstance(v, float) and math.isfinite(v) else str(v) for _, v in outcome[2]]

    once()
    timer = timeit.Timer(once)
    number, _ = timer.autorange()
    return timer, number


def compiled_seconds(binary, labels):
    out = subprocess.run(
        [binary, "--benchmark_filter=^BM_Procedure/(%s)$" % labels, "--benchmark_format=json", "--benchmark_min_time=0.2"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        label = b["run_name"].split("/", 1)[1]
        times[label] = b["real_time"] * scale[b["time_unit"]]
    return times


BANDS = ((0.0, 5.0, "under 5x"), (5.0, 10.0, "5-10x"), (10.0, 20.0, "10-20x"), (20.0, math.inf, "over 20x"))


def geometric_mean(ratios):
    return math.exp(sum(math.log(r) for r in ratios) / len(ratios))


def print_summary(rows):
    """rows: (label, ratio) of the capabilities' worked examples."""
    ratios = [r for _, r in rows]
    slowest = min(rows, key=lambda row: row[1])
    print("%d capabilities: geometric mean %.1fx, lowest %.1fx (%s), highest %.1fx"
          % (len(rows), geometric_mean(ratios), slowest[1], slowest[0], max(ratios)))
    for low, high, name in BANDS:
        inside = [label for label, r in rows if low <= r < high]
        print("  %-9s %3d" % (name, len(inside)) + ("  " + " ".join(inside) if low < 10.0 and inside else ""))


def read_options(argv):
    binary, rounds, pattern = None, 7, None
    args = list(argv[1:])
    while args:
        arg = args.pop(0)
        if arg == "--rounds":
            rounds = int(args.pop(0))
        elif arg == "--filter":
            pattern = re.compile(args.pop(0))
        else:
            binary = arg
    return binary, rounds, pattern


def main(argv):
    binary, rounds, pattern = read_options(argv)
    # Both sides on one CPU (the benchmark program inherits it): on a shared or virtual
    # machine the CPUs do not all run at the same speed.
    if hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    cases = [c for c in read_cases() if pattern is None or pattern.search(c[0])]
    timers = [cpython_timer(topic, key, inputs) for _, topic, key, inputs in cases]
    # Rounds alternate between the two sides and each keeps its best time, so that a
    # machine whose speed drifts (other load, clock changes) favours neither.
    py_best = [math.inf] * len(cases)
    compiled = {}
    labels = "|".join(re.escape(c[0]) for c in cases)
    for _ in range(rounds):
        if binary:
            for label, seconds in compiled_seconds(binary, labels).items():
                compiled[label] = min(seconds, compiled.get(label, math.inf))
        for n, (timer, number) in enumerate(timers):
            py_best[n] = min(py_best[n], min(timer.repeat(repeat=2, number=number)) / number)
    print("%-36s %12s %12s %8s" % ("case", "CPython us", "runtime us", "ratio"))
    examples = []
    for (label, _, key, _), py in zip(cases, py_best):
        if label in compiled:
            ratio = py / compiled[label]
            if label == key:
                examples.append((label, ratio))
            print("%-36s %12.2f %12.2f %7.1fx" % (label, py * 1e6, compiled[label] * 1e6, ratio))
        else:
            print("%-36s %12.2f %12s %8s" % (label, py * 1e6, "-", "-"))
    if examples:
        print_summary(examples)


if __name__ == "__main__":
    main(sys.argv)
