"""The page in every state a newcomer reaches: one id each, Show and Enter
in the page, each bad value's message beside its field, links that give
the view on screen, the pictures the programs draw, Stop that frees the
processor, and a layout that fits from 360 px wide."""
import os
import pathlib
import subprocess
import time
import urllib.parse

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from conftest import in_the_pages_words, usage_message
from test_page import (address, blob, browser, done, errors, open_page, runs,
                       static_host, wait_for)

__all__ = ["address", "browser", "static_host"]

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent


def duplicate_ids(browser):
    return browser.execute_script("""
        const seen = new Map();
        for (const e of document.querySelectorAll('[id]'))
          seen.set(e.id, (seen.get(e.id) || 0) + 1);
        return [...seen].filter(([, n]) => n > 1).map(([id]) => id);""")


def state(browser):
    return browser.execute_script("return document.body.dataset.state")


def test_no_id_is_given_twice_in_any_state(browser, address):
    for query in ["", "?sample=0", "?favourites=1,30&soft=1..3&sample=20000",
                  "?favourites=20&sample=20000", "?report=abc"]:
        open_page(browser, address, query)
        wait_for(browser, "return document.body.dataset.report")
        assert duplicate_ids(browser) == [], query


def test_show_and_enter_run_in_the_page(browser, address, native):
    open_page(browser, address, "?sample=1000")
    browser.execute_script("window.stillHere = true")
    seed = browser.find_element(By.ID, "report")
    seed.clear()
    seed.send_keys("777", Keys.ENTER)
    wait_for(browser, "return document.body.dataset.report === '777'")
    seed.clear()
    seed.send_keys("778")
    browser.find_element(By.ID, "show").click()
    wait_for(browser, "return document.body.dataset.report === '778'")
    # The same page, not a new one loaded from the form's submission.
    assert browser.execute_script("return window.stillHere") is True
    assert blob(browser, "report-text") == native({"report": "778"}).stdout
    query = urllib.parse.parse_qs(
        urllib.parse.urlsplit(browser.current_url).query)
    assert query["report"] == ["778"]


# Each bad address, the field its message stands beside, and whether the
# message is the program's (else the page's own, for the threads).
BAD = [
    ({"sample": "0"}, "sample"),
    ({"sample": "abc"}, "sample"),
    ({"sample_seed": "-1", "sample": "1000"}, "sample_seed"),
    ({"seeds": "0..4294967295", "sample": "1"}, "sample"),
    ({"soft": "17", "sample": "1000"}, "soft"),
    ({"favourites": "0", "sample": "1000"}, "favourites"),
    ({"sample": "9" * 60000}, "sample"),
]


@pytest.mark.parametrize("fields,field", BAD,
                         ids=lambda v: v if isinstance(v, str) else
                         urllib.parse.urlencode(v)[:40])
def test_a_bad_address_gives_its_line_beside_its_field(browser, address,
                                                       native, fields, field):
    browser.get(address + "?" + urllib.parse.urlencode(fields))
    wait_for(browser, "return document.body.dataset.done")
    assert state(browser) == "error"
    expected = in_the_pages_words(usage_message(native(fields).stderr))
    shown = browser.find_element(By.ID, f"{field}-error").text
    if len(expected) < 200:
        assert shown == expected
    else:  # a long value quoted in a few words
        assert shown.startswith(expected[:60]) and len(shown) < 200
        assert shown.endswith("(60000 characters)")
    assert browser.find_element(By.ID, field).get_attribute(
        "aria-invalid") == "true"
    # The summary links to the field; no census is on screen.
    link = browser.find_element(By.CSS_SELECTOR, "#summary a")
    assert link.get_attribute("href").endswith(f"#{field}")
    assert browser.find_elements(By.CSS_SELECTOR, "#picture svg") == []
    assert not browser.find_element(By.ID, "csv").is_displayed()
    assert browser.execute_script(
        "return document.documentElement.scrollWidth <= innerWidth")


def test_threads_out_of_range_are_refused_not_changed(browser, address):
    for value in ["abc", "0", "100000"]:
        browser.get(address + f"?sample=1000&threads={value}")
        wait_for(browser, "return document.body.dataset.done")
        assert state(browser) == "error"
        assert browser.find_element(By.ID, "threads").get_attribute(
            "value") == value
        shown = browser.find_element(By.ID, "threads-error").text
        assert shown.startswith("threads: expected 1 to ")
        assert shown.endswith(f'got "{value}"')


def test_the_census_and_the_population_have_their_own_lines(browser,
                                                            address):
    # A good census beside a bad seed, and a bad census beside a good seed.
    open_page(browser, address, "?sample=1000&report=abc")
    wait_for(browser, "return document.body.dataset.report")
    assert browser.find_element(By.ID, "message").text == ""
    assert browser.find_element(By.ID, "report-message").text.startswith(
        "seed: expected a seed")
    browser.get(address + "?sample=0&report=5")
    wait_for(browser, "return document.body.dataset.report === '5'")
    wait_for(browser, "return document.body.dataset.done")
    assert browser.find_element(By.ID, "message").text.startswith("sample:")
    assert browser.find_element(By.ID, "report-message").text == ""


