#!/usr/bin/python3
"""Times `zorbat --simulate` on one thread and on all threads beside the numpy peer (numpy_peer.py),
whole processes, one after the other in rounds on the same machine, and prints the medians and ratios.

Usage: bench/compare_peer.py [--zorbat build/app/zorbat] [--rounds 5]

The peer needs numpy in /usr/bin/python3 (Debian's python3-numpy); the python3 first on some PATHs
has none.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

PEER_PYTHON = "/usr/bin/python3"
PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "numpy_peer.py")
COUPLING = 50
SEED = 1
# Samples per n: 30 million pairs each.
RUNS = [(3, 10_000_000), (10, 3_000_000), (100, 300_000)]


def timed(command):
    start = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False, text=True)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"compare_peer: {' '.join(command)} failed ({result.returncode}): {result.stderr.strip()}")
    return elapsed, result.stdout


def densities(csv):
    return [float(line.split(",")[4]) for line in csv.strip().splitlines()[1:]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zorbat", default="build/app/zorbat")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    if subprocess.run([PEER_PYTHON, "-c", "import numpy"], capture_output=True).returncode != 0:
        sys.exit(f"compare_peer: {PEER_PYTHON} has no numpy (Debian: apt-get install python3-numpy)")
    threads = len(os.sched_getaffinity(0))

    print(f"{threads} usable cores, load average {os.getloadavg()[0]:.2f} at the start; "
          f"median of {args.rounds} rounds, seconds per whole process")
    print(f"{'n':>4} {'samples':>10} {'zorbat 1 thread':>16} {'zorbat ' + str(threads) + ' threads':>17} "
          f"{'numpy':>8} {'numpy / 1 thread':>17} {'numpy / ' + str(threads) + ' threads':>18} {'largest density difference':>27}")
    for n, samples in RUNS:
        simulate = [args.zorbat, "--simulate", f"--coupling={COUPLING}", f"--observations={n}",
                    f"--samples={samples}", f"--seed={SEED}"]
        commands = {
            "one": simulate + ["--threads=1"],
            "all": simulate + [f"--threads={threads}"],
            "numpy": [PEER_PYTHON, PEER, str(COUPLING), str(n), str(samples), str(SEED)],
        }
        times = {name: [] for name in commands}
        outputs = {}
        for _ in range(args.rounds):
            for name, command in commands.items():
                elapsed, outputs[name] = timed(command)
                times[name].append(elapsed)
        if outputs["one"] != outputs["all"]:
            sys.exit(f"compare_peer: n = {n}: the CSV on {threads} threads differs from the one-thread CSV")
        difference = max(abs(a - b) for a, b in zip(densities(outputs["one"]), densities(outputs["numpy"])))
        one, all_, peer = (statistics.median(times[name]) for name in ("one", "all", "numpy"))
        print(f"{n:>4} {samples:>10} {one:>16.3f} {all_:>17.3f} {peer:>8.3f} {peer / one:>17.2f} "
              f"{peer / all_:>18.2f} {difference:>27.4f}")
    print(f"load average {os.getloadavg()[0]:.2f} at the end")


if __name__ == "__main__":
    main()
