# What the Wayland session tests ask of a desktop over its session bus.
#   desktop_bus.py kwin-shot FILE.png         the whole screen, as KWin captures it
#   desktop_bus.py kwin-script FILE.js        runs a KWin script once
#   desktop_bus.py gnome-shot FILE.png        the whole screen, as GNOME Shell captures it
#   desktop_bus.py gnome-overview-closed      closes GNOME Shell's overview; exits 3 if it was open
#   desktop_bus.py gnome-seat                 a keyboard and pointer through mutter's remote desktop
# gnome-seat takes the commands seat_devices takes, one a line, and answers
# the same way ("ready", then "done" after each).
import os
import struct
import sys
import zlib

import gi

gi.require_version('Gio', '2.0')
from gi.repository import Gio, GLib  # noqa: E402

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def call(name, path, interface, method, args, reply, fds=None):
    result, _ = bus.call_with_unix_fd_list_sync(
        name, path, interface, method, args, GLib.VariantType(reply),
        Gio.DBusCallFlags.NONE, 30000, fds, None)
    return result.unpack()


def write_png(path, width, height, rows):
    """rows: each row's pixels as bytes, RGB."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
    raw = b''.join(b'\0' + row for row in rows)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(raw, 6)))
        out.write(chunk(b'IEND', b''))


def kwin_shot(path):
    # ScreenShot2 writes the image's pixels to the pipe (QImage's 32-bit
    # formats: B, G, R, A or X bytes on a little-endian machine) and answers
    # with their layout.
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new_from_array([write_end])
    args = GLib.Variant('(iiuua{sv}h)', (0, 0, 1280, 1024, {'native-resolution': GLib.Variant('b', True)}, 0))
    meta, = call('org.kde.KWin', '/org/kde/KWin/ScreenShot2', 'org.kde.KWin.ScreenShot2',
                 'CaptureArea', args, '(a{sv})', fds)
    os.close(write_end)  # KWin holds its own copy: the pipe ends when KWin has written it all
    data = bytearray()
    with os.fdopen(read_end, 'rb') as pipe:
        for block in iter(lambda: pipe.read(1 << 16), b''):
            data += block
    width, height, stride = meta['width'], meta['height'], meta['stride']
    rows = []
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows.append(bytes(rgb))
    write_png(path, width, height, rows)


def kwin_script(path):
    name = 'zembrik-%d' % os.getpid()
    number, = call('org.kde.KWin', '/Scripting', 'org.kde.kwin.Scripting', 'loadScript',
                   GLib.Variant('(ss)', (os.path.abspath(path), name)), '(i)')
    if number < 0:
        sys.exit('KWin did not load ' + path)
    call('org.kde.KWin', '/Scripting', 'org.kde.kwin.Scripting', 'start', None, '()')
    call('org.kde.KWin', '/Scripting', 'org.kde.kwin.Scripting', 'unloadScript',
         GLib.Variant('(s)', (name,)), '(b)')


def gnome_shot(path):
    # GNOME Shell takes screenshots only for a few programs, told by the bus
    # names they own: this one takes the name of GNOME's screenshot tool.
    call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'RequestName',
         GLib.Variant('(su)', ('org.gnome.Screenshot', 4)), '(u)')
    ok, _ = call('org.gnome.Shell.Screenshot', '/org/gnome/Shell/Screenshot', 'org.gnome.Shell.Screenshot',
                 'Screenshot', GLib.Variant('(bbs)', (False, False, os.path.abspath(path))), '(bs)')
    if not ok:
        sys.exit('GNOME Shell took no screenshot')


def gnome_overview_closed(_):
    shell = ('org.gnome.Shell', '/org/gnome/Shell', 'org.freedesktop.DBus.Properties')
    active, = call(*shell, 'Get', GLib.Variant('(ss)', ('org.gnome.Shell', 'OverviewActive')), '(v)')
    if active:
        call(*shell, 'Set', GLib.Variant('(ssv)', ('org.gnome.Shell', 'OverviewActive', GLib.Variant('b', False))),
             '()')
        sys.exit(3)  # apart from 1, a failed call's


# Linux input key codes of the keys the tests press, by keysym name.
KEYS = {'Escape': 1, 'Tab': 15, 'Return': 28, 'Control_L': 29, 'a': 30, 'Shift_L': 42, 'c': 46,
        'Alt_L': 56, 'space': 57, 'F10': 68, 'Menu': 127}
BTN_LEFT = 0x110


def gnome_seat(_):
    # A remote desktop session with a screen cast of the monitor: absolute
    # pointer motion is given in a stream's coordinates.
    mutter = 'org.gnome.Mutter.RemoteDesktop'
    session_path, = call(mutter, '/org/gnome/Mutter/RemoteDesktop', mutter, 'CreateSession', None, '(o)')
    session_id, = call(mutter, session_path, 'org.freedesktop.DBus.Properties', 'Get',
                       GLib.Variant('(ss)', (mutter + '.Session', 'SessionId')), '(v)')
    cast = 'org.gnome.Mutter.ScreenCast'
    cast_path, = call(cast, '/org/gnome/Mutter/ScreenCast', cast, 'CreateSession',
                      GLib.Variant('(a{sv})', ({'remote-desktop-session-id': GLib.Variant('s', session_id)},)),
                      '(o)')
    stream_path, = call(cast, cast_path, cast + '.Session', 'RecordMonitor',
                        GLib.Variant('(sa{sv})', ('', {})), '(o)')
    loop = GLib.MainLoop()
    bus.signal_subscribe(cast, cast + '.Stream', 'PipeWireStreamAdded', stream_path, None,
                         Gio.DBusSignalFlags.NONE, lambda *_: loop.quit())
    call(mutter, session_path, mutter + '.Session', 'Start', None, '()')
    GLib.timeout_add_seconds(30, loop.quit)
    loop.run()

    def session(method, signature, *args):
        call(mutter, session_path, mutter + '.Session', method, GLib.Variant(signature, args), '()')

    print('ready', flush=True)
    for line in sys.stdin:
        words = line.split()
        if words[0] == 'move':
            session('NotifyPointerMotionAbsolute', '(sdd)', stream_path, float(words[1]), float(words[2]))
        elif words[0] in ('press', 'release'):
            session('NotifyPointerButton', '(ib)', BTN_LEFT, words[0] == 'press')
        else:
            keys = [KEYS[name] for name in words[0].split('+')]
            for key in keys:
                session('NotifyKeyboardKeycode', '(ub)', key, True)
            for key in reversed(keys):
                session('NotifyKeyboardKeycode', '(ub)', key, False)
        print('done', flush=True)


if __name__ == '__main__':
    command, argument = sys.argv[1], (sys.argv[2:] or [None])[0]
    {'kwin-shot': kwin_shot, 'kwin-script': kwin_script, 'gnome-shot': gnome_shot,
     'gnome-overview-closed': gnome_overview_closed, 'gnome-seat': gnome_seat}[command](argument)
