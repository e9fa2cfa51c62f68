# The sizes the program's icon is drawn at, smallest first, on both desktops:
# the Windows .ico's images and the Linux hicolor theme's PNGs, each the
# window's 32 x 32 XPM sampled nearest-neighbour. Windows takes the image
# nearest the icon size it needs, which grows with the DPI (small and large:
# 16 and 32 px at 96 DPI, 24 and 48 at 144, 32 and 64 at 192), and scales it
# when the size differs, which makes the pixel art's one-pixel strokes uneven
# (the "MD5" label's first); 256 is the shells' largest view.
set(ZEMBRIK_ICON_SIZES 16 32 48 64 256)
