#!/usr/bin/env python3
"""Writes assets/scenes/01_menu.json, the main menu scene.

The menu is several hundred objects of repetitive layout (buttons, tiles, bars); writing them by
hand invites mistakes, so they are built here and the result is committed. Edit the module of
what you change and run this file from the repository root:

    python3 tools/menu_scene/build_menu_scene.py

The modules beside it: widgets (palette and UI building blocks), catalogue (bikes, riders,
prices, paints), screens (header, title, settings, mode and level pickers, race entry),
garage_screens (garage, rider picker, profile), popups (pop-ups and toasts) and showroom (the 3D
backdrop, bikes, riders and cameras). This file adds the menu controller, the catalogues and the
audio, puts the scene together and checks every object path it writes.

Layout units are the 1920x1080 reference canvas; the canvas expands on wider screens, and the
header and the bottom rows are anchored to the screen edges.
"""
import json
import os

from widgets import MENU, YELLOW, image, obj, rt
from catalogue import BIKE_NAMES, BIKE_PRICES, N_BIKES, N_RIDERS, PAINTS, RIDER_NAMES, RIDER_PRICES
from screens import header, level_screen, mode_screen, play_screen, race_screen, settings_screen
from garage_screens import garage_screen, profile_panel, rider_screen
from popups import popups
from showroom import cameras, riders, scenery, showcase, showroom


def catalogues():
    return {"name": "Catalogues", "components": [
        {"type": "AllGameBikeDetails", "BikePrices": BIKE_PRICES, "BikeNames": BIKE_NAMES,
         # Measured on the test ground (tests/menu/BikeStatsTest.cpp, docs/bikes.md).
         "Power": [0.57, 0.64, 0.46, 0.75, 0.56, 0.71, 0.82, 1.0],
         "Grip": [0.6, 0.7, 0.2, 0.68, 0.83, 0.25, 0.76, 0.93],
         "Acceleration": [0.41, 0.57, 0.34, 0.56, 0.75, 0.55, 0.74, 0.92]},
        {"type": "AllGameCharacters", "CharacterPrices": RIDER_PRICES, "CharacterNames": RIDER_NAMES,
         "isLocked": [0, 0, 0, 1, 1, 1],
         "Skills": [0.5, 0.6, 0.55, 0.75, 0.8, 0.95], "Health": [0.6, 0.5, 0.65, 0.7, 0.85, 0.9],
         "Stunts": [0.55, 0.65, 0.5, 0.8, 0.75, 1.0]}]}


