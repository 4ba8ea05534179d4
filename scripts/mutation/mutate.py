#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants one small fault at a time in a scratch copy of core/*.cpp, builds
the core tests incrementally, runs them, and puts the file back. At the end it
lists every fault with its file, line and change, and whether the tests
caught it.

The faults: a relational operator turned into its neighbour, + and - or * and
/ swapped, a cast to double moved inside or outside the division it guards,
an integer constant one higher and one lower, a return of the other boolean,
and a statement dropped. A fault that does not compile is not counted. One
that compiles and passes the tests is missed, unless equivalents.txt beside
this script says why the program cannot behave differently."""

import argparse
import pathlib
import re
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
PROJECT = HERE.parent.parent
EQUIVALENTS = HERE / "equivalents.txt"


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


def faults_in(path):
    """Every fault of the file: (line number, start, end, replacement)."""
    lines = path.read_text().split("\n")
    faults = []
    in_bool_function = False
    previous_ends_statement = True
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
        found = []
        found += operator_faults(line, mask)
        found += constant_faults(mask)
        found += cast_faults(mask)
        found += boolean_faults(mask, in_bool_function)
        for start, end, replacement in found:
            faults.append((number, start, end, replacement))
        if previous_ends_statement and STATEMENT.match(mask):
            faults.append((number, 0, len(line), "// " + line.strip() + "  (dropped)"))
        previous_ends_statement = stripped.endswith((";", "{", "}")) or stripped.startswith("//")
    return lines, faults


def load_equivalents():
    """(file, line before, line after) -> reason, from equivalents.txt."""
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


def run(command, cwd, timeout):
    try:
        return subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        return -1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--scratch", default=str(PROJECT / "build" / "mutation"),
                        help="where the scratch copy and its build live")
    parser.add_argument("--only", help="plant faults in this core file only, e.g. ladder.cpp")
    parser.add_argument("--list", action="store_true", help="list the faults and stop")
    arguments = parser.parse_args()

    scratch = pathlib.Path(arguments.scratch)
    source, build = scratch / "source", scratch / "build"
    if source.exists():
        shutil.rmtree(source)
    shutil.copytree(PROJECT, source, ignore=shutil.ignore_patterns("build", ".git"))
    files = sorted((source / "core").glob("*.cpp"))
    if arguments.only:
        files = [f for f in files if f.name == arguments.only]

    plan = []
    for path in files:
        lines, faults = faults_in(path)
        for fault in faults:
            plan.append((path, lines, fault))
    if arguments.list:
        for path, lines, (number, start, end, replacement) in plan:
            line = lines[number - 1]
            print(f"core/{path.name}:{number}: {line.strip()}  ->  "
                  f"{(line[:start] + replacement + line[end:]).strip()}")
        print(f"{len(plan)} faults")
        return 0

    # As the test build judges the core: warnings are errors, so that a
    # function left without its return does not build, and an index past
    # the end of a table stops the tests.
    configure = ["cmake", "-S", str(source), "-B", str(build), "-DCMAKE_BUILD_TYPE=Debug",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON", "-DKVARNELIS_BUILD_BENCHMARKS=OFF",
                 "-DKVARNELIS_WARNINGS_AS_ERRORS=ON", "-DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS"]
    if run(configure, source, 600) != 0:
        sys.exit("the scratch copy does not configure")
    compile_tests = ["cmake", "--build", str(build), "--target", "core_tests", "-j2"]
    tests = [str(build / "tests" / "core" / "core_tests"), "--gtest_brief=1"]
    if run(compile_tests, source, 1200) != 0 or run(tests, source, 300) != 0:
        sys.exit("the core tests do not pass without a fault planted")

    equivalents = load_equivalents()
    results = []
    for index, (path, lines, (number, start, end, replacement)) in enumerate(plan, 1):
        original = "\n".join(lines)
        line = lines[number - 1]
        changed = line[:start] + replacement + line[end:]
        path.write_text("\n".join(lines[: number - 1] + [changed] + lines[number:]))
        if run(compile_tests, source, 1200) != 0:
            outcome = "does not compile"
        elif run(tests, source, 120) != 0:
            outcome = "caught"
        else:
            reason = equivalents.get((f"core/{path.name}", line.strip(), changed.strip()))
            outcome = f"equivalent: {reason}" if reason else "MISSED"
        path.write_text(original)
        results.append((f"core/{path.name}", number, line.strip(), changed.strip(), outcome))
        print(f"[{index}/{len(plan)}] core/{path.name}:{number}: {outcome}", flush=True)
    # Leave the copy's build as it was without a fault.
    run(compile_tests, source, 1200)

    print("\nEvery planted fault:")
    for name, number, before, after, outcome in results:
        print(f"{name}:{number}: {before}  ->  {after}\n    {outcome}")
    compiled = [r for r in results if r[4] != "does not compile"]
    caught = [r for r in compiled if r[4] == "caught"]
    equivalent = [r for r in compiled if r[4].startswith("equivalent")]
    missed = [r for r in compiled if r[4] == "MISSED"]
    print(f"\n{len(results)} faults planted, {len(compiled)} of them compiled: "
          f"{len(caught)} caught, {len(equivalent)} equivalent, {len(missed)} missed")
    for name, number, before, after, _ in missed:
        print(f"missed: {name}:{number}: {before}  ->  {after}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