def test_the_link_round_trips_with_the_explorer(browser, address, native):
    fields = {"favourites": "1,30", "sample": "20000"}
    open_page(browser, address, "?" + urllib.parse.urlencode(fields))
    # A count's seeds from the table, then one of them in the explorer.
    browser.find_element(By.CSS_SELECTOR, "#counts tbody button").click()
    wait_for(browser, "return document.querySelectorAll('button.seed').length")
    seed = browser.find_elements(By.CSS_SELECTOR, "button.seed")[0].text
    browser.find_elements(By.CSS_SELECTOR, "button.seed")[0].click()
    wait_for(browser, f"return document.body.dataset.report === '{seed}'")
    # The census's request is as it was; the explorer holds its own size.
    assert browser.find_element(By.ID, "favourites").get_attribute(
        "value") == "1,30"
    link = browser.current_url
    query = urllib.parse.parse_qs(urllib.parse.urlsplit(link).query)
    assert query["favourites"] == ["1,30"]
    assert query["report"] == [seed]
    size = query["report_favourites"][0]
    report = blob(browser, "report-text")
    csv = browser.execute_script("return document.body.dataset.csv")
    # A fresh page given the link shows the same bytes.
    browser.get("about:blank")
    browser.get(link)
    assert done(browser).encode() == csv.encode() == native(fields).stdout
    wait_for(browser, f"return document.body.dataset.report === '{seed}'")
    assert blob(browser, "report-text") == report == native(
        {"favourites": size, "report": seed}).stdout


def over_the_exact_census(csv, folder):
    """favoris-plot's picture of the sample csv over every population's
    exact census, the committed one."""
    sample = folder / "sample.csv"
    sample.write_bytes(csv.encode())
    return subprocess.run(
        [os.environ["FAVORIS_PLOT"], str(sample), "--exact",
         str(ROOT / "examples" / "census-all.csv")],
        capture_output=True, check=True).stdout


def test_the_sample_meets_the_exact_census_in_one_picture(browser, address,
                                                          tmp_path):
    csv = open_page(browser, address)
    assert blob(browser, "svg") == over_the_exact_census(csv, tmp_path)
    assert len(browser.find_elements(By.CSS_SELECTOR, "#picture svg")) == 1
    assert browser.find_element(By.ID, "picture-exact").is_displayed()


def test_a_sweep_is_drawn_and_every_population_counted(browser, address,
                                                       native, plot):
    fields = {"soft": "1..4", "favourites": "1,30", "sample": "20000"}
    csv = open_page(browser, address, "?" + urllib.parse.urlencode(fields))
    expected = native(fields).stdout
    assert csv.encode() == expected
    assert blob(browser, "svg") == plot(expected)
    assert browser.find_element(By.ID, "picture-panels").is_displayed()
    assert browser.find_element(By.ID, "rate").text.startswith(
        "80,000 populations decided")
    # The explorer shows one population of the sweep, its first value,
    # and says so.
    wait_for(browser, "return document.body.dataset.report === '12345'")
    assert browser.find_element(By.ID, "report-message").text == ""
    assert browser.find_element(By.ID, "report-model").text == ", at soft 1"
    assert blob(browser, "report-text") == native({"report": "12345"}).stdout


def test_the_picture_grows_while_the_census_runs(browser, address, native,
                                                 tmp_path):
    # On one thread, in steps of 500,000 populations.
    browser.get(address + "?sample=4000000&threads=1")
    seen = []
    end = time.monotonic() + 120
    while time.monotonic() < end and not browser.execute_script(
            "return document.body.dataset.done"):
        line = browser.execute_script("""
            const s = document.querySelector('#picture-sample');
            return document.body.dataset.partial && s && s.textContent;""")
        if line and (not seen or seen[-1] != line):
            seen.append(line)
        time.sleep(0.01)
    # Some pictures of the shares decided so far came before the last one.
    partial = [line for line in seen if "/8" in line]
    assert len(partial) >= 2, seen
    firsts = [line.split("shares 1..")[1].split("/8")[0] for line in partial
              if "shares 1.." in line]
    assert firsts == sorted(set(firsts), key=int), partial
    # The last picture is the programs': the sample over the exact census.
    csv = browser.execute_script("return document.body.dataset.csv")
    assert csv.encode() == native({"sample": "4000000"}).stdout
    assert blob(browser, "svg") == over_the_exact_census(csv, tmp_path)