def controller():
    c = "Canvas"
    return {"name": MENU, "components": [
        {"type": "MainMenuScript",
         "playScreenCanvas": c + "/PlayScreen", "settingsScreenCanvas": c + "/SettingsScreen",
         "ModeSelectionCanvas": c + "/ModeSelectionScreen", "levelScreenCanvas": c + "/LevelSelectionScreen",
         "vehicleSelectionCanvas": c + "/VehicleSelectionScreen", "BikerCharacterPanel": c + "/CharacterSelectionScreen",
         "PlayerProfilePanel": c + "/PlayerProfilePanel", "MultiplayerScreen": c + "/MultiplayerScreen",
         "CareerModeLevels": c + "/LevelSelectionScreen/CareerModeLevels",
         "FunModeLevels": c + "/LevelSelectionScreen/FunModeLevels",
         "adCashCanvas": c + "/AdCashPanel", "exitPanel": c + "/ExitPanel", "LowCashPanel": c + "/LowCashPanel",
         "displayMessageText": c + "/DisplayMessage", "noInternetConnection": c + "/NoInternet",
         "rewardFailedCanvas": c + "/RewardFailed", "rewardUnavailibleCanvas": c + "/RewardUnavailable",
         "MultiplayerBackButton": c + "/VehicleSelectionScreen/RaceBackButton",
         "CharacterSelectionBackButton": c + "/VehicleSelectionScreen/BackButton",
         "musicOn": c + "/SettingsScreen/Box/Music/Toggle/MusicOn",
         "musicOff": c + "/SettingsScreen/Box/Music/Toggle/MusicOff",
         "soundOn": c + "/SettingsScreen/Box/Sound/Toggle/SoundOn",
         "soundOff": c + "/SettingsScreen/Box/Sound/Toggle/SoundOff",
         "click": {"synth": "click", "frequency": 1500, "seconds": 0.04},
         "bgMusic": {"synth": "music", "style": "menu", "bars": 16, "bpm": 104, "seed": 7},
         "clickSource": "Audio/Click", "musicSource": "Audio/Music",
         "vehicles": ["Showroom/Bikes/Bike%d" % i for i in range(N_BIKES)],
         "vehicleNames": BIKE_NAMES, "vehicleNameText": c + "/VehicleSelectionScreen/Info/Name",
         "BikeColors": PAINTS,
         "RotatingCam": "RotatingCam", "VirtualCamBrain": "VirtualCamBrain",
         "PlayerNameInputField": c + "/PlayerProfilePanel/Box/NameField"},
        {"type": "MenuBackdrop", "menu": MENU, "showcaseRoot": "Showcase",
         "showcaseBikes": ["Showcase/Bike%d" % i for i in range(N_BIKES)],
         "showcaseRiders": ["Showcase/Seat/Rider%d" % i for i in range(N_RIDERS)], "orbitCam": "RotatingCam",
         "showcaseTarget": "Showcase/Target"},
        {"type": "MenuKeyNavigation", "menu": MENU, "root": "Canvas", "focusRing": "Canvas/FocusRing",
         "modalPanels": [c + "/ExitPanel", c + "/LowCashPanel", c + "/AdCashPanel"],
         "modalCloseButtons": [c + "/ExitPanel/Box/NoButton", c + "/LowCashPanel/Box/CloseButton",
                               c + "/AdCashPanel/Box/CloseButton"]},
    ]}


def audio():
    return {"name": "Audio", "children": [
        {"name": "Click", "components": [{"type": "AudioSource", "playOnAwake": False, "volume": 0.8}]},
        {"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True, "volume": 0.5}]},
    ]}



def build():
    canvas = obj("Canvas", [{"type": "Canvas", "screenMatchMode": "Expand"}], [
        play_screen(), settings_screen(), mode_screen(), level_screen(), race_screen(), garage_screen(),
        rider_screen(), header(), profile_panel()] + popups() + [
        obj("FocusRing", [rt((0, 0), (100, 100)), image("panel_outline", YELLOW)], active=False)])
    scene = {"name": "Main menu",
             "comment": "Built by tools/menu_scene/build_menu_scene.py; edit that and run it again.",
             "objects": scenery() + [showcase(), showroom(), riders(), catalogues()] + cameras() +
                        [audio(), controller(), canvas]}
    return scene


def check_popup_paths(scene):
    """Every "Canvas/..." path written above must name an object."""
    names = set()

    def walk(o, p):
        names.add(p)
        for ch in o.get("children", []):
            walk(ch, p + "/" + ch["name"])
    for o in scene["objects"]:
        walk(o, o["name"])
    bad = []

    def refs(v):
        if isinstance(v, str) and (v.startswith("Canvas") or v.startswith(MENU) or v.startswith("Showcase") or
                                   v.startswith("Showroom") or v.startswith("Riders")):
            if v not in names:
                bad.append(v)
        elif isinstance(v, dict):
            for k, x in v.items():
                if k not in ("name", "text"):
                    refs(x)
        elif isinstance(v, list):
            for x in v:
                refs(x)
    for o in scene["objects"]:
        refs(o)
    return bad


if __name__ == "__main__":
    scene = build()
    bad = check_popup_paths(scene)
    if bad:
        raise SystemExit("unresolved paths:\n  " + "\n  ".join(sorted(set(bad))))
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    out = os.path.join(root, "assets", "scenes", "01_menu.json")
    with open(out, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(out))
