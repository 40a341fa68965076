#!/usr/bin/python3
"""The page in Chromium against the native program, alternating in one run:
the census's own time in the page's worker (as the page reports it, the
first census after the page's opening, its module just loaded) beside the
native program's whole run, for each request and each setting of threads;
on one thread also beside the native program built by clang running the
same 128-bit lanes (FAVORIS_CENSUS_IMPL=model-lanes-generic).

    bench/page.py BUILD_DIR [ROUNDS] [CLANG_BUILD_DIR]

BUILD_DIR is a build of the README's test command, which holds the native
favoris-census and the page in web/page; ROUNDS is 3 by default;
CLANG_BUILD_DIR a build of favoris-census by clang++. Needs Chromium, its
driver and selenium (python3-selenium).
"""
import os
import pathlib
import shutil
import subprocess
import sys
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Each request, and whether it is timed on one thread too.
REQUESTS = [
    ("a sample of a million at the defaults", {"sample": "1000000"}, True),
    ("a sample of 100,000 at N = 1,000, K = 8",
     {"population": "1000", "soft": "8", "sample": "100000"}, True),
    ("a sample of ten million at the defaults", {"sample": "10000000"},
     False),
]


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for a in ["--headless=new", "--disable-gpu", "--disable-quic",
              "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync"]:
        options.add_argument(a)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")),
                            options=options)


def page_seconds(driver, address, build, fields):
    """The census's seconds in the page's worker, and from the page's
    opening to the run's end."""
    opened = time.monotonic()
    driver.get(address + "?" + urllib.parse.urlencode({**fields, "build": build}))
    while not driver.execute_script("return document.body.dataset.done"):
        time.sleep(0.005)
    whole = time.monotonic() - opened
    rate = driver.find_element("id", "rate").text  # "... in 0.44 s, ..."
    return float(rate.split(" in ")[1].split(" s")[0]), whole


def native_seconds(census, fields, impl=None):
    arguments = [census, "--csv"]
    for name, value in fields.items():
        arguments += ["--" + name.replace("_", "-"), value]
    env = dict(os.environ)
    if impl:
        env["FAVORIS_CENSUS_IMPL"] = impl
    started = time.monotonic()
    subprocess.run(arguments, stdout=subprocess.DEVNULL, check=True, env=env)
    return time.monotonic() - started


def main():
    build = pathlib.Path(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    census = str(build / "favoris-census")
    clang = (str(pathlib.Path(sys.argv[3]) / "favoris-census")
             if len(sys.argv) > 3 else None)
    server = subprocess.Popen(
        [sys.executable, str(ROOT / "web" / "serve.py"),
         str(build / "web" / "page"), "--port", "0"],
        stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().strip()
    driver = browser()
    threads = str(os.cpu_count())
    try:
        for name, fields, alone in REQUESTS:
            print(f"{name}:")
            for r in range(rounds):
                line = f"  round {r + 1}:"
                if alone:
                    one = {**fields, "threads": "1"}
                    n1 = native_seconds(census, one)
                    p1, _ = page_seconds(driver, address, "simd", one)
                    line += (f" one thread native {n1:.2f} s, page {p1:.2f} s"
                             f" ({p1 / n1:.2f}x)")
                    if clang:
                        c1 = native_seconds(clang, one, "model-lanes-generic")
                        p1b, _ = page_seconds(driver, address, "simd", one)
                        line += (f", clang's 128-bit lanes {c1:.2f} s, page "
                                 f"again {p1b:.2f} s ({p1b / c1:.2f}x);")
                every = {**fields, "threads": threads}
                nt = native_seconds(census, every)
                pt, whole = page_seconds(driver, address, "threads", every)
                line += (f" {threads} threads native {nt:.2f} s, page "
                         f"{pt:.2f} s ({pt / nt:.2f}x; {whole:.2f} s from the "
                         "page's opening)")
                print(line, flush=True)
    finally:
        driver.quit()
        server.terminate()


if __name__ == "__main__":
    main()
