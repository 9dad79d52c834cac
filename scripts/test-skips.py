#!/usr/bin/env python3
"""Lists what skipped in a test run, one line each, from the JUnit files the run wrote:

- CTest's own (ctest --output-junit FILE): a CTest test that did not run or skipped as a whole
  (a skip return code), with the last line of its output as the reason;
- each QtTest suite's (Testing/qtest/<test>.xml, written by -o FILE,junitxml): every test function
  or data row that skipped, with its reason.

    test-skips.py <ctest junit file> <folder of the suites' junit files>
    test-skips.py --self-test      lists the skips of a small run written in both formats

Prints "  <CTest test>: <Class::function(row)> <reason>" per skip; exits 2 when a file cannot be
read. A CTest test that ran but left no JUnit file of its own (not a QtTest suite) has no
function-level skips to show.
"""

import io
import os
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from contextlib import redirect_stderr, redirect_stdout


def last_line(text):
    lines = [line.strip() for line in (text or "").splitlines() if line.strip()]
    return lines[-1] if lines else ""


def suite_skips(test, path):
    """The skipped functions of one QtTest suite's JUnit file."""
    found = []
    root = ElementTree.parse(path).getroot()
    for case in root.iter("testcase"):
        for skipped in case.findall("skipped"):
            reason = skipped.get("message") or (skipped.text or "").strip()
            name = case.get("name", "")
            classname = case.get("classname", "")
            function = f"{classname}::{name}" if classname and "::" not in name else name
            found.append(f"  {test}: {function} {reason}".rstrip())
    return found


# A run as CTest 3.25 and QtTest 6.4 write it: a suite with a skipped data row and a skipped
# function, a suite without skips, a test that is no QtTest suite, a whole test skipped by its
# return code, a disabled test.
SELF_TEST_CTEST = """<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux-c++" tests="5" failures="0" disabled="1" skipped="1">
  <testcase name="report_printer" classname="report_printer" time="1.2" status="run">
    <system-out>PASS   : TestReportPrinter::initTestCase()</system-out>
  </testcase>
  <testcase name="engine_digitprofile" classname="engine_digitprofile" time="0.1" status="run"/>
  <testcase name="layout_layers" classname="layout_layers" time="0.3" status="run"/>
  <testcase name="program_numiva_atspi" classname="program_numiva_atspi" time="0.2" status="notrun">
    <skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>starting
no at-spi2 bus here
</system-out>
  </testcase>
  <testcase name="windows_app" classname="windows_app" time="0" status="disabled">
    <system-out>Disabled</system-out>
  </testcase>
</testsuite>
"""
SELF_TEST_SUITES = {
    "report_printer": """<?xml version="1.0" encoding="UTF-8" ?>
<testsuite name="TestReportPrinter" tests="4" failures="0" errors="0" skipped="2" time="0.1">
  <testcase name="initTestCase" classname="TestReportPrinter" time="0.000"/>
  <testcase name="printsThroughCups(A4)" classname="TestReportPrinter" time="0.000">
    <skipped message="no CUPS scheduler: not running"/>
  </testcase>
  <testcase name="cancels" classname="TestReportPrinter" time="0.000">
    <skipped message="needs root"/>
  </testcase>
  <testcase name="cleanupTestCase" classname="TestReportPrinter" time="0.000"/>
</testsuite>
""",
    "engine_digitprofile": """<?xml version="1.0" encoding="UTF-8" ?>
<testsuite name="TestDigitProfile" tests="1" failures="0" errors="0" skipped="0" time="0.1">
  <testcase name="counts" classname="TestDigitProfile" time="0.000"/>
</testsuite>
""",
}
SELF_TEST_EXPECTED = [
    "  report_printer: TestReportPrinter::printsThroughCups(A4) no CUPS scheduler: not running",
    "  report_printer: TestReportPrinter::cancels needs root",
    "  program_numiva_atspi: (whole test) no at-spi2 bus here",
    "  windows_app: (whole test) Disabled",
]


def self_test():
    with tempfile.TemporaryDirectory() as folder:
        ctest = os.path.join(folder, "ctest-junit.xml")
        with open(ctest, "w", encoding="utf-8") as out:
            out.write(SELF_TEST_CTEST)
        for name, text in SELF_TEST_SUITES.items():
            with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8") as out:
                out.write(text)
        printed = io.StringIO()
        with redirect_stdout(printed):
            status = main([sys.argv[0], ctest, folder])
        lines = printed.getvalue().splitlines()
        broken = os.path.join(folder, "broken.xml")
        with open(broken, "w", encoding="utf-8") as out:
            out.write("<testsuite")
        with redirect_stdout(io.StringIO()), redirect_stderr(io.StringIO()):
            broken_status = main([sys.argv[0], broken, folder])
    ok = status == 0 and lines == SELF_TEST_EXPECTED and broken_status == 2
    if not ok:
        print("test-skips self-test failed:", status, broken_status, *lines, sep="\n")
        return 1
    print("test-skips: the skips of a run are listed from both JUnit formats")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    ctest_junit, suites = argv[1], argv[2]
    try:
        root = ElementTree.parse(ctest_junit).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"test-skips: cannot read {ctest_junit}: {error}", file=sys.stderr)
        return 2
    lines = []
    for case in root.iter("testcase"):
        test = case.get("name", "")
        status = case.get("status", "run")
        if status in ("notrun", "disabled") or case.find("skipped") is not None:
            reason = last_line(case.findtext("system-out")) or status
            lines.append(f"  {test}: (whole test) {reason}")
            continue
        path = os.path.join(suites, test + ".xml")
        if not os.path.exists(path):
            continue
        try:
            lines.extend(suite_skips(test, path))
        except (OSError, ElementTree.ParseError) as error:
            print(f"test-skips: cannot read {path}: {error}", file=sys.stderr)
            return 2
    for line in lines:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
