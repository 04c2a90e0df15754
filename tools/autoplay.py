#!/usr/bin/env python3
"""Long-play soak test: a greedy bot plays the headless game and checks it as it goes.

Usage:
    tools/autoplay.py [--exe build/app/critter-clinic] [--seeds 1,2,3] [--minutes 40]
                      [--restart-every 600] [--data-root DIR] [--keep] [--verbose]
                      [--trace FILE] [--rough] [--staff] [--collect-every 45]

For every seed it starts `critter-clinic --headless --seed N --data-dir DIR` (a fresh DIR under
--data-root), and drives it through a pipe: send a few commands, ask for a `state` snapshot,
read the JSON line, decide. The bot picks up waiting customers, seats them on free unlocked beds
and pots, fetches what the seated ones need at the stations, serves them, collects the money
tables and buys the cheapest plot it can afford, in both shops. Every --restart-every game
seconds it quits and starts the game again on the same data directory. With --rough it also
plays clumsily (seeded): carries several animals, drops them at a station, touches a table twice,
pays plots in part and quits at random moments, in the middle of a payment too.

With --staff the waiters do the work: the bot is given the gold for a start, opens three
Hospital beds and the Bathe shop with two pots, walks onto both service desks and hires all four
waiters through the hiring dialog. From then on the keeper only collects the money tables every
--collect-every game seconds (the coins lying there in between stay out of their pool) and,
right after each restart, buys one more counter while the opening wave still runs, up to four
per shop.

Checked along the way (each breach is printed as "VIOLATION ..."):
  - money: gold plus the gold lying on the tables only grows by the payments of customers
    reaching the till (4 coins of 3 or 5) and only drops by what the plots' prices drop;
  - no customer stays in one state much longer than it should;
  - the customers still to be served in a shop follow the shop's registered counters;
  - nothing is written to stderr, the game never exits by itself, answers every command
    within a timeout and exits with status 0 on `quit`;
  - a restart on the same data directory restores the plots and the balance;
  - memory and the real time per game minute do not keep growing within one process;
  - hiring: the balance drops by exactly the price of each waiter hired;
  - with --staff: no waiter and no customer stays in one state longer than a minute, except
    waiting to be picked up (a waiter takes one queued customer at random each time it looks,
    so some waits run longer: they are counted, and only five minutes counts as stuck), and the
    object pools stop growing once the clinic is busy (checked between the first ten minutes
    and the end of each process).

Known game behaviour the checks allow for: a counter registered while its shop's opening wave
still runs brings two customers, so that shop keeps one customer more than it has counters; a
plot left between its last payment step and its unlock comes back unlocked after a restart.
The bot buys nothing on the Bathe side before the Bathe shop: its plot blocks the only door, so
a keeper on foot cannot get there either.

Example: tools/autoplay.py --seeds 1,2,3,4 --minutes 60 --restart-every 600 --rough
(about 30 s of real time per seed-hour). --trace keeps every snapshot for a closer look.
The long staff soak: tools/autoplay.py --staff --seeds 1,2 --minutes 120.

Exit status: 0 without violations, 1 with some, 2 on bad arguments. Not part of ctest.
"""

import argparse
import json
import os
import queue
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

UNIT_PRICE = {"Hospital": 3, "Bathe": 5}
COINS_PER_CUSTOMER = 4
SHOP_ID = {"Hospital": 0, "Bathe": 1}
SHOP_OF_NEED = {"PILL": "Hospital", "POTION": "Hospital", "BATH": "Bathe", "TAKEABATH": "Bathe"}

# Longest stays that a sound game allows, in game seconds. The waits that depend on the bot
# (waiting to be picked up, lying on a bed) are generous: the bot serves one shop at a time.
STATE_LIMITS = {
    "GoWaiting": 40,
    "WaitingHug": 300,
    "Hug": 120,
    "ReturnWaiting": 40,
    "WaitingGoods": 300,
    "CheckTheGoods": 5,
    "GoMoney": 40,
    "Leave": 40,
}
# With waiters doing the work nothing stays in one state longer than this. Waiting to be picked
# up is the exception: each time a waiter looks for work it takes one queued customer at
# random, so a customer's wait has a long tail however many waiters there are. Those waits are
# counted and reported (the longest too); only one past STAFF_STUCK counts as stuck.
STAFF_STATE_LIMIT = 60
STAFF_STUCK = 300
# The staff soak's clinic: what its first start buys (three Hospital beds, the Bathe shop with
# two pots, and one more counter offered in each shop), the gold for that and every waiter,
# and the counters per shop that the restarts buy up to, one per restart. Two waiters keep
# four beds going; a bigger shop keeps customers waiting longer than a minute.
STAFF_START_PLOTS = ("Bathe", "Bathe/Area0", "Bathe/Area0/Counter0", "Bathe/Area0/Counter1",
                     "Bathe/Area1", "Hospital/Area0/Counter1", "Hospital/Area1",
                     "Hospital/Area1/Counter2")
