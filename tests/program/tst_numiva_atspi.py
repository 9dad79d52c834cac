#!/usr/bin/env python3
# The program as a screen reader finds it on the assistive-technology bus (AT-SPI): the "Добавить..."
# button is found by its name and role and pressed through its action; the add-person dialog is
# filled through the accessible text interface of its fields and confirmed through OK's action; the
# new person's counters are read back from the text of the report's chart, the levels from the life
# chart's text, and the tick from the list entry's state. Along the way the notices a screen reader
# hears are listened for: the entry's tick, the status text's change and the life chart's new text.
# Then the person is selected through the list's table interface and changed through «Изменить...»
# and the dialog «Изменение персоны» (the report's heading follows), and the search field above the
# list is filled and emptied through its text interface (the count under the list follows).
#
# The script starts the program itself, once its listeners are registered: a program that starts
# first may ask the registry which notices are listened for before all of them are, and then never
# sends the rest.
#
# Usage: tst_numiva_atspi.py <numiva executable> <file for the program's output>
#        (see tst_numiva_atspi.sh)

import atexit
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

EXE = sys.argv[1]
PROGRAM_LOG = sys.argv[2]
DEADLINE = time.monotonic() + 45

# 25.12.1985: counters 2 2 2 0 2 1 0 1 1; life number 1985 x 2512 = 4986320.
COUNTERS = "\n".join([
    "Сила, воля, лидерство: 2",
    "Учет других людей: 2",
    "Признание других людей: 2",
    "Устойчивость человека в жизни: 0",
    "Сексуальность, обаяние: 2",
    "Коммуникабельность: 1",
    "Талант, интуиция, предчувствие: 0",
    "Практичность: 1",
    "Ум и интелект: 1",
])
LEVELS = ("Вера: 0 лет — 0, 10 лет — 4, 20 лет — 9, 30 лет — 8, 40 лет — 6, 50 лет — 3, "
          "60 лет — 2, 70 лет — 0; средний уровень — 4,57")


EVENTS = []


class Notice:
    """A notice as heard: its kind, detail and data come with it; the name and role of the object it
    is about are asked of the program, which may be too busy to answer at once (a sanitizer build
    answers slowly): a question that fails is asked again when the notice is looked at."""

    def __init__(self, event):
        self.type = event.type
        self.detail = event.detail1
        self.data = event.any_data if isinstance(event.any_data, str) else ""
        self.source = event.source
        self.name = None
        self.role = None
        self.resolve()

    def resolve(self):
        if self.name is not None or self.source is None:
            return
        try:
            self.name = self.source.name
            self.role = self.source.getRoleName()
        except Exception:
            self.name = None

    def __repr__(self):
        return repr((self.type, self.name, self.detail, self.role, self.data[:40]))


def listen(event):
    try:
        EVENTS.append(Notice(event))
    except Exception as e:
        print("a notice could not be read: %s" % e)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def heard(kind, name=None, detail=None, data=None):
    """Whether a notice of the kind was heard, about an object of that name, with that detail, with
    data starting with that text."""
    pump()
    for e in EVENTS:
        if not e.type.startswith(kind) or (detail is not None and e.detail != detail):
            continue
        if data is not None and not e.data.startswith(data):
            continue
        if name is not None:
            e.resolve()
            if e.name != name:
                continue
        return True
    return False


def dump(node, depth=0, limit=4):
    try:
        states = [pyatspi.stateToString(s) for s in node.getState().getStates()]
        print("  " * depth + "%s \"%s\" %s" % (node.getRoleName(), node.name, ",".join(states)))
        if depth < limit:
            for i in range(min(node.childCount, 30)):
                dump(node.getChildAtIndex(i), depth + 1, limit)
    except Exception as e:
        print("  " * depth + "(%s)" % e)


def fail(message):
    print("FAIL: " + message)
    pump()
    print("notices heard: %d" % len(EVENTS))
    for e in EVENTS:
        print("  ", e)
    app = application()
    if app is not None:
        print("the program's tree:")
        dump(app)
    sys.exit(1)