def test_a_range_under_way_shows_the_bounds_of_each_share(browser, address,
                                                          native):
    # Every seed of a range of ten million on one thread, in 20 steps: the
    # shares so far with the bounds that the undecided can move them to.
    fields = {"seeds": "0..9999999", "threads": "1"}
    browser.get(address + "?" + urllib.parse.urlencode(fields))
    seen = set()
    end = time.monotonic() + 120
    while time.monotonic() < end and not browser.execute_script(
            "return document.body.dataset.done"):
        legend = browser.execute_script("""
            const l = document.querySelector('#picture-legend');
            return document.body.dataset.partial && l && l.textContent;""")
        if legend and "undecided" in legend:
            seen.add(legend[legend.index("the share of all"):])
        time.sleep(0.01)
    assert seen, "no picture of the census under way"
    assert all(s.startswith("the share of all 10,000,000, whatever the ")
               for s in seen), seen
    csv = browser.execute_script("return document.body.dataset.csv")
    assert csv.encode() == native(fields).stdout


def processor_seconds(pids):
    """The processor time, user and system, that the processes have taken."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in pids:
        try:
            fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(
                ")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])
    return total / ticks


def browser_processes(browser):
    """Every process under the driver's: the browser and its children."""
    root = browser.service.process.pid
    children = {root}
    for _ in range(6):
        for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
            try:
                parts = stat.read_text().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(parts[1]) in children:
                children.add(int(stat.parent.name))
    return children


def test_stop_frees_the_processor(browser, address):
    open_page(browser, address, "?sample=1000")
    assert "threads build" in browser.find_element(By.ID, "build").text
    browser.find_element(By.ID, "whole").click()
    browser.find_element(By.ID, "run").click()
    wait_for(browser, "return document.getElementById('progress').value > 0")
    pids = browser_processes(browser)
    before = processor_seconds(pids)
    time.sleep(1)
    busy = processor_seconds(pids) - before
    browser.find_element(By.ID, "stop").click()
    # A quarter of a second for the threads to see the flag, then a second
    # in which the page's processes should be all but idle.
    time.sleep(0.25)
    before = processor_seconds(browser_processes(browser))
    time.sleep(1)
    after = processor_seconds(browser_processes(browser)) - before
    if (os.cpu_count() or 1) >= 2:
        assert busy > 1.0, busy  # the census had more than one processor
    print(f"processor seconds: {busy:.2f} in the second before Stop, "
          f"{after:.2f} in the second from 0.25 s after it")
    assert after < 0.3, (busy, after)
    # The page goes on in the same worker: the next run gives its census.
    before_runs = runs(browser)
    browser.find_element(By.ID, "whole").click()
    browser.find_element(By.ID, "run").click()
    done(browser, before_runs)
    assert state(browser) == "census"
    assert errors(browser) == []


def test_threads_asked_where_they_cannot_run_say_why(browser, static_host,
                                                     native):
    # A browser without service workers, on a host without the headers:
    # nothing can give the page isolation.
    script = browser.execute_cdp_cmd(
        "Page.addScriptToEvaluateOnNewDocument",
        {"source": "delete Navigator.prototype.serviceWorker"})
    try:
        csv = open_page(browser, static_host, "?build=threads&sample=10000")
    finally:
        browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                script)
    assert csv.encode() == native({"sample": "10000"}).stdout
    build = browser.find_element(By.ID, "build").text
    assert "the simd build" in build and "on one thread" in build
    assert "needs a cross-origin isolated page" in build
    assert errors(browser) == []


@pytest.mark.parametrize("width", [360, 1024, 1600])
def test_the_page_fits_each_width(browser, address, width):
    browser.set_window_size(width, 900)
    try:
        open_page(browser, address)
        wait_for(browser, "return document.body.dataset.report")
        assert browser.execute_script(
            "return document.documentElement.scrollWidth <= innerWidth")
        shots = os.environ.get("FAVORIS_WEB_SHOTS")
        if shots:
            pathlib.Path(shots).mkdir(parents=True, exist_ok=True)
            browser.save_screenshot(str(pathlib.Path(shots) /
                                        f"page-{width}.png"))
        if width == 1024:
            # Text in both pictures at least 11 px on screen.
            smallest = browser.execute_script("""
                let least = 1e9;
                for (const svg of document.querySelectorAll('.picture svg')) {
                  const scale = svg.getBoundingClientRect().width /
                                svg.viewBox.baseVal.width;
                  for (const t of svg.querySelectorAll('text'))
                    least = Math.min(least, scale *
                                     parseFloat(getComputedStyle(t).fontSize));
                }
                return least;""")
            assert smallest >= 11 - 0.05, smallest
    finally:
        browser.set_window_size(1600, 1400)


def test_the_first_result_is_in_view_at_1366_by_768(browser, address):
    browser.set_window_size(1366, 768)
    try:
        open_page(browser, address)
        top = browser.execute_script(
            "return document.querySelector('#picture svg')"
            ".getBoundingClientRect().top")
        assert top < browser.execute_script("return innerHeight") - 200
    finally:
        browser.set_window_size(1600, 1400)


def test_the_server_compresses_what_it_sends(address):
    import urllib.request
    for name in ["", "page.js", "favoris-simd.wasm", "census-all.csv"]:
        request = urllib.request.Request(address + name,
                                         headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as r:
            assert r.headers["Content-Encoding"] == "gzip", name
