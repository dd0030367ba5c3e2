"""The pop-ups (exit, low cash, free cash) and the short toasts."""

from widgets import (GREEN, ORANGE, PANEL, RED, SHADE, WHITE, YELLOW, act, button, image, label, menu, obj,
    panel_box, rt, stretch, text)


def popup(name, title, message, buttons, color=PANEL, title_color=YELLOW, size=(1000, 560), msg_name="Message"):
    box = panel_box("Box", (0, 0), size, title=title, title_color=title_color, color=color, children=[
        obj(msg_name, [rt((0, 30), (size[0] - 80, 200)), text(message, 44, WHITE, lineSpacing=1.1,
                                                                horizontalOverflow="Wrap")])] + buttons)
    return obj(name, [stretch(), {"type": "MenuPanel"}],
               [obj("Shade", [stretch(), image("white", SHADE, ray=True)]), box], active=False)


def toast(name, message, color):
    return obj(name, [rt((0, 230), (900, 140), (0.5, 0)), image("pill", color)], [label(message, 44, WHITE)],
               active=False)


def popups():
    exit_panel = popup("ExitPanel", "QUIT?", "DO YOU REALLY WANT TO LEAVE THE RIDGE?", [
        button("YesButton", (-210, -170), (360, 140), RED, "QUIT", [menu("playScreenOptions", 0)]),
        button("NoButton", (210, -170), (360, 140), GREEN, "STAY", [menu("CloseExitPanel")]),
    ])
    low_cash = popup("LowCashPanel", "NOT ENOUGH CASH", "YOU DO NOT HAVE ENOUGH CASH TO BUY THIS BIKE", [
        button("FreeCashButton", (-230, -170), (420, 140), GREEN, "FREE CASH",
               [menu("CloseLowCashPanel"), act("MenuPanel", "Show", target="Canvas/AdCashPanel")],
               icon_sprite="icon/coin", icon_size=70),
        button("CloseButton", (230, -170), (360, 140), ORANGE, "OK", [menu("CloseLowCashPanel")]),
    ], title_color=RED)
    ad_cash = popup("AdCashPanel", "FREE CASH", "WATCH A SHORT VIDEO AND GET 3000 CASH", [
        button("WatchButton", (-230, -170), (420, 140), GREEN, "WATCH", [menu("FreeCash"),
                                                                         act("MenuPanel", "Hide",
                                                                             target="Canvas/AdCashPanel")],
               icon_sprite="icon/play", icon_size=70),
        button("CloseButton", (230, -170), (360, 140), ORANGE, "LATER", [menu("NetworkBackButton")]),
    ])
    message = obj("DisplayMessage", [rt((0, 330), (900, 110), (0.5, 0)), image("pill", GREEN)],
                  [label("BIKE UNLOCKED!", 44, WHITE)], active=False)
    return [exit_panel, low_cash, ad_cash, message,
            toast("NoInternet", "NO INTERNET CONNECTION", RED),
            toast("RewardFailed", "THE VIDEO DID NOT FINISH: NO REWARD", RED),
            toast("RewardUnavailable", "NO VIDEO AVAILABLE RIGHT NOW", "#C77700")]
