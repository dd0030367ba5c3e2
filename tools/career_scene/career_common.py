"""What the career scene's writers share: the repository root, the names of the scene's
controller, the palette of its screens and the part order of the first-clear reward."""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GC = "GameController"
GCS = "GameControllerScript"

# The screens' palette.
HUD_BACK = "#0D1420B0"
GREEN = "#2BB673"
BLUE = "#2E8BE6"
ORANGE = "#FF8A1F"
RED = "#E6473B"
INK = "#1B1F2A"
MUTED = "#6B7488"

# The five parts a bike is built from, one per level, in earning order.
PARTS = ["wheels", "drivetrain", "springs", "handle", "body"]
ASIDE = 400  # the level-clear window moves this far right while the reward shows
