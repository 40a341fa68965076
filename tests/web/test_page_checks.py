"""The page held to two outside checks, pinned by tests/web/npm's lockfile
(npm ci there): axe-core finds no accessibility violation in any state,
and Lighthouse 12.2.3 with Debian's Chromium scores it 1 in accessibility,
best practices and SEO and at least 0.98 in performance, on a phone and a
desktop, with no layout shift."""
import json
import os
import pathlib
import subprocess
import tempfile

import pytest

from test_page import address, browser, open_page, program, wait_for

__all__ = ["address", "browser"]

# Where CTest's npm ci installed them (Web.Npm), or tests/web/npm's own.
NPM = pathlib.Path(os.environ.get("FAVORIS_NPM") or pathlib.Path(
    __file__).resolve().parent / "npm" / "node_modules")


def need_npm():
    if not (NPM / "axe-core" / "axe.min.js").is_file() or not (
            NPM / ".bin" / "lighthouse").exists():
        message = f"no axe-core or lighthouse in {NPM}: see Web.Npm's output"
        if os.environ.get("CI") == "true":
            pytest.fail(message)
        pytest.skip(message)


STATES = ["", "?sample=0", "?favourites=1,30&soft=1..3&sample=20000",
          "?favourites=20&sample=20000&report=abc"]


@pytest.mark.parametrize("query", STATES)
def test_axe_finds_no_violation(browser, address, query):
    need_npm()
    browser.get(address + query)
    wait_for(browser, "return document.body.dataset.done")
    wait_for(browser, "return document.body.dataset.report")
    browser.execute_script((NPM / "axe-core" / "axe.min.js").read_text())
    browser.set_script_timeout(60)
    violations = browser.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document).then((r) => done(r.violations.map(
          (v) => [v.id, v.nodes.map((n) => n.html).slice(0, 3)])));""")
    assert violations == [], violations


@pytest.mark.parametrize("form", ["phone", "desktop"])
def test_lighthouse_scores(address, form, tmp_path):
    need_npm()
    flags = ["--headless=new", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync",
             f"--user-data-dir={tempfile.mkdtemp(dir=tmp_path)}"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    out = tmp_path / "report.json"
    # Lighthouse fails now and then to record the load's trace on a busy
    # machine ("Runtime error encountered: ... (NO_NAVSTART)"): that is no
    # score, so it runs again, up to three times; any other failure stands.
    for attempt in range(3):
        run = subprocess.run(
            [str(NPM / ".bin" / "lighthouse"), address, "--quiet",
             "--output=json", f"--output-path={out}",
             f"--chrome-flags={' '.join(flags)}",
             *(["--preset=desktop"] if form == "desktop" else [])],
            timeout=240, stderr=subprocess.PIPE, text=True,
            env={**os.environ,
                 "CHROME_PATH": program("FAVORIS_CHROMIUM", "chromium")})
        if run.returncode == 0 or "Runtime error encountered" not in run.stderr:
            break
    assert run.returncode == 0, run.stderr
    report = json.loads(out.read_text())
    scores = {k: v["score"] for k, v in report["categories"].items()}
    shots = os.environ.get("FAVORIS_WEB_SHOTS")
    if shots:
        pathlib.Path(shots).mkdir(parents=True, exist_ok=True)
        (pathlib.Path(shots) / f"lighthouse-{form}.json").write_text(
            json.dumps(scores))
    assert scores["accessibility"] == 1, scores
    assert scores["best-practices"] == 1, scores
    assert scores["seo"] == 1, scores
    assert scores["performance"] >= 0.98, scores
    assert report["audits"]["cumulative-layout-shift"]["numericValue"] == 0
