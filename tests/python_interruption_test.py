"""The module while it works: other threads run, and Ctrl-C raises
KeyboardInterrupt within a second."""

import signal
import subprocess
import sys
import textwrap
import threading
import time

import pytest

import favoris
from python_support import SEEDS


@pytest.mark.parametrize("work", [
    lambda: favoris.census(seeds=range(SEEDS * 300), threads=2),
    lambda: favoris.seeds(0, seeds=range(SEEDS * 300), threads=2),
], ids=["census", "seeds"])
def test_other_threads_run_while_the_census_works(work):
    counted = [0]
    working = threading.Event()

    def count():
        working.wait()
        while working.is_set():
            counted[0] += 1
    other = threading.Thread(target=count)
    other.start()
    working.set()
    started = time.monotonic()
    work()
    took = time.monotonic() - started
    working.clear()
    other.join()
    # Held, the GIL would let the other thread run only while the census
    # shows its progress, a few times a second.
    assert took > 0.05, "too little work to tell"
    assert counted[0] > 100000 * took


# Prints when KeyboardInterrupt was caught, on the clock every process of
# this machine shares, so that the time the interpreter takes to exit (a
# few hundred milliseconds on a loaded machine) is not counted. Python
# keeps Ctrl-C ignored where it started ignored, as in a job that a shell
# without job control put in the background: the script takes the handler
# that an interactive session has, whatever ran the tests.
SIGINT_SCRIPT = """
    import signal, sys, time, favoris
    signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        print("started", flush=True)
        favoris.{call}
    except KeyboardInterrupt:
        print("interrupted at", time.monotonic(), flush=True)
        sys.exit(0)
    print("finished", flush=True)
    """


@pytest.mark.parametrize("call", [
    "census(favourites='all')",
    "census(soft=range(1, 17), hard=range(1, 1001))",
    "seeds(0, favourites=1)",
    "census(population=1000, soft=8, sample=10**7, progress=True)",
])
def test_ctrl_c_raises_keyboard_interrupt_within_a_second(call):
    python = subprocess.Popen(
        [sys.executable, "-c",
         textwrap.dedent(SIGINT_SCRIPT.format(call=call))],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        assert python.stdout.readline() == "started\n"
        time.sleep(1.0)
        sent = time.monotonic()
        python.send_signal(signal.SIGINT)
        out, err = python.communicate(timeout=60)
    finally:  # a census that did not stop ends with the test
        python.kill()
        python.wait()
    assert out.startswith("interrupted at "), out + err
    assert python.returncode == 0
    took = float(out.split()[-1]) - sent
    assert 0 < took < 1.0, f"{took:.3f} s"
