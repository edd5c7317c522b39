#!/usr/bin/python3
"""A GTK 3 program on the other end of the clipboard.

gtk_peer.py own <picture.png>   puts the picture on the clipboard as GTK does (every format
                                gdk-pixbuf can write) and serves it until another program
                                takes the clipboard
gtk_peer.py read <out.png>      takes the clipboard's picture as GTK does and saves it
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import Gdk, GdkPixbuf, Gtk  # noqa: E402


def own(path):
    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
    clipboard.set_image(GdkPixbuf.Pixbuf.new_from_file(path))
    # Another program's window is foreign to GDK: the new owner shows as None.
    clipboard.connect("owner-change", lambda _, event: Gtk.main_quit()
                      if event.owner is None else None)
    Gtk.main()


def read(path):
    picture = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_image()
    if picture is None:
        sys.exit("no picture on the clipboard")
    picture.savev(path, "png", [], [])


if __name__ == "__main__":
    {"own": own, "read": read}[sys.argv[1]](sys.argv[2])
