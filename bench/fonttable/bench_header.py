#!/usr/bin/python3
"""Time and peak memory of leddot-cli for the C header of GB2312 level 1 (3,755 ideographs) at
16 x 16 dots, and of identify on a 4 KB table.

    bench_header.py LEDDOT_CLI
"""
import os
import resource
import subprocess
import sys
import tempfile
import time


def measure(args, stdin=None):
    """Wall time in seconds and peak resident memory in MB of one run."""
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        if stdin is not None:
            fd = os.open(stdin, os.O_RDONLY)
            os.dup2(fd, 0)
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.execv(args[0], args)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(args)} failed")
    return elapsed, usage.ru_maxrss / 1024


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        header = os.path.join(tmp, "gb2312-1.h")
        runs = [measure([cli, "font", "--set", "gb2312-1", "--size", "16", "--cell", "16x16",
                         "--format", "header", "--out", header]) for _ in range(3)]
        best = min(runs)
        print(f"GB2312 level 1, 16x16 header: {best[0]:.2f} s, {max(r[1] for r in runs):.0f} MB "
              f"peak (goal: under 1 s and 100 MB); {os.path.getsize(header)} bytes")
        table = os.path.join(tmp, "table.bin")
        subprocess.run([cli, "font", "--chars-file", "-", "--format", "bin", "--out", table],
                       input="".join(chr(0x4e00 + 37 * i) for i in range(128)).encode(), check=True)
        runs = [measure([cli, "identify", "--table", table]) for _ in range(3)]
        print(f"identify, {os.path.getsize(table)}-byte table: {min(runs)[0]:.2f} s for the whole "
              f"run (start-up included; the finder alone is in bench_fonttable_finder)")


if __name__ == "__main__":
    main()
