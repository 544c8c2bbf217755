#!/usr/bin/env python3
"""Medians with their spread, and the ratios the speed targets are set in, from the JSON
of repeated benchmark runs (--benchmark_repetitions=N --benchmark_out=FILE
--benchmark_out_format=json). A ratio is taken per repetition between runs of the same
program invocation, then its median and range are shown."""
import json
import statistics
import sys
from collections import defaultdict

# ours, peer: the targets compare these.
RATIOS = [
    ("BM_GroupFrame/0", "BM_PeerQListWidgetIconMode", "group flat / QListWidget"),
    ("BM_GroupFrame/1", "BM_PeerQListWidgetIconMode", "group glass / QListWidget"),
    ("BM_GroupFrame/0", "BM_PeerBarePainterGrid", "group flat / bare QPainter grid"),
    ("BM_GroupFrame/1", "BM_GroupFrame/0", "group glass / group flat"),
    ("BM_GroupFrameByCount/0/100000", "BM_GroupFrameByCount/0/100", "group flat 100k / 100 items"),
    ("BM_GroupFrameByCount/1/100000", "BM_GroupFrameByCount/1/100", "group glass 100k / 100 items"),
    ("BM_CategoryFrame/5", "BM_PeerQListWidgetSameItems", "category / QListWidget"),
    ("BM_CategoryFrame/5", "BM_PeerQTreeViewSameItems", "category / QTreeView"),
    ("BM_CategoryFrame/5", "BM_PeerBarePainterCategories", "category / bare painter"),
    ("BM_CategoryFrame/10000", "BM_CategoryFrame/10", "category 10k / 10 categories"),
    ("BM_DensityFrame/0/200", "BM_DensityFrame/0/100", "group flat, ratio 2 / ratio 1"),
    ("BM_DensityFrame/1/200", "BM_DensityFrame/1/100", "group glass, ratio 2 / ratio 1"),
    ("BM_DensityFrame/2/200", "BM_DensityFrame/2/100", "categories, ratio 2 / ratio 1"),
]
MEASURES = [("real_time", "wall"), ("cpu_time", "cpu all threads")]
# Absolute figures with a target of their own: one frame at 60 Hz.
FRAME_BUDGETS = [
    ("BM_FilterChange/categories:10000/change:0", "first filter character, 1M buttons"),
    ("BM_FilterChange/categories:10000/change:1", "one character more, 1M buttons"),
    ("BM_FilterChange/categories:10000/change:2", "one character less, 1M buttons"),
    ("BM_FilterChange/categories:10000/change:3", "first character, texts made again"),
]
COUNTERS = [
    "cpu_workers_us", "csw", "csw_vol", "items", "buttons_painted", "bytes_per_button", "faults"
]


def load(paths):
    runs = defaultdict(list)
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") == "iteration":
                    runs[b["run_name"].replace("/process_time", "")].append(b)
    return runs


def spread(values):
    m = statistics.median(values)
    return f"{m:.3g} ({min(values):.3g}–{max(values):.3g})"


def main(paths):
    runs = load(paths)
    print("| benchmark | wall us | cpu all threads us | " + " | ".join(COUNTERS) + " |")
    print("|---" * (3 + len(COUNTERS)) + "|")
    for name, reps in runs.items():
        cells = [spread([r[k] for r in reps]) for k, _ in MEASURES]
        for c in COUNTERS:
            values = [r[c] for r in reps if c in r]
            cells.append(spread(values) if values else "")
        print(f"| {name} | " + " | ".join(cells) + " |")
    print()
    print("| ratio | wall | cpu all threads |")
    print("|---|---|---|")
    for ours, peer, label in RATIOS:
        if ours not in runs or peer not in runs:
            continue
        cells = []
        for key, _ in MEASURES:
            ratios = [a[key] / b[key] for a, b in zip(runs[ours], runs[peer])]
            cells.append(spread(ratios))
        print(f"| {label} | " + " | ".join(cells) + " |")
    budgets = [(name, label) for name, label in FRAME_BUDGETS if name in runs]
    if budgets:
        print()
        print("| against one frame (16.7 ms) | wall ms | cpu all threads ms |")
        print("|---|---|---|")
        for name, label in budgets:
            cells = [spread([r[k] for r in runs[name]]) for k, _ in MEASURES]
            print(f"| {label} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main(sys.argv[1:])
