"""A small X11 protocol client (standard library only) for what xdotool cannot do: list the
windows of a process with their properties, and wait until a client has handled every event sent
to it so far (_NET_WM_PING round trips, answered by the client's own event loop), or the window
manager has (a frame extents request, answered by the window manager's event loop)."""

import os
import select
import socket
import struct
import time


class XError(Exception):
    pass


def _pad(n):
    return (4 - n % 4) % 4


class Display:
    def __init__(self, display):
        number = display.lstrip(":").split(".")[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect("/tmp/.X11-unix/X" + number)
        self.buffer = b""
        self.sequence = 0
        self.atoms = {}
        self._handshake()

    # --- wire -----------------------------------------------------------------------------
    def _read(self, n, deadline=None):
        while len(self.buffer) < n:
            timeout = None if deadline is None else max(0.0, deadline - time.monotonic())
            ready, _, _ = select.select([self.sock], [], [], timeout)
            if not ready:
                raise TimeoutError("X server did not answer")
            chunk = self.sock.recv(65536)
            if not chunk:
                raise XError("X server closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _handshake(self):
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise XError("X connection refused")
        extra = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        self.id_base, self.id_mask = struct.unpack_from("<II", extra, 4)
        vendor_length = struct.unpack_from("<H", extra, 16)[0]
        formats = extra[21]
        screen = 32 + vendor_length + _pad(vendor_length) + 8 * formats
        self.root = struct.unpack_from("<I", extra, screen)[0]
        self.width, self.height = struct.unpack_from("<HH", extra, screen + 20)

    def _request(self, opcode, data_byte, body):
        length = 1 + (len(body) + _pad(len(body))) // 4
        self.sock.sendall(struct.pack("<BBH", opcode, data_byte, length) + body + b"\0" * _pad(len(body)))
        self.sequence = (self.sequence + 1) & 0xFFFF
        return self.sequence

    def _packet(self, deadline=None):
        head = self._read(32, deadline)
        if head[0] == 1:
            return head + self._read(struct.unpack_from("<I", head, 4)[0] * 4, deadline)
        return head

    def _reply(self, sequence, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            packet = self._packet(deadline)
            kind = packet[0]
            if kind == 0:
                if struct.unpack_from("<H", packet, 2)[0] == sequence:
                    return None  # the window went away meanwhile, or the like
                continue
            if kind == 1:
                if struct.unpack_from("<H", packet, 2)[0] == sequence:
                    return packet
                continue
            # other events are of no interest

    # --- requests -------------------------------------------------------------------------
    def atom(self, name):
        if name not in self.atoms:
            raw = name.encode()
            reply = self._reply(self._request(16, 0, struct.pack("<HH", len(raw), 0) + raw))
            self.atoms[name] = struct.unpack_from("<I", reply, 8)[0]
        return self.atoms[name]

    def property(self, window, name, max_longs=4096):
        """(type atom, format, bytes) or None."""
        reply = self._reply(self._request(20, 0, struct.pack("<IIIII", window, self.atom(name), 0, 0, max_longs)))
        if reply is None:
            return None
        fmt = reply[1]
        kind, _after, count = struct.unpack_from("<III", reply, 8)
        if kind == 0:
            return None
        size = count * (fmt // 8)
        return kind, fmt, reply[32:32 + size]

    def cardinals(self, window, name):
        value = self.property(window, name)
        if value is None or value[1] != 32:
            return []
        return list(struct.unpack("<%dI" % (len(value[2]) // 4), value[2]))

    def text(self, window, name):
        value = self.property(window, name)
        if value is None:
            return None
        return value[2].decode("utf-8", "replace")

    def title(self, window):
        title = self.text(window, "_NET_WM_NAME")
        return title if title is not None else self.text(window, "WM_NAME")

    def children(self, window):
        reply = self._reply(self._request(15, 0, struct.pack("<I", window)))
        if reply is None:
            return []
        count = struct.unpack_from("<H", reply, 16)[0]
        return list(struct.unpack_from("<%dI" % count, reply, 32))

    def parent(self, window):
        reply = self._reply(self._request(15, 0, struct.pack("<I", window)))
        return None if reply is None else struct.unpack_from("<I", reply, 12)[0]

    def attributes(self, window):
        """(map state: 0 unmapped, 1 unviewable, 2 viewable; override redirect) or None."""
        reply = self._reply(self._request(3, 0, struct.pack("<I", window)))
        return None if reply is None else (reply[26], bool(reply[27]))

    def geometry(self, window):
        """(x, y, width, height) of the window in root coordinates, or None."""
        reply = self._reply(self._request(14, 0, struct.pack("<I", window)))
        if reply is None:
            return None
        width, height = struct.unpack_from("<HH", reply, 16)
        moved = self._reply(self._request(40, 0, struct.pack("<IIhh", window, self.root, 0, 0)))
        if moved is None:
            return None
        x, y = struct.unpack_from("<hh", moved, 12)
        return x, y, width, height

    def focus(self):
        """The window that has the keyboard focus (0 for none, 1 for PointerRoot)."""
        reply = self._reply(self._request(43, 0, b""))
        return 0 if reply is None else struct.unpack_from("<I", reply, 8)[0]

    def top_level_at(self, x, y):
        """The child of the root window that the X server shows at (x, y), or 0."""
        reply = self._reply(self._request(40, 0, struct.pack("<IIhh", self.root, self.root, x, y)))
        return 0 if reply is None else struct.unpack_from("<I", reply, 8)[0]

    def selection_owner(self, name):
        """The window that owns the selection `name`, or 0."""
        reply = self._reply(self._request(23, 0, struct.pack("<I", self.atom(name))))
        return 0 if reply is None else struct.unpack_from("<I", reply, 8)[0]

    def sync(self):
        self._reply(self._request(43, 0, b""))  # GetInputFocus: a plain round trip

    def select_root_events(self):
        # StructureNotify on the root window: clients send their ping answers there with that mask.
        self._request(2, 0, struct.pack("<III", self.root, 0x800, 0x20000))
        self.sync()

    def ping(self, window, timeout):
        """True when the client that owns `window` answered a _NET_WM_PING within `timeout` s,
        None when the window is gone. The client answers from its event loop, so by then it has
        read every event sent to it before."""
        stamp = int.from_bytes(os.urandom(4), "little") | 1
        protocols, ping = self.atom("WM_PROTOCOLS"), self.atom("_NET_WM_PING")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, ping, stamp, window, 0, 0)
        sequence = self._request(25, 0, struct.pack("<II", window, 0) + event)
        deadline = time.monotonic() + timeout
        while True:
            try:
                packet = self._packet(deadline)
            except TimeoutError:
                return False
            if packet[0] == 0 and struct.unpack_from("<H", packet, 2)[0] == sequence:
                return None
            if packet[0] not in (0, 1) and self._is_answer(packet, ping, stamp):
                return True

    def window_manager_answered(self, timeout):
        """True when the window manager answered a _NET_REQUEST_FRAME_EXTENTS for a window of our
        own within `timeout` s. It reads its events in order, so by then it has handled every
        input event the X server had processed before, and sent on what they asked of it."""
        self._next_id = getattr(self, "_next_id", 0) + 1
        window = self.id_base | (self._next_id & self.id_mask)
        # Never mapped, so it takes no focus: InputOutput, PropertyChange events for us.
        self._request(1, 0, struct.pack("<IIhhHHHHIII", window, self.root, 0, 0, 1, 1, 0, 1, 0, 0x800, 0x400000))
        extents, request = self.atom("_NET_FRAME_EXTENTS"), self.atom("_NET_REQUEST_FRAME_EXTENTS")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, request, 0, 0, 0, 0, 0)
        self._request(25, 0, struct.pack("<II", self.root, 0x180000) + event)
        deadline = time.monotonic() + timeout
        try:
            while True:
                packet = self._packet(deadline)
                if packet[0] & 0x7F == 28 and struct.unpack_from("<II", packet, 4) == (window, extents):
                    return True
        except TimeoutError:
            return False
        finally:
            self._request(4, 0, struct.pack("<I", window))
            self.sync()

    def extension(self, name):
        """(major opcode, first event code) of an extension, or None."""
        raw = name.encode()
        reply = self._reply(self._request(98, 0, struct.pack("<HH", len(raw), 0) + raw))
        return (reply[9], reply[10]) if reply is not None and reply[8] else None

    def watch_bells(self):
        """Bells rung from now on are reported to bell_rang (XKB BellNotify events)."""
        xkb = self.extension("XKEYBOARD")
        if xkb is None:
            raise XError("the X server has no XKEYBOARD extension")
        major, self.bell_event = xkb
        self._reply(self._request(major, 0, struct.pack("<HH", 1, 0)))  # UseExtension 1.0
        # SelectEvents on the core keyboard: BellNotify, with all its details.
        self._request(major, 1, struct.pack("<6H", 0x100, 0x100, 0, 0x100, 0, 0))
        self.sync()

    def bell_rang(self, timeout):
        """True when a bell rang (since watch_bells) within `timeout` s."""
        deadline = time.monotonic() + timeout
        try:
            while True:
                packet = self._packet(deadline)
                if packet[0] & 0x7F == self.bell_event and packet[1] == 8:
                    return True
        except TimeoutError:
            return False

    @staticmethod
    def _is_answer(packet, ping, stamp):
        if packet[0] & 0x7F != 33:
            return False
        data = struct.unpack_from("<5I", packet, 12)
        return data[0] == ping and data[1] == stamp

    def close(self):
        self.sock.close()
