"""The bikes and riders the menu offers: names, prices and paints."""

N_BIKES = 8
N_RIDERS = 6

BIKE_NAMES = ["RIDGE RUNNER", "STREET FURY", "IRON CRUISER", "CAFE ROCKET", "MOTO SLASH", "LONG HORN",
              "INTERCEPTOR", "NEON PHANTOM"]
# Bikes 1 to 4 are also assembled from career parts; 5 to 7 only come from the shop.
BIKE_PRICES = [0, 20000, 30000, 40000, 50000, 75000, 120000, 200000]
# Bikes with part slots in the garage (bike 0 shows its five as collected).
PART_BIKES = range(0, 5)
RIDER_NAMES = ["VEX", "KAI", "ROSA", "DASH", "NOVA", "TITAN"]
RIDER_PRICES = [0, 0, 0, 25000, 40000, 65000]
PAINTS = ["#E53935", "#FF7A1A", "#FFC928", "#2DBE60", "#12A89A", "#1E88E5", "#8E44CC", "#F4F4F4"]
