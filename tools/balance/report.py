"""Plots and the targets table of the balance report (see balance.py)."""

from __future__ import annotations

import html
import json
import pathlib
import statistics
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")  # files only: the tool runs on machines without a display
import matplotlib.pyplot as plt  # noqa: E402

# The skills' line colours, in the order skills are listed.
COLOURS = ["#d1495b", "#edae49", "#66a182", "#00798c", "#30638e", "#8d6a9f"]


def _by(rows, *keys):
    groups = defaultdict(list)
    for row in rows:
        groups[tuple(row[k] for k in keys)].append(row)
    return groups


def _won(row) -> bool:
    return row["result"] == "won"


def _rate(rows) -> float:
    return sum(_won(r) for r in rows) / len(rows) if rows else 0.0


def _median(values, default=0.0):
    values = list(values)
    return statistics.median(values) if values else default


def _skills(rows):
    return sorted({r["skill"] for r in rows})


def _levels(rows):
    return sorted({r["level"] for r in rows})


def prices(content: pathlib.Path) -> list[tuple[str, int]]:
    """What the player can buy, by name: skins (and any priced asset under a meta folder)."""
    found = []
    for folder, field in (("skins", "purchaseCost"), ("house", "price"), ("house", "cost")):
        for path in sorted((content / folder).rglob("*.json")) if (content / folder).is_dir() else []:
            try:
                data = json.loads(path.read_text())
            except (OSError, json.JSONDecodeError):
                continue
            value = data.get(field) if isinstance(data, dict) else None
            if isinstance(value, (int, float)) and value > 0:
                found.append((f"{folder}/{path.stem}", int(value)))
    found += _house_rooms(content / "house" / "house.json")
    return sorted(found, key=lambda item: item[1])


def _house_rooms(path: pathlib.Path) -> list[tuple[str, int]]:
    """Each room of the house with the sum of its upgrade steps."""
    try:
        data = json.loads(path.read_text())
    except (OSError, json.JSONDecodeError):
        return []
    rooms = []

    def walk(node):
        if isinstance(node, dict):
            levels = node.get("levels")
            if isinstance(levels, list) and levels and all(
                    isinstance(step, dict) and isinstance(step.get("upgradeCost"), (int, float))
                    for step in levels):
                rooms.append((f"house/{node.get('id', 'room')}",
                              int(sum(step["upgradeCost"] for step in levels))))
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(data)
    return rooms


def _plot_win_rate(rows, out):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for colour, skill in zip(COLOURS, _skills(rows)):
        per_level = _by([r for r in rows if r["skill"] == skill], "level")
        levels = sorted(k[0] for k in per_level)
        ax.plot([lv + 1 for lv in levels], [100 * _rate(per_level[(lv,)]) for lv in levels],
                marker="o", ms=3, color=colour, label=f"skill {skill:g}")
    ax.axhspan(65, 75, color="#66a182", alpha=0.12, label="late target at skill 0.6")
    ax.set(xlabel="level", ylabel="win rate (%)", ylim=(0, 105), title="Win rate per level")
    ax.grid(alpha=0.3)
    ax.legend(loc="lower left")
    fig.tight_layout()
    fig.savefig(out / "win_rate.png", dpi=90)
    plt.close(fig)


