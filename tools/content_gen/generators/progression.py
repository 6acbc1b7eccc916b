"""tuning/progression.json: the level lists ramp up in length and difficulty.
Difficulties: 1 easy, 2 narrow, 3 wide plaza, 4 chicane, 5 forked (drop and ramp, only in
the different-path list), 6 tests of aim (a jackpot gate's narrow middle before a
millionaire threshold). The first levels are short and gentle; from the sixth level on the
tests of aim come more and more often, so that a level asks for steady precision several
times over and one revive no longer carries a clumsy run to the finish.
"""
from .sections import AIM_TEST, BOULEVARDS
SECTIONS = ["straight_easy_%02d", "straight_narrow_%02d", "straight_wide_%02d",
            "chicane_%02d"]


def pool(weights):
    return [{"element": d, "weight": w} for d, w in weights if w > 0]


def weights_at(k, hardest):
    """Difficulty weights of level entry k (0-based): easy sections fade, hard ones grow."""
    easy = max(2, 10 - k // 2)
    narrow = min(6, 1 + k // 3) if k >= 2 else 0
    wide = min(5, 1 + k // 4) if k >= 1 else 0
    chicane = min(10, (k - 5) // 2 + 1) if k >= 5 else 0
    forked = min(3, 1 + k // 8) if hardest >= 5 and k >= 2 else 0
    aim = min(48, k - 4 + 2 * max(0, k - 19)) if k >= 5 else 0
    return [(1, easy), (2, narrow), (3, wide), (4, chicane), (5, forked), (AIM_TEST, aim)]


def level(k, count, sections, hardest=4, forked_budget=0):
    entry = {"levelCount": count, "sectionCount": sections,
             "maxSectionYPerLevel": forked_budget,
             "randomDiffPool": pool(weights_at(k, hardest))}
    if 12 <= k < 20:
        # Every other unit is mostly a breather: easy or wide, now and then a test of aim
        # (the last levels have none).
        entry["randomDiffPoolAlt"] = pool([(1, 3), (3, 2), (AIM_TEST, 1)])
    return entry


def generate(out):
    levels = [level(k, 1 if k < 24 else 2, min(13, 8 + k // 3)) for k in range(44)]
    shorter = [level(k, 1 if k < 16 else 3, min(10, 6 + k // 3)) for k in range(24)]
    diff_path = [level(k, 1 if k < 16 else 2, min(13, 8 + k // 3), hardest=5,
                       forked_budget=0 if k < 2 else (1 if k < 10 else 2)) for k in range(30)]
    bonus = {"levelCount": 1, "sectionCount": 7, "maxSectionYPerLevel": 0,
             "randomDiffPool": pool([(1, 2), (3, 3)])}
    sections = ["@sections/" + (name % (i + 1)) for name in SECTIONS for i in range(8)]
    sections += ["@sections/boulevard_%02d" % (i + 1) for i in range(BOULEVARDS)]
    sections += ["@sections/different_path_%02d" % (i + 1) for i in range(8)]
    progression = {
        "type": "ProgressionDef",
        "replaySameLevelsAfterGameOver": True,
        "removePreviousSectionsForNextGame": True,
        "useTurn": True,
        "turnEachSection": 3,
        "GroundLeft": "@sections/turn_left",
        "GroundRight": "@sections/turn_right",
        "SafeZone": "@sections/safe_zone",
        "Checkpoints": "@items/checkpoint_marker",
        "bonusLevelStart": 3,
        "bonusEveryXLevels": 4,
        "levelBonus": bonus,
        "levels": levels,
        "levelsShorter": shorter,
        "levelsDiffPath": diff_path,
        "initialSection": "@sections/initial",
        "finalSection": "@sections/final",
        "finalSectionABTest": "@sections/final_momentum",
        "sections": sections,
        "sectionDirs": ["content/sections"],
    }
    out.write("tuning/progression.json", progression)
