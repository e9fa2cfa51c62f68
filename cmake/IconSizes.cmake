# The sizes the program's icon is drawn at, smallest first, on both desktops:
# the Windows .ico's images and the Linux hicolor theme's PNGs. Windows takes
# the image nearest the icon size it needs, which grows with the DPI (small
# and large: 16 and 32 px at 96 DPI, 24 and 48 at 144, 32 and 64 at 192), and
# scales it when the size differs; 256 is the shells' largest view.
set(ZEMBRIK_ICON_SIZES 16 32 48 64 256)
# The sizes rendered from the vector icon (res/icon/zembrikmd5.svg, the same
# picture): sampled from the pixel art they would be blocky, with uneven
# strokes, and at 16 px half the page's outline would fall between the
# samples (a torn page beside "HDS"); rendered, 16 px is still a page with its
# navy label. The other is the window's 32 x 32 XPM itself.
set(ZEMBRIK_ICON_VECTOR_SIZES 16 48 64 256)
