#!/usr/bin/env python3
"""The browser build played as on a phone: serves build/web on 127.0.0.1, opens the page in
headless Chromium at 414 x 896 with touch, waits for the level, drags a finger to turn the
character to a bush and waits for the bush's coins to be saved, drags again to walk and checks the
picture (sand and green, the view moved with the character), and checks that the saved coins are
still there after the page is reloaded. First a probe page runs the game's HTTP
client (the browser's fetch) against the same server.

Usage: web_page_test.py BUILD_DIR SCREENSHOT.png"""

import base64
import functools
import gzip
import http.server
import io
import math
import os
import signal
import sqlite3
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, DevToolsError  # noqa: E402

from PIL import Image  # noqa: E402

WIDTH, HEIGHT, PIXEL_RATIO = 414, 896, 2
SAVE_FILE = "/save/prefs.sqlite3"
# Debian's full game ships in well under this (wasm, js, data, html, each gzip-compressed).
GZIP_BUDGET = 15 * 1024 * 1024


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """The build's files, plus the answers the HTTP probe page asks for: an echo of a POST, a JSON
    file, and an answer that never comes in time."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass

    def answer(self, status, body, kind="text/plain"):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        if self.path != "/echo":
            return self.answer(404, "no such collector")
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode(errors="replace")
        self.answer(200, f"echo:{body}:{self.headers.get('X-Probe', '-')}:{self.headers.get('Content-Type', '-')}")

    def do_GET(self):
        if self.path == "/hang":
            time.sleep(3)
            try:
                self.answer(200, "too late")
            except OSError:
                pass
            return None
        if self.path == "/config.json":
            return self.answer(200, '{"Probe":"1"}', "application/json")
        return super().do_GET()


def report_sizes(build):
    total = 0
    for name in ("verdalune.wasm", "verdalune.js", "verdalune.data", "verdalune.html"):
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += packed
        print(f"web: {name:16} {len(data) / 1e6:7.2f} MB, gzip {packed / 1e6:6.2f} MB")
    print(f"web: download in total, gzip {total / 1e6:.2f} MB (budget {GZIP_BUDGET / 1e6:.2f} MB)")
    if total > GZIP_BUDGET:
        raise AssertionError(f"the download is {total} bytes gzip-compressed, over the budget of {GZIP_BUDGET}")


def classify(image):
    """Counts of green (wet, grown) and sandy (dry ground) pixels, as the desktop screenshot test
    counts them."""
    green = sandy = 0
    for r, g, b in image.convert("RGB").getdata():
        if g > r + 20 and g > b + 20:
            green += 1
        elif r > b + 40 and g > b + 20:
            sandy += 1
    return green, sandy


def screenshot(browser):
    data = browser.call("Page.captureScreenshot", {"format": "png"}, timeout=60)["data"]
    return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")


def changed_fraction(a, b):
    a, b = a.resize((WIDTH // 2, HEIGHT // 2)), b.resize((WIDTH // 2, HEIGHT // 2))
    changed = sum(1 for p, q in zip(a.getdata(), b.getdata()) if sum(abs(x - y) for x, y in zip(p, q)) > 60)
    return changed / (a.width * a.height)


def wait_for(what, probe, timeout, browser, interval=1.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(interval)
    lines = "\n".join(browser.console_lines()[-30:])
    raise AssertionError(f"{what}: not within {timeout} s. The page's last console lines:\n{lines}")


def wait_for_level(browser):
    """Until the level shows: most of the picture is dry sand."""

    def shows_level():
        try:
            image = screenshot(browser)
        except DevToolsError:
            return None  # the page is still being swapped in
        _, sandy = classify(image)
        return image if sandy > image.width * image.height // 10 else None

    image = wait_for("the level to show", shows_level, 150, browser, interval=2.0)
    time.sleep(3)  # the lobby fades in over the level
    return screenshot(browser)


def saved_coins(browser):
    """The coin count in the page's save file, or None while there is no file."""
    encoded = browser.evaluate(
        "(() => { try { const d = FS.readFile('%s'); let s = '';"
        " for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
        " return btoa(s); } catch (e) { return null; } })()" % SAVE_FILE
    )
    if not encoded:
        return None
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "prefs.sqlite3")
        with open(path, "wb") as f:
            f.write(base64.b64decode(encoded))
        db = sqlite3.connect(path)
        try:
            rows = db.execute("SELECT key, value FROM prefs").fetchall()
        finally:
            db.close()
    coins = [value for key, value in rows if key.lower().endswith("coins") and isinstance(value, int)]
    return coins[0] if coins else None


def settled_coins(browser):
    """The saved coins once they stay the same for two seconds with no IndexedDB write running
    (coins still in the air are saved when they land), else None."""
    first = saved_coins(browser)
    time.sleep(2)
    pending = browser.evaluate("Module.verdaluneSavePending()")
    return first if not pending and first is not None and saved_coins(browser) == first else None


def touch(browser, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 8, "radiusY": 8, "force": 1}]
    browser.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def wait_frames(browser, count):
    """Until the page has drawn count more animation frames (the game runs one step per frame)."""
    browser.evaluate(
        "new Promise(done => { let left = %d; const next = () => (--left > 0 ? requestAnimationFrame(next) : done(true));"
        " requestAnimationFrame(next); })" % count,
        timeout=120,
    )


def drag(browser, start, end, hold_frames):
    """A finger down at start, moved to end, held there for hold_frames of the game, lifted.
    Counted in frames, not seconds: a slow software renderer must not make the walk longer."""
    touch(browser, "touchStart", *start)
    steps = 2
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i / steps
        y = start[1] + (end[1] - start[1]) * i / steps
        touch(browser, "touchMove", x, y)
    wait_frames(browser, hold_frames)
    touch(browser, "touchEnd", *end)