STAFF_START_GOLD = 4200
STAFF_COUNTERS = 4
COUNT_GRACE = 20.0  # a counter's customer and an opening wave take a few seconds to arrive
SNAPSHOT_TIMEOUT = 60.0  # real seconds


def load_layout(path):
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r'(?m)//[^\n"]*$', "", text)
    return json.loads(text)


def rotate(local, yaw):
    """A local floor offset turned by yaw (degrees; yaw 90 turns +z onto +x)."""
    import math

    a = math.radians(yaw)
    x, z = local
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


class Places:
    """Floor points of the things the bot walks to, read from the scene layout."""

    def __init__(self, layout):
        self.station = {}  # commodity -> point inside its trigger
        self.table = {}  # shop -> (point in front, table centre)
        self.bed = {}  # bed path -> centre
        self.desk = {}  # shop -> (point behind its trigger, trigger centre)
        self.waiter_price = {}  # (shop id, slot) -> price
        for shop in layout["shops"]:
            name = shop["shopType"]
            d = shop["serviceDesk"]
            c = d["trigger"]["center"]
            dx, dz = rotate((c[0], c[2]), d.get("yaw", 0))
            centre = (d["position"][0] + dx, d["position"][1] + dz)
            bx, bz = rotate((0, c[2] + 1.6), d.get("yaw", 0))
            self.desk[name] = ((d["position"][0] + bx, d["position"][1] + bz), centre)
            for w in shop["waiters"]:
                self.waiter_price[(shop["id"], w["id"])] = w["price"]
            for st in shop["stations"]:
                c = st["trigger"]["center"]
                dx, dz = rotate((c[0], c[2]), st.get("yaw", 0))
                self.station[st["commodity"]] = (st["position"][0] + dx, st["position"][1] + dz)
            t = shop["moneyTable"]["position"]
            self.table[name] = ((t[0], t[1] - 1.5), (t[0], t[1]))
            kind = "Bed" if shop["counterModel"] == "Bed" else "Pot"
            for area in shop["areas"]:
                for counter in area["counters"]:
                    path = "%s/Area%d/Counter%d/Mode/%s" % (name, area["id"], counter["id"], kind)
                    self.bed[path] = tuple(counter["position"])


