#!/usr/bin/python3
"""leddot-cli side by side with the PIL references and the Qt start-up floor.

lean_reference.py does the reference's job holding as little as a PIL program can; the
CLI's peak memory is printed as a multiple of its peak.

For texts of 10 to 20,000 ideographs, runs each program once cold and then RUNS more
times, and prints the CPU time (user + system) and the peak memory of the first run and
the median of the others. The outputs of the CLI and the lean script must equal the reference's byte for
byte.

    build/bench/cli/bench_cli.py [RUNS]     (from the build folder's bench/cli, or anywhere)
"""
import hashlib
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.dirname(os.path.dirname(HERE))
CLI = os.path.join(BUILD, "app", "leddot-cli")
FLOOR = os.path.join(HERE, "bench_cli_floor")
REFERENCE = os.path.join(HERE, "reference.py")
LEAN = os.path.join(HERE, "lean_reference.py")
SHARP = "WenQuanYi Zen Hei Sharp"
CYCLE = "欢迎光临点阵显示屏电子工作室（）《》，。数据"


def run(argv):
    """Runs argv; returns (cpu seconds, peak KB, SHA-256 of stdout).

    A child's peak memory starts at this script's own peak (the kernel carries it over the
    fork and exec), so the output is hashed a piece at a time and never held here: this
    script stays smaller than every program it measures."""
    with tempfile.TemporaryFile() as out:
        proc = subprocess.Popen(argv, stdout=out, stderr=subprocess.DEVNULL,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode != 0:
            sys.exit("failed: %s" % " ".join(argv))
        out.seek(0)
        digest = hashlib.sha256()
        for piece in iter(lambda: out.read(1 << 16), b""):
            digest.update(piece)
        return usage.ru_utime + usage.ru_stime, usage.ru_maxrss, digest.digest()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    with open("/proc/loadavg") as f:
        print("load average before: %s" % " ".join(f.read().split()[:3]))
    print("%-8s %-10s %12s %12s %12s %12s" %
          ("chars", "program", "cold ms", "median ms", "cold MB", "median MB"))
    with tempfile.TemporaryDirectory() as tmp:
        for n in (10, 2000, 20000):
            path = os.path.join(tmp, "text%d.txt" % n)
            with open(path, "w", encoding="utf-8") as f:
                f.write((CYCLE * (n // len(CYCLE) + 1))[:n])
            programs = {
                "floor": [FLOOR],
                "cli": [CLI, "code", "--text-file", path, "--font", SHARP],
                "reference": ["/usr/bin/python3", REFERENCE, path],
                "lean": ["/usr/bin/python3", LEAN, path],
            }
            medians = {}
            outputs = {}
            for name, argv in programs.items():
                results = [run(argv) for _ in range(runs + 1)]
                outputs[name] = results[0][2]
                cpu = [r[0] * 1000 for r in results[1:]]
                mem = [r[1] / 1024 for r in results[1:]]
                medians[name] = statistics.median(mem)
                print("%-8d %-10s %12.0f %12.0f %12.1f %12.1f" %
                      (n, name, results[0][0] * 1000, statistics.median(cpu),
                       results[0][1] / 1024, statistics.median(mem)))
            for name in ("cli", "lean"):
                print("%-8d %s output %s the reference's" %
                      (n, name,
                       "equals" if outputs[name] == outputs["reference"] else "DIFFERS FROM"))
            print("%-8d cli median memory %.2f x the lean script's" %
                  (n, medians["cli"] / medians["lean"]))
    with open("/proc/loadavg") as f:
        print("load average after: %s" % " ".join(f.read().split()[:3]))


if __name__ == "__main__":
    main()
