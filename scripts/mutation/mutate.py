#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants one small fault at a time in a scratch copy of the libraries below
the window (core/, linefile/, linetable/), rebuilds what the fault changes,
runs the tests of that library and of those that use it, and puts the file
back. At the end it lists every fault with its file, line and change, and
whether the tests caught it.

The faults: a relational operator turned into its neighbour, + and - or * and
/ swapped, a cast to double moved inside or outside the division it guards,
an integer constant one higher and one lower, a return of the other boolean,
and a statement dropped. A fault that does not compile is not counted. One
that compiles and passes the tests is missed, unless equivalents.txt beside
this script says why the program cannot behave differently.

Fast: each worker has a scratch copy and a build folder of its own, kept
between faults and between runs, so a fault recompiles its one object and
relinks the test programs that use it; the tests stop at the first failure,
the changed library's own first. The random tests run a fixed tenth of their
trials first, and all of them only for a fault the tenth lets through. The
workers run side by side, one a core."""

import argparse
import os
import pathlib
import queue
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
PROJECT = HERE.parent.parent
EQUIVALENTS = HERE / "equivalents.txt"

# Each library with its test programs: its own first, then those of the
# libraries that use it.
LIBRARIES = {
    "core": ["core_tests", "selection_tests", "linetable_tests", "linefile_tests"],
    "selection": ["selection_tests"],
    "linefile": ["linefile_tests"],
    "linetable": ["linetable_tests"],
}
# Headers that hold code of their own, inline for speed, planted as the
# sources are.
CODE_HEADERS = [pathlib.Path("selection/trial.h"), pathlib.Path("selection/least_volume.h")]
TEST_FOLDERS = {"core_tests": "core", "selection_tests": "selection",
                "linefile_tests": "linefile", "linetable_tests": "linetable"}


def code_mask(line):
    """The line with string and character literals and a trailing comment
    blanked out, same length, so that faults are planted in code only."""
    out, i, quote = [], 0, None
    while i < len(line):
        c = line[i]
        if quote:
            out.append(" ")
            if c == "\\":
                out.append(" ")
                i += 1
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(" ")
        elif line.startswith("//", i):
            out.extend(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)[: len(line)]


# Each operator and its neighbour, as whole tokens.
RELATIONS = {">=": ">", ">": ">=", "<=": "<", "<": "<=", "==": "!=", "!=": "=="}
ARITHMETIC = {"+": "-", "-": "+", "*": "/", "/": "*"}


def operator_faults(line, mask):
    faults = []
    # Relational operators stand between spaces, as the code is formatted; a
    # template's brackets, an arrow or a stream never do.
    for match in re.finditer(r"(?<= )(>=|<=|==|!=|>|<)(?= )", mask):
        faults.append((match.start(), match.end(), RELATIONS[match.group(1)]))
    # Binary arithmetic with spaces around it, as the code is formatted.
    for match in re.finditer(r"(?<=\S) ([+\-*/]) (?=\S)", mask):
        token = match.group(1)
        faults.append((match.start(1), match.end(1), ARITHMETIC[token]))
    return faults


def constant_faults(mask):
    faults = []
    # Not the exponent of a real literal such as 1e-9.
    for match in re.finditer(r"(?<![\w.])(?<!e-)(?<!e\+)(\d+)(?![\w.])", mask):
        value = int(match.group(1))
        for other in (value + 1, value - 1):
            if other >= 0:
                faults.append((match.start(1), match.end(1), str(other)))
    return faults


def cast_faults(mask):
    faults = []
    # static_cast<double>(a) / b  ->  static_cast<double>(a / b)
    for match in re.finditer(r"static_cast<double>\((\w+)\) / (\w+)", mask):
        faults.append((match.start(), match.end(),
                       f"static_cast<double>({match.group(1)} / {match.group(2)})"))
    # a / static_cast<double>(b) and the like, moved outside
    for match in re.finditer(r"static_cast<double>\((\w+) / (\w+)\)", mask):
        faults.append((match.start(), match.end(),
                       f"static_cast<double>({match.group(1)}) / {match.group(2)}"))
    return faults


def boolean_faults(mask, in_bool_function):
    faults = []
    for match in re.finditer(r"\breturn (true|false);", mask):
        other = "false" if match.group(1) == "true" else "true"
        faults.append((match.start(1), match.end(1), other))
    if in_bool_function:
        match = re.search(r"\breturn (?!true;|false;)(.+);", mask)
        if match:
            faults.append((match.start(1), match.end(1), f"!({match.group(1)})"))
    return faults


STATEMENT = re.compile(
    r"^\s*(?!return\b|const\b|if\b|for\b|while\b|switch\b|case\b|default\b|break\b|"
    r"namespace\b|#|\}|\{|//|std::string \w+|int \w+|double \w+|bool \w+|char \w+|auto \w+)"
    r".*;\s*$")


KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "static_cast", "const_cast",
            "template", "decltype", "noexcept", "operator"}


def item_name(header):
    """The name of a top-level item from the code before its body: a
    function's name before its parameters, else the last name before its
    braces or its value, as in `struct Cell {` or `constexpr int Limit = 3;`."""
    header = re.sub(r"template\s*<[^{;]*?>\s*(?=\w)", "", header)
    # A member defined outside its class keeps its class's name, as it has
    # inside it: LeastVolume::Visit.
    for match in re.finditer(r"((?:[A-Za-z_]\w*::)*~?[A-Za-z_]\w*)\s*\(", header):
        if match.group(1).split("::")[-1] not in KEYWORDS:
            return match.group(1)
    names = re.findall(r"[A-Za-z_]\w*", header.split("=")[0])
    return names[-1] if names else "?"


def faults_in(path):
    """Every fault of the file: (line number, start, end, replacement, key).
    The key names the fault apart from the text of its line, so that an
    entry of equivalents.txt outlives edits of that line and of others:
    the item it is in (its function, or Class::member), the change itself,
    and which of that item's changes of the same kind it is, from 1. A
    dropped statement is named by the statement, spaces collapsed."""
    lines = path.read_text().split("\n")
    faults = []
    in_bool_function = False
    previous_ends_statement = True
    # The braces open around the line, each with its name, and whether it
    # is a class's, whose members are named in turn; a namespace's are not
    # counted. Code is gathered as a header while it is at the top or in a
    # class's body, so that each member gets the name of its declaration.
    scopes = []
    namespaces = 0
    header = ""
    item = "?"
    seen = {}
    for number, line in enumerate(lines, 1):
        mask = code_mask(line)
        stripped = mask.strip()
        if re.match(r"^(static |inline )?bool \w+\(", stripped):
            in_bool_function = True
        elif re.match(r"^[\w:<>,\s*&]+ \w+\(.*\)( const)? \{$", stripped):
            in_bool_function = False
        if stripped.startswith("#") or not stripped:
            previous_ends_statement = True
            continue
        declaring = not scopes or scopes[-1][1]
        if declaring:
            header += " " + stripped
            item = "::".join([name for name, _ in scopes] + [item_name(header)])
        found = []
        found += operator_faults(line, mask)
        found += constant_faults(mask)
        found += cast_faults(mask)
        found += boolean_faults(mask, in_bool_function)
        for start, end, replacement in found:
            change = f"{mask[start:end]} -> {replacement}"
            seen[(item, change)] = seen.get((item, change), 0) + 1
            faults.append((number, start, end, replacement,
                           (item, f"{change} #{seen[(item, change)]}")))
        if previous_ends_statement and STATEMENT.match(mask):
            statement = " ".join(line.split())
            faults.append((number, 0, len(line), "// " + line.strip() + "  (dropped)",
                           (item, f"drop {statement}")))
        previous_ends_statement = stripped.endswith((";", "{", "}")) or stripped.startswith("//")
        for c in mask:
            declaring = not scopes or scopes[-1][1]
            if c == "{":
                if declaring and re.match(r"^\s*namespace\b", header):
                    namespaces += 1
                elif declaring:
                    is_class = bool(re.match(r"^\s*(class|struct)\b", header)) and "(" not in header
                    scopes.append((item_name(header), is_class))
                else:
                    scopes.append((scopes[-1][0], False))
                header = ""
            elif c == "}":
                if scopes:
                    scopes.pop()
                elif namespaces:
                    namespaces -= 1
                header = ""
            elif c == ";" and declaring:
                header = ""
    return lines, faults


def load_equivalents():
    """(file, item, change) -> reason, from equivalents.txt."""
    known = {}
    if not EQUIVALENTS.exists():
        return known
    for entry in EQUIVALENTS.read_text().split("\n"):
        if not entry.strip() or entry.startswith("#"):
            continue
        parts = [part.strip() for part in entry.split(" | ")]
        if len(parts) == 4:
            known[(parts[0], parts[1], parts[2])] = parts[3]
    return known


# The random tests' fixed share, in per cent, that judges a fault first
# (tests/fixtures/trials.h); a fault it lets through is judged again by the
# whole set, so the share never calls missed what the whole set catches.
TRIAL_SHARE = "10"


def run(command, cwd, timeout, share=None):
    environment = dict(os.environ, KVARNELIS_TRIAL_SHARE=share) if share else None
    try:
        return subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=timeout,
                              env=environment).returncode
    except subprocess.TimeoutExpired:
        return -1


def sync(source):
    """The scratch copy made the project's again, file by file: only what
    differs is written, so the build folder beside it stays current."""
    wanted = set()
    for path in PROJECT.rglob("*"):
        relative = path.relative_to(PROJECT)
        if relative.parts[0] in ("build", ".git") or not path.is_file():
            continue
        wanted.add(relative)
        copy = source / relative
        if not copy.exists() or copy.read_bytes() != path.read_bytes():
            copy.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(path, copy)
    for path in list(source.rglob("*")):
        if path.is_file() and path.relative_to(source) not in wanted:
            path.unlink()


class Worker:
    """A scratch copy of the project and its build, for one fault at a time."""

    def __init__(self, scratch, number):
        self.source = scratch / f"source-{number}"
        self.build = scratch / f"build-{number}"

    def prepare(self, jobs):
        self.source.mkdir(parents=True, exist_ok=True)
        sync(self.source)
        # As the test build judges the code: warnings are errors, so that a
        # function left without its return does not build, and an index
        # past the end of a table stops the tests.
        configure = ["cmake", "-G", "Ninja", "-S", str(self.source), "-B", str(self.build),
                     "-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON",
                     "-DKVARNELIS_BUILD_BENCHMARKS=OFF", "-DKVARNELIS_WARNINGS_AS_ERRORS=ON",
                     "-DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS"]
        if not (self.build / "build.ninja").exists() and run(configure, self.source, 600) != 0:
            return "the scratch copy does not configure"
        if run(self.compile(LIBRARIES["core"], jobs), self.source, 3600) != 0:
            return "the scratch copy does not build"
        for program in LIBRARIES["core"]:
            for share in (None, TRIAL_SHARE):
                if run(self.test(program), self.source, 600, share) != 0:
                    return f"{program} does not pass without a fault planted"
        return None

    def suites(self, relative):
        """The test suites of the file's own tests, tests/LIBRARY/NAME_test.cpp,
        as a gtest filter; empty where it has none."""
        tests = self.source / "tests" / relative.parts[0] / f"{relative.stem}_test.cpp"
        if not tests.exists():
            return ""
        text = tests.read_text()
        names = set(re.findall(r"\bTEST(?:_F|_P)?\((\w+),", text))
        return ":".join(sorted(f"{name}.*:*/{name}.*" for name in names))

    def compile(self, programs, jobs=1):
        return ["cmake", "--build", str(self.build), f"-j{jobs}", "--target", *programs]

    def test(self, program, only=""):
        command = [str(self.build / "tests" / TEST_FOLDERS[program] / program),
                   "--gtest_brief=1", "--gtest_fail_fast"]
        return command + ([f"--gtest_filter={only}"] if only else [])

    def judge(self, relative, lines, fault):
        """Whether the tests catch the fault: caught, MISSED, or does not
        compile; the file is back as it was afterwards."""
        number, start, end, replacement, _ = fault
        path = self.source / relative
        original = "\n".join(lines)
        line = lines[number - 1]
        changed = line[:start] + replacement + line[end:]
        path.write_text("\n".join(lines[: number - 1] + [changed] + lines[number:]))
        try:
            programs = LIBRARIES[relative.parts[0]]
            if run(self.compile(programs), self.source, 1200) != 0:
                return "does not compile", changed
            # The file's own tests first, where a fault mostly shows, then
            # the rest of its library's, then those of the libraries above.
            own = self.suites(relative)
            runs = [(programs[0], own), (programs[0], f"-{own}")] if own else [(programs[0], "")]
            runs += [(program, "") for program in programs[1:]]
            for program, only in runs:
                if run(self.test(program, only), self.source, 90, TRIAL_SHARE) != 0:
                    return "caught", changed
            for program in programs:
                if run(self.test(program), self.source, 180) != 0:
                    return "caught by the whole set", changed
            return "MISSED", changed
        finally:
            path.write_text(original)


def stale():
    """The entries of equivalents.txt that name no fault any more: their
    item, or that change in it, is gone."""
    keys = {}
    for (name, item, change) in load_equivalents():
        path = PROJECT / name
        if name not in keys:
            keys[name] = {(name, *fault[4]) for fault in faults_in(path)[1]} if path.exists() else set()
        if (name, item, change) not in keys[name]:
            print(f"{name} | {item} | {change}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--scratch", default=str(PROJECT / "build" / "mutation"),
                        help="where the scratch copies and their builds live")
    parser.add_argument("--only", action="append",
                        help="plant faults in this file alone, by its path from the project's "
                             "root, e.g. core/ladder.cpp; may be given more than once")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2,
                        help="faults judged side by side (default: one a core)")
    parser.add_argument("--changed", metavar="REVISION",
                        help="plant faults in the source files changed since REVISION, "
                             "e.g. origin/main or HEAD~3")
    parser.add_argument("--again", metavar="LOG",
                        help="plant only the faults an earlier run's output LOG lists as missed")
    parser.add_argument("--relabel", metavar="LOG",
                        help="judge an earlier run's output LOG against equivalents.txt as it "
                             "stands now, planting nothing")
    parser.add_argument("--list", action="store_true", help="list the faults and stop")
    parser.add_argument("--stale", action="store_true",
                        help="list the entries of equivalents.txt whose line no file has "
                             "any more, and stop")
    arguments = parser.parse_args()
    if arguments.relabel:
        return relabel(arguments.relabel)
    if arguments.stale:
        return stale()

    files = sorted([pathlib.Path(library, path.name) for library in LIBRARIES
                    for path in (PROJECT / library).glob("*.cpp")] + CODE_HEADERS)
    if arguments.only:
        # A bare name is a core file's, as it was before the other libraries.
        wanted = [pathlib.Path(name if "/" in name else f"core/{name}")
                  for name in arguments.only]
        unknown = [str(name) for name in wanted if name not in files]
        if unknown:
            sys.exit(f"not a source file of {', '.join(LIBRARIES)}: {', '.join(unknown)}")
        files = wanted

    if arguments.changed:
        changed = subprocess.run(["git", "diff", "--name-only", arguments.changed, "--",
                                  *LIBRARIES], cwd=PROJECT, capture_output=True, text=True,
                                 check=True).stdout.split()
        files = [relative for relative in files if str(relative) in changed]

    again = None
    if arguments.again:
        # "missed: FILE:LINE: before  ->  after", as a run ends, or a
        # MISSED line as it goes.
        again = set()
        for entry in pathlib.Path(arguments.again).read_text().split("\n"):
            # By the line's text, for lines above it may have moved since.
            match = re.match(r"(?:missed: |\[\d+/\d+\] )([^:]+):\d+: "
                             r"(?:MISSED \([\d.]+ s\): )?(.*)  ->  (.*)$", entry)
            if match:
                again.add((match.group(1), match.group(2), match.group(3)))
        files = [relative for relative in files if any(str(relative) == f for f, _, _ in again)]

    plan = []
    for relative in files:
        lines, faults = faults_in(PROJECT / relative)
        for fault in faults:
            number, start, end, replacement, _ = fault
            line = lines[number - 1]
            changed = (line[:start] + replacement + line[end:]).strip()
            if again is None or (str(relative), line.strip(), changed) in again:
                plan.append((relative, lines, fault))
    if arguments.list:
        for relative, lines, (number, start, end, replacement, key) in plan:
            line = lines[number - 1]
            print(f"{relative}:{number}: {line.strip()}  ->  "
                  f"{(line[:start] + replacement + line[end:]).strip()}\n"
                  f"    {relative} | {key[0]} | {key[1]}")
        print(f"{len(plan)} faults")
        return 0

    # Absolute: the build runs with the scratch copy as its folder.
    scratch = pathlib.Path(arguments.scratch).resolve()
    workers = [Worker(scratch, number) for number in range(max(1, arguments.jobs))]
    began = time.monotonic()
    # The first build of a copy shares the cores among the copies.
    cores = max(1, (os.cpu_count() or 2) // len(workers))
    failures = []
    threads = [threading.Thread(target=lambda w=w: failures.append(w.prepare(cores))) for w in workers]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if any(failures):
        sys.exit(next(failure for failure in failures if failure))
    print(f"{len(workers)} scratch builds ready in {time.monotonic() - began:.0f} s", flush=True)

    equivalents = load_equivalents()
    todo = queue.Queue()
    for index, item in enumerate(plan):
        todo.put((index, item))
    results = [None] * len(plan)
    lock = threading.Lock()
    done = [0]
    started = time.monotonic()

    def work(worker):
        while True:
            try:
                index, (relative, lines, fault) = todo.get_nowait()
            except queue.Empty:
                return
            before = time.monotonic()
            outcome, changed = worker.judge(relative, lines, fault)
            line = lines[fault[0] - 1]
            if outcome == "MISSED":
                reason = equivalents.get((str(relative), *fault[4]))
                if reason:
                    outcome = f"equivalent: {reason}"
            seconds = time.monotonic() - before
            with lock:
                results[index] = (str(relative), fault[0], line.strip(), changed.strip(),
                                  outcome, seconds, fault[4])
                done[0] += 1
                shown = f": {line.strip()}  ->  {changed.strip()}" if outcome == "MISSED" else ""
                print(f"[{done[0]}/{len(plan)}] {relative}:{fault[0]}: {outcome} "
                      f"({seconds:.1f} s){shown}", flush=True)

    threads = [threading.Thread(target=work, args=(worker,)) for worker in workers]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    elapsed = time.monotonic() - started

    return report(results, [str(relative) for relative in files], len(workers), elapsed)


def report(results, files, workers, elapsed):
    """Every fault, a line per file, the totals, and a line for each missed."""
    print("\nEvery planted fault:")
    for name, number, before, after, outcome, _, key in results:
        print(f"{name}:{number}: {before}  ->  {after}\n    {name} | {key[0]} | {key[1]}\n"
              f"    {outcome}")
    print("\nBy file: planted, compiled, caught, equivalent, missed; s a fault")
    for relative in files:
        mine = [r for r in results if r[0] == relative]
        compiled = [r for r in mine if r[4] != "does not compile"]
        print(f"  {relative}: {len(mine)}, {len(compiled)}, "
              f"{sum(r[4].startswith('caught') for r in compiled)}, "
              f"{sum(r[4].startswith('equivalent') for r in compiled)}, "
              f"{sum(r[4] == 'MISSED' for r in compiled)}; "
              f"{sum(r[5] for r in mine) / max(1, len(mine)):.1f}")
    compiled = [r for r in results if r[4] != "does not compile"]
    caught = [r for r in compiled if r[4].startswith("caught")]
    whole = [r for r in compiled if r[4] == "caught by the whole set"]
    equivalent = [r for r in compiled if r[4].startswith("equivalent")]
    missed = [r for r in compiled if r[4] == "MISSED"]
    print(f"\n{workers} workers, {elapsed:.0f} s in all, "
          f"{elapsed / max(1, len(results)):.1f} s a fault")
    print(f"{len(whole)} of the caught were let through by the random tests' share of "
          f"{TRIAL_SHARE} % and caught by their whole set")
    print(f"{len(results)} faults planted, {len(compiled)} of them compiled: "
          f"{len(caught)} caught, {len(equivalent)} equivalent, {len(missed)} missed")
    for name, number, before, after, _, _, key in missed:
        print(f"missed: {name}:{number}: {before}  ->  {after}\n"
              f"    to call it equivalent: {name} | {key[0]} | {key[1]} | why")
    return 1 if missed else 0



def relabel(log):
    """An earlier run's faults judged again against equivalents.txt as it
    stands now, without planting them: the tests' outcomes are the run's."""
    text = pathlib.Path(log).read_text().split("\n")
    block = text.index("Every planted fault:")
    equivalents = load_equivalents()
    results, files = [], []
    seconds = {}
    for entry in text[:block]:
        match = re.match(r"\[\d+/\d+\] ([^:]+):(\d+): .* \(([\d.]+) s\)", entry)
        if match:
            seconds.setdefault((match.group(1), int(match.group(2))), []).append(
                float(match.group(3)))
    for fault, key, outcome in zip(text[block + 1 :: 3], text[block + 2 :: 3],
                                   text[block + 3 :: 3]):
        match = re.match(r"([^:]+):(\d+): (.*)  ->  (.*)$", fault)
        if not match:
            break
        name, number, before, after = match.group(1), int(match.group(2)), match.group(3), match.group(4)
        _, item, change = [part.strip() for part in key.split(" | ")]
        outcome = outcome.strip()
        if outcome == "MISSED" or outcome.startswith("equivalent"):
            reason = equivalents.get((name, item, change))
            outcome = f"equivalent: {reason}" if reason else "MISSED"
        spent = seconds.get((name, number), [0])
        results.append((name, number, before, after, outcome, spent.pop(0) if spent else 0,
                        (item, change)))
        if name not in files:
            files.append(name)
    summary = next(entry for entry in text if re.match(r"\d+ workers, \d+ s in all", entry))
    workers, elapsed = re.match(r"(\d+) workers, (\d+) s", summary).groups()
    return report(results, files, int(workers), float(elapsed))


if __name__ == "__main__":
    sys.exit(main())
