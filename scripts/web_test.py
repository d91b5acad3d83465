#!/usr/bin/env python3
"""The browser test: headless Chromium plays a level of the web build.

Serves the build folder on a loopback port, opens stackslice.html with the
autoplay query in headless Chromium (software WebGL), and checks what the
page reports: the level's result, a screenshot that is not blank, and after
one reload of the page the next level's number (the progress file survived
in the browser's storage). Bounded in time; exit status 0 only when every
check holds.

usage: web_test.py BUILD_DIR [--timeout SECONDS] [--size WxH] [--keep-screenshot FILE]
"""
import argparse
import base64
import http.server
import json
import os
import re
import shutil
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib


def png_pixels(data):
    """Width, height and RGBA rows of a PNG of 8-bit RGB or RGBA (what the game writes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("unexpected PNG format")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def distinct_colours(data, step=7):
    """How many different colours a sparse grid of the image's pixels has."""
    width, height, channels, rows = png_pixels(data)
    seen = set()
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            seen.add(row[x * channels:x * channels + 3])
    return len(seen)


def tree_cpu_seconds(root):
    """CPU seconds (user + system) of a process and all its descendants so far."""
    tick = os.sysconf("SC_CLK_TCK")
    parents, cpu = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        cpu[int(entry)] = (int(fields[11]) + int(fields[12])) / tick
    total, stack = 0.0, [root]
    while stack:
        pid = stack.pop()
        total += cpu.get(pid, 0.0)
        stack.extend(p for p, parent in parents.items() if parent == pid)
    return total


class Harness:
    def __init__(self):
        self.reports = []
        self.cpu = []  # the browser's CPU seconds when each report came
        self.browser = None
        self.event = threading.Condition()


def serve(root, harness):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=root, **k)

        def log_message(self, *a):
            pass

        def do_POST(self):
            if self.path.split("?")[0] != "/report":
                self.send_error(404)
                return
            length = int(self.headers.get("Content-Length", "0"))
            report = json.loads(self.rfile.read(length) or b"{}")
            with harness.event:
                harness.reports.append(report)
                harness.cpu.append(tree_cpu_seconds(harness.browser.pid) if harness.browser else 0.0)
                # The first finished run asks for one reload of the page.
                answer = {"reload": len(harness.reports) == 1}
                harness.event.notify_all()
            body = json.dumps(answer).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    Handler.extensions_map.update({".wasm": "application/wasm", ".data": "application/octet-stream"})
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def find_chromium():
    for name in (os.environ.get("STACKSLICE_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--timeout", type=float, default=240)
    ap.add_argument("--size", default="720x1280")
    ap.add_argument("--keep-screenshot")
    ap.add_argument("--query", default="autoplay&levels=1&fixed&screenshot&timing&report")
    args = ap.parse_args()
    page = os.path.join(args.build, "stackslice.html")
    if not os.path.isfile(page):
        print(f"web test: no {page} (build it with scripts/web.sh)")
        return 1
    chromium = find_chromium()
    if not chromium:
        print("web test: no chromium on PATH (or STACKSLICE_CHROMIUM)")
        return 1
    width, height = (int(v) for v in args.size.split("x"))
    harness = Harness()
    server = serve(args.build, harness)
    url = f"http://127.0.0.1:{server.server_address[1]}/stackslice.html?{args.query}&size={args.size}"
    profile = tempfile.mkdtemp(prefix="stackslice-chromium-")
    flags = ["--headless=new", "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--disable-quic", "--disable-extensions", "--mute-audio",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
             "--autoplay-policy=no-user-gesture-required", "--force-device-scale-factor=1",
             f"--window-size={width + 40},{height + 200}", f"--user-data-dir={profile}"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox on
    started = time.monotonic()
    browser = subprocess.Popen([chromium, *flags, url], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    harness.browser = browser
    try:
        with harness.event:
            harness.event.wait_for(lambda: len(harness.reports) >= 2 or browser.poll() is not None,
                                   timeout=args.timeout)
    finally:
        browser.terminate()
        try:
            browser.wait(timeout=10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    elapsed = time.monotonic() - started

    failures = []
    reports = harness.reports
    for i, r in enumerate(reports):
        for line in r.get("log", []):
            print(f"web test: page {i + 1}: {line}")
    if len(reports) < 2:
        failures.append(f"the page reported {len(reports)} of 2 runs within {args.timeout:.0f} s")
    levels = []
    for r in reports[:2]:
        found = [re.match(r"level (\d+): (Victory|Defeat)", line) for line in r.get("log", [])]
        found = [m for m in found if m]
        levels.append((int(found[0].group(1)), found[0].group(2)) if found else None)
        if r.get("status") != 0:
            failures.append(f"a run ended with status {r.get('status')}")
    if levels and levels[0] != (1, "Victory"):
        failures.append(f"the first run reported {levels[0]}, not level 1 won")
    if len(levels) > 1 and (levels[1] is None or levels[1][0] != 2):
        failures.append(f"after the reload the run reported {levels[1]}, not level 2 (progress lost)")
    if reports:
        shot = base64.b64decode(reports[0].get("screenshot", "") or b"")
        if not shot:
            failures.append("no screenshot")
        else:
            if args.keep_screenshot:
                with open(args.keep_screenshot, "wb") as f:
                    f.write(shot)
            colours = distinct_colours(shot)
            if colours < 8:
                failures.append(f"the screenshot is blank ({colours} colours)")
            else:
                print(f"web test: screenshot {len(shot)} bytes, {colours} colours on a sparse grid")
    if len(reports) >= 2:
        frames = [int(m.group(1)) for line in reports[1].get("log", [])
                  for m in [re.match(r"timing: frames (\d+)", line)] if m]
        if frames:
            # The reloaded page's run: its start-up and every frame, all browser processes.
            cpu = (harness.cpu[1] - harness.cpu[0]) * 1000.0 / frames[0]
            print(f"web test: browser CPU per frame {cpu:.1f} ms (all processes, the reloaded run, start-up included)")
    print(f"web test: {elapsed:.1f} s")
    for f in failures:
        print(f"web test: FAILED: {f}")
    print("web test: passed" if not failures else "web test: failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
