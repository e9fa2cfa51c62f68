# What the Wayland session tests ask of a desktop over its session bus.
#   desktop_bus.py kwin-shot FILE.png         the whole screen, as KWin captures it
#   desktop_bus.py kwin-script FILE.js        runs a KWin script once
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


if __name__ == '__main__':
    command, argument = sys.argv[1:3]
    {'kwin-shot': kwin_shot, 'kwin-script': kwin_script}[command](argument)
