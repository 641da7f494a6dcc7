#!/usr/bin/python3
"""window_buttons.py PID: the labels of the push buttons in each window of the
program with process id PID, as its accessibility tree gives them: one line a
window, its buttons' labels in the tree's order, joined by "|". Exits 1 while
the program is not on the accessibility bus.

The program must run with a session bus whose at-spi bus it joins
(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 makes Qt join without a screen reader).
Runs on Debian's python3-dbus, hence the interpreter's full path."""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")


def accessibility_bus():
    launcher = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
    return dbus.bus.BusConnection(launcher.GetAddress(dbus_interface="org.a11y.Bus"))


class Node:
    def __init__(self, bus, ref):
        self.bus, self.ref = bus, (str(ref[0]), str(ref[1]))
        self.obj = bus.get_object(*self.ref, introspect=False)

    def children(self):
        return [Node(self.bus, r) for r in self.obj.GetChildren(dbus_interface=ACCESSIBLE)]

    def role(self):
        return str(self.obj.GetRoleName(dbus_interface=ACCESSIBLE))

    def name(self):
        return str(self.obj.Get(ACCESSIBLE, "Name", dbus_interface=dbus.PROPERTIES_IFACE))

    def buttons(self):
        found = []
        for child in self.children():
            if child.role() == "push button":
                found.append(child.name())
            found.extend(child.buttons())
        return found


def main(pid):
    bus = accessibility_bus()
    daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for app in Node(bus, REGISTRY).children():
        try:
            owner = daemon.GetConnectionUnixProcessID(app.ref[0], dbus_interface="org.freedesktop.DBus")
        except dbus.DBusException:
            continue  # an application that has just left
        if owner == pid:
            for window in app.children():
                print("|".join(window.buttons()))
            return 0
    return 1


if __name__ == "__main__":
    try:
        sys.exit(main(int(sys.argv[1])))
    except dbus.DBusException as e:
        print(f"window_buttons.py: {e.get_dbus_message()}", file=sys.stderr)
        sys.exit(1)
