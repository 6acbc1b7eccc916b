#!/usr/bin/python3
"""Balance report: the headless bot plays many sessions, this tool tells how the game
feels in numbers.

Each session is one fresh player (a new data folder) playing from the first level until
it has won LEVELS levels (a lost level is played again, each attempt a line of the CSV; at
most ATTEMPTS_PER_LEVEL x LEVELS attempts), with one seed, one bot skill and one A/B
cohort. Sessions run in parallel
processes (all cores by default). Every finished session is kept in RUNS/<key>.jsonl,
so an interrupted report resumes where it stopped and never replays a finished session.

Outputs, in --out:
  attempts.csv   every level attempt (level, seed, skill, cohort, result, score, ...)
  summary.md     the targets table
  report.html    the plots and the table
  *.png          one plot per question

Usage: tools/balance/balance.py [--levels 30] [--seeds 1-5] [--skills 0.3,0.6,0.8,1]
           [--cohorts default] [--jobs N] [--out docs/balance] [--binary PATH]
"""

from __future__ import annotations

import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import report  # noqa: E402  (the plots and the summary live beside this file)

ROOT = pathlib.Path(__file__).resolve().parents[2]
FIELDS = ["level", "seed", "skill", "cohort", "result", "score", "multiplier", "seconds",
          "revives", "cause", "progress", "section", "coins", "banked", "purchases"]
# The game's own watchdog ends a stuck level after five game minutes; a whole session
# past this many wall seconds per level is a hang of the process itself.
WALL_SECONDS_PER_LEVEL = 30
# A session that keeps losing still ends: after this many attempts per level to win.
ATTEMPTS_PER_LEVEL = 3


def parse_seeds(text: str) -> list[int]:
    seeds: list[int] = []
    for part in text.split(","):
        if "-" in part:
            first, last = part.split("-", 1)
            seeds.extend(range(int(first), int(last) + 1))
        elif part:
            seeds.append(int(part))
    if not seeds:
        raise argparse.ArgumentTypeError(f"no seed in '{text}' (e.g. 1-5 or 1,4,9)")
    return seeds


def parse_skills(text: str) -> list[float]:
    skills = [float(s) for s in text.split(",") if s]
    if not skills or any(s < 0 or s > 1 for s in skills):
        raise argparse.ArgumentTypeError(f"skills '{text}' must be numbers from 0 to 1")
    return skills


class Session:
    """One bot session: a fresh player, one seed, one skill, one cohort."""

    def __init__(self, seed: int, skill: float, cohort: str, levels: int):
        self.seed, self.skill, self.cohort, self.levels = seed, skill, cohort, levels

    @property
    def key(self) -> str:
        return f"seed{self.seed}_skill{self.skill:g}_{self.cohort}_won{self.levels}"

    @property
    def attempts(self) -> int:
        return ATTEMPTS_PER_LEVEL * self.levels

    def done(self, lines: list[dict]) -> bool:
        """The session has won its last level (or used up its attempts)."""
        if len(lines) >= self.attempts:
            return True
        last = lines[-1] if lines else {}
        return last.get("result") == "won" and last.get("level") == self.levels - 1

    def command(self, binary: pathlib.Path) -> list[str]:
        cmd = [str(binary), "--headless", "--autoplay", str(self.attempts),
               "--seed", str(self.seed), "--bot-skill", f"{self.skill:g}"]
        if self.cohort != "default":
            cmd += ["--cohort", self.cohort]
        return cmd


class Progress:
    """Counts the levels won across sessions (of all they are to win) and the attempts
    played, and prints one status line."""

    def __init__(self, total_levels: int, already_won: int, already_played: int):
        self.total, self.done, self.started = total_levels, already_won, time.monotonic()
        self.attempts = already_played
        self.new = 0
        self.lock = threading.Lock()

    def level_done(self, won: bool) -> None:
        with self.lock:
            self.attempts += 1
            self.done += int(won)
            self.new += 1
            elapsed = time.monotonic() - self.started
            rate = self.new / elapsed if elapsed > 0 else 0.0
            won_rate = (self.done / self.attempts) * rate if self.attempts else 0.0
            left = (self.total - self.done) / won_rate if won_rate > 0 else float("inf")
            eta = f"{left:5.0f} s left" if left != float("inf") else "  ... left"
            print(f"\r  {self.done}/{self.total} levels won in {self.attempts} attempts, "
                  f"{rate:6.1f} levels/s, {eta}", end="", file=sys.stderr, flush=True)


