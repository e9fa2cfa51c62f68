# Prints the accessible tree of a running application as an assistive
# technology reads it through AT-SPI: one node a line, indented by depth,
# "role | name", and a text node's text after another " | " (line ends as \n).
#   atspi_tree.py <application name>      exits 1 while no such application is registered
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402


def walk(node, depth):
    role = node.get_role_name()
    line = '  ' * depth + role + ' | ' + (node.get_name() or '')
    if role == 'text':
        text = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        line += ' | ' + text.replace('\n', '\\n')
    print(line)
    for i in range(node.get_child_count()):
        walk(node.get_child_at_index(i), depth + 1)


desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(i)
    if app is not None and app.get_name() == sys.argv[1]:
        walk(app, 0)
        sys.exit(0)
sys.exit(1)
