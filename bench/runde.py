#!/usr/bin/env python3
"""The benchmark's rounds and tables; bench/run builds what it needs and
calls this.  Each workload is timed in interleaved rounds: every round runs
each of its commands once, in an order shuffled anew each round, so that
a drift of the machine or the order of the commands weighs on all of them
alike.  Each command runs in one of the workload's folders, through
bench/in, which times it and reads its peak memory, and the folders are
turned among the commands from round to round: the file system places
each folder's answer its own way, and a command kept to one folder would
keep its speed.  A first round, not counted, leaves each folder an answer
of the same size, which the next run empties.  A
workload's answers are removed when its rounds end, before the kernel
writes them back, so that they cost the disk nothing.

The rounds run in each state of the machine: "free", as the machine is;
"full", with the page cache filled by reading a file of the free memory's
size, read again before every workload; "busy", with every core busy
(stress-ng --cpu, one worker a core, nice 0); and "shared", on the last
three cores only, which stress-ng --cpu 3 keeps busy, as a neighbour
would.  In each, the default run of each program, on every core of the
state, is timed beside its runs on two of those cores and on one, and
beside L on each of them.

BENCH_SEED seeds the orders (default 1); BENCH_MAIN=1 times the main
workloads only, beside the base build's programs where one is given.

Usage: runde.py WORK BUILD [BASE]"""
import json
import os
import random
import signal
import statistics
import subprocess
import sys
import time

work, build = sys.argv[1], sys.argv[2]
base = sys.argv[3] if len(sys.argv) > 3 else ""
rounds = int(os.environ.get("BENCH_RUNS", "9"))
states = os.environ.get("BENCH_STATES", "free full busy shared").split()
timer, rezerva = os.path.join(work, "in"), os.path.join(work, "rezerva")
shuffle = random.Random(int(os.environ.get("BENCH_SEED", "1")))
only_main = os.environ.get("BENCH_MAIN", "") == "1"


def empty(n, p):
    return f"{n}\n" + "".join("0\n" for _ in range(n)) + f"{p}\n"


def pairs(n, p):
    return f"{n}\n" + "".join(f"1 {i + 1 if i % 2 else i - 1}\n" for i in range(1, n + 1)) + f"{p}\n"


PUZZLES = {f"p15_{p}": empty(15, p) for p in range(22, 27)}
PUZZLES.update({"p15_150": empty(15, 150), "p50_55": empty(50, 55), "p9_90": empty(9, 90),
                "p1_5": empty(1, 5), "pairs50_251": pairs(50, 251)})


def meminfo(key):
    for line in open("/proc/meminfo"):
        if line.startswith(key + ":"):
            return int(line.split()[1]) * 1024
    return 0


def disk_written():
    """Bytes written to the whole disks so far, by every process."""
    total = 0
    for name in os.listdir("/sys/block"):
        if name.startswith(("loop", "ram", "zram", "dm-", "md")):
            continue
        f = open(f"/sys/block/{name}/stat").read().split()
        total += int(f[6]) * 512
    return total


# The cores of each state: "all" is every core the state gives a run, and
# "two" and "one" are two and one of them.  Idle, these are every core
# this process may use and two of them, not the first, which takes most
# of the machine's interrupts; shared, the last three and the first two
# and the first one of those.
allowed = sorted(os.sched_getaffinity(0))
narrow = allowed[1:3] if len(allowed) >= 3 else [allowed[0], allowed[-1]]
last3 = allowed[-3:]
CPUS = {"all": allowed, "two": narrow, "one": narrow[:1]}
SHARED = {"all": last3, "two": last3[:2], "one": last3[:1]}


def cpus(state, cpu):
    return (SHARED if state == "shared" else CPUS)[cpu]


def program(name):
    """The command line of a program named as in the results."""
    if name.endswith("_ref"):
        return [os.path.join(build, "tests", name)]
    if name.startswith("base:"):
        return [os.path.join(base, name[5:])]
    return [os.path.join(build, name)]


sizes = {}


