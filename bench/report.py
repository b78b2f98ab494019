#!/usr/bin/env python3
"""Runs the benchmarks and the whole-process measurements, and prints one table: every figure
beside its floor measured in the same run, the ratio, and the target where there is one."""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

PAGE_WIDTH = 16 * 240 + 28
PAGE_HEIGHT = round(PAGE_WIDTH * 1.4142135623731)
PAGE_BYTES = PAGE_WIDTH * PAGE_HEIGHT * 4


def run_process(args, env, cpus=None):
    """Wall time in seconds and peak resident memory in bytes of one whole process, run on the
    cores `cpus` (all when None)."""
    timed = run_timed(args, env, cpus)
    return timed["wall"], timed["rss"]


def run_timed(args, env, cpus=None):
    """Wall time, CPU time (user and system) and peak resident memory of one whole process."""
    pin = (lambda: os.sched_setaffinity(0, cpus)) if cpus else None
    start = time.perf_counter()
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            preexec_fn=pin)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    errors = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(args)} failed: {errors}")
    return {"wall": elapsed, "cpu": usage.ru_utime + usage.ru_stime,
            "rss": usage.ru_maxrss * 1024}


def interleaved(runs, commands):
    """Each command's median wall and CPU time, the commands taking turns so a change of load on
    the machine falls on all of them."""
    results = {name: [] for name in commands}
    for _ in range(runs):
        for name, (args, env, cpus) in commands.items():
            results[name].append(run_timed(args, env, cpus))
    return {name: {key: statistics.median(r[key] for r in rs) for key in ("wall", "cpu")}
            for name, rs in results.items()}


def key_script(keys, count):
    """`count` key presses cycling through `keys`, through the window."""
    return "".join(f"key {keys[i % len(keys)]}\n" for i in range(count))


def median_run(args, env, runs):
    results = [run_process(args, env) for _ in range(runs)]
    return statistics.median(r[0] for r in results), max(r[1] for r in results)


def peak_script(folder):
    """The largest page, a justified line, a large selection pasted three times, exported."""
    steps = ["set HScroll2(0) 240", "set HScroll2(1) 16", "key 98"]
    steps += [f"key {49 + i % 7}" for i in range(16 * 16)]
    steps += ["mousedown Picture1 1 0 30 100", "mousemove Picture1 1 0 3800 700",
              "mouseup Picture1 1 0 3800 700"]
    for top in (800, 1600, 2400):
        steps += [f"mousedown Picture1 1 0 30 {top}", f"mouseup Picture1 1 0 30 {top}",
                  "click Command14"]
    steps += [f"save-view {folder}/view.bmp", f"save-bitmap {folder}/page.bmp"]
    return "\n".join(steps) + "\n"


