"""The page in a real Chromium, driven by selenium, served from 127.0.0.1
by the project's own server: what it computes is the native program's
bytes, for the build with threads and those without, and its controls do
what they say."""
import base64
import os
import pathlib
import shutil
import subprocess
import sys
import time
import urllib.parse

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from conftest import HERE, in_the_pages_words, usage_message

ROOT = HERE.parent.parent


def program(variable, name):
    found = os.environ.get(variable) or shutil.which(name)
    if not found:
        pytest.fail(f"no {name} on PATH, nor in {variable}")
    return found


def serve(page, *options):
    """The server of the page on a free port, and its address."""
    server = subprocess.Popen(
        [sys.executable, str(ROOT / "web" / "serve.py"), str(page),
         "--port", "0", *options], stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


@pytest.fixture(scope="module")
def address(page):
    server, at = serve(page)
    yield at
    server.terminate()
    server.wait()


@pytest.fixture(scope="module")
def static_host(page):
    """The page served without the headers of cross-origin isolation."""
    server, at = serve(page, "--not-isolated")
    yield at
    server.terminate()
    server.wait()


@pytest.fixture(scope="module")
def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = program("FAVORIS_CHROMIUM", "chromium")
    # Chromium's own connections would be refused by a closed network, and
    # it will not start as root in its sandbox.
    for a in ["--headless=new", "--disable-gpu", "--disable-quic",
              "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync",
              "--window-size=1600,1400"]:
        options.add_argument(a)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(program("FAVORIS_CHROMEDRIVER", "chromedriver"))
    driver = webdriver.Chrome(service=service, options=options)
    yield driver
    driver.quit()


def wait_for(browser, script, seconds=60):
    """The value of script once it is truthy."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = browser.execute_script(script)
        if value:
            return value
        time.sleep(0.02)
    seen = browser.execute_script(
        "return [location.search, document.body.dataset.state,"
        " document.getElementById('rate').textContent,"
        " document.getElementById('build').textContent]")
    raise AssertionError(f"still false after {seconds} s: {script} ({seen})")


def done(browser, after=0):
    """The census's CSV once the run after run number `after` has ended."""
    wait_for(browser,
             f"return Number(document.body.dataset.done || 0) > {after}")
    return browser.execute_script("return document.body.dataset.csv")


def runs(browser):
    return int(browser.execute_script(
        "return Number(document.body.dataset.done || 0)"))


def open_page(browser, address, query=""):
    browser.get(address + query)
    return done(browser)


def errors(browser):
    return [e for e in browser.get_log("browser") if e["level"] == "SEVERE"]


def test_the_page_opens_on_the_defaults_sample_with_threads(
        browser, address, native):
    csv = open_page(browser, address)
    assert errors(browser) == []
    assert "threads build" in browser.find_element(By.ID, "build").text
    assert csv.encode() == native({"sample": "1000000"}).stdout
    # The exact census of every population is marked over the sample's bars.
    assert browser.find_element(By.ID, "picture-exact").is_displayed()
    shots = os.environ.get("FAVORIS_WEB_SHOTS")
    if shots:
        pathlib.Path(shots).mkdir(parents=True, exist_ok=True)
        browser.save_screenshot(str(pathlib.Path(shots) / "page.png"))


@pytest.mark.parametrize("build", ["simd", "plain"])
def test_the_builds_without_threads_give_the_same_bytes(
        browser, address, native, build):
    csv = open_page(browser, address,
                    f"?build={build}&soft=2&sample=100000&favourites=1,30")
    assert errors(browser) == []
    assert f"the {build} build" in browser.find_element(By.ID, "build").text
    assert csv.encode() == native(
        {"soft": "2", "sample": "100000", "favourites": "1,30"}).stdout


def test_more_threads_than_the_build_starts_are_refused(browser, address,
                                                        native):
    # Straight to the page's worker, past the form, which refuses them: a
    # thread beyond the pool of workers made as the module loaded would
    # wait for the worker's own thread, busy with the census. The module
    # refuses in the form's words; the pool's own number runs.
    open_page(browser, address, "?sample=1000")
    browser.set_script_timeout(60)
    most, over, csv = browser.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const most = about.threads;
        ask('census', {fields: {sample: '20000', threads: '1024'}})
          .then((over) => ask('census', {fields: {sample: '20000',
                                                  threads: String(most)}})
            .then((answer) => done([most, over, answer.csv])));""")
    assert over["error"] == (f"threads: expected 1 to {most} (this "
                             "browser's processors), got \"1024\"")
    assert "csv" not in over
    assert csv.encode() == native({"sample": "20000"}).stdout


def test_a_host_without_isolation_gets_threads_from_the_service_worker(
        browser, static_host, native):
    csv = open_page(browser, static_host, "?sample=100000")
    assert errors(browser) == []
    assert browser.execute_script("return self.crossOriginIsolated") is True
    assert browser.execute_script(
        "return navigator.serviceWorker.controller.scriptURL").endswith(
            "/isolate.js")
    build = browser.find_element(By.ID, "build").text
    assert "the threads build" in build
    assert csv.encode() == native({"sample": "100000"}).stdout


def test_a_slider_moved_gives_the_new_requests_census(browser, address, native):
    open_page(browser, address, "?sample=200000")
    before = runs(browser)
    browser.find_element(By.ID, "hard-slider").send_keys(Keys.ARROW_RIGHT)
    assert browser.find_element(By.ID, "hard").get_attribute("value") == "2"
    csv = done(browser, before)
    assert csv.encode() == native({"hard": "2", "sample": "200000"}).stdout
    query = urllib.parse.parse_qs(
        urllib.parse.urlsplit(browser.current_url).query)
    assert query["hard"] == ["2"]


def test_the_address_round_trips(browser, address, native):
    fields = {"soft": "3", "favourites": "1,30", "measure": "real",
              "sample": "5000", "sample_seed": "9"}
    csv = open_page(browser, address,
                    "?" + urllib.parse.urlencode(fields) + "&report=42")
    assert csv.encode() == native(fields).stdout
    for name, value in fields.items():
        assert browser.find_element(By.ID, name).get_attribute("value") == value
    assert browser.find_element(By.ID, "report").get_attribute("value") == "42"
    query = urllib.parse.parse_qs(
        urllib.parse.urlsplit(browser.current_url).query)
    assert {k: v[0] for k, v in query.items()} == {
        **fields, "report": "42", "report_favourites": "30"}


def test_stop_stops_within_a_quarter_of_a_second(browser, address, native):
    # Every population of the range, which takes minutes here.
    open_page(browser, address, "?sample=1000")
    browser.find_element(By.ID, "whole").click()
    browser.find_element(By.ID, "run").click()
    wait_for(browser, "return document.getElementById('progress').value > 0")
    # From the click to a page ready for the next run, timed in the page:
    # the census's worker is ended, not asked to stop and waited for.
    seconds = browser.execute_script("""
        const started = performance.now();
        document.getElementById('stop').click();
        const run = document.getElementById('run');
        return new Promise((ready) => {
          const look = () => run.disabled ? setTimeout(look, 1)
                                          : ready((performance.now() - started) / 1000);
          look();
        });""")
    assert seconds < 0.25
    assert browser.find_element(By.ID, "rate").text == "stopped"
    # The page goes on: the next run ends, with its own bytes.
    before = runs(browser)
    browser.find_element(By.ID, "whole").click()
    browser.find_element(By.ID, "run").click()
    assert done(browser, before).encode() == native({"sample": "1000"}).stdout
    assert errors(browser) == []


def test_a_bad_value_gives_the_programs_line(browser, address, native):
    open_page(browser, address, "?sample=1000")
    field = browser.find_element(By.ID, "population")
    field.clear()
    field.send_keys("1001")
    browser.find_element(By.ID, "run").click()
    message = wait_for(
        browser, "return document.getElementById('message').textContent")
    assert message == in_the_pages_words(usage_message(
        native({"population": "1001", "sample": "1000"}).stderr))
    # The message stands beside its field, marked, and the census before is
    # gone with its downloads: nothing on screen answers the bad request.
    assert browser.find_element(By.ID, "population-error").text == message
    assert field.get_attribute("aria-invalid") == "true"
    assert browser.find_elements(By.CSS_SELECTOR, "#picture svg") == []
    assert not browser.find_element(By.ID, "csv").is_displayed()


def blob(browser, link):
    """The bytes that a download link of the page gives."""
    return base64.b64decode(browser.execute_async_script("""
        const done = arguments[arguments.length - 1];
        fetch(document.getElementById(arguments[0]).href)
          .then((r) => r.arrayBuffer()).then((b) => {
            let s = '';
            for (const x of new Uint8Array(b)) s += String.fromCharCode(x);
            done(btoa(s));
          });""", link))


def test_a_count_gives_its_seeds_and_a_seed_its_report(browser, address,
                                                       native):
    fields = {"sample": "20000", "favourites": "20"}
    csv = open_page(browser, address, "?" + urllib.parse.urlencode(fields))
    assert blob(browser, "csv") == csv.encode() == native(fields).stdout
    # The bar of count 0, clicked, gives its first seeds in the sample.
    browser.execute_script("""
        document.querySelector('#picture-bars rect')
          .dispatchEvent(new MouseEvent('click', {bubbles: true}));""")
    wait_for(browser, "return document.querySelectorAll('button.seed').length")
    seeds = [b.text for b in browser.find_elements(By.CSS_SELECTOR,
                                                   "button.seed")]
    listed = native({**fields, "list": "0"}).stdout.split()
    assert seeds == [s.decode() for s in listed[:10]]
    # A seed, clicked, gives its report and picture, the programs' bytes.
    browser.find_elements(By.CSS_SELECTOR, "button.seed")[1].click()
    wait_for(browser, f"return document.body.dataset.report === '{seeds[1]}'")
    report = {"favourites": "20", "report": seeds[1]}
    assert blob(browser, "report-text") == native(report).stdout
    svg = blob(browser, "report-svg").decode()
    assert svg.startswith("<?xml") and "20 favourites" in svg
    assert errors(browser) == []