def size_of(pz):
    if pz not in sizes:
        d = os.path.join(work, "size")
        os.makedirs(d, exist_ok=True)
        open(os.path.join(d, "velmo.in"), "w").write(PUZZLES[pz])
        prog = "dravik" if pz.startswith(("p50", "pairs")) else "velmo"
        subprocess.run(program(prog), cwd=d, check=True)
        sizes[pz] = os.path.getsize(os.path.join(d, "velmo.out"))
        os.remove(os.path.join(d, "velmo.out"))
    return sizes[pz]


def command(name, pz):
    if name == "L":
        return [rezerva, str(size_of(pz))]
    if name == "dd":
        return ["/bin/dd", "if=/dev/zero", "of=velmo.out", "bs=1M", "iflag=count_bytes",
                f"count={size_of(pz)}", "status=none"]
    return program(name)


fill = os.path.join(work, "fill")
bytes_run = 0


def refill():
    if os.path.exists(fill):
        with open(fill, "rb") as f:
            while f.read(1 << 24):
                pass


def workload(state, pz, names, n, cpu="all"):
    """Times the commands in n interleaved rounds; the times of each in
    seconds, in round order, and its peak memory in KiB.  A name may end
    in @all, @two or @one, the cores it runs on; else it runs on cpu."""
    global bytes_run
    if state == "full":
        refill()
    dirs = []
    for k, name in enumerate(names):
        d = os.path.join(work, "runs", f"{k}")
        os.makedirs(d, exist_ok=True)
        open(os.path.join(d, "velmo.in"), "w").write(PUZZLES[pz])
        dirs.append(d)
    times = {name: [] for name in names}
    peak = {name: 0 for name in names}
    try:
        for r in range(n + 1):
            order = list(range(len(names)))
            shuffle.shuffle(order)
            for k in order:
                prog, _, on = names[k].partition("@")
                os.sched_setaffinity(0, cpus(state, on or cpu))
                out = subprocess.run([timer, dirs[(k + r) % len(dirs)]] + command(prog, pz),
                                     capture_output=True, text=True, check=True).stdout.split()
                ns, kib, st = int(out[0]), int(out[1]), int(out[2])
                if st != 0:
                    sys.exit(f"{names[k]} on {pz} ended with status {st}")
                bytes_run += size_of(pz)
                if r:
                    times[names[k]].append(ns / 1e9)
                    peak[names[k]] = max(peak[names[k]], kib)
    finally:
        os.sched_setaffinity(0, allowed)
        subprocess.run(["rm", "-rf", os.path.join(work, "runs")], check=True)
    return times, peak