def _plot_length(rows, out):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    per_level = _by(rows, "level")
    levels = sorted(k[0] for k in per_level)
    ax.plot([lv + 1 for lv in levels], [_median(float(r["seconds"]) for r in per_level[(lv,)])
                                        for lv in levels], marker="o", ms=3, color="#30638e",
            label="median")
    ax.plot([lv + 1 for lv in levels], [max(float(r["seconds"]) for r in per_level[(lv,)])
                                        for lv in levels], ls=":", color="#30638e", label="longest")
    ax.axhspan(20, 30, xmax=0.08, color="#edae49", alpha=0.3, label="first level target")
    ax.axhline(45, color="#d1495b", ls="--", lw=1, label="cap near 45 s")
    ax.set(xlabel="level", ylabel="seconds", title="Level length (every attempt)")
    ax.grid(alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(out / "level_length.png", dpi=90)
    plt.close(fig)


def _plot_multipliers(rows, out):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    skills = _skills(rows)
    multipliers = sorted({int(r["multiplier"]) for r in rows if _won(r)}) or [0]
    width = 0.8 / max(1, len(skills))
    for i, (colour, skill) in enumerate(zip(COLOURS, skills)):
        wins = [int(r["multiplier"]) for r in rows if r["skill"] == skill and _won(r)]
        shares = [100 * wins.count(m) / len(wins) if wins else 0 for m in multipliers]
        ax.bar([m + (i - (len(skills) - 1) / 2) * width for m in multipliers], shares,
               width=width, color=colour, label=f"skill {skill:g}")
    ax.set(xlabel="finish multiplier", ylabel="share of wins (%)",
           title="Finish multipliers", xticks=multipliers)
    ax.grid(alpha=0.3, axis="y")
    ax.legend()
    fig.tight_layout()
    fig.savefig(out / "multipliers.png", dpi=90)
    plt.close(fig)


def _plot_coins(rows, out, price_list):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for colour, skill in zip(COLOURS, _skills(rows)):
        sessions = _by([r for r in rows if r["skill"] == skill], "seed", "cohort")
        earned_by_level = defaultdict(list)
        for attempts in sessions.values():
            total = 0
            for r in sorted(attempts, key=lambda a: a["level"]):
                total += int(r["banked"] or 0)
                earned_by_level[r["level"]].append(total)
        levels = sorted(earned_by_level)
        ax.plot([lv + 1 for lv in levels], [_median(earned_by_level[lv]) for lv in levels],
                color=colour, label=f"earned, skill {skill:g}")
    spent = 0
    for name, price in price_list:
        spent += price
        ax.axhline(spent, color="#888888", lw=0.6, ls="--")
        ax.text(1, spent, f" {name} ({price:,}) ", fontsize=6, va="bottom", color="#555555")
    ax.set(xlabel="level", ylabel="coins (cumulative)",
           title="Coins earned against what there is to buy (cumulative prices)")
    ax.grid(alpha=0.3)
    ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(out / "coins.png", dpi=90)
    plt.close(fig)


def _plot_losses(rows, out):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    losses = [r for r in rows if r["result"] == "lost"]
    where = [float(r["progress"]) for r in losses if r["progress"] not in ("", None)]
    if where:
        ax.hist(where, bins=20, range=(0, 1), color="#d1495b")
        ax.set(xlabel="share of the track run when lost", ylabel="losses")
    else:
        per_level = _by(losses, "level")
        levels = sorted(k[0] for k in per_level)
        ax.bar([lv + 1 for lv in levels], [len(per_level[(lv,)]) for lv in levels],
               color="#d1495b")
        ax.set(xlabel="level", ylabel="losses")
    causes = _by(losses, "cause")
    named = ", ".join(f"{k[0] or 'unknown'}: {len(v)}" for k, v in sorted(causes.items()))
    ax.set_title(f"Where losses happen ({named or 'none'})", fontsize=10)
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(out / "losses.png", dpi=90)
    plt.close(fig)


def summary_rows(rows):
    """One line per skill: the figures the balance targets are set on."""
    table = []
    for skill in _skills(rows):
        mine = [r for r in rows if r["skill"] == skill]
        levels = _levels(mine)
        per_level = _by(mine, "level")
        first, last = levels[:5], levels[-5:]
        wins = [r for r in mine if _won(r)]
        multipliers = [int(r["multiplier"]) for r in wins]

        def coins_per_minute(level_set):
            picked = [r for r in mine if r["level"] in level_set]
            minutes = sum(float(r["seconds"]) for r in picked) / 60
            return sum(int(r["banked"] or 0) for r in picked) / minutes if minutes else 0

        def first_skin_level():
            # The median level (1-based) after which a session first got a skin.
            firsts = []
            for attempts in _by(mine, "seed", "cohort").values():
                for r in sorted(attempts, key=lambda a: a["level"]):
                    if any(p.startswith(("bought ", "drew "))
                           for p in (r["purchases"] or "").split(";")):
                        firsts.append(r["level"] + 1)
                        break
            return f"{_median(firsts):g}" if firsts else "-"

        table.append({
            "skill": f"{skill:g}",
            "attempts": len(mine),
            "win %": f"{100 * _rate(mine):.0f}",
            "win % L1-5": f"{100 * _rate([r for r in mine if r['level'] in first]):.0f}",
            "win % last 5": f"{100 * _rate([r for r in mine if r['level'] in last]):.0f}",
            "worst level %": f"{100 * min(_rate(per_level[(lv,)]) for lv in levels):.0f}",
            "L1 won %": f"{100 * _rate(per_level[(levels[0],)]):.0f}",
            "x10 % of wins": f"{100 * multipliers.count(10) / len(multipliers):.0f}"
            if multipliers else "-",
            "median mult": f"{_median(multipliers):g}" if multipliers else "-",
            "L1 s": f"{_median(float(r['seconds']) for r in per_level[(levels[0],)]):.0f}",
            "longest median s": f"{max(_median(float(r['seconds']) for r in per_level[(lv,)]) for lv in levels):.0f}",
            "coins/min L1-5": f"{coins_per_minute(first):,.0f}",
            "coins/min last 5": f"{coins_per_minute(last):,.0f}",
            "first skin after level": first_skin_level(),
        })
    return table


def _markdown(table) -> str:
    if not table:
        return "(no attempts)\n"
    head = list(table[0])
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    lines += ["| " + " | ".join(str(row[h]) for h in head) + " |" for row in table]
    return "\n".join(lines) + "\n"


def write_report(rows, out: pathlib.Path, content: pathlib.Path) -> str:
    """Writes the plots, summary.md and report.html into `out`; returns the summary."""
    out.mkdir(parents=True, exist_ok=True)
    price_list = prices(content)
    if rows:
        _plot_win_rate(rows, out)
        _plot_length(rows, out)
        _plot_multipliers(rows, out)
        _plot_coins(rows, out, price_list)
        _plot_losses(rows, out)
    table = summary_rows(rows)
    summary = _markdown(table)
    (out / "summary.md").write_text(summary)
    cells = "".join(
        "<tr>" + "".join(f"<td>{html.escape(str(v))}</td>" for v in row.values()) + "</tr>"
        for row in table)
    header = "".join(f"<th>{html.escape(h)}</th>" for h in (table[0] if table else {}))
    plots = "".join(f'<p><img src="{name}.png" alt="{name}"></p>' for name in
                    ("win_rate", "level_length", "multipliers", "coins", "losses"))
    (out / "report.html").write_text(
        "<!doctype html><meta charset=utf-8><title>Fortune Sprint balance</title>"
        "<style>body{font-family:sans-serif}td,th{padding:2px 8px;border:1px solid #ccc}"
        "table{border-collapse:collapse}</style><h1>Balance report</h1>"
        f"<p>{len(rows)} attempts. Every attempt: attempts.csv.</p>"
        f"<table><tr>{header}</tr>{cells}</table>{plots}")
    return summary
