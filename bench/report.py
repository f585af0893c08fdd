#!/usr/bin/env python3
"""Prints the benchmark table from hyperfine's JSON and the peak memory list,
then checks the targets; exit status 1 when one is missed.

    report.py names.txt memory.txt inputs.txt times.json [times.json ...]

names.txt holds the commands' names in the table's order, memory.txt one peak
(KiB) per command and inputs.txt one input (file or folder) per command, in
the same order.  The JSON files are the rounds: each command's median, mean
and fastest run are of all its runs in all of them.
"""

import json
import os
import statistics
import sys

SPEED_LIMIT = 0.5  # uvoc's median time over tcc's, at most
ROUND_TRIP_LIMIT = 2.0  # uvorun hello.u's median time over the preprocessor's alone, at most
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


def lines_of(path):
    with open(path) as f:
        return [line.strip() for line in f if line.strip()]


def main():
    names, peaks, inputs = (lines_of(path) for path in sys.argv[1:4])
    times = {name: [] for name in names}  # every run's seconds, over all the rounds
    round_ratios = []  # uvoc over tcc -c within each round that timed both
    trip_ratios = []  # the round trip over the preprocessor within each round
    for path in sys.argv[4:]:
        with open(path) as f:
            results = {r["command"]: r["times"] for r in json.load(f)["results"]}
        for command, runs in results.items():
            times[command].extend(runs)
        if "uvoc" in results and "tcc -c" in results:
            round_ratios.append(statistics.median(results["uvoc"]) / statistics.median(results["tcc -c"]))
        if "uvorun hello" in results and "cpp hello" in results:
            trip_ratios.append(statistics.median(results["uvorun hello"]) / statistics.median(results["cpp hello"]))
    rows = {}
    for name, peak, path in zip(names, peaks, inputs):
        runs = times[name]
        rows[name] = (statistics.median(runs) * 1000, statistics.mean(runs) * 1000, min(runs) * 1000, int(peak), path)
    tcc_median = rows["tcc -c"][0]
    # The fastest run shows the cost with the least noise from other load.
    print("| command | input | median ms | mean ms | min ms | / tcc -c | peak KiB |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for name, (median, mean, fastest, peak, path) in rows.items():
        print("| %s | %s | %.2f | %.2f | %.2f | %.2f | %d |" % (
            name, size_of(path), median, mean, fastest, median / tcc_median, peak))
    # Both runs of a round meet the host in the same state, so this ratio
    # does not move with the host's speed as the medians' ratio can.
    if round_ratios:
        print()
        print("uvoc over tcc -c within a round: median %.2f, from %.2f to %.2f over %d rounds" % (
            statistics.median(round_ratios), min(round_ratios), max(round_ratios), len(round_ratios)))
    if trip_ratios:
        print("uvorun hello over cpp hello within a round: median %.2f, from %.2f to %.2f over %d rounds" % (
            statistics.median(trip_ratios), min(trip_ratios), max(trip_ratios), len(trip_ratios)))

    uvoc, half, quarter = rows["uvoc"][0], rows["uvoc half"][0], rows["uvoc quarter"][0]
    trip = rows["uvorun hello"][0] / rows["cpp hello"][0]
    checks = [
        ("uvoc median time at most %.1f of tcc -c's" % SPEED_LIMIT, uvoc / tcc_median, uvoc / tcc_median <= SPEED_LIMIT),
        ("uvoc peak memory below tcc -c's", rows["uvoc"][3] / rows["tcc -c"][3], rows["uvoc"][3] < rows["tcc -c"][3]),
        ("uvoc whole over half at most %.1f" % GROWTH_LIMIT, uvoc / half, uvoc / half <= GROWTH_LIMIT),
        ("uvoc half over quarter at most %.1f" % GROWTH_LIMIT, half / quarter, half / quarter <= GROWTH_LIMIT),
        ("uvorun hello median time at most %.1f of cpp hello's" % ROUND_TRIP_LIMIT, trip, trip <= ROUND_TRIP_LIMIT),
    ]
    print()
    failed = 0
    for text, value, ok in checks:
        print("%s  %s: %.2f" % ("ok  " if ok else "MISS", text, value))
        failed += not ok
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
