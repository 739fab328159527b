#!/usr/bin/env python3
"""The page in a real browser: served on a local port, opened in headless Chromium, it shows
its first frame, the bot clears a level (?autoplay=1&levels=1&seed=7) and prints the summary,
and after a reload the saved coins are still there; a broken record in the page's storage is kept
aside as on the desktop. Writes screenshots of a phone and a tablet
and prints the page's speed figures. Usage: page_test.py PAGE_DIR [SHOT_DIR]"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Cdp  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def fail(message):
    print(f"page test: FAILED: {message}", file=sys.stderr)
    sys.exit(1)


def start_server(page):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools/web_serve.py"), page, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "http://" not in line:
        server.kill()
        fail(f"the page server did not start: {line.strip()}")
    return server, line.split("open ", 1)[1].strip()


def start_browser(profile):
    exe = shutil.which("chromium") or shutil.which("chromium-browser")
    if not exe:
        fail("no chromium on PATH (tools/setup.sh web installs it)")
    args = [exe, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
            f"--user-data-dir={profile}", "--autoplay-policy=no-user-gesture-required", "--window-size=390,844",
            "about:blank"]
    if os.getuid() == 0:
        args.insert(1, "--no-sandbox")
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    deadline = time.time() + 30
    while time.time() < deadline:
        line = browser.stderr.readline()
        if "DevTools listening on" in line:
            port = line.rsplit(":", 1)[1].split("/", 1)[0]
            return browser, port
        if not line and browser.poll() is not None:
            break
    browser.kill()
    fail("chromium did not open its DevTools port")


def page_socket(port):
    for _ in range(50):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        pages = [t for t in targets if t.get("type") == "page"]
        if pages:
            return pages[0]["webSocketDebuggerUrl"]
        time.sleep(0.1)
    fail("chromium shows no page")


class Page:
    def __init__(self, cdp):
        self.cdp = cdp
        self.lines = []
        cdp.call("Runtime.enable")
        cdp.call("Page.enable")

    def _take_events(self):
        for method, params in self.cdp.events:
            if method == "Runtime.consoleAPICalled":
                self.lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif method == "Runtime.exceptionThrown":
                self.lines.append("exception: " + params["exceptionDetails"].get("text", "") + " " +
                                  str(params["exceptionDetails"].get("exception", {}).get("description", "")))
        self.cdp.events.clear()

    def open(self, url, width, height):
        self.cdp.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                      mobile=True)
        self.cdp.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        self.lines = []
        self.cdp.call("Page.navigate", url=url)

    def wait_line(self, test, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.cdp.poll(0.5)
            self._take_events()
            for line in self.lines:
                if line.startswith("exception:") or "Aborted" in line:
                    fail(f"the page stopped while waiting for {what}: {line}\n" + "\n".join(self.lines[-20:]))
                if test(line):
                    return line
        fail(f"no {what} within {seconds} s; the console said:\n" + "\n".join(self.lines[-20:]))

    def summary(self, seconds):
        line = self.wait_line(lambda l: l.startswith("{") and '"frames"' in l, seconds, "summary line")
        return json.loads(line)

    def screenshot(self, path):
        import base64
        data = self.cdp.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


# Pretends the tab is hidden, then shown, and notes the sound's state after each.
HIDE_AND_SHOW = """(() => {
  const ctx = Module.SDL2 && Module.SDL2.audioContext;
  if (!ctx) return 'no sound device';
  const flip = hidden => {
    Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  };
  window.dispatchEvent(new Event('pointerdown'));
  flip(true);
  setTimeout(() => {
    const hidden = ctx.state;
    flip(false);
    setTimeout(() => { window.splitfireHideTest = [hidden, ctx.state]; }, 300);
  }, 300);
  return 'pending';
})()"""


# Puts a broken record file into the page's storage (a page cut off mid-write elsewhere, a
# hand edit) and waits until the browser holds it.
BREAK_SAVE = """(() => {
  FS.writeFile('/save/PlayerDataManger.Json', '{"jinbi": 12, broken');
  window.splitfireBroken = false;
  FS.syncfs(false, err => { window.splitfireBroken = err ? String(err) : true; });
  return 'pending';
})()"""

# What the storage holds once the page has settled: the names, and the text of the kept files.
SAVE_FILES = """(() => {
  const out = {};
  for (const name of FS.readdir('/save'))
    if (name.indexOf('.unreadable-') > 0) out[name] = FS.readFile('/save/' + name, {encoding: 'utf8'});
    else if (name !== '.' && name !== '..') out[name] = null;
  return JSON.stringify(out);
})()"""


def wait_true(page, expression, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = page.cdp.evaluate(expression)
        if value is True:
            return
        if isinstance(value, str) and value not in ("pending", ""):
            fail(f"{what}: {value}")
        time.sleep(0.1)
    fail(f"{what}: not done within {seconds} s")


def check_unreadable_save(page, base):
    """A record the page cannot read is kept aside under the desktop's name and with the
    desktop's message, the game starts from the defaults, and the kept file outlives a reload."""
    page.cdp.evaluate(BREAK_SAVE)
    wait_true(page, "window.splitfireBroken", 10, "writing a broken save into the browser storage")
    page.open(base + "?summary=1", 390, 844)
    said = page.wait_line(lambda l: "PlayerDataManger.Json cannot be read" in l, 60, "unreadable save message")
    if "; kept aside as /save/PlayerDataManger.Json.unreadable-" not in said or \
            not said.endswith("; starting from the defaults"):
        fail(f"the page's message on an unreadable save is not the desktop's: {said}")
    fresh = page.summary(60)
    if fresh.get("coins") != 0 or not fresh.get("save_ok"):
        fail(f"after an unreadable save the page did not start from the defaults: {fresh}")
    wait_true(page, "!Module.splitfirePage.busy()", 20, "persisting the storage")
    page.open(base + "?summary=1", 390, 844)
    page.summary(60)
    files = json.loads(page.cdp.evaluate(SAVE_FILES))
    kept = {name: text for name, text in files.items() if name.startswith("PlayerDataManger.Json.unreadable-")}
    if list(kept.values()) != ['{"jinbi": 12, broken']:
        fail(f"the unreadable save was not kept aside, whole, across a reload: the storage holds {files}")
    if "PlayerDataManger.Json" not in files:
        fail(f"no fresh record was saved beside the kept one: the storage holds {sorted(files)}")


