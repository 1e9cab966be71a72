#!/usr/bin/env python3
"""Writes content/Popups/PopupDataSO.json: the popup layouts by layout id and
the special-offer layouts by offer template id. Deterministic; re-run after
changing a layout below."""

import json
import pathlib
import sys

from generated_files import write_or_check

WHITE = {"r": 1.0, "g": 1.0, "b": 1.0, "a": 1.0}
DARK = {"r": 0.18, "g": 0.12, "b": 0.05, "a": 1.0}
CENTER, LEFT = 1, 0          # text alignment
MIDDLE_CENTER = 4            # text anchor
NORMAL, VIDEO, GREEN = 0, 1, 3
GREEN_FLASH, YELLOW_FLASH = 0, 1


def vec(x, y, z=0.0):
    return {"x": round(x, 4), "y": round(y, 4), "z": round(z, 4)}


def text(y, size, x=0.0, color=WHITE, align=CENTER, label=""):
    return {"text": label, "position": vec(x, y, -0.01), "textAnchor": MIDDLE_CENTER, "fontSize": size,
            "color": color, "aligment": align, "fontLabelOverride": 0}


def sprite(x, y, scale):
    return {"enabled": True, "position": vec(x, y), "scale": vec(scale, scale, 1.0)}


def button(x, y, kind=NORMAL, label="", sign=False):
    flash = GREEN_FLASH if kind == GREEN else YELLOW_FLASH
    return {"buttonBG": sprite(0.0, 0.0, 1.0), "buttonText": text(0.005, 40, color=DARK, label=label),
            "sign": {"isEnabled": sign, "text": text(0.0, 28), "signSprite": sprite(0.0, 0.0, 0.6)},
            "type": kind, "buttonPosition": vec(x, y), "animationType": flash}


def window(enabled):
    return {"amount": text(0.12, 36), "sprite": sprite(0.0, 0.02, 0.35), "price": text(-0.14, 36),
            "isEnabled": enabled}


def layout(texts, icons, buttons, side=False):
    return {"texts": texts, "icons": icons, "buttons": buttons, "additionalWindow": window(side)}


TITLE = text(0.3, 52)
DESCRIPTION = text(0.1, 36)
TIMER = text(-0.04, 34)
ICON = sprite(0.0, 0.02, 0.4)
TWO = [button(-0.2, -0.27, GREEN, "Buy", sign=True), button(0.2, -0.27, VIDEO, "Watch")]
ONE = [button(0.0, -0.27, GREEN, "OK")]
# The gun warnings send four texts: title, description, the power figure and its note.
WARNING_TEXTS = [TITLE, text(0.17, 36), text(0.09, 44), text(0.0, 36)]
# Not enough energy: title, the refill countdown and the energy still needed. The
# Map page shows both buttons (video, shop); the mission shows the first alone.
ENERGY_TEXTS = [TITLE, text(0.15, 36), text(0.03, 36)]
YES_NO = [button(-0.2, -0.27, GREEN, "Yes"), button(0.2, -0.27, NORMAL, "No")]