def wait_for(what, find, timeout=20):
    end = min(time.monotonic() + timeout, DEADLINE)
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes while it is read: read it again
            found = None
        if found:
            return found
        pump()
        time.sleep(0.1)
    fail("not found in time: " + what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == PROGRAM.pid:
            return app
    return None


def descendant(root, role, name=None, showing=True):
    """The first node under root (breadth first) of the role and name; showing on screen unless
    showing is False."""
    queue = [root]
    seen = 0
    while queue and seen < 5000:
        node = queue.pop(0)
        seen += 1
        try:
            if node is not root and node.getRole() == role and (name is None or node.name == name) \
                    and (not showing or node.getState().contains(pyatspi.STATE_SHOWING)):
                return node
            queue.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:  # a node that went away meanwhile
            continue
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, n in enumerate(names):
        if n.lower() == "press":
            action.doAction(i)
            return
    fail("%s has no press action (%s)" % (node.name, names))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


for kind in ("object:property-change:accessible-name", "object:state-changed:checked", "object:text-changed"):
    pyatspi.Registry.registerEventListener(listen, kind)

with open(PROGRAM_LOG, "wb") as log:
    PROGRAM = subprocess.Popen([EXE], stdout=log, stderr=subprocess.STDOUT,
                               env=dict(os.environ, LC_ALL="ru_RU.UTF-8"))
atexit.register(PROGRAM.kill)

app = wait_for("the program on the bus", application)
window = wait_for("the main window", lambda: descendant(app, pyatspi.ROLE_FRAME, "Numiva"))

add = wait_for("«Добавить...»", lambda: descendant(window, pyatspi.ROLE_PUSH_BUTTON, "Добавить..."))
print("found:", add.name, add.getRoleName())
press(add)

dialog = wait_for("the add-person dialog", lambda: descendant(app, pyatspi.ROLE_DIALOG, "Добавление персоны"))
name = wait_for("the name field", lambda: descendant(dialog, pyatspi.ROLE_TEXT, "Имя персоны"))
date = wait_for("the date field", lambda: descendant(dialog, pyatspi.ROLE_TEXT, "Дата рождения персоны"))
ok = wait_for("OK", lambda: descendant(dialog, pyatspi.ROLE_PUSH_BUTTON, "ОК"))
if ok.getState().contains(pyatspi.STATE_ENABLED):
    fail("OK is enabled before anything is typed")

name.queryEditableText().setTextContents("Вера")
date.queryEditableText().setTextContents("25.12.1985")
wait_for("the name in its field", lambda: text_of(name) == "Вера")
wait_for("the date in its field", lambda: text_of(date) == "25.12.1985")
wait_for("the date read in words",
         lambda: date.description.startswith("25 декабря 1985 года"))
wait_for("OK enabled", lambda: ok.getState().contains(pyatspi.STATE_ENABLED))
press(ok)
wait_for("the dialog closed", lambda: descendant(app, pyatspi.ROLE_DIALOG, "Добавление персоны") is None)

entry = wait_for("Вера in the list", lambda: descendant(window, pyatspi.ROLE_LIST_ITEM, "Вера"))
if not entry.getState().contains(pyatspi.STATE_CHECKED):
    fail("Вера's entry is not checked")

report = wait_for("the report", lambda: descendant(window, pyatspi.ROLE_DOCUMENT_FRAME, "Отчёт"))
heading = wait_for("Вера's heading", lambda: descendant(report, pyatspi.ROLE_HEADING, "Вера (25.12.1985)", False))
chart = wait_for("Вера's chart", lambda: descendant(report, pyatspi.ROLE_CHART, "Диаграмма характеристики", False))
counters = text_of(chart)
print("counters read back:", counters.replace("\n", "; "))
if counters != COUNTERS:
    fail("the chart says %r, not %r" % (counters, COUNTERS))
if COUNTERS not in text_of(report):
    fail("the report's text does not say the chart's counters")

life = wait_for("the life chart", lambda: descendant(window, pyatspi.ROLE_CHART, "График жизненного уровня"))
levels = wait_for("the life chart's text", lambda: text_of(life) if text_of(life).startswith("Вера") else None)
print("levels read back:", levels)
if levels != LEVELS:
    fail("the life chart says %r, not %r" % (levels, LEVELS))

status = descendant(window, pyatspi.ROLE_STATUS_BAR, "Строка состояния")
if status is None:
    fail("no status bar")
# The rebuild after OK changed the status text ("Обработка...", then "Готово": a screen reader
# reads the name when the notice arrives) and the life chart told of its new text.
wait_for("the status text's notice", lambda: heard("object:property-change:accessible-name", "Готово"))
wait_for("the life chart's notice",
         lambda: heard("object:text-changed:insert", "График жизненного уровня", data="Вера: 0 лет"))

# The new entry told that it is ticked.
wait_for("the notice of the tick", lambda: heard("object:state-changed:checked", "Вера", 1))

# Change the person: select her entry through the list's table, press «Изменить...», and give her
# full name in «Изменение персоны», which opens with her name and date.
persons = wait_for("the person list", lambda: descendant(window, pyatspi.ROLE_LIST, "Список персон"))
edit = wait_for("«Изменить...»", lambda: descendant(window, pyatspi.ROLE_PUSH_BUTTON, "Изменить..."))
persons.queryTable().addRowSelection(0)
wait_for("«Изменить...» enabled", lambda: edit.getState().contains(pyatspi.STATE_ENABLED))
press(edit)
dialog = wait_for("the change dialog", lambda: descendant(app, pyatspi.ROLE_DIALOG, "Изменение персоны"))
name = wait_for("the name field", lambda: descendant(dialog, pyatspi.ROLE_TEXT, "Имя персоны"))
date = wait_for("the date field", lambda: descendant(dialog, pyatspi.ROLE_TEXT, "Дата рождения персоны"))
if text_of(name) != "Вера" or text_of(date) != "25.12.1985":
    fail("the change dialog opened with %r, %r" % (text_of(name), text_of(date)))
name.queryEditableText().setTextContents("Вера Павловна")
wait_for("the new name in its field", lambda: text_of(name) == "Вера Павловна")
ok = wait_for("OK", lambda: descendant(dialog, pyatspi.ROLE_PUSH_BUTTON, "ОК"))
wait_for("OK enabled", lambda: ok.getState().contains(pyatspi.STATE_ENABLED))
press(ok)
wait_for("the change dialog closed", lambda: descendant(app, pyatspi.ROLE_DIALOG, "Изменение персоны") is None)
entry = wait_for("Вера Павловна in the list", lambda: descendant(window, pyatspi.ROLE_LIST_ITEM, "Вера Павловна"))
if not entry.getState().contains(pyatspi.STATE_CHECKED):
    fail("the changed entry lost its tick")
wait_for("the new heading", lambda: descendant(report, pyatspi.ROLE_HEADING, "Вера Павловна (25.12.1985)", False))

# Search: a text nobody's name holds hides her, the count says so; emptied, she is back.
search = wait_for("the search field", lambda: descendant(window, pyatspi.ROLE_TEXT, "Поиск в списке персон"))
search.queryEditableText().setTextContents("Жанна")
wait_for("«Показано 0 из 1»", lambda: descendant(window, pyatspi.ROLE_LABEL, "Показано 0 из 1"))
wait_for("Вера Павловна hidden", lambda: descendant(window, pyatspi.ROLE_LIST_ITEM, "Вера Павловна") is None)
search.queryEditableText().setTextContents("ПАВЛОВ")
wait_for("«Показано 1 из 1»", lambda: descendant(window, pyatspi.ROLE_LABEL, "Показано 1 из 1"))
wait_for("Вера Павловна shown", lambda: descendant(window, pyatspi.ROLE_LIST_ITEM, "Вера Павловна"))
print("PASS")
