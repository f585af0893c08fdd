#!/usr/bin/env python3
"""Prints the benchmark table from hyperfine's JSON and the peak memory list,
then checks the targets; exit status 1 when one is missed.

    report.py memory.txt inputs.txt times.json [times.json ...]

memory.txt holds one peak (KiB) per command and inputs.txt one input (file or
folder) per command, both in the order of the commands in the JSON files.
Several JSON files (rounds of the same commands) are taken together: each
command's median, mean and fastest run are of all its runs.
"""

import json
import os
import statistics
import sys

SPEED_LIMIT = 0.5  # uvoc's median time over tcc's, at most
GROWTH_LIMIT = 2.2  # time of twice the input over the time of the input, at most


def size_of(path):
    """Lines of a source, or bytes of a binary input or of a folder's files."""
    if os.path.isdir(path):
        return "%d files, %d bytes" % (
            len(os.listdir(path)), sum(os.path.getsize(os.path.join(path, f)) for f in os.listdir(path)))
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith((".u", ".c")):
        return "%d lines" % data.count(b"\n")
    return "%d bytes" % len(data)


def main():
    with open(sys.argv[1]) as f:
        peaks = [int(line) for line in f if line.strip()]
    with open(sys.argv[2]) as f:
        inputs = [line.strip() for line in f if line.strip()]
    times = {}  # command name: every run's seconds, over all the rounds
    for name in sys.argv[3:]:
        with open(name) as f:
            for r in json.load(f)["results"]:
                times.setdefault(r["command"], []).extend(r["times"])
    rows = {}
    for (command, runs), peak, path in zip(times.items(), peaks, inputs):
        rows[command] = (statistics.median(runs) * 1000, statistics.mean(runs) * 1000,
                         min(runs) * 1000, peak, path)
    tcc_median = rows["tcc -c"][0]
    # The fastest run shows the cost with the least noise from other load.
    print("| command | input | median ms | mean ms | min ms | / tcc -c | peak KiB |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for name, (median, mean, fastest, peak, path) in rows.items():
        print("| %s | %s | %.2f | %.2f | %.2f | %.2f | %d |" % (
            name, size_of(path), median, mean, fastest, median / tcc_median, peak))

    uvoc, half, quarter = rows["uvoc"][0], rows["uvoc half"][0], rows["uvoc quarter"][0]
    checks = [
        ("uvoc median time at most %.1f of tcc -c's" % SPEED_LIMIT, uvoc / tcc_median, uvoc / tcc_median <= SPEED_LIMIT),
        ("uvoc peak memory below tcc -c's", rows["uvoc"][3] / rows["tcc -c"][3], rows["uvoc"][3] < rows["tcc -c"][3]),
        ("uvoc whole over half at most %.1f" % GROWTH_LIMIT, uvoc / half, uvoc / half <= GROWTH_LIMIT),
        ("uvoc half over quarter at most %.1f" % GROWTH_LIMIT, half / quarter, half / quarter <= GROWTH_LIMIT),
    ]
    print()
    failed = 0
    for text, value, ok in checks:
        print("%s  %s: %.2f" % ("ok  " if ok else "MISS", text, value))
        failed += not ok
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