LAYOUTS = [
    layout([TITLE, DESCRIPTION], [ICON], TWO),                                    # 0 gun for gold
    layout([TITLE, DESCRIPTION, TIMER], [ICON], TWO),                             # 1 import lock, respawn
    layout([TITLE, DESCRIPTION, TIMER], [ICON], TWO, side=True),                  # 2 ... with pack
    layout([TITLE, DESCRIPTION], [ICON], TWO),                                    # 3 items, help, video
    layout([TITLE, DESCRIPTION], [ICON], TWO, side=True),                         # 4 items with pack
    layout([TITLE, DESCRIPTION], [ICON], TWO, side=True),                         # 5 gun for gold with pack
    layout([TITLE, DESCRIPTION], [ICON, sprite(0.25, 0.05, 0.2)], TWO, side=True),  # 6 gun with pack
    layout(WARNING_TEXTS, [ICON], TWO),                                           # 7 mission warning
    layout(WARNING_TEXTS, [ICON, sprite(-0.3, 0.05, 0.25)], TWO),                 # 8 boss warning
    layout(ENERGY_TEXTS, [ICON], TWO, side=True),                                 # 9 not enough energy
    layout([TITLE, DESCRIPTION, TIMER], [ICON], TWO, side=True),                  # 10 timed import, pack
    layout([TITLE, DESCRIPTION], [ICON], TWO),                                    # 11 buy and use
    layout([TITLE, DESCRIPTION], [], ONE),                                        # 12 not requested
    layout([TITLE, DESCRIPTION], [], ONE),                                        # 13 not requested
    layout([TITLE, DESCRIPTION], [], YES_NO),                                     # 14 leave
    layout([TITLE, DESCRIPTION], [ICON], ONE, side=True),                         # 15 pack, short of diamonds
    layout([TITLE, DESCRIPTION], [], ONE),                                        # 16 not requested
    layout([TITLE, DESCRIPTION, TIMER], [ICON], TWO, side=True),                  # 17 respawn, short of diamonds
    layout([TITLE, DESCRIPTION], [], ONE),                                        # 18 information
]


def mesh(x, y, scale):
    return {"enabled": True, "position": vec(x, y), "scale": vec(scale, scale, scale)}


def offer(texts, icons, meshes):
    buttons = [button(0.0, -0.3, GREEN, "Buy"), button(0.3, -0.3, VIDEO, "Watch")]
    return {"texts": texts, "icons": icons, "buttons": buttons, "meshes": meshes}


# Every offer starts with its title, its description and the time left (the
# view writes the countdown into slot 2).
OFFER_COMMON = [TITLE, DESCRIPTION, text(-0.12, 34)]
# A gun offer adds "only now", the discount, the old price struck through, the
# gun's name and its top power; a pack adds its "includes" line and an amount
# under each good's picture.
GUN_TEXTS = OFFER_COMMON + [text(0.2, 34, x=-0.3), text(0.2, 40, x=0.3), text(-0.2, 30, x=0.3),
                            text(0.04, 40, x=-0.3), text(-0.04, 30, x=-0.3)]
PACK_TEXTS = [text(0.08, 30, x=0.28)]
GOOD_AMOUNTS = [text(-0.08, 30, x=0.2), text(-0.08, 30, x=0.36)]
# The gun offers' two fixed pictures (the discount badge and the "only now"
# ribbon), then a picture a good.
GUN_ICONS = [sprite(0.3, 0.2, 0.3), sprite(-0.3, 0.2, 0.3)]
GOOD_ICONS = [sprite(0.2, 0.0, 0.18), sprite(0.36, 0.0, 0.18)]
# The diamond discount and the extra cash: one line of their own and one picture.
PROMO_TEXTS = OFFER_COMMON + [text(0.2, 40, x=0.3)]

OFFERS = [
    offer(GUN_TEXTS, GUN_ICONS, []),                                              # 0 gun
    offer(GUN_TEXTS + PACK_TEXTS + GOOD_AMOUNTS, GUN_ICONS + GOOD_ICONS,
          [mesh(0.0, 0.05, 0.5)]),                                                # 1 gun and two goods
    offer(GUN_TEXTS + PACK_TEXTS + GOOD_AMOUNTS[:1], GUN_ICONS + GOOD_ICONS[:1],
          [mesh(0.0, 0.05, 0.6)]),                                                # 2 gun and one good
    offer(PROMO_TEXTS, [sprite(0.0, 0.05, 0.5)], []),                             # 3 diamond discount
    offer(PROMO_TEXTS, [sprite(0.0, 0.05, 0.5)], []),                             # 4 extra cash
]


def main(argv):
    out = pathlib.Path(__file__).resolve().parent.parent / "Popups" / "PopupDataSO.json"
    document = {"popupData": LAYOUTS, "specialOfferPopupData": OFFERS}
    return write_or_check({out: json.dumps(document, indent=1) + "\n"}, "make_popup_layouts.py", argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
