"""The chest room and the level rewards: the room's tuning and coin prizes (tuning/,
rewards/), and their screens (ui/screens/): the level-reward popup, the chest room with its
chests, the won-skin popup, and the chest's animator.

A visit lays out nine chests; the prizes are weighted so that most chests give a few
hundred coins (about one or two levels' takings) and a few give much more.
"""

# Coin prizes: (asset name, coins, weight, sprite).
PRIZES = [
    ("coins_small", 50, 40, "coin"),
    ("coins_medium", 100, 30, "coin"),
    ("coins_large", 250, 18, "coin"),
    ("coins_huge", 500, 9, "coin"),
    ("coins_jackpot", 1000, 3, "chest"),
]


def chest_room_def():
    return {
        "type": "ChestRoomDef",
        "startLevel": 3,
        "everyXLevels": 2,
        "nbrKeyForHaveChestRoom": 3,
        "numberOfChests": 9,
        "gainedAttemptsOnRewardedAd": 3,
        "rewardUnlocksAfterRV": {
            "winBestRewardRatio": 0.05,
            "currencyRewardUnlocks": [{"element": "@rewards/" + name, "weight": weight}
                                      for name, _, weight, _ in PRIZES],
        },
    }


def generate(out):
    out.write("tuning/chest_room.json", chest_room_def())
    for name, coins, _, sprite in PRIZES:
        out.write("rewards/%s.json" % name,
                  {"type": "CurrencyReward", "currencies": coins, "thumbnail": sprite})
