"""What the section templates hold besides their geometry: the pickups, gates, carpets,
slot machines, threshold zones, moving obstacles, checkpoint spots and chest-room key
spots (templates of items/, written by items.py).

Each difficulty adds its own kind of trouble on top of the easier ones:
  1 easy      mostly good items, friendly gates and gain carpets
  2 narrow    more bad items, loss carpets, the first threshold (POOR)
  3 wide      slot machines, three-gate choices, money carts, MIDDLE CLASS thresholds
  4 chicane   big bad items, sliding blocks, pendulums, closing traps, RICH thresholds
  5 forked    a narrow loss carpet down the drop, a sweeper on the terrace
  6 aim       a jackpot gate's narrow middle before a MILLIONAIRE threshold
From difficulty 2 on, rival runners ride platforms across the track (see RIVALS).
Every loss carpet leaves a free lane beside it between the walls (the validator checks
it).
Every threshold zone comes after a gain carpet in its section, so that a runner who reaches its section
with little wealth can still qualify by taking the carpet. Checkpoint spots sit at the
entry of the harder sections and in every safe zone; key spots in a few sections (the run
controller puts the level's key on one of them).
"""
from ..builders import obj, vec


# Half extents (x, z) of the ground each kind of piece takes: spawn points inside them
# are left out, so that no loose item sits in a gate, a machine or a carpet.
FOOTPRINTS = {"gates": (4.0, 1.2), "thresholds": (4.0, 1.2), "checkpoint_spot": (4.0, 0.8),
              "slot_machines": (1.4, 1.4), "obstacles": (4.0, 2.0), "key_spot": (0.8, 0.8),
              "rivals": (4.0, 1.3)}
CARPET_LENGTH = {"carpet_gain": 5, "carpet_gain_long": 9, "carpet_loss": 5,
                 "carpet_loss_narrow": 5, "carpet_loss_wide": 2.5}


def footprint(path):
    head, _, tail = path.partition("/")
    if head == "carpets":
        half = {"wide": 3.4, "narrow": 1.0}.get(tail.rpartition("_")[2], 1.8)
        return (half, CARPET_LENGTH[tail] / 2 + 0.6)
    return FOOTPRINTS.get(head, FOOTPRINTS.get(path, (1.0, 1.0)))


def place(name, path, x, z, y=0.0, rotation=None):
    """A copy of an items/ template at (x, y, z) of the section."""
    return obj(name, template="@items/" + path, position=vec([x, y, z]),
               rotation=vec(rotation) if rotation else None)


def clear(points, placed):
    """The spawn points (x, z[, y]) outside every placed piece's footprint."""
    def free(point):
        for piece in placed:
            px, _, pz = piece["position"]
            hx, hz = footprint(piece["template"][len("@items/"):])
            if abs(point[0] - px) < hx and abs(point[1] - pz) < hz:
                return False
        return True
    return [p for p in points if free(p)]


def checkpoint(z):
    return place("Checkpoint", "checkpoint_spot", 0, z)


def key_spot(x, z, y=0.0):
    return place("KeySpot", "key_spot", x, z, y)