class GameProcess:
    """The headless game behind a pipe."""

    def __init__(self, exe, seed, data_dir, log, trace=None):
        self.log = log
        self.trace = trace
        self.proc = subprocess.Popen(
            # The bot plays the clinic: the daily sign-in's panel would cover the joystick.
            [exe, "--headless", "--seed", str(seed), "--data-dir", data_dir, "--no-sign-in"],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            bufsize=1,
        )
        self.lines = queue.Queue()
        self.errors = []
        threading.Thread(target=self._pump_stdout, daemon=True).start()
        threading.Thread(target=self._pump_stderr, daemon=True).start()

    def _pump_stdout(self):
        for line in self.proc.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def _pump_stderr(self):
        for line in self.proc.stderr:
            self.errors.append(line.rstrip("\n"))

    def send(self, *commands):
        self.log("> " + " | ".join(commands))
        try:
            self.proc.stdin.write("".join(c + "\n" for c in commands))
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass

    def state(self):
        """The next snapshot; None when the game died or hung."""
        self.send("state")
        while True:
            try:
                line = self.lines.get(timeout=SNAPSHOT_TIMEOUT)
            except queue.Empty:
                return None
            if line is None:
                return None
            line = line.strip()
            if line.startswith("{"):
                if self.trace:
                    self.trace.write(line + "\n")
                return json.loads(line)

    def quit(self):
        self.send("quit")
        try:
            return self.proc.wait(timeout=SNAPSHOT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Checker:
    """Invariants over the stream of snapshots of one game process."""

    def __init__(self, report, places=None, staff=False):
        self.report = report
        self.places = places
        self.staff = staff
        self.waiter_since = {}  # (shop id, id) -> (state, time entered)
        self.pools_early = None
        self.pools_late = None
        self.hired_gold = 0
        self.long_waits = {}  # customer id -> longest time waiting to be picked up
        self.prev = None
        self.since = {}  # customer id -> (state, time entered)
        self.expected_wealth = None
        self.collect_until = -1.0  # coins may be flying to the keeper until then
        self.count_off_since = {}
        # A counter registered while its shop's opening wave still runs brings two customers,
        # its own and one more pass of the wave, so such a shop keeps one customer more.
        self.extra = {"Hospital": [0, 0], "Bathe": [0, 0]}  # surely, possibly
        self.wave_start = {}
        self.counters_seen = {}
        self.served = 0
        self.paid = {"Hospital": 0, "Bathe": 0}

    def expect_collection(self, now):
        self.collect_until = now + 2.5

    @staticmethod
    def wealth(s):
        return s["gold"] + sum(t["gold"] for t in s["tables"])

    def check(self, s):
        now = s["time"]
        if self.prev is None:
            self.expected_wealth = self.wealth(s)
        else:
            self._money(self.prev, s, now)
        self._stuck(s, now)
        self._counts(s, now)
        if self.staff:
            self._waiters(s, now)
            self._pools(s, now)
        self.prev = s

    def _money(self, a, b, now):
        prev_states = {c["id"]: c for c in a["customers"]}
        income = 0
        for c in b["customers"]:
            old = prev_states.pop(c["id"], None)
            if old and old["state"] == "GoMoney" and c["state"] != "GoMoney":
                income += self._pay(old["shop"])
        for old in prev_states.values():  # vanished: back in the pool, so it has paid
            if old["state"] == "GoMoney":
                income += self._pay(old["shop"])
        price_a = {p["name"]: p["price"] for p in a["plots"]}
        spent = 0
        for p in b["plots"]:
            before = price_a.get(p["name"], p["price"])
            if p["price"] > before and not (p["state"] == "Show"):
                self.report("plot %s price rose from %d to %d" % (p["name"], before, p["price"]))
            if p["price"] < before:
                spent += before - p["price"]
        spent += self._hires(a, b)
        self.expected_wealth += income - spent
        actual = self.wealth(b)
        if actual > self.expected_wealth:
            self.report(
                "wealth %d exceeds what came in (%d) at t=%.1f" % (actual, self.expected_wealth, now)
            )
            self.expected_wealth = actual
        elif actual < self.expected_wealth and now > self.collect_until:
            self.report(
                "wealth %d below what came in (%d) at t=%.1f" % (actual, self.expected_wealth, now)
            )
            self.expected_wealth = actual
        if b["gold"] < 0:
            self.report("negative balance %d" % b["gold"])

    def _hires(self, a, b):
        """The prices of the waiters hired between two snapshots."""
        before = {(w["shopId"], w["id"]): w["hired"] for w in a["waiters"]}
        cost = 0
        for w in b["waiters"]:
            key = (w["shopId"], w["id"])
            if w["hired"] and not before.get(key, False):
                cost += self.places.waiter_price[key] if self.places else 0
        self.hired_gold += cost
        return cost

    def _waiters(self, s, now):
        for w in s["waiters"]:
            if not w["hired"]:
                continue
            key = (w["shopId"], w["id"])
            state, since = self.waiter_since.get(key, (None, now))
            if state != w["state"]:
                self.waiter_since[key] = (w["state"], now)
            elif now - since > STAFF_STATE_LIMIT:
                self.report("waiter %d/%d has been %s for %.0f s at %s (carrying %s)"
                            % (key + (w["state"], now - since, w["pos"], w["carrying"])))
                self.waiter_since[key] = (w["state"], now)

    def _pools(self, s, now):
        if self.pools_early is None and now >= 600:
            self.pools_early = dict(s["pools"])
        self.pools_late = dict(s["pools"])

    def pools_verdict(self):
        """Pools only grow to the busiest moment; a leak grows them with every visit."""
        if not self.pools_early or not self.pools_late:
            return []
        msgs = []
        for name, late in self.pools_late.items():
            early = self.pools_early.get(name, 0)
            if late > early * 1.5 + 40:
                msgs.append("pool %s grew from %d to %d objects" % (name, early, late))
        return msgs

    def _pay(self, shop):
        self.served += 1
        self.paid[shop] += 1
        return COINS_PER_CUSTOMER * UNIT_PRICE[shop]

    def _stuck(self, s, now):
        seen = set()
        for c in s["customers"]:
            seen.add(c["id"])
            state, since = self.since.get(c["id"], (None, now))
            if state != c["state"]:
                self.since[c["id"]] = (c["state"], now)
                continue
            limit = STAFF_STATE_LIMIT if self.staff else STATE_LIMITS.get(c["state"], 60)
            if self.staff and c["state"] == "WaitingHug":
                if now - since > STAFF_STATE_LIMIT:
                    self.long_waits[c["id"]] = max(self.long_waits.get(c["id"], 0), now - since)
                limit = STAFF_STUCK
            if now - since > limit:
                self.report(
                    "customer %d (%s) has been %s for %.0f s at %s"
                    % (c["id"], c["shop"], c["state"], now - since, c["pos"])
                )
                self.since[c["id"]] = (c["state"], now)  # report again only after another limit
        for gone in set(self.since) - seen:
            del self.since[gone]

    def _counts(self, s, now):
        for shop, sid in SHOP_ID.items():
            counters = sum(1 for b in s["beds"] if b["shopId"] == sid and b["unlocked"])
            is_open = any(p["kind"] == "shop" and p["name"] == shop and p["state"] == "Show"
                          for p in s["plots"])
            if is_open and shop not in self.wave_start:
                self.wave_start[shop] = now
            before = self.counters_seen.get(shop, counters)
            if is_open and counters > before:
                # Registered 2 s after the unlock; the wave's last pass checks the count
                # 2 s per counter after it started. Snapshots come every half second or so.
                registered = now + 2
                last_check = self.wave_start[shop] + 2 * (counters - 1)
                if registered < last_check - 0.6:
                    self.extra[shop][0] += counters - before
                if registered < last_check + 0.6:
                    self.extra[shop][1] += counters - before
            self.counters_seen[shop] = counters
            lowest, highest = counters + self.extra[shop][0], counters + self.extra[shop][1]
            open_beds = {b["name"] for b in s["beds"] if b["shopId"] == sid and b["occupied"]}
            # The served ones still lying down for half a second are neither waiting nor gone.
            active = sum(
                1
                for c in s["customers"]
                if c["shop"] == shop and c["state"] not in ("GoMoney", "Leave")
            )
            seated = sum(
                1
                for c in s["customers"]
                if c["shop"] == shop and c["state"] in ("WaitingGoods", "CheckTheGoods")
            )
            key = shop
            low = active - max(0, seated - len(open_beds))
            if not (lowest <= low <= highest or lowest <= active <= highest):
                start = self.count_off_since.setdefault(key, now)
                if now - start > COUNT_GRACE:
                    self.report(
                        "%s has %d customers to serve but %d counters for %.0f s (t=%.1f: %s)"
                        % (shop, active, lowest, now - start, now,
                           ", ".join("%d:%s" % (c["id"], c["state"]) for c in s["customers"]
                                     if c["shop"] == shop))
                    )
                    self.count_off_since[key] = now
            else:
                self.count_off_since.pop(key, None)


class Bot:
    """A greedy keeper."""

    def __init__(self, game, places, checker, log, rng, rough):
        self.game = game
        self.places = places
        self.checker = checker
        self.log = log
        self.rng = rng
        self.rough = rough  # also play clumsily: see Bot.chance
        self.s = None
        self.plots_bought = 0
        self.dead = False
        self.quit_now = False  # a rough bot quits in the middle of something

    # -- low-level moves; each ends with a fresh, checked snapshot --
    def step(self, *commands):
        if commands:
            self.game.send(*commands)
        s = self.game.state()
        if s is None:
            self.dead = True
            return None
        self.checker.check(s)
        self.s = s
        self.log("t=%.2f gold=%d keeper=%s animals=%d carry=%s | %s | beds %s" % (
            s["time"], s["gold"], s["keeper"]["pos"], s["keeper"]["animals"],
            "".join(c[0] for c in s["keeper"]["commodities"]),
            " ".join("%d%s:%s" % (c["id"], c["shop"][0], c["state"]) for c in s["customers"]),
            " ".join("%s%d%s" % ("HB"[b["shopId"]], b["id"], "*" if b["occupied"] else "")
                     for b in s["beds"] if b["unlocked"])))
        return s

    def walk_into(self, warp_to, target):
        """Stand beside target and walk a little toward it to make contact."""
        self.step("warp %s" % warp_to)
        if self.dead:
            return
        kx, kz = self.s["keeper"]["pos"]
        dx, dz = target[0] - kx, target[1] - kz
        n = max((dx * dx + dz * dz) ** 0.5, 1e-6)
        self.step("drag %.3f %.3f" % (dx / n, dz / n), "run 0.3", "release", "run 0.2")

    def run(self, seconds):
        left = seconds
        while left > 1e-6 and not self.dead:
            d = min(0.5, left)
            self.step("run %.3f" % d)
            left -= d

    def chance(self, p):
        """True with probability p, for the rough bot's clumsy moves only."""
        return self.rough and self.rng.random() < p

    # -- decisions --
    def shop_open(self, shop):
        return any(p["kind"] == "shop" and p["name"] == shop and p["state"] == "Show"
                   for p in self.s["plots"])

    def free_beds(self, shop):
        sid = SHOP_ID[shop]
        return [b for b in self.s["beds"]
                if b["shopId"] == sid and b["unlocked"] and not b["occupied"]]

    def waiting(self, shop):
        # Longest-waiting first, so that nobody is passed over for ever.
        since = self.checker.since
        return sorted(
            (c for c in self.s["customers"] if c["shop"] == shop and c["state"] == "WaitingHug"),
            key=lambda c: since.get(c["id"], (None, self.s["time"]))[1])

    def seat_customers(self, shop):
        tries = 0
        gather = self.chance(0.3)  # pick up as many as there are free beds, then seat them
        while not self.dead and tries < 12:
            tries += 1
            free = self.free_beds(shop)
            carried = self.s["keeper"]["animals"]
            if carried and self.chance(0.05):
                # Taking a commodity puts every carried animal down; they walk back.
                need = "PILL" if shop == "Hospital" else "BATH"
                self.step("warp %.3f %.3f" % self.places.station[need])
                self.run(0.8)
                return
            more = gather and carried < len(free) and self.waiting(shop)
            if carried and free and not more:
                bed = free[0]
                self.walk_into(bed["name"], self.places.bed[bed["name"]])
                continue
            waiting = self.waiting(shop)
            if not free or not waiting or carried >= len(free):
                if carried:  # nowhere to put them: keep them for now
                    pass
                return
            c = waiting[0]
            self.step("warp %.3f %.3f" % tuple(c["pos"]))
            self.run(0.8)

    def serve(self, shop):
        needs = {}
        for b in self.s["beds"]:
            if b["shopId"] == SHOP_ID[shop] and b["occupied"] and b["need"] != "NULL":
                needs.setdefault(b["need"], []).append(b["name"])
        if not needs or self.s["keeper"]["animals"]:
            return
        for need, beds in sorted(needs.items()):
            have = self.s["keeper"]["commodities"].count(need)
            if have < len(beds):
                x, z = self.places.station[need]
                self.step("warp %.3f %.3f" % (x, z))
                self.run(0.6 * (len(beds) - have) + 0.15)
        for beds in needs.values():
            for name in beds:
                self.step("warp %s" % name)
                self.run(0.5)

    def collect(self, min_gold):
        for t in self.s["tables"]:
            if t["gold"] >= min_gold and t["coins"]:
                shop = "Hospital" if t["shopId"] == 0 else "Bathe"
                front, centre = self.places.table[shop]
                self.checker.expect_collection(self.s["time"])
                self.walk_into("%.3f %.3f" % front, centre)
                if self.chance(0.3):
                    # Touch again while the coins are still leaving.
                    self.step("warp %.3f %.3f" % front)
                    self.walk_into("%.3f %.3f" % front, centre)
                self.checker.expect_collection(self.s["time"])
                self.run(1.5)

    def buy(self):
        # The Bathe shop's plot blocks the only way into it: nothing there is reachable on
        # foot before the shop is bought, so the bot does not warp there either.
        bathe_open = self.shop_open("Bathe")
        offered = [p for p in self.s["plots"] if p["state"] == "NeedGold" and p["price"] > 0
                   and (bathe_open or p["shopId"] == 0 or p["kind"] == "shop")]
        if not offered:
            return False
        cheapest = min(offered, key=lambda p: p["price"])
        partly = self.s["gold"] > 0 and self.chance(0.1)  # pay in what there is
        if cheapest["price"] > self.s["gold"] and not partly:
            return False
        self.step("warp %s" % cheapest["name"])
        if self.chance(0.1):
            self.run(self.rng.uniform(0.75, 2.3))  # quit while the plot drains the balance
            self.quit_now = True
            return True
        if self.chance(0.2):
            self.run(self.rng.uniform(0.3, 2.3))  # step off part-way
        else:
            self.run(2.7)
        self.step("warp -8 5")  # step off before the next move
        after = {p["name"]: p for p in self.s["plots"]}[cheapest["name"]]
        if after["state"] == "Show":
            self.plots_bought += 1
            self.log("bought %s for %d" % (cheapest["name"], cheapest["price"]))
        return True

    def buy_named(self, name):
        self.step("warp %s" % name)
        self.run(2.7)
        self.step("warp -8 5")
        if {p["name"]: p for p in self.s["plots"]}[name]["state"] == "Show":
            self.plots_bought += 1
        else:
            self.checker.report("could not buy %s" % name)

    # -- with waiters --
    def hire_all(self):
        """Walks onto each service desk and hires both of its waiters in the dialog."""
        for shop in ("Hospital", "Bathe"):
            behind, centre = self.places.desk[shop]
            self.walk_into("%.3f %.3f" % behind, centre)
            if self.dead:
                return
            if not self.s["dialogs"]["ServiceDesk"]:
                self.checker.report("the %s desk did not open the hiring dialog" % shop)
            self.step("tap HUD/ServiceDesk/Slot0/Hire", "tap HUD/ServiceDesk/Slot1/Hire")
            self.step("tap HUD/ServiceDesk/Close", "run 0.6")
            self.step("warp -8 5")
        hired = sum(1 for w in self.s["waiters"] if w["hired"])
        if hired != len(self.s["waiters"]):
            self.checker.report("only %d waiters hired" % hired)

    def open_with_staff(self):
        """A first start: three Hospital beds and two Bathe pots, each shop with one more
        counter offered, then every waiter."""
        for plot in STAFF_START_PLOTS:
            self.buy_named(plot)
            if self.dead:
                return
        self.hire_all()

    def buy_staff_counter(self):
        """The cheapest offered counter of a shop that has fewer than STAFF_COUNTERS, bought at
        once: right after a restart, while that shop's opening wave still runs."""
        unlocked = {sid: sum(1 for b in self.s["beds"] if b["shopId"] == sid and b["unlocked"])
                    for sid in SHOP_ID.values()}
        offered = [p for p in self.s["plots"] if p["kind"] == "counter" and
                   p["state"] == "NeedGold" and p["price"] <= self.s["gold"] and
                   unlocked[p["shopId"]] < STAFF_COUNTERS]
        if offered:
            self.buy_named(min(offered, key=lambda p: p["price"])["name"])

    def staff_play(self, until, collect_every, on_minute=None):
        """The waiters work; the keeper stands aside and collects the tables now and then."""
        next_minute = self.s["time"] + 60
        next_collection = self.s["time"] + collect_every
        while not self.dead and self.s["time"] < until - 1 / 60:
            if on_minute and self.s["time"] >= next_minute:
                on_minute(self.s["time"])
                next_minute += 60
            if self.s["time"] >= next_collection:
                self.collect(min_gold=1)
                self.step("warp -8 5")
                next_collection = self.s["time"] + collect_every
            self.run(min(2.0, until - self.s["time"]))

    def play(self, until, on_minute=None):
        next_minute = self.s["time"] + 60
        while not self.dead and self.s["time"] < until:
            if on_minute and self.s["time"] >= next_minute:
                on_minute(self.s["time"])
                next_minute += 60
            t0 = self.s["time"]
            for shop in ("Hospital", "Bathe"):
                if self.dead or not self.shop_open(shop):
                    continue
                self.seat_customers(shop)
                if not self.dead:
                    self.serve(shop)
            if self.chance(0.01):
                self.quit_now = True  # in the middle of whatever is going on
            if self.dead or self.quit_now:
                return
            self.collect(min_gold=1)
            if not self.dead:
                self.buy()
            if self.dead or self.quit_now:
                return
            if not self.dead and self.s["time"] - t0 < 0.5:
                self.run(1.0)


class Usage:
    """Memory and speed of the game process, sampled every game minute."""

    def __init__(self, pid):
        self.pid = pid
        self.samples = []  # (game time, resident kB, real seconds for the last game minute)
        self.last_real = time.monotonic()

    def sample(self, game_time):
        now = time.monotonic()
        rss = 0
        try:
            with open("/proc/%d/status" % self.pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        rss = int(line.split()[1])
        except OSError:
            pass
        self.samples.append((game_time, rss, now - self.last_real))
        self.last_real = now

    def verdict(self):
        """Growth that only long play shows: memory that keeps rising, frames that slow."""
        if len(self.samples) < 10:
            return []
        early = self.samples[4:7]  # after the opening minutes, once the clinic is busy
        late = self.samples[-3:]
        msgs = []
        rss_early = min(s[1] for s in early)
        rss_late = min(s[1] for s in late)
        if rss_early and rss_late > rss_early * 1.5 + 20000:
            msgs.append("memory grew from %d kB to %d kB" % (rss_early, rss_late))
        speed_early = sorted(s[2] for s in early)[1]
        speed_late = sorted(s[2] for s in late)[1]
        if speed_late > 3 * speed_early + 0.05:
            msgs.append("a game minute took %.2f s of real time at first and %.2f s at the end"
                        % (speed_early, speed_late))
        return msgs


def persisted(s):
    return {
        "gold": s["gold"],
        "plots": {p["name"]: (p["state"], p["price"]) for p in s["plots"]},
        "save": s["save"],
    }


def play_seed(args, places, seed):
    data_dir = tempfile.mkdtemp(prefix="soak-%d-" % seed, dir=args.data_root)
    violations = []
    log = (lambda m: print("  [%d] %s" % (seed, m))) if args.verbose else (lambda m: None)

    def report(msg):
        violations.append(msg)
        print("VIOLATION seed %d: %s" % (seed, msg), flush=True)

    trace = open("%s.%d" % (args.trace, seed), "w") if args.trace else None
    played = 0.0
    served = 0
    bought = 0
    restarts = 0
    goal = args.minutes * 60.0
    hired_total = 0
    long_waits = []  # waits to be picked up longer than STAFF_STATE_LIMIT
    wave_counters = 0  # counters registered while their shop's opening wave still ran
    pools_seen = []
    rss_peak = 0
    while played < goal:
        game = GameProcess(args.exe, seed, data_dir, log, trace)
        checker = Checker(report, places, args.staff)
        bot = Bot(game, places, checker, log, random.Random(seed * 1000 + restarts), args.rough)
        first_staff_start = args.staff and restarts == 0
        s = bot.step("gold %d" % STAFF_START_GOLD, "run 0.2") if first_staff_start \
            else bot.step("run 0.2")
        if s is None:
            report("no snapshot at start (rc %s, stderr %s)" % (game.proc.poll(), game.errors[-3:]))
            game.kill()
            break
        if restarts:
            got = persisted(s)
            paid_up = [n for n, v in expected["plots"].items() if v == ("NeedGold", 0)]
            if paid_up:
                # Quit between a plot's last payment step and its unlock: a plot paid in full
                # may come back unlocked, offering what it offers; nothing else may change.
                for name, (state, price) in got["plots"].items():
                    was = expected["plots"][name]
                    if (state, price) != was and not (
                        (name in paid_up and state == "Show")
                        or (was[0] == "NotShow" and state == "NeedGold" and price == was[1])
                    ):
                        report("restart changed %s: %s -> %s" % (name, was, (state, price)))
                if got["gold"] != expected["gold"]:
                    report("restart changed gold: %d -> %d" % (expected["gold"], got["gold"]))
            elif got != expected:
                for k in got:
                    if got[k] != expected[k]:
                        report("restart changed %s: %s -> %s" % (k, expected[k], got[k]))
        start = s["time"]
        usage = Usage(game.proc.pid)
        until = start + min(args.restart_every, goal - played)
        if args.staff:
            if first_staff_start:
                bot.open_with_staff()
            elif not bot.dead:
                bot.buy_staff_counter()
            bot.staff_play(until, args.collect_every, on_minute=usage.sample)
            hired_total += checker.hired_gold
            long_waits += list(checker.long_waits.values())
            wave_counters += sum(surely for surely, _ in checker.extra.values())
            for msg in checker.pools_verdict():
                report(msg)
            if checker.pools_late:
                pools_seen.append(checker.pools_late)
        else:
            bot.play(until=until, on_minute=usage.sample)
        for msg in usage.verdict():
            report(msg)
        rss_peak = max([rss_peak] + [sample[1] for sample in usage.samples])
        if args.verbose:
            for sample in usage.samples:
                print("  [%d] usage t=%.0f rss=%d kB %.3f real s/game min" % ((seed,) + sample))
        if bot.dead:
            report("game died or hung at t~%.1f (rc %s, stderr %s)"
                   % (bot.s["time"] if bot.s else -1, game.proc.poll(), game.errors[-5:]))
            game.kill()
            break
        if not bot.quit_now:
            # Step onto free floor and let the coins land so nothing is half-done.
            bot.step("warp -8 5")
            bot.run(1.0)
        expected = persisted(bot.s)
        played += bot.s["time"] - start
        served += checker.served
        bought += bot.plots_bought
        rc = game.quit()
        if rc != 0:
            report("quit gave status %s" % rc)
        for line in game.errors:
            report("stderr: %s" % line)
        restarts += 1
    print(
        "seed %d: %.0f s of game time, %d customers served, %d plots bought, %d restarts, "
        "final gold %d, %d violations"
        % (seed, played, served, bought, restarts - 1, expected["gold"] if restarts else -1,
           len(violations)),
        flush=True,
    )
    if args.staff:
        largest = {}
        for pools in pools_seen:
            for name, size in pools.items():
                largest[name] = max(largest.get(name, 0), size)
        print("seed %d: %d gold spent on waiters; %d counters unlocked during an opening wave; "
              "%d customers waited over %d s to be picked up (longest %.0f s); largest pools %s; "
              "peak memory %d kB"
              % (seed, hired_total, wave_counters, len(long_waits), STAFF_STATE_LIMIT,
                 max(long_waits, default=0),
                 ", ".join("%s %d" % kv for kv in sorted(largest.items())), rss_peak), flush=True)
    if not args.keep:
        shutil.rmtree(data_dir, ignore_errors=True)
    return violations


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--exe", default=os.path.join(ROOT, "build/app/critter-clinic"))
    ap.add_argument("--layout", default=os.path.join(ROOT, "assets/layout/main.json"))
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--minutes", type=float, default=40)
    ap.add_argument("--restart-every", type=float, default=600, help="game seconds")
    ap.add_argument("--data-root", default=None)
    ap.add_argument("--keep", action="store_true", help="keep the data directories")
    ap.add_argument("--rough", action="store_true",
                    help="play clumsily too: carry several, drop them, touch tables twice, "
                    "pay plots in part, quit at random moments")
    ap.add_argument("--staff", action="store_true",
                    help="hire every waiter and let them work; the keeper only collects the "
                    "tables and buys a counter during each restart's opening wave")
    ap.add_argument("--collect-every", type=float, default=45, help="game seconds (--staff)")
    ap.add_argument("--verbose", action="store_true", help="log every command and snapshot")
    ap.add_argument("--trace", help="write every snapshot to TRACE.SEED, one JSON line each")
    args = ap.parse_args()
    if not os.access(args.exe, os.X_OK):
        print("no game at %s; build it first" % args.exe, file=sys.stderr)
        return 2
    places = Places(load_layout(args.layout))
    total = []
    for seed in [int(x) for x in args.seeds.split(",") if x]:
        total += play_seed(args, places, seed)
    print("%d violations" % len(total))
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
