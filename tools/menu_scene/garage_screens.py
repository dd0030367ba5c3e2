"""The garage, the rider picker and the player profile panel."""

from widgets import (BLUE, GREEN, GREY, INK, MENU, NAVY, ORANGE, PANEL_LIGHT, PURPLE, WHITE, YELLOW, act,
    button, icon, image, menu, obj, panel_box, round_button, rt, stretch, text)
from catalogue import N_BIKES, N_RIDERS, PART_BIKES


def stat(name, y, caption, color, path):
    """A stat bar `y` below the top of its card."""
    return obj(name, [rt((0, y), (520, 70), (0.5, 1))], [
        obj("Caption", [rt((20, 0), (220, 60), (0, 0.5), pivot=(0, 0.5)), text(caption, 32, WHITE, "MiddleLeft")]),
        obj("Back", [rt((-20, 0), (270, 34), (1, 0.5), pivot=(1, 0.5)), image("pill", "#00000080")]),
        obj("Fill", [rt((-24, 0), (262, 26), (1, 0.5), pivot=(1, 0.5)),
                     image("pill", color, sliced=False, imageType="Filled", fillMethod="Horizontal", fillAmount=0.5)]),
    ])


CARD_H = 560
PRICE_ROW = 145  # the price pill and the space above it: what an owned bike's or rider's card loses


def info_card(base, name_text, stats, price_name):
    """The name, three stat bars and the price of what is shown; the price row goes for what is
    owned and the card closes up under the last bar (InfoCardFit), its top staying put."""
    return obj("Info", [rt((60, 80 + CARD_H / 2), (560, CARD_H), (0, 0.5), pivot=(0, 1)),
                        {"type": "InfoCardFit", "row": base + "/Info/" + price_name, "rowHeight": PRICE_ROW}], [
        obj("Shadow", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                        "anchoredPosition": [0, -10], "sizeDelta": [60, 60]}, image("panel_shadow", "#000000B0")]),
        obj("Body", [stretch(), image("panel", NAVY)]),
        obj("Name", [rt((0, -30), (540, 90), (0.5, 1), pivot=(0.5, 1)), text(name_text, 54, YELLOW)]),
        stat(stats[0][0], 110 - CARD_H / 2, stats[0][1], ORANGE, base),
        stat(stats[1][0], 20 - CARD_H / 2, stats[1][1], GREEN, base),
        stat(stats[2][0], -70 - CARD_H / 2, stats[2][1], BLUE, base),
        obj(price_name, [rt((0, -190 - CARD_H / 2), (420, 100), (0.5, 1)), image("pill", "#00000080")], [
            icon("icon/coin", 70, (-150, 0), YELLOW),
            obj("Price", [rt((40, 2), (300, 80)), text("0", 52, YELLOW)]),
        ]),
    ])


