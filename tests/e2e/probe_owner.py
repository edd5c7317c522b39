#!/usr/bin/python3
"""Another program on the X clipboard, for the end-to-end tests. It owns CLIPBOARD when told,
serves what it was given (TARGETS in the order given, TIMESTAMP, MULTIPLE, INCR above 256 KiB)
and logs every request with the requestor's window, X client and process, so that a test sees
who fetched what (a clipboard manager, for instance) and what the owners of CLIPBOARD were.

Once connected it prints "ready". Then commands come one per line on standard input; each is
answered by one line on standard output:
  offer ITEM...      what the probe serves from now on, TARGETS listing the items in this order:
                     NAME@FILE (the file's bytes), NAME:TEXT (the text), or a bare TARGETS,
                     TIMESTAMP, MULTIPLE or SAVE_TARGETS (answered by the probe itself)
                     -> "offer ok"
  own [TIME]         takes CLIPBOARD at TIME (default: a fresh server time) -> "own TIME ok",
                     or "own TIME refused" when the server kept the owner it had
  disown [TIME]      SetSelectionOwner(None), at a fresh server time by default -> "disown TIME"
  time               a fresh server time -> "time TIME"
  owner [SELECTION]  its owner (default CLIPBOARD) -> "owner SELECTION WINDOW PID", "0x0 0"
                     when there is none
  save [MS]          asks the owner of CLIPBOARD_MANAGER to take the clipboard (SAVE_TARGETS)
                     and waits at most MS (default 5000) for its answer, serving requests
                     meanwhile -> "save ok MS", "save refused MS", "save timeout" or "save none"
                     (nobody owns CLIPBOARD_MANAGER)
  tray               also plays a hidden system tray that docks every icon, for a program that
                     quits when its status icon finds no tray -> "tray ok"
  quit               -> "quit ok", then ends (the X server drops what the probe owned)
The log (--log) has one line per event, after the milliseconds since the start:
  request SELECTION TARGET property=P requestor=0xW client=0xC pid=PID [manager]
  reply TARGET bytes=N [incr]     refuse TARGET     incr-done TARGET bytes=N
  own TIME ok|refused     disown TIME     clear SELECTION     owner SELECTION 0xW pid=PID
"manager" marks a requestor of the same X client as the owner of CLIPBOARD_MANAGER; "owner"
lines come from XFixes, for every change of the owner of CLIPBOARD or CLIPBOARD_MANAGER.
"""
import argparse
import os
import select
import sys
import time

from Xlib import X, Xatom, display as xdisplay, error
from Xlib.ext import res
from Xlib.protocol import event as xevent, request as xrequest

CHUNK = 64 * 1024  # one ChangeProperty of python-xlib must stay below 256 KiB
INCR_ABOVE = 256 * 1024
START = time.monotonic()


def now_ms():
    return int((time.monotonic() - START) * 1000)


