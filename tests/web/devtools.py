"""A small Chrome DevTools protocol client on the standard library: starts a headless Chromium,
speaks to one page over a WebSocket (RFC 6455, text frames only), and shuts everything down."""

import base64
import http.client
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time
import urllib.parse


class DevToolsError(RuntimeError):
    pass


class WebSocket:
    def __init__(self, url, timeout):
        parts = urllib.parse.urlparse(url)
        self._sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
            "Upgrade: websocket\r\nConnection: Upgrade\r\n"
            f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
        )
        self._sock.sendall(request.encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self._sock.recv(4096)
            if not chunk:
                raise DevToolsError(f"{url}: the connection closed during the WebSocket handshake")
            answer += chunk
        head, self._buffer = answer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise DevToolsError(f"{url}: no WebSocket upgrade: {head[:200]!r}")

    def send(self, text):
        payload = text.encode()
        header = bytes([0x81])
        length = len(payload)
        if length < 126:
            header += bytes([0x80 | length])
        elif length < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", length)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", length)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self._sock.sendall(header + mask + masked)

    def _read(self, count):
        while len(self._buffer) < count:
            chunk = self._sock.recv(max(65536, count - len(self._buffer)))
            if not chunk:
                raise DevToolsError("the browser closed the DevTools connection")
            self._buffer += chunk
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def receive(self, timeout):
        """One whole text message, or None when none arrives within timeout seconds."""
        self._sock.settimeout(timeout)
        message = b""
        try:
            while True:
                first, second = self._read(2)
                opcode, length = first & 0x0F, second & 0x7F
                if length == 126:
                    (length,) = struct.unpack(">H", self._read(2))
                elif length == 127:
                    (length,) = struct.unpack(">Q", self._read(8))
                payload = self._read(length)
                if opcode == 0x8:
                    raise DevToolsError("the browser closed the DevTools connection")
                if opcode in (0x9, 0xA):
                    continue  # pings are answered by nobody; Chromium does not send them
                message += payload
                if first & 0x80:
                    return message.decode()
        except socket.timeout:
            if message:
                raise DevToolsError("a DevTools message stopped half-way")
            return None

    def close(self):
        try:
            self._sock.close()
        except OSError:
            pass


class Browser:
    """Headless Chromium with one page, driven through DevTools. Use as a context manager: the
    browser and its profile folder are gone afterwards, whatever happened."""

    def __init__(self, executable, timeout=60):
        self._profile = tempfile.mkdtemp(prefix="verdalune-chromium-")
        self._log = open(os.path.join(self._profile, "chromium.log"), "w+b")
        arguments = [
            executable,
            "--headless=new",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-extensions",
            "--mute-audio",
            "--autoplay-policy=no-user-gesture-required",
            "--window-size=414,896",
            f"--user-data-dir={self._profile}",
            "--remote-debugging-address=127.0.0.1",
            "--remote-debugging-port=0",
            "about:blank",
        ]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        self._process = subprocess.Popen(
            arguments, stdout=self._log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, start_new_session=True
        )
        self._socket = None
        self._next_id = 0
        self.events = []
        try:
            port = self._wait_for_port(timeout)
            self._socket = WebSocket(self._page_socket_url(port, timeout), timeout)
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _wait_for_port(self, timeout):
        active = os.path.join(self._profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise DevToolsError(f"Chromium exited with {self._process.returncode} at start:\n{self.log_tail()}")
            try:
                with open(active) as f:
                    first = f.readline().strip()
                if first.isdigit():
                    return int(first)
            except FileNotFoundError:
                pass
            time.sleep(0.1)
        raise DevToolsError(f"Chromium opened no DevTools port within {timeout} s:\n{self.log_tail()}")

    def _page_socket_url(self, port, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
            try:
                connection.request("GET", "/json/list")
                targets = json.loads(connection.getresponse().read())
                for target in targets:
                    if target.get("type") == "page" and "webSocketDebuggerUrl" in target:
                        return target["webSocketDebuggerUrl"]
            except (OSError, ValueError):
                pass
            finally:
                connection.close()
            time.sleep(0.2)
        raise DevToolsError(f"Chromium showed no page target within {timeout} s")

    def call(self, method, params=None, timeout=30):
        self._next_id += 1
        wanted = self._next_id
        self._socket.send(json.dumps({"id": wanted, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError(f"{method}: no answer within {timeout} s")
            text = self._socket.receive(left)
            if text is None:
                continue
            message = json.loads(text)
            if message.get("id") == wanted:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression on the page (promises are awaited)."""
        result = self.call(
            "Runtime.evaluate",
            {"expression": expression, "returnByValue": True, "awaitPromise": True},
            timeout,
        )
        if "exceptionDetails" in result:
            raise DevToolsError(f"{expression[:80]}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def pump(self, timeout=0.2):
        """Takes in the events the page has sent meanwhile (they are read only while waiting)."""
        while True:
            text = self._socket.receive(timeout)
            if text is None:
                return
            message = json.loads(text)
            if "method" in message:
                self.events.append(message)
            timeout = 0.01

    def console_lines(self):
        """The page's console so far: its log calls and uncaught exceptions, one line each."""
        self.pump()
        lines = []
        for event in self.events:
            if event["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"]))
            elif event["method"] == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                lines.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        return lines

    def log_tail(self, lines=20):
        self._log.flush()
        self._log.seek(0)
        text = self._log.read().decode(errors="replace").splitlines()
        return "\n".join(line for line in text if "dbus" not in line)[-4000:] if text else "(no output)"

    def _signal_group(self, number):
        try:
            os.killpg(self._process.pid, number)
        except (ProcessLookupError, PermissionError):
            pass

    def close(self):
        if self._socket is not None:
            try:
                self._socket.send(json.dumps({"id": 0, "method": "Browser.close"}))
            except OSError:
                pass
            self._socket.close()
            self._socket = None
        for stop in (None, signal.SIGTERM, signal.SIGKILL):
            if stop is not None:
                self._signal_group(stop)
            try:
                self._process.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                pass
        # Chromium started its own session: helpers left behind by it go too.
        self._signal_group(signal.SIGKILL)
        self._log.close()
        shutil.rmtree(self._profile, ignore_errors=True)