def garage_screen():
    base = "Canvas/VehicleSelectionScreen"
    info = info_card(base, "BIKE", [("Power", "POWER"), ("Grip", "GRIP"), ("Acceleration", "ACCEL")], "PricePanel")
    buy = button("BuyButton", (-100, 160), (460, 170), YELLOW, "BUY", [act("VehicleSelection", "BuyThisBike",
                                                                           target=base)],
                 amin=(1, 0), pivot=(1, 0), cap_color=INK, icon_sprite="icon/coin", icon_size=90, cap_size=64)
    play = button("ConfirmButton", (-100, 160), (460, 170), GREEN, "RIDE", [menu("carSelectionOptions", 1)],
                  amin=(1, 0), pivot=(1, 0), icon_sprite="icon/check", icon_size=90, cap_size=64)
    lock = obj("BikeLock", [rt((330, 170), (150, 150))], [
        obj("Badge", [stretch(), image("circle", "#0B1020D0", sliced=False)]), icon("icon/lock", 96, (0, 4), YELLOW)])
    paints = round_button("PaintWheel", (-680, 245), PURPLE, "icon/restart",
                          [act("PaintWheel", "RotateWheelPin", target=base + "/PaintWheel"), menu("buttonClick")],
                          size=140, amin=(1, 0), caption="PAINT")
    paints["components"].append({"type": "PaintWheel", "WheelPin": base + "/PaintWheel/Icon", "menuScript": MENU,
                                 "PinAngles": [i * 45.0 for i in range(8)]})
    prev = round_button("PrevBike", (-300, 0), PANEL_LIGHT, "icon/arrow_left",
                        [act("VehicleSelection", "PreviousBike", target=base), menu("carSelectionOptions", 3)],
                        size=132, amin=(0.5, 0.5))
    nxt = round_button("NextBike", (700, 0), PANEL_LIGHT, "icon/arrow_right",
                       [act("VehicleSelection", "NextBike", target=base), menu("carSelectionOptions", 2)],
                       size=132, amin=(0.5, 0.5))
    back = button("BackButton", (60, 60), (300, 130), ORANGE, "BACK", [menu("carSelectionOptions", 0)],
                  amin=(0, 0), pivot=(0, 0), icon_sprite="icon/arrow_left", icon_size=64)
    race_back = button("RaceBackButton", (60, 60), (300, 130), ORANGE, "BACK", [menu("carSelectionOptions", 5)],
                       amin=(0, 0), pivot=(0, 0), icon_sprite="icon/arrow_left", icon_size=64, active=False)
    title = obj("Title", [rt((0, -200), (900, 100), (0.5, 1)), text("GARAGE", 72, WHITE)])
    part_icons = ["icon/gear", "icon/restart", "icon/play", "icon/star", "icon/check"]
    groups = []
    for i in range(N_BIKES):
        if i not in PART_BIKES:
            # A shop bike has no parts to collect: a badge says where it comes from.
            groups.append(obj("Bike%d" % i, [stretch()], [
                obj("Caption", [rt((0, 54), (500, 44)), text("SHOP EXCLUSIVE", 30, GREY)]),
                obj("Badge", [rt((0, 0), (460, 84)), image("pill", "#00000070")], [
                    icon("icon/coin", 56, (-170, 0), YELLOW),
                    obj("Text", [rt((30, 0), (360, 70)), text("BUY TO RIDE", 36, WHITE)])]),
            ], active=False))
            continue
        row = [obj("Caption", [rt((0, 54), (500, 44)), text("BIKE PARTS", 30, GREY)])]
        for k in range(1, 6):
            row.append(obj("Slot%d" % k, [rt(((k - 3) * 96, 0), (84, 84))], [
                obj("Empty", [stretch(), image("circle", "#00000070", sliced=False)], [
                    icon(part_icons[k - 1], 44, (0, 0), "#FFFFFF50")]),
                obj("Full", [stretch(), image("circle", ORANGE, sliced=False)], [
                    icon(part_icons[k - 1], 48, (0, 0), WHITE)], active=False),
            ]))
        groups.append(obj("Bike%d" % i, [stretch()], row, active=False))
    parts = obj("Parts", [rt((0, 215), (560, 110), (0, 0), pivot=(0, 0))], groups)
    parts["components"][0]["anchoredPosition"] = [60, 205]
    garage = {"type": "VehicleSelection", "allGameBikeDetails": "Catalogues",
              "bikeMenus": ["Showroom/Bikes/Bike%d" % i for i in range(N_BIKES)],
              "smoothOrbitCam": "RotatingCam", "playButton": base + "/ConfirmButton",
              "paints": base + "/PaintWheel", "BuyButton": base + "/BuyButton", "BikeLock": base + "/BikeLock",
              "BikePricePanel": base + "/Info/PricePanel", "BikePrice": base + "/Info/PricePanel/Price",
              "BikeName": base + "/Info/Name", "BikeLowCashText": "Canvas/LowCashPanel/Box/Message",
              "PowerText": base + "/Info/Power/Fill", "GripText": base + "/Info/Grip/Fill",
              "AccelarationText": base + "/Info/Acceleration/Fill",
              "partSlotGroups": [base + "/Parts/Bike%d" % i for i in range(N_BIKES)]}
    return obj("VehicleSelectionScreen", [stretch(), garage],
               [title, info, parts, lock, prev, nxt, paints, buy, play, back, race_back], active=False)


