#!/usr/bin/python3
"""The simulation written as a vectorised numpy program, the peer that compare_peer.py times zorbat against.

Usage: numpy_peer.py COUPLING OBSERVATIONS SAMPLES SEED

Draws SAMPLES samples of OBSERVATIONS pairs (x uniform, y = (1 - |c|)·u + c·x with c = COUPLING / 100)
in chunks of 2,000,000 / n samples, computes r from row-wise centred sums, counts the classes
trunc(25r + 25) clipped to 0..50, and prints the CSV that `zorbat --simulate` prints. The numbers
come from numpy's own generator, so the counts differ from zorbat's by chance only.
"""
import sys

import numpy as np

CLASSES = 51
CHUNK_PAIRS = 2_000_000


def simulate(coupling, n, samples, seed):
    c = coupling / 100
    rng = np.random.default_rng(seed)
    counts = np.zeros(CLASSES, dtype=np.int64)
    chunk = max(1, CHUNK_PAIRS // n)
    done = 0
    while done < samples:
        m = min(chunk, samples - done)
        x = rng.random((m, n))
        u = rng.random((m, n))
        y = (1 - abs(c)) * u + c * x
        xc = x - x.mean(axis=1, keepdims=True)
        yc = y - y.mean(axis=1, keepdims=True)
        sxy = np.einsum("ij,ij->i", xc, yc)
        sxx = np.einsum("ij,ij->i", xc, xc)
        syy = np.einsum("ij,ij->i", yc, yc)
        with np.errstate(invalid="ignore", divide="ignore"):
            r = np.nan_to_num(sxy / np.sqrt(sxx * syy))  # a constant sample has r = 0
        classes = np.clip(np.trunc(25 * r + 25), 0, CLASSES - 1).astype(np.int64)
        counts += np.bincount(classes, minlength=CLASSES)
        done += m
    return counts


def main():
    coupling, n, samples, seed = (int(a) for a in sys.argv[1:5])
    counts = simulate(coupling, n, samples, seed)
    lines = ["class,lower,upper,count,density"]
    for i, count in enumerate(counts):
        lines.append(f"{i},{(i - 25) / 25},{(i - 24) / 25},{count},{25 * count / samples}")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