def stress(state):
    """The neighbour of a busy state: stress-ng, one worker a core, at
    nice 0, held to the state's cores; None for an idle state."""
    if state not in ("busy", "shared"):
        return None
    on = cpus(state, "all")
    p = subprocess.Popen(["taskset", "-c", ",".join(map(str, on)), "stress-ng", "--cpu", str(len(on)),
                          "--quiet"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         start_new_session=True)
    time.sleep(1)
    return p


def unstress(p):
    if p:
        os.killpg(p.pid, signal.SIGTERM)
        p.wait()


def med(xs):
    return statistics.median(xs)


def against(times, name, ref):
    """The median of name against the median of ref, and the quartiles of
    the ratios within each round."""
    per = sorted(a / b for a, b in zip(times[name], times[ref]))
    q = statistics.quantiles(per, n=4) if len(per) > 1 else [per[0]] * 3
    return med(times[name]) / med(times[ref]), q[0], q[2]


def ms(t):
    return f"{t * 1000:.1f} ms"


def x(r, of="L"):
    return f"{r[0]:.2f} x {of} ({r[1]:.2f}-{r[2]:.2f})"


def uptime():
    return open("/proc/loadavg").read().split()[:3]


results = {}
extra = ["base:dravik", "base:velmo"] if base else []
MAIN = [("p15_26", "15 children, empty lists, P = 26", ["dravik", "velmo"] + extra),
        ("p50_55", "50 children, empty lists, P = 55", ["dravik"] + extra[:1])]
CPU3 = ("all", "two", "one")
disk0 = disk_written()
print(f"load average before: {' '.join(uptime())}; {len(allowed)} cores; the narrow runs on "
      f"{','.join(map(str, CPUS['two']))} and {CPUS['one'][0]}; shared: {','.join(map(str, last3))}, "
      f"and {','.join(map(str, SHARED['two']))} and {SHARED['one'][0]} of them; {rounds} rounds")
for state in states:
    if state == "full":
        # A file of the free memory's size, read twice here, as its first
        # pages were pushed out while it was written, and again before
        # each workload: the page cache is full of its pages.
        size = meminfo("MemFree")
        with open(fill, "wb") as f:
            chunk = b"\0" * (1 << 24)
            for _ in range(size >> 24):
                f.write(chunk)
        os.sync()
        refill()
        refill()
    res = results[state] = {"free_mb": meminfo("MemFree") >> 20}
    neighbour = stress(state)
    try:
        for pz, _, progs in MAIN:
            res[pz] = workload(state, pz, [f"{p}@{c}" for p in ["L"] + progs for c in CPU3], rounds)
    finally:
        unstress(neighbour)
    if state not in ("free", "full") or only_main:
        continue
    for p in range(22, 26):
        res[f"p15_{p}.all"] = workload(state, f"p15_{p}", ["L", "dravik", "velmo"] +
                                       (["dd"] if state == "free" else []), rounds)
    if state == "free":
        res["p15_26.dd"] = workload(state, "p15_26", ["L", "dd"], rounds)
    few = 3 * rounds + 4
    res["few"] = workload(state, "p1_5", ["dravik", "velmo"] + extra, few)
    res["few15"] = workload(state, "p15_150", ["dravik", "velmo"] + extra, few)
    res["fewpairs"] = workload(state, "pairs50_251", ["dravik"] + extra[:1], few)
    if state == "free":
        res["ref"] = workload(state, "p9_90", ["dravik", "velmo", "dravik_ref", "velmo_ref"], 3)
    if os.path.exists(fill):
        os.remove(fill)
disk1 = disk_written()

STATE = {"free": "memory free", "full": "page cache full",
         "busy": f"every core busy: stress-ng --cpu {len(allowed)}",
         "shared": f"three cores shared: taskset -c {','.join(map(str, last3))} for the runs and for "
                   f"stress-ng --cpu 3"}


def best(t, prog):
    """The program's run on two cores or on one, whichever was faster."""
    two, one = med(t[f"{prog}@two"]), med(t[f"{prog}@one"])
    return f"{prog}@two" if two < one else f"{prog}@one"


for state, res in results.items():
    print(f"\n### {STATE[state]} ({res['free_mb']} MB free at its start)\n")
    print("Each program against L in the same rounds, under the same taskset: the ratio of the"
          "\nmedians, and in brackets the quartiles of the ratios within each round.  Then the"
          "\ndefault run, on all the cores, against the same program's run on one of them and"
          "\nagainst the better of its runs on one and on two.\n")
    print("| workload | program | all cores | 2 cores | 1 core | all against 1 core | "
          "all against the better of 1 and 2 | peak memory |")
    print("|---|---|---|---|---|---|---|---|")
    for pz, what, progs in MAIN:
        t, pk = res[pz]
        for prog in progs:
            cells = [x(against(t, f"{prog}@{c}", f"L@{c}")) for c in CPU3]
            cells.append(x(against(t, f"{prog}@all", f"{prog}@one"), "1"))
            b = best(t, prog)
            cells.append(x(against(t, f"{prog}@all", b), b.split("@")[1]))
            mem = max(pk[f"{prog}@{c}"] for c in CPU3)
            print(f"| {what} ({size_of(pz) / 1e6:.0f} MB) | {prog} | " + " | ".join(cells) +
                  f" | {mem / 1024:.1f} MB |")
    if base:
        print("\nEach program against main's (base), in the same rounds, under the same taskset:\n")
        print("| workload | program | all cores | 2 cores | 1 core |")
        print("|---|---|---|---|---|")
        for pz, what, progs in MAIN:
            t, _ = res[pz]
            for prog in progs:
                if not prog.startswith("base:"):
                    print(f"| {what} | {prog} | " + " | ".join(x(against(t, f"{prog}@{c}", f"base:{prog}@{c}"), "main")
                                                              for c in CPU3) + " |")
    print("\nL itself: " + ", ".join(f"{pz} {c} {ms(med(res[pz][0][f'L@{c}']))}"
                                     for pz, _, _ in MAIN for c in CPU3))
    if f"p15_22.all" not in res:
        continue
    print("\nBy the size of the answer, on all cores: 15 children, empty lists:\n")
    print("| P | answer | dravik | velmo | L |" + (" dd |" if state == "free" else ""))
    print("|---|---|---|---|---|" + ("---|" if state == "free" else ""))
    for p in range(22, 27):
        if p == 26:
            t = {k.split("@")[0]: v for k, v in res["p15_26"][0].items() if k.endswith("@all")}
        else:
            t, _ = res[f"p15_{p}.all"]
        line = (f"| {p} | {size_of(f'p15_{p}') / 1e6:.1f} MB | {x(against(t, 'dravik', 'L'))} | "
                f"{x(against(t, 'velmo', 'L'))} | {ms(med(t['L']))} |")
        if state == "free":
            td = t if "dd" in t else res["p15_26.dd"][0]
            line += f" {against(td, 'dd', 'L')[0]:.2f} x L |"
        print(line)
    print("\nFew lines:\n")
    print("| workload | program | median | against one child | peak memory |")
    print("|---|---|---|---|---|")
    t1, _ = res["few"]
    for key, what, progs in (("few", "1 child, P = 5", ["dravik", "velmo"] + extra),
                             ("few15", "15 children, empty lists, P = 150", ["dravik", "velmo"] + extra),
                             ("fewpairs", "50 children in 25 pairs, P = 251", ["dravik"] + extra[:1])):
        t, pk = res[key]
        for prog in progs:
            one = t1[prog] if prog in t1 else t1["dravik"]
            print(f"| {what} | {prog} | {ms(med(t[prog]))} | {med(t[prog]) / med(one):.2f} x | "
                  f"{pk[prog] / 1024:.1f} MB |")
    if "ref" in res:
        t, _ = res["ref"]
        print("\nAgainst the plain search, 9 children, empty lists, P = 90:\n")
        print("| program | median | plain search | faster |")
        print("|---|---|---|---|")
        for prog in ("dravik", "velmo"):
            print(f"| {prog} | {ms(med(t[prog]))} | {ms(med(t[prog + '_ref']))} | "
                  f"{med(t[prog + '_ref']) / med(t[prog]):.0f} x |")

print(f"\nload average after: {' '.join(uptime())}; written: {bytes_run / 1e9:.0f} GB of answers, "
      f"{(disk1 - disk0) / 1e9:.0f} GB to the disk")
plot = [s for s in states if s in ("free", "full")] if not only_main else []
if plot:
    with open(os.path.join(work, "cost.dat"), "w") as f:
        res = results[plot[0]]
        for p in range(22, 27):
            if p == 26:
                t = {k.split("@")[0]: v for k, v in res["p15_26"][0].items() if k.endswith("@all")}
            else:
                t, _ = res[f"p15_{p}.all"]
            td = t if "dd" in t else res.get("p15_26.dd", ({"dd": [0], "L": [1]},))[0]
            dd = med(td["dd"]) / med(td["L"]) * med(t["L"]) if "dd" in td else 0
            f.write(f"{size_of(f'p15_{p}') / 1e6} {med(t['dravik']) * 1000} {med(t['velmo']) * 1000} "
                    f"{dd * 1000} {med(t['L']) * 1000}\n")
json.dump({s: {k: v for k, v in r.items()} for s, r in results.items()},
          open(os.path.join(work, "results.json"), "w"))
