#!/usr/bin/python3
"""An AT-SPI client that goes through the program as a screen-reader user does.

It finds the running program by its process id, then presses each entry of the navigation drawer in turn through
the accessible action "Press" (what a screen reader's "activate" sends). Between presses, and while the page
changes, it reads the whole accessible tree (name, role, states and extents of every object) and reads the source
of every event the program sends, as a screen reader does. A dialog or a pushed page that an entry opens is closed
again through its own close or back button, also by "Press".

Exit status: 0 when every entry was pressed and the program still answers; 1 when the program went away (a crash)
or stopped answering; 2 when an entry or a button could not be found.
"""

import argparse
import sys
import time

import pyatspi
from gi.repository import GLib

ENTRIES = [
    "Dashboard",
    "Nuovo Preventivo",
    "Lavori in Corso",
    "Lavori Completati",
    "Clienti",
    "Catalogo Ricambi",
    "Lavori Frequenti",
    "Fornitori",
    "Fatture Fornitori",
    "Dipendenti",
    "Stipendi Dipendenti",
    "Consulta bilancio totale",
    "Gestione Utenti",
    "Impostazioni",
    "Info",
    "Invia Feedback",
    "Assistenza Tecnica",
    "Logout",
]
MENU = "Apri menu di navigazione"
BACK = "Indietro"
CLOSE = "chiudi"  # the close cross of a dialog ("Chiudi") and the text button "CHIUDI"

EVENTS = [
    "object:children-changed",
    "object:state-changed",
    "object:property-change:accessible-name",
    "object:bounds-changed",
    "focus:",
    "window:activate",
    "window:create",
    "window:destroy",
]


class ProgramGone(Exception):
    pass


def log(verbose, text):
    if verbose:
        print(text, file=sys.stderr, flush=True)


class Walker:
    def __init__(self, pid, verbose):
        self.pid = pid
        self.verbose = verbose
        self.app = None
        self.events = 0
        self.objects_read = 0

    # -- finding the program -------------------------------------------------------------------------------------

    def find_app(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                try:
                    app = desktop.getChildAtIndex(i)
                    if app is not None and app.get_process_id() == self.pid:
                        self.app = app
                        return True
                except Exception:
                    continue
            self.pump(0.2)
        return False

    def check_alive(self):
        try:
            self.app.childCount  # a round trip to the program
            self.app.getState()
        except Exception as error:
            raise ProgramGone(str(error))

    # -- events, read as a screen reader reads them ----------------------------------------------------------------

    def on_event(self, event):
        self.events += 1
        source = event.source
        if source is None:
            return
        try:
            source.name
            source.getRoleName()
            source.getState().getStates()
            source.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except Exception:
            pass  # the object went away meanwhile: a screen reader moves on

    def listen(self):
        pyatspi.Registry.registerEventListener(self.on_event, *EVENTS)

    def pump(self, seconds):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= deadline:
                break
            time.sleep(0.01)

    # -- the tree --------------------------------------------------------------------------------------------------

    def read_tree(self):
        """Reads every object under the program that is on the screen, as a screen reader's review does, and the
        objects just under those; gives (object, name, role, states) of those still there."""
        seen = []
        stack = [self.app]
        while stack:
            obj = stack.pop()
            try:
                name = obj.name
                role = obj.getRole()
                states = obj.getState()
                try:
                    obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                except NotImplementedError:
                    pass
                count = obj.childCount if states.contains(pyatspi.STATE_SHOWING) else 0
                for i in range(count):
                    child = obj.getChildAtIndex(i)
                    if child is not None:
                        stack.append(child)
            except Exception:
                continue  # gone while it was read
            seen.append((obj, name or "", role, states))
            self.pump(0)
        self.objects_read += len(seen)
        if not seen:
            self.check_alive()
        return seen

    def showing(self, name, nodes, folded=False):
        wanted = name.casefold() if folded else name
        for obj, got, role, states in nodes:
            got = got.casefold() if folded else got
            if got == wanted and role == pyatspi.ROLE_PUSH_BUTTON and states.contains(pyatspi.STATE_SHOWING):
                return obj
        return None

    # -- pressing --------------------------------------------------------------------------------------------------

    def press(self, obj, what):
        try:
            action = obj.queryAction()
            for i in range(action.nActions):
                if action.getName(i) == "Press":
                    log(self.verbose, "  press %s" % what)
                    action.doAction(i)
                    return True
        except Exception as error:
            log(self.verbose, "  pressing %s failed: %s" % (what, error))
            self.check_alive()
        return False

    def open_entry(self, entry, attempts=25):
        """Brings the drawer up with `entry` in it, closing what stands in the way; gives the entry's button."""
        for _ in range(attempts):
            nodes = self.read_tree()
            button = self.showing(entry, nodes)
            if button is not None:
                return button
            for name, folded in ((MENU, False), (CLOSE, True), (BACK, False)):
                other = self.showing(name, nodes, folded)
                if other is not None:
                    self.press(other, name)
                    break
            self.pump(0.3)
        return None

    def walk(self, entries, reads_after):
        for entry in entries:
            log(self.verbose, "entry %s" % entry)
            button = self.open_entry(entry)
            if button is None:
                self.check_alive()
                print("screen_reader_walk: the drawer entry \"%s\" was not found" % entry, file=sys.stderr)
                return 2
            if not self.press(button, entry):
                print("screen_reader_walk: \"%s\" offers no Press action" % entry, file=sys.stderr)
                return 2
            # Read on at once while the page changes, then again once it has settled.
            for _ in range(reads_after):
                self.read_tree()
                self.pump(0.05)
        self.pump(0.3)
        self.read_tree()
        self.check_alive()
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pid", type=int, help="process id of the running program")
    parser.add_argument("--entries", type=int, default=len(ENTRIES), help="how many drawer entries to press")
    parser.add_argument("--reads", type=int, default=3, help="tree reads after each press")
    parser.add_argument("--timeout", type=int, default=0, help="milliseconds a call may take (slow runs)")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    if args.timeout:
        pyatspi.setTimeout(args.timeout, max(args.timeout, 15000))

    walker = Walker(args.pid, args.verbose)
    if not walker.find_app(30):
        print("screen_reader_walk: the program did not appear on the accessibility bus", file=sys.stderr)
        return 1
    walker.listen()
    try:
        status = walker.walk(ENTRIES[: args.entries], args.reads)
    except ProgramGone as error:
        print("screen_reader_walk: the program went away: %s" % error, file=sys.stderr)
        return 1
    print("screen_reader_walk: %d objects read, %d events" % (walker.objects_read, walker.events))
    return status


if __name__ == "__main__":
    sys.exit(main())