class Probe:
    def __init__(self, log):
        self.log_file = log
        self.d = xdisplay.Display()
        self.root = self.d.screen().root
        self.win = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                           event_mask=X.PropertyChangeMask)
        self.win.set_wm_name("probe_owner")
        a = self.atom
        self.CLIPBOARD, self.MANAGER = a("CLIPBOARD"), a("CLIPBOARD_MANAGER")
        self.TARGETS, self.TIMESTAMP, self.MULTIPLE = a("TARGETS"), a("TIMESTAMP"), a("MULTIPLE")
        self.SAVE_TARGETS, self.INCR, self.ATOM_PAIR = a("SAVE_TARGETS"), a("INCR"), a("ATOM_PAIR")
        self.NULL, self.STAMP, self.TRAY_OPCODE = a("NULL"), a("_PROBE_STAMP"), None
        self.d.xfixes_query_version()
        for selection in (self.CLIPBOARD, self.MANAGER):  # all three kinds of owner change
            self.d.xfixes_select_selection_input(self.root, selection, 7)
        self.client_mask = ~self.d.display.info.resource_id_mask
        self.items = []  # (target atom, bytes, or None for the probe's own targets)
        self.own_time = None
        self.transfers = {}  # INCR under way: (requestor, property) -> [target, data, sent]
        self.pids = {}
        self.save_wait = None  # (deadline, start) while a save waits for its answer
        self.d.flush()

    def atom(self, name):
        return self.d.intern_atom(name)

    def name(self, atom):
        return self.d.get_atom_name(atom) if atom else "None"

    def log(self, text):
        if self.log_file:
            self.log_file.write(f"{now_ms()} {text}\n")
            self.log_file.flush()

    def out(self, text):
        sys.stdout.write(text + "\n")
        sys.stdout.flush()

    def pid_of(self, xid):
        client = xid & self.client_mask
        if client not in self.pids:
            try:
                wanted = {"client": xid, "mask": res.LocalClientPIDMask}
                reply = self.d.res_query_client_ids([wanted])
                self.pids[client] = reply.ids[0].value[0] if reply.ids else 0
            except error.XError:  # the window is gone already
                return 0
        return self.pids[client]

    def server_time(self):
        """A timestamp from the server: that of a PropertyNotify caused on purpose."""
        self.win.change_property(self.STAMP, Xatom.INTEGER, 32, [], X.PropModeAppend)
        self.d.flush()
        while True:
            ev = self.d.next_event()
            if ev.type == X.PropertyNotify and ev.window == self.win and ev.atom == self.STAMP:
                return ev.time
            self.handle(ev)

    # --- serving ------------------------------------------------------------------------------
    def convert(self, target):
        """(type, format, data) for a target, or None when it is not offered."""
        if target == self.TARGETS:
            return Xatom.ATOM, 32, [t for t, _ in self.items]
        if target == self.TIMESTAMP:
            return Xatom.INTEGER, 32, [self.own_time]
        if target == self.SAVE_TARGETS:  # as GTK answers it: nothing to do for the owner
            return self.NULL, 32, []
        for t, data in self.items:
            if t == target and data is not None:
                return target, 8, data
        return None

    def put(self, requestor, prop, target, converted):
        kind, fmt, data = converted
        if fmt == 8 and len(data) > INCR_ABOVE:
            requestor.change_attributes(event_mask=X.PropertyChangeMask)
            requestor.change_property(prop, self.INCR, 32, [len(data)])
            self.transfers[(requestor.id, prop)] = [self.name(target), data, 0]
            return f"bytes={len(data)} incr"
        if fmt == 8:
            requestor.change_property(prop, kind, 8, data[:CHUNK])
            for i in range(CHUNK, len(data), CHUNK):
                requestor.change_property(prop, kind, 8, data[i:i + CHUNK], X.PropModeAppend)
        else:
            requestor.change_property(prop, kind, fmt, data)
        return f"bytes={len(data) * fmt // 8}"

    def on_request(self, ev):
        requestor, rid = ev.requestor, ev.requestor.id
        target, prop = ev.target, ev.property or ev.target  # obsolete requestors send None
        manager = self.d.get_selection_owner(self.MANAGER)
        same = manager != X.NONE and manager.id & self.client_mask == rid & self.client_mask
        self.log(f"request {self.name(ev.selection)} {self.name(target)} property={self.name(prop)}"
                 f" requestor=0x{rid:x} client=0x{rid & self.client_mask:x}"
                 f" pid={self.pid_of(rid)}{' manager' if same else ''}")
        ok = ev.selection == self.CLIPBOARD and self.own_time is not None and (
            ev.time == X.CurrentTime or ev.time >= self.own_time)
        if ok and target == self.MULTIPLE:
            pairs = requestor.get_full_property(prop, X.AnyPropertyType)
            values = list(pairs.value) if pairs else []
            for i in range(0, len(values) - 1, 2):
                converted = self.convert(values[i])
                if converted is None:
                    self.log(f"refuse {self.name(values[i])} (in MULTIPLE)")
                    values[i + 1] = X.NONE
                else:
                    self.log(f"reply {self.name(values[i])} (in MULTIPLE) "
                             + self.put(requestor, values[i + 1], values[i], converted))
            requestor.change_property(prop, self.ATOM_PAIR, 32, values)
            self.log(f"reply MULTIPLE pairs={len(values) // 2}")
        elif ok and (converted := self.convert(target)) is not None:
            self.log(f"reply {self.name(target)} " + self.put(requestor, prop, target, converted))
        else:
            self.log(f"refuse {self.name(target)}")
            prop = X.NONE
        requestor.send_event(xevent.SelectionNotify(time=ev.time, requestor=rid,
                                                    selection=ev.selection, target=ev.target,
                                                    property=prop))
        self.d.flush()

    def on_property(self, ev):
        key = (ev.window.id, ev.atom)
        if ev.state != X.PropertyDelete or key not in self.transfers:
            return
        name, data, sent = self.transfers[key]
        chunk = data[sent:sent + CHUNK]
        ev.window.change_property(ev.atom, self.atom(name), 8, chunk)
        self.transfers[key][2] = sent + len(chunk)
        if not chunk:  # the empty chunk ends the transfer
            del self.transfers[key]
            self.log(f"incr-done {name} bytes={len(data)}")
        self.d.flush()

    def on_tray_message(self, ev):
        if ev.data[1][1] == 0:  # SYSTEM_TRAY_REQUEST_DOCK: a parent is all the icon needs
            icon = self.d.create_resource_object("window", ev.data[1][2])
            icon.reparent(self.win, 0, 0)
            self.log(f"tray docked 0x{icon.id:x}")
            self.d.flush()

    def handle(self, ev):
        if ev.type == X.SelectionRequest:
            self.on_request(ev)
        elif ev.type == X.PropertyNotify:
            self.on_property(ev)
        elif ev.type == X.SelectionClear:
            self.log(f"clear {self.name(ev.atom)}")
            if ev.atom == self.CLIPBOARD:
                self.own_time = None
        elif ev.type == X.ClientMessage and ev.client_type == self.TRAY_OPCODE:
            self.on_tray_message(ev)
        elif ev.type == X.SelectionNotify and self.save_wait:
            answer = "ok" if ev.property != X.NONE else "refused"
            self.out(f"save {answer} {now_ms() - self.save_wait[1]}")
            self.log(f"save {answer}")
            self.save_wait = None
        elif hasattr(ev, "selection_timestamp"):  # XFixes: the owner changed
            owner = getattr(ev.owner, "id", ev.owner)
            pid = self.pid_of(owner) if owner else 0
            self.log(f"owner {self.name(ev.selection)} 0x{owner:x} pid={pid}")

    # --- commands -----------------------------------------------------------------------------
    def offer(self, args):
        items = []
        for item in args:
            cut = min((i for i in (item.find(":"), item.find("@")) if i > 0), default=0)
            name, value = (item[:cut], item[cut + 1:]) if cut else (item, None)
            if cut and item[cut] == "@":
                with open(value, "rb") as f:
                    value = f.read()
            items.append((self.atom(name), value.encode() if isinstance(value, str) else value))
        self.items = items
        self.out("offer ok")

    def command(self, line):
        words = line.split()
        if not words:
            return True
        cmd, args = words[0], words[1:]
        if cmd == "offer":
            try:
                self.offer(args)
            except OSError as e:
                self.out(f"offer failed: {e}")
        elif cmd == "own":
            t = int(args[0]) if args else self.server_time()
            self.own_time = t
            self.win.set_selection_owner(self.CLIPBOARD, t)
            won = self.d.get_selection_owner(self.CLIPBOARD) == self.win
            self.own_time = t if won else None
            self.log(f"own {t} {'ok' if won else 'refused'}")
            self.out(f"own {t} {'ok' if won else 'refused'}")
        elif cmd == "disown":
            t = int(args[0]) if args else self.server_time()
            xrequest.SetSelectionOwner(display=self.d.display, window=X.NONE,
                                       selection=self.CLIPBOARD, time=t)
            self.own_time = None
            self.d.flush()
            self.log(f"disown {t}")
            self.out(f"disown {t}")
        elif cmd == "time":
            self.out(f"time {self.server_time()}")
        elif cmd == "owner":
            selection = self.atom(args[0] if args else "CLIPBOARD")
            owner = self.d.get_selection_owner(selection)
            xid = owner.id if owner != X.NONE else 0
            self.out(f"owner {self.name(selection)} 0x{xid:x} {self.pid_of(xid) if xid else 0}")
        elif cmd == "save":
            if self.d.get_selection_owner(self.MANAGER) == X.NONE:
                self.out("save none")
                return True
            t = self.server_time()
            self.log("save asked")
            self.win.convert_selection(self.MANAGER, self.SAVE_TARGETS, self.atom("_PROBE_SAVE"), t)
            self.d.flush()
            self.save_wait = (time.monotonic() + (int(args[0]) if args else 5000) / 1000, now_ms())
        elif cmd == "tray":
            self.TRAY_OPCODE = self.atom("_NET_SYSTEM_TRAY_OPCODE")
            tray = self.atom(f"_NET_SYSTEM_TRAY_S{self.d.get_default_screen()}")
            orientation = self.atom("_NET_SYSTEM_TRAY_ORIENTATION")
            self.win.change_property(orientation, Xatom.CARDINAL, 32, [0])
            t = self.server_time()
            self.win.set_selection_owner(tray, t)
            announce = xevent.ClientMessage(window=self.root, client_type=self.atom("MANAGER"),
                                            data=(32, [t, tray, self.win.id, 0, 0]))
            self.root.send_event(announce, event_mask=X.StructureNotifyMask)
            self.d.flush()
            self.out("tray ok")
        elif cmd == "quit":
            self.out("quit ok")
            return False
        else:
            self.out(f"unknown {cmd}")
        return True

    def run(self):
        self.out("ready")
        pending, buffered, reading = [], b"", True
        while True:
            while self.d.pending_events():
                self.handle(self.d.next_event())
            if self.save_wait and time.monotonic() > self.save_wait[0]:
                self.out("save timeout")
                self.log("save timeout")
                self.save_wait = None
            while pending and not self.save_wait:  # a save holds the next commands back
                if not self.command(pending.pop(0)):
                    return
                while self.d.pending_events():
                    self.handle(self.d.next_event())
            if not reading and not pending and not self.save_wait:
                return
            fds = [self.d.fileno()] + ([0] if reading else [])
            ready, _, _ = select.select(fds, [], [], 0.05)
            if 0 in ready:
                chunk = os.read(0, 4096)
                reading = bool(chunk)
                buffered += chunk
                *lines, buffered = buffered.split(b"\n")
                pending += [line.decode() for line in lines]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--log", help="file to append the log to")
    log = open(parser.parse_args().log or os.devnull, "a")
    try:
        Probe(log).run()
    except error.ConnectionClosedError:  # the X server ended first
        pass


if __name__ == "__main__":
    main()