def fmt_time(seconds):
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.2f} ms"
    return f"{seconds * 1e6:.2f} us"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--smoke", action="store_true",
                        help="one short pass of everything, times not judged")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.setdefault("XDG_RUNTIME_DIR", os.path.join(build, "xdg-runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    runs = 1 if args.smoke else 15
    rows = []  # figure, value, floor text, ratio, target, met

    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "engine.json")
        bench = [os.path.join(build, "bench_engine"), "--benchmark_format=console",
                 f"--benchmark_out={out}", "--benchmark_out_format=json"]
        bench.append("--benchmark_min_time=0.001" if args.smoke else "--benchmark_repetitions=5")
        if not args.smoke:
            # Repetitions of figures compared in a ratio interleave, so a change of load on the
            # machine falls on both sides.
            bench += ["--benchmark_report_aggregates_only=true",
                      "--benchmark_enable_random_interleaving=true"]
        done = subprocess.run(bench, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.exit(f"bench_engine failed: {done.stderr.decode(errors='replace')}")
        with open(out) as f:
            results = json.load(f)["benchmarks"]
        times, counters = {}, {}
        for r in results:
            if r.get("error_occurred"):
                sys.exit(f"{r['name']}: {r.get('error_message')}")
            if r.get("run_type") == "aggregate" and r.get("aggregate_name") != "median":
                continue
            name = r.get("run_name", r["name"])
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[r["time_unit"]]
            times[name] = r["cpu_time"] * scale
            counters[name] = r

        def pair(label, name, floor_name, target=None, absolute=None):
            value, floor = times[name], times[floor_name]
            ratio = value / floor
            met = None
            if target is not None:
                met = ratio <= target
            if absolute is not None:
                met = value <= absolute
            rows.append((label, fmt_time(value), fmt_time(floor), f"{ratio:.2f}x",
                         target and f"<= {target}x" or absolute and f"<= {fmt_time(absolute)}" or "",
                         met))

        for where in ("start", "middle", "end"):
            pair(f"keystroke, quarter note inserted at line {where}", f"Keystroke/{where}",
                 f"KeystrokeFloor/{where}", target=2)
        pair("  the same at the end, beside every pixel it must write", "Keystroke/end",
             "KeystrokeWritesFloor/end")
        pair("keystroke with the edit journal, typing a tune at the line's end", "Typing/journaled",
             "Typing/plain", target=1.5)
        for where in ("start", "middle", "end"):
            pair(f"keystroke with the edit journal, inserted at line {where}",
                 f"KeystrokeJournaled/{where}", f"Keystroke/{where}", target=1.5)
        pair("64-bar tune typed + saved as BMP (in memory)", "FullPage", "FullPageFloor",
             absolute=0.050)
        full = counters["FullPage"]
        rows.append(("  per key: median / worst", f"{full['key_median_us']:.1f} us",
                     f"worst {full['key_worst_us']:.0f} us", "", "", None))
        pair("JustifyLine, 8 bars x 120", "Justify/default_8x120", "JustifyFloor/default_8x120")
        pair("JustifyLine, 16 bars x 240", "Justify/widest_16x240", "JustifyFloor/widest_16x240",
             absolute=0.005)
        pair("undo of a justified line, 16 bars x 240", "JustifyUndone/widest_16x240",
             "JustifyJournaled/widest_16x240", target=2)
        pair("JustifyLine with the edit journal, 16 bars x 240", "JustifyJournaled/widest_16x240",
             "JustifyFloor/widest_16x240", absolute=0.005)
        pair("read a full 64-bar page back", "ReadPage", "ReadPageFloor", absolute=0.005)
        pair("播放 on the 64-bar page: read, timed, cut at the cursor", "PlayPage", "ReadPage",
             target=1.2)
        pair("导出MIDI of the 64-bar page, bytes in memory", "MidiOfPage", "ReadPage", target=1.2)
        pair("print page of the 64-bar page, set from its pixels", "SetPrintPage", "ReadPage")
        pair("print page of the 64-bar page with a slur over every bar", "SetPrintPageWithSlurs",
             "SetPrintPage")
        pair("a PDF page at print resolution, 64-bar page (floor: its print page set)",
             "PdfPageAtPrintResolution", "SetPrintPage", absolute=0.030)
        pair("save a page document", "SaveDocument", "SaveDocumentFloor/written", target=2)
        pair("  the same, beside a raw write held on the disk", "SaveDocument",
             "SaveDocumentFloor/synced")
        pair("open a page document", "OpenDocument", "OpenDocumentFloor", target=2)

        tarvesh = os.path.join(build, "tarvesh")
        bare = os.path.join(build, "bench_bareqt")
        empty = os.path.join(tmp, "empty.tvs")
        open(empty, "w").close()
        screen = ["--screen", "1024x768"]
        start_time, start_rss = median_run([tarvesh, "--script", empty] + screen, env, runs)
        bare_time, bare_rss = median_run([bare], env, runs)
        rows.append(("start-up to the first shown window (process)", fmt_time(start_time),
                     f"bare Qt {fmt_time(bare_time)}", f"{start_time / bare_time:.2f}x",
                     "<= 1.5x", start_time / bare_time <= 1.5))

        peak = os.path.join(tmp, "peak.tvs")
        with open(peak, "w") as f:
            f.write(peak_script(tmp))
        _, peak_rss = median_run([tarvesh, "--script", peak] + screen, env, 1)
        allowed = 2.5 * PAGE_BYTES + bare_rss
        mib = 1 << 20
        rows.append(("peak memory, 16x240 page: justify, paste, export", f"{peak_rss / mib:.0f} MiB",
                     f"page {PAGE_BYTES / mib:.0f} MiB + bare Qt {bare_rss / mib:.0f} MiB",
                     f"{(peak_rss - bare_rss) / PAGE_BYTES:.2f}x page",
                     f"<= {allowed / mib:.0f} MiB", peak_rss <= allowed))

        _, journal_rss = median_run([os.path.join(build, "bench_journalpeak")], env, 1)
        journal_allowed = 224 * mib
        rows.append(("peak memory, 16x240 page typed full, every key an edit kept",
                     f"{journal_rss / mib:.0f} MiB", f"page {PAGE_BYTES / mib:.0f} MiB",
                     f"{journal_rss / PAGE_BYTES:.2f}x page", f"<= {journal_allowed / mib:.0f} MiB",
                     journal_rss <= journal_allowed))

        tune = os.path.join(tmp, "tune.tvs")
        subprocess.run([os.path.join(build, "bench_tunescript"), tune, os.path.join(tmp, "t.bmp")],
                       check=True)
        tune_time, _ = median_run([tarvesh, "--script", tune] + screen, env, max(1, runs // 3))
        rows.append(("64-bar tune typed through the window + picture (process)",
                     fmt_time(tune_time), f"empty script {fmt_time(start_time)}",
                     f"{tune_time / start_time:.2f}x", "", None))

        # The default page typed, printed as a PDF at print resolution: the program's peak with
        # its print page.
        printed = os.path.join(tmp, "printed.tvs")
        with open(tune) as f, open(printed, "w") as g:
            g.write(f.read() + f'file "{tmp}/printed.pdf"\nclick Command17\n')
        _, printed_rss = median_run([tarvesh, "--script", printed] + screen, env, 1)
        print_allowed = 128 * mib
        rows.append(("peak memory, 64-bar default page with its print page, PDF",
                     f"{printed_rss / mib:.0f} MiB", f"bare Qt {bare_rss / mib:.0f} MiB",
                     f"{printed_rss / bare_rss:.2f}x", f"<= {print_allowed / mib:.0f} MiB",
                     printed_rss <= print_allowed))

        # Duration keys through the window, beside a keypad key the window only notes as held:
        # the cost of the key's dispatch alone.
        presses = 2000
        duration = os.path.join(tmp, "duration.tvs")
        held = os.path.join(tmp, "held.tvs")
        with open(duration, "w") as f:
            f.write(key_script([96, 97, 98, 99], presses))
        with open(held, "w") as f:
            f.write(key_script([100], presses))
        keys = interleaved(max(3, runs // 3), {
            "duration": ([tarvesh, "--script", duration] + screen, env, None),
            "held": ([tarvesh, "--script", held] + screen, env, None),
            "empty": ([tarvesh, "--script", empty] + screen, env, None)})
        per_key = (keys["duration"]["cpu"] - keys["empty"]["cpu"]) / presses
        per_held = (keys["held"]["cpu"] - keys["empty"]["cpu"]) / presses
        rows.append(("a duration key through the window (CPU per key)", fmt_time(per_key),
                     f"keypad key noted {fmt_time(per_held)}",
                     f"{per_key / per_held:.2f}x" if per_held > 0 else "", "", None))

        # Undo through the window: the same keys typed, then each taken back; the undo's cost
        # beside the key's own (both with the window's part of the journal).
        typed_keys = 400
        typed = os.path.join(tmp, "typed.tvs")
        undone = os.path.join(tmp, "undone.tvs")
        with open(typed, "w") as f:
            f.write(key_script([53, 54, 55, 49], typed_keys))
        with open(undone, "w") as f:
            f.write(key_script([53, 54, 55, 49], typed_keys) + "undo\n" * typed_keys)
        # The undo costs a fraction of the whole process: every run is taken, not a third.
        undo = interleaved(max(3, runs), {
            "typed": ([tarvesh, "--script", typed] + screen, env, None),
            "undone": ([tarvesh, "--script", undone] + screen, env, None),
            "empty": ([tarvesh, "--script", empty] + screen, env, None)})
        per_typed = (undo["typed"]["cpu"] - undo["empty"]["cpu"]) / typed_keys
        per_undo = (undo["undone"]["cpu"] - undo["typed"]["cpu"]) / typed_keys
        rows.append(("undo of a keystroke through the window (CPU)", fmt_time(per_undo),
                     f"the keystroke {fmt_time(per_typed)}",
                     f"{per_undo / per_typed:.2f}x" if per_typed > 0 else "", "<= 2x",
                     per_typed > 0 and per_undo <= 2 * per_typed))

        # tarvesh --export of a folder of scores: a PDF page's cost beyond start-up, and the
        # whole export on every core beside the same on one.
        scores = os.path.join(tmp, "scores")
        count = 50
        subprocess.run([os.path.join(build, "bench_scorefolder"), scores, str(count)], check=True,
                       env=env, stderr=subprocess.DEVNULL)
        nothing = os.path.join(tmp, "no-scores")
        os.makedirs(nothing)

        def export(folder):
            return [tarvesh, "--export", folder, "--format", "pdf", "--out",
                    os.path.join(tmp, "export")]
        cores = os.sched_getaffinity(0)
        exports = interleaved(max(3, runs // 3), {
            "all": (export(scores), env, None),
            "one": (export(scores), env, {min(cores)}),
            "none": (export(nothing), env, None)})
        per_page = (exports["one"]["cpu"] - exports["none"]["cpu"]) / count
        # The PDF page is set at print resolution: 30 ms where the 1x page had 10 ms.
        rows.append(("a page at print resolution exported as PDF by --export (CPU, one core)",
                     fmt_time(per_page), f"start-up {fmt_time(exports['none']['cpu'])}", "",
                     "<= 30.00 ms", per_page <= 0.030))
        if len(cores) > 1:
            share = exports["all"]["wall"] / exports["one"]["wall"]
            rows.append((f"--export of {count} scores on {len(cores)} cores (wall)",
                         fmt_time(exports["all"]["wall"]),
                         f"one core {fmt_time(exports['one']['wall'])}", f"{share:.2f}x",
                         "<= 0.6x", share <= 0.6))

    widths = [max(len(str(r[i])) for r in rows) for i in range(5)]
    header = ("figure", "value", "floor", "ratio", "target")
    widths = [max(w, len(h)) for w, h in zip(widths, header)]
    line = "  ".join(h.ljust(w) for h, w in zip(header, widths)) + "  met"
    print(line)
    print("-" * len(line))
    missed = 0
    for r in rows:
        verdict = "" if r[5] is None else ("yes" if r[5] else "NO")
        if r[5] is False:
            missed += 1
        print("  ".join(str(c).ljust(w) for c, w in zip(r[:5], widths)) + "  " + verdict)
    if args.smoke:
        print("smoke run: times not judged")
    elif missed:
        print(f"{missed} target(s) missed")


if __name__ == "__main__":
    main()
