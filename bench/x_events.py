#!/usr/bin/python3
"""Logs, for the benchmark scripts, the X events that mark the end of what they time, each the
moment it arrives: the scripts read the time off the log, so their own polling adds nothing.
One line an event, after the wall-clock time in microseconds (bash's ${EPOCHREALTIME/./}):
  ready                  the watcher listens; nothing before this line was seen
  owner 0xW              the owner of CLIPBOARD changed to window W (XFixes, every SetSelectionOwner)
  map 0xW                a top-level window was mapped (a frame, under a window manager)
  client 0xW             a window manager took window W on (it joined _NET_CLIENT_LIST)
  title 0xW TEXT         W's _NET_WM_NAME, when W joins and at every change
Usage: x_events.py <log file>   (on $DISPLAY, until killed)
"""
import select
import sys
import time

from Xlib import X, display as xdisplay, error


def main():
    out = open(sys.argv[1], "w", buffering=1)

    def log(text):
        out.write(f"{time.time_ns() // 1000} {text}\n")

    d = xdisplay.Display()
    # A window that went away between its event and our request is not worth a traceback.
    d.set_error_handler(lambda *args: None)
    root = d.screen().root
    clipboard = d.intern_atom("CLIPBOARD")
    client_list = d.intern_atom("_NET_CLIENT_LIST")
    wm_name = d.intern_atom("_NET_WM_NAME")
    utf8 = d.intern_atom("UTF8_STRING")
    d.xfixes_query_version()
    d.xfixes_select_selection_input(root, clipboard, 7)  # set, destroyed, closed
    root.change_attributes(event_mask=X.SubstructureNotifyMask | X.PropertyChangeMask)
    clients = set()

    def title(window):
        try:
            prop = d.create_resource_object("window", window).get_full_property(wm_name, utf8)
        except error.XError:
            return None
        return prop.value.decode("utf-8", "replace") if prop else ""

    # A window id comes back for the next program's window: only the list's newcomers count.
    def update_clients():
        prop = root.get_full_property(client_list, X.AnyPropertyType)
        listed = set(prop.value if prop else [])
        for window in sorted(listed - clients):
            d.create_resource_object("window", window).change_attributes(
                event_mask=X.PropertyChangeMask)
            log(f"client 0x{window:x}")
            log(f"title 0x{window:x} {title(window)}")
        clients.clear()
        clients.update(listed)

    update_clients()
    d.sync()
    log("ready")
    while True:
        while d.pending_events():
            ev = d.next_event()
            if hasattr(ev, "selection_timestamp"):  # XFixes selection notify
                owner = getattr(ev.owner, "id", ev.owner)
                log(f"owner 0x{owner:x}")
            elif ev.type == X.MapNotify and ev.event == root and not ev.override:
                log(f"map 0x{ev.window.id:x}")
            elif ev.type == X.PropertyNotify and ev.atom == client_list:
                update_clients()
            elif ev.type == X.PropertyNotify and ev.atom == wm_name:
                log(f"title 0x{ev.window.id:x} {title(ev.window.id)}")
        select.select([d.fileno()], [], [])


if __name__ == "__main__":
    try:
        main()
    except (error.ConnectionClosedError, KeyboardInterrupt):
        pass  # the X server went first, at the script's end