def spawn_prefab(bad, big, every, i):
    """The template a spawn point of a section of this difficulty keeps."""
    if bad:
        return "@items/bad_item_big" if big and (i // 2) % 2 == 0 else "@items/bad_item"
    return "@items/good_item_big" if every and i % every == every - 1 else "@items/good_item"


def straight_easy(i):
    return [
        [place("Gates", "gates/gate_pair_bonus", 0, 10.5)],
        [place("Carpet", "carpets/carpet_gain", -1.7, 10), key_spot(1.8, 15)],
        [place("Gates", "gates/gate_pair_choice", 0, 9)],
        [place("Conveyor", "obstacles/conveyor_good", 0, 12)],
        [place("Gates", "gates/gate_pair_bonus", 0, 6),
         place("Carpet", "carpets/carpet_gain", 1.7, 14)],
        [place("Conveyor", "obstacles/conveyor_good", 0, 7), key_spot(-1.8, 13),
         place("Gates", "gates/gate_pair_choice", 0, 16)],
        [place("Carpet", "carpets/carpet_gain_long", 1.7, 10)],
        [place("Gates", "gates/gate_pair_choice", 0, 7),
         place("Gates2", "gates/gate_pair_bonus", 0, 15)],
    ][i]


def straight_narrow(i, z0, z1, offset):
    """A loss carpet never fills the one-lane passage (a runner inside it could not help
    crossing it); it lies on one side of the entry, the other side left free. The passage
    holds the gain carpet a runner can take before the threshold after it."""
    loss_before = place("Carpet", "carpets/carpet_loss", -2.2, 3.5)
    gain_inside = place("CarpetBeforeThreshold", "carpets/carpet_gain_long", offset,
                        (z0 + z1) / 2)
    loss_right = place("Carpet", "carpets/carpet_loss", 2.2, 3.5)
    extra = [
        [loss_before],
        [checkpoint(1.0), gain_inside, place("Threshold", "thresholds/threshold_poor", 0, 22.5)],
        [place("Carpet", "carpets/carpet_gain", offset, (z0 + z1) / 2)],
        [checkpoint(1.0), loss_before, gain_inside,
         place("Threshold", "thresholds/threshold_poor", 0, 22.5)],
        [checkpoint(1.0), loss_before, gain_inside,
         place("Threshold", "thresholds/threshold_middle", 0, 22.5)],
        [loss_right, gain_inside, place("Threshold", "thresholds/threshold_poor", 0, 22.5)],
        [checkpoint(1.0), loss_right],
        [checkpoint(1.0), loss_right, gain_inside,
         place("Threshold", "thresholds/threshold_middle", 0, 22.5)],
    ][i]
    return extra


def straight_wide(i):
    return [
        [checkpoint(1.0), place("Slot", "slot_machines/slot_machine", -2.6, 11)],
        [place("Gates", "gates/gate_trio", 0, 20.5),
         place("Cart", "obstacles/money_cart", -2.2, 8)],
        [checkpoint(1.0), place("Slot", "slot_machines/slot_machine", 2.6, 9),
         place("CarpetBeforeThreshold", "carpets/carpet_gain_long", -1.75, 14),
         place("Threshold", "thresholds/threshold_middle", 0, 20.5), key_spot(3, 15)],
        [place("Gates", "gates/gate_trio_hard", 0, 20.5),
         place("Carpet", "carpets/carpet_loss", 2.6, 6)],
        [checkpoint(1.0), place("Slot", "slot_machines/slot_machine_risky", -2.6, 9),
         place("CarpetBeforeThreshold", "carpets/carpet_gain_long", 1.75, 14),
         place("Threshold", "thresholds/threshold_rich", 0, 20.5)],
        [place("Gates", "gates/gate_trio_jackpot", 0, 20.5),
         place("Carpet", "carpets/carpet_loss", -2.6, 6)],
        [checkpoint(1.0), place("Cart", "obstacles/money_cart", 2.2, 7),
         place("CarpetBeforeThreshold", "carpets/carpet_gain_long", -1.75, 14),
         place("Threshold", "thresholds/threshold_middle", 0, 20.5), key_spot(3, 15)],
        [place("Gates", "gates/gate_trio_hard", 0, 20.5),
         place("Slot", "slot_machines/slot_machine", 2.6, 9)],
    ][i]


def chicane(i):
    return [
        [checkpoint(1.0), place("Pendulum", "obstacles/pendulum", 0, 3.2),
         place("CarpetBeforeThreshold", "carpets/carpet_gain_long", -1.9, 20),
         place("Threshold", "thresholds/threshold_middle", 0, 25)],
        [place("Slider", "obstacles/sliding_block", -1.8, 2.5), key_spot(0, 24.5)],
        [checkpoint(0.8), place("Trap", "obstacles/closing_trap", 0, 1.6),
         place("CarpetBeforeThreshold", "carpets/carpet_gain_long", -1.9, 20),
         place("Threshold", "thresholds/threshold_rich", 0, 25)],
        [place("Gates", "gates/gate_trio_jackpot", 0, 24.8),
         place("Slider", "obstacles/sliding_block_late", -1.8, 2.5)],
        [checkpoint(1.0), place("Pendulum", "obstacles/pendulum", 0, 3.2),
         place("CarpetBeforeThreshold", "carpets/carpet_gain_long", -1.9, 20),
         place("Threshold", "thresholds/threshold_rich", 0, 25)],
        [place("Slider", "obstacles/sliding_block_late", -1.8, 2.5),
         place("Gates", "gates/gate_trio_jackpot", 0, 24.8)],
        [checkpoint(1.0), place("Slider", "obstacles/sliding_block", -1.8, 2.5),
         place("CarpetBeforeThreshold", "carpets/carpet_gain_long", -1.9, 20),
         place("Threshold", "thresholds/threshold_rich", 0, 25), key_spot(0, 13.5)],
        [place("Gates", "gates/gate_trio_hard", 0, 24.8),
         place("Pendulum", "obstacles/pendulum", 0, 3.2)],
    ][i]


def boulevard(i):
    return [
        [checkpoint(1.0), place("CarpetLeft", "carpets/carpet_gain_long", -1.7, 8.5),
         place("Gates", "gates/gate_pair_choice", 0, 33), key_spot(2, 30)],
        [checkpoint(1.0), place("Sweeper", "obstacles/sweeper", 0, 7.5),
         place("Slot", "slot_machines/slot_machine_risky", 2.4, 30),
         place("CarpetBesideSlot", "carpets/carpet_gain", -1.7, 30),
         # On the slot's side only: the lane of the gain carpet runs on free to the
         # threshold.
         place("Carpet", "carpets/carpet_loss", 1.9, 35.5),
         place("Threshold", "thresholds/threshold_poor", 0, 38.5)],
    ][i] if i < 2 else aim_test(i - 2)


def aim_test(k):
    """A gain carpet to fill up on, a jackpot gate whose one narrow middle pays and whose
    sides cost, then a millionaire threshold that only the middle lets pass."""
    side = -1.7 if k % 2 == 0 else 1.7
    pieces = [checkpoint(1.0),
              place("CarpetBeforeThreshold", "carpets/carpet_gain_long", side, 8.5),
              place("Gates", "gates/gate_five_jackpot", 0, [31, 33, 32][k % 3]),
              place("Threshold", "thresholds/threshold_millionaire", 0, 38.5)]
    if k % 3 == 1:
        pieces.append(place("Slot", "slot_machines/slot_machine", -side * 1.4, 27))
    if k % 3 == 2:
        # Beside the island, well before the gate: the key never pulls a runner off the
        # middle line it needs there.
        pieces.append(key_spot(-side, 18))
    return pieces


def different_path(i, dx, rx):
    # The drop's carpet along its outer wall: the drop is one lane wide, and a runner who
    # glided down must still have a way past the carpet.
    outer = dx + (0.85 if dx > 0 else -0.85)
    return [
        [checkpoint(1.0), place("DropCarpet", "carpets/carpet_loss_narrow", outer, 14, y=-2.0),
         key_spot(rx, 17, 1.5), place("Gates", "gates/gate_pair_choice", 0, 30)],
        [checkpoint(1.0), place("DropCarpet", "carpets/carpet_loss_narrow", outer, 18, y=-2.0),
         place("TerraceCarpet", "carpets/carpet_gain", rx, 15, y=1.5),
         place("Gates", "gates/gate_trio", 0, 30)],
        [checkpoint(1.0), place("DropCarpet", "carpets/carpet_loss_narrow", outer, 12, y=-2.0),
         place("TerraceCarpet", "carpets/carpet_gain", rx, 15, y=1.5),
         place("Gates", "gates/gate_pair_bonus", 0, 30)],
        [checkpoint(1.0), place("DropCarpet", "carpets/carpet_loss_narrow", outer, 16, y=-2.0),
         place("Gates", "gates/gate_trio_hard", 0, 30)],
        [checkpoint(1.0), place("DropCarpet", "carpets/carpet_loss_narrow", outer, 14, y=-2.0),
         place("TerraceCarpet", "carpets/carpet_gain", rx, 16, y=1.5),
         place("Gates", "gates/gate_trio_jackpot", 0, 30)],
        [checkpoint(1.0), place("DropCarpet", "carpets/carpet_loss_narrow", outer, 18, y=-2.0),
         key_spot(rx, 15, 1.5), place("Gates", "gates/gate_pair_choice", 0, 30)],
        [checkpoint(1.0), place("DropCarpet", "carpets/carpet_loss_narrow", outer, 20, y=-2.0),
         place("TerraceCarpet", "carpets/carpet_gain", rx, 14, y=1.5),
         place("Gates", "gates/gate_trio", 0, 30)],
        [checkpoint(1.0), place("DropCarpet", "carpets/carpet_loss_narrow", outer, 13, y=-2.0),
         place("Gates", "gates/gate_trio_hard", 0, 30)],
    ][i]


def safe_zone():
    return [checkpoint(6.0)]


def turn_zone(section_ref="#"):
    """The component that starts the runner's turn, for the turn sections' trigger."""
    return {"type": "TurnZone", "section": section_ref}


# The rival runners of each section, by section name: a pickpocket or a photographer (or
# both) riding a platform across the track, where the track is open across its width.
RIVALS = {
    "StraightNarrow02": [place("Pickpocket", "rivals/pickpocket_ride", 0, 4.2)],
    "StraightNarrow03": [place("Photographer", "rivals/photographer_ride", 0, 4.0)],
    "StraightWide02": [place("Pickpocket", "rivals/pickpocket_ride_wide", 0, 14.5)],
    "StraightWide04": [place("Rivals", "rivals/rival_pair_ride", 0, 14.5)],
    "Chicane02": [place("Photographer", "rivals/photographer_ride", 0, 22.4)],
    "Chicane04": [place("Pickpocket", "rivals/pickpocket_ride", 0, 22.3)],
    "DifferentPath02": [place("Photographer", "rivals/photographer_ride", 0, 3.6)],
    "StraightNarrow06": [place("Pickpocket", "rivals/pickpocket_ride", 0, 4.2)],
    "StraightNarrow08": [place("Photographer", "rivals/photographer_ride", 0, 4.0)],
    "StraightWide08": [place("Rivals", "rivals/rival_pair_ride", 0, 14.5)],
    "Chicane08": [place("Pickpocket", "rivals/pickpocket_ride", 0, 22.3)],
    "DifferentPath04": [place("Photographer", "rivals/photographer_ride", 0, 3.6)],
    "DifferentPath06": [place("Pickpocket", "rivals/pickpocket_ride", 0, 3.8)],
    # A photographer crossing at the entry of a test of aim, before its gain carpet.
    "Boulevard06": [place("Photographer", "rivals/photographer_ride", 0, 4.0)],
}


def rivals(section_name):
    return list(RIVALS.get(section_name, []))


def without_spawns_under(spawns_object, placed):
    """The item spawn points object with the points inside a placed piece left out."""
    kept = [c for c in spawns_object["children"]
            if clear([(c["position"][0], c["position"][2])], placed)]
    return dict(spawns_object, children=kept)