def run_session(session: Session, binary: pathlib.Path, runs: pathlib.Path,
                progress: Progress) -> list[dict]:
    """Plays one session and stores its level lines; returns them."""
    lines: list[dict] = []
    proc = subprocess.Popen(session.command(binary), cwd=ROOT, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    timer = threading.Timer(WALL_SECONDS_PER_LEVEL * session.attempts, proc.kill)
    timer.start()
    stopped = False
    try:
        assert proc.stdout is not None
        for raw in proc.stdout:
            raw = raw.strip()
            if not raw.startswith("{"):
                continue
            line = json.loads(raw)
            if line.get("summary"):
                continue
            lines.append(line)
            progress.level_done(line.get("result") == "won")
            if session.done(lines):
                # The levels asked for are won: the attempts left are not needed.
                stopped = True
                proc.terminate()
                break
    finally:
        timer.cancel()
        proc.wait()
    command = " ".join(session.command(binary))
    if not stopped and proc.returncode not in (0, 1):  # 1: a level reported as an "error" line
        raise RuntimeError(f"{command} ended with {proc.returncode}")
    if not session.done(lines):
        # The bot gave up (it logs why): a game fault to report, never a finished session.
        raise RuntimeError(f"{command} stopped after {len(lines)} attempts, before winning "
                           f"level {session.levels}; run it to see the log")
    # Written whole and renamed, so a stopped report never leaves half a session behind.
    tmp = runs / (session.key + ".tmp")
    tmp.write_text("".join(json.dumps(line) + "\n" for line in lines))
    tmp.rename(runs / (session.key + ".jsonl"))
    return lines


def load_session(path: pathlib.Path) -> list[dict]:
    return [json.loads(raw) for raw in path.read_text().splitlines() if raw.strip()]


def attempts_of(session: Session, lines: list[dict]) -> list[dict]:
    rows = []
    for line in lines:
        row = {name: line.get(name, "") for name in FIELDS}
        row.update(seed=session.seed, skill=session.skill, cohort=session.cohort)
        row["revives"] = len(line.get("revives", []))
        # What the bot bought after the level: in the shop ("bought jogger 1000", "drew
        # chef 2500") and in the house (a room brought to a level).
        purchases = [str(p) for p in line.get("shop", [])]
        purchases += [f"house {h.get('room')} {h.get('level')}" for h in line.get("house", [])]
        row["purchases"] = ";".join(purchases)
        rows.append(row)
    return rows


def write_csv(path: pathlib.Path, rows: list[dict]) -> None:
    import csv

    with path.open("w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=FIELDS)
        writer.writeheader()
        writer.writerows(rows)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--levels", type=int, default=30, help="levels each session plays to win (a lost level is retried)")
    parser.add_argument("--seeds", type=parse_seeds, default=parse_seeds("1-5"))
    parser.add_argument("--skills", type=parse_skills, default=parse_skills("0.3,0.6,0.8,1"))
    parser.add_argument("--cohorts", default="default",
                        help="comma-separated cohorts; 'default' lets the game draw one")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "build" / "balance")
    parser.add_argument("--binary", type=pathlib.Path,
                        default=ROOT / "build" / "release" / "fortune-sprint")
    parser.add_argument("--content", type=pathlib.Path, default=ROOT / "content")
    parser.add_argument("--fresh", action="store_true", help="forget finished sessions")
    args = parser.parse_args()

    if args.levels < 1:
        parser.error("--levels must be 1 or more")
    if not args.binary.is_file():
        parser.error(f"no game at {args.binary}: build it first (cmake --build --preset release)")
    runs = args.out / "runs"
    runs.mkdir(parents=True, exist_ok=True)
    if args.fresh:
        for old in runs.glob("*.jsonl"):
            old.unlink()

    sessions = [Session(seed, skill, cohort, args.levels) for skill in args.skills
                for seed in args.seeds for cohort in args.cohorts.split(",")]
    finished = {s.key: load_session(runs / (s.key + ".jsonl")) for s in sessions
                if (runs / (s.key + ".jsonl")).is_file()}
    todo = [s for s in sessions if s.key not in finished]
    print(f"balance: {len(sessions)} sessions of {args.levels} levels "
          f"({len(finished)} already played), {args.jobs} at a time", file=sys.stderr)
    progress = Progress(len(sessions) * args.levels,
                        sum(sum(line.get("result") == "won" for line in lines)
                            for lines in finished.values()),
                        sum(len(lines) for lines in finished.values()))
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(run_session, s, args.binary, runs, progress): s for s in todo}
            for future in concurrent.futures.as_completed(futures):
                finished[futures[future].key] = future.result()
    except KeyboardInterrupt:
        print("\nstopped: finished sessions are kept; run again to resume", file=sys.stderr)
        return 130
    print(file=sys.stderr)

    rows = [row for s in sessions for row in attempts_of(s, finished[s.key])]
    write_csv(args.out / "attempts.csv", rows)
    summary = report.write_report(rows, args.out, args.content)
    print(summary)
    print(f"report: {args.out / 'report.html'}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