def main():
    page_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/web")
    shots = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build/web-shots")
    if not os.path.isfile(os.path.join(page_dir, "index.html")):
        fail(f"no built page in {page_dir} (./web or tools/setup.sh web builds it)")
    os.makedirs(shots, exist_ok=True)
    server, base = start_server(page_dir)
    profile = tempfile.mkdtemp(prefix="splitfire-web-")
    browser, port = start_browser(profile)
    try:
        page = Page(Cdp(page_socket(port)))

        page.open(base + "?autoplay=1&levels=1&seed=7", 390, 844)
        page.wait_line(lambda l: "first frame" in l, 60, "first frame")
        run = page.summary(900)
        speed = json.loads(page.wait_line(lambda l: l.startswith("splitfire speed:"), 10, "speed line").split(":", 1)[1])
        if run.get("levels_cleared", 0) < 1 or not run.get("save_ok"):
            fail(f"the bot's run did not clear a level with a good save: {run}")
        deadline = time.time() + 20
        while page.cdp.evaluate("Module.splitfirePage.busy()") and time.time() < deadline:
            time.sleep(0.1)

        page.open(base + "?summary=1", 390, 844)
        again = page.summary(60)
        if again.get("coins") != run.get("coins"):
            fail(f"after a reload the saved coins are {again.get('coins')}, the run ended with {run.get('coins')}")

        for w, h in ((390, 844), (768, 1024)):
            page.open(base, w, h)
            page.wait_line(lambda l: "first frame" in l, 60, "first frame")
            time.sleep(2)
            page.screenshot(os.path.join(shots, f"page-{w}x{h}.png"))

        # A hidden tab silences the game (its frames stop by themselves); showing it again lets
        # the sound go on.
        states = page.cdp.evaluate(HIDE_AND_SHOW)
        deadline = time.time() + 10
        while not isinstance(states, list) and time.time() < deadline:
            time.sleep(0.2)
            states = page.cdp.evaluate("window.splitfireHideTest")
        if states != ["suspended", "running"]:
            fail(f"the sound while hidden and shown again was {states}, not suspended and then running")
        # A finger on the page is the game's pointer: a tap on Start (where a phone shows it)
        # starts a level; untouched, the game is still on its upgrade screen then.
        page.open(base + "?summary=1&frames=420", 390, 844)
        page.wait_line(lambda l: "first frame" in l, 60, "first frame")
        time.sleep(3)
        for kind in ("touchStart", "touchEnd"):
            page.cdp.call("Input.dispatchTouchEvent", type=kind,
                          touchPoints=[] if kind == "touchEnd" else [{"x": 195, "y": 637}])
            time.sleep(0.1)
        tapped = page.summary(60)
        if tapped.get("state") != "GamePlay":
            fail(f"a tap on Start did not start a level: {tapped}")

        # Last: the record it breaks is the one the steps above build on.
        check_unreadable_save(page, base)

        print("page test: the bot's summary " + json.dumps(run, separators=(",", ":")))
        print(f"page test: level cleared (coins {run['coins']}, kept after reload); speed {json.dumps(speed)}; "
              f"a tap started a level; an unreadable save was kept aside; screenshots in {shots}")
    finally:
        browser.kill()
        server.kill()
        browser.wait()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