def open_page(browser, url):
    browser.call("Runtime.enable")
    browser.call("Page.enable")
    browser.call(
        "Emulation.setDeviceMetricsOverride",
        {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": PIXEL_RATIO, "mobile": True},
    )
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    browser.call("Page.navigate", {"url": url})


def run(build, screenshot_path):
    report_sizes(build)
    handler = functools.partial(PageHandler, directory=build)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    # A fixed frame time and seed: every frame is the same step of game time however slowly the
    # software renderer draws it, so a drag held for some frames walks the same way every run.
    url = f"http://127.0.0.1:{server.server_address[1]}/verdalune.html?args=--seed%207%20--fixed-dt%200.05"
    print(f"web: serving {url}")
    try:
        with Browser("/usr/bin/chromium") as browser:
            try:
                check_http(browser, url.split("verdalune.html")[0] + "http_probe.html")
                check_page(browser, url, screenshot_path)
            except (AssertionError, DevToolsError):
                print("web: the browser's output:\n" + browser.log_tail(), file=sys.stderr)
                raise
    finally:
        server.shutdown()
        server.server_close()
        thread.join(timeout=10)


# What the probe page must print for each request: the browser's fetch behind HttpClient.
HTTP_EXPECTED = {
    "post": "status=200 body=echo:ping:yes:text/plain error=",
    "config": 'status=200 body={"Probe":"1"} error=',
    "missing": "status=404",
    "hang": "status=0 body= error=timed out after 500 ms",
    "ftp": "status=0 body= error=only http and https URLs are followed",
}


def check_http(browser, url):
    browser.call("Runtime.enable")
    browser.call("Page.navigate", {"url": url})

    def answers():
        lines = [line for line in browser.console_lines() if line.startswith("http-probe: ")]
        return lines if "http-probe: done" in lines else None

    lines = wait_for("the HTTP probe's answers", answers, 60, browser, interval=0.5)
    got = {}
    for line in lines:
        name, _, rest = line[len("http-probe: ") :].partition(" ")
        got[name] = rest
    for name, expected in HTTP_EXPECTED.items():
        if not got.get(name, "").startswith(expected):
            raise AssertionError(f"HTTP {name}: expected {expected!r}, got {got.get(name)!r}")
    print(f"web: HTTP through fetch: {len(HTTP_EXPECTED)} requests answered as expected")


def check_page(browser, url, screenshot_path):
    open_page(browser, url)
    wait_for_level(browser)
    size = browser.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
    print(f"web: the level shows; canvas {size[0]} x {size[1]} px")
    if size != [WIDTH * PIXEL_RATIO, HEIGHT * PIXEL_RATIO]:
        raise AssertionError(f"the canvas is {size}, not the page's size times the pixel ratio")
    coins_before = saved_coins(browser) or 0

    # A drag up and a little right: play starts and the character walks towards the bush ahead
    # of it (Level01's "Brush A", 17.5 degrees right of straight on), the camera following it.
    # The pictures taken while the finger is down both show the play screen, so what changes
    # between them is the world under the camera.
    start = (WIDTH // 2, HEIGHT * 3 // 4)
    aim = math.radians(17.5)
    end = (start[0] + 120 * math.sin(aim), start[1] - 120 * math.cos(aim))
    touch(browser, "touchStart", *start)
    touch(browser, "touchMove", (start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
    touch(browser, "touchMove", *end)
    before = screenshot(browser)
    wait_frames(browser, 6)
    after = screenshot(browser)
    touch(browser, "touchEnd", *end)
    after.save(screenshot_path)
    green, sandy = classify(after)
    pixels = after.width * after.height
    moved = changed_fraction(before, after)
    print(f"web: during the walk {green / pixels:.1%} green, {sandy / pixels:.1%} sand, {moved:.1%} of the view changed")
    if green <= pixels // 100 or sandy <= pixels // 10:
        raise AssertionError(f"the picture lacks wet green or dry sand ({green} green, {sandy} sandy of {pixels})")
    if moved < 0.05:
        raise AssertionError(f"the view hardly changed ({moved:.1%}): the character did not move")

    # Its water gun waters the bush until it revives and pays coins, which fly to the character
    # and are saved; each save reaches IndexedDB.
    wait_for("coins to be saved", lambda: (saved_coins(browser) or 0) > coins_before, 90, browser)
    wait_for("the save to reach IndexedDB", lambda: browser.evaluate("Module.verdaluneSaveSyncs > 0"), 30, browser)
    coins = wait_for("the save to settle", lambda: settled_coins(browser), 40, browser, interval=0)
    print(f"web: {coins} coins saved")

    browser.call("Page.reload", {"ignoreCache": False})
    wait_for_level(browser)
    reloaded = saved_coins(browser)
    print(f"web: after the reload the save holds {reloaded} coins")
    if reloaded != coins:
        raise AssertionError(f"the saved coins did not survive the reload: {coins} before, {reloaded} after")
    problems = [line for line in browser.console_lines() if "exception" in line or "Aborted" in line]
    if problems:
        raise AssertionError("the page reported errors:\n" + "\n".join(problems[:10]))


def main():
    # A stop from outside (the runner's timeout) unwinds, so the browser and server are shut down.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("web: stopped by SIGTERM"))
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    started = time.monotonic()
    run(sys.argv[1], sys.argv[2])
    print(f"web: the page test passed in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