def rider_screen():
    base = "Canvas/CharacterSelectionScreen"
    info = info_card(base, "RIDER", [("Skills", "SKILL"), ("Health", "HEALTH"), ("Stunts", "STUNTS")], "PricePanel")
    buy = button("BuyButton", (-100, 160), (460, 170), YELLOW, "BUY",
                 [act("BikerCharactersSelection", "BuyThisCharacter", target=base)],
                 amin=(1, 0), pivot=(1, 0), cap_color=INK, icon_sprite="icon/coin", icon_size=90, cap_size=64)
    nxt = button("NextButton", (-100, 160), (460, 170), GREEN, "NEXT", [menu("CharacterSelectionOptions", 1)],
                 amin=(1, 0), pivot=(1, 0), icon_sprite="icon/arrow_right", icon_size=90, cap_size=64)
    lock = obj("LockImage", [rt((330, 170), (150, 150))], [
        obj("Badge", [stretch(), image("circle", "#0B1020D0", sliced=False)]), icon("icon/lock", 96, (0, 4), YELLOW)])
    prev = round_button("PrevRider", (-300, 0), PANEL_LIGHT, "icon/arrow_left",
                        [act("BikerCharactersSelection", "PreviousBike", target=base), menu("buttonClick")], size=132)
    nx = round_button("NextRider", (700, 0), PANEL_LIGHT, "icon/arrow_right",
                      [act("BikerCharactersSelection", "NextBike", target=base), menu("buttonClick")], size=132)
    back = button("BackButton", (60, 60), (300, 130), ORANGE, "BACK", [menu("CharacterSelectionOptions", 0)],
                  amin=(0, 0), pivot=(0, 0), icon_sprite="icon/arrow_left", icon_size=64)
    title = obj("Title", [rt((0, -200), (900, 100), (0.5, 1)), text("CHOOSE RIDER", 72, WHITE)])
    picker = {"type": "BikerCharactersSelection", "allGameCharacters": "Catalogues",
              "BikersList": [{"BikerCharacterGO": "Riders/Rider%d" % i, "BikerVirtualCam": "Riders/Cam%d" % i,
                              "BikerPosition": "Riders/Spot%d" % i} for i in range(N_RIDERS)],
              "Skills": base + "/Info/Skills/Fill", "Health": base + "/Info/Health/Fill",
              "Stunts": base + "/Info/Stunts/Fill", "Name": base + "/Info/Name",
              "Price": base + "/Info/PricePanel/Price", "LowCashText": "Canvas/LowCashPanel/Box/Message",
              "PricePanel": base + "/Info/PricePanel", "BuyButton": base + "/BuyButton",
              "NextButton": base + "/NextButton", "LockImage": base + "/LockImage"}
    return obj("CharacterSelectionScreen", [stretch(), picker], [title, info, lock, prev, nx, buy, nxt, back],
               active=False)


# --- profile -------------------------------------------------------------------------------
def profile_panel():
    base = "Canvas/PlayerProfilePanel"
    pics = []
    for i in range(6):
        pics.append(obj("Picture%d" % (i + 1), [rt(((i - 2.5) * 170, -10), (150, 150)),
                                                image("circle", PANEL_LIGHT, sliced=False, ray=True),
                                                {"type": "Button", "onClick": [
                                                    act("ProfilePictureChooser", "Choose", i + 1,
                                                        target=base + "/Box/Pictures")]}],
                        [obj("Image", [rt((0, 0), (132, 132)), image("ui/avatars/%d.png" % (i + 1), WHITE, sliced=False)])]))
    ring = obj("Ring", [stretch(-10), image("ring", YELLOW, sliced=False)], active=False)
    pictures = obj("Pictures", [rt((0, -20), (1100, 170)),
                                {"type": "ProfilePictureChooser", "menu": MENU, "ring": base + "/Box/Pictures/Ring",
                                 "pictures": [base + "/Box/Pictures/Picture%d" % (i + 1) for i in range(6)]}],
                   pics + [ring])
    field = obj("NameField", [rt((0, 170), (800, 120)), image("pill", WHITE, ray=True),
                              {"type": "InputField", "text": "", "characterLimit": 12, "contentType": "Name",
                               "textComponent": base + "/Box/NameField/Text",
                               "placeholder": base + "/Box/NameField/Placeholder"}], [
        obj("Placeholder", [stretch(30), text("ENTER YOUR NAME", 44, "#8A8FA8", bold=False)]),
        obj("Text", [stretch(30), text("", 48, INK)]),
    ])
    box = panel_box("Box", (0, 0), (1300, 800), title="YOUR PROFILE", children=[
        obj("NameCaption", [rt((0, 270), (800, 60)), text("NAME", 34, GREY)]),
        field,
        obj("PictureCaption", [rt((0, 90), (800, 60)), text("PICK A PICTURE", 34, GREY)]),
        pictures,
        button("SaveButton", (0, -280), (460, 150), GREEN, "SAVE",
               [menu("SavePlayerProfile"), act("MenuPanel", "Hide", target=base)],
               icon_sprite="icon/check", icon_size=80, cap_size=60),
    ])
    return obj("PlayerProfilePanel", [stretch(), {"type": "MenuPanel"}],
               [obj("Shade", [stretch(), image("white", "#000000A0", ray=True)]), box], active=False)
