"""What the stores hold in gold: the balance, the gold on the money tables, every part of a
plot's price paid so far and the waiters hired; and what the game in play holds of the same."""

import json
import os
import re

from .game import ROOT


def load_layout(path=os.path.join(ROOT, "assets", "layout", "main.json")):
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r'(?m)//[^\n"]*$', "", text)
    return json.loads(text)


class Plots:
    """Every purchasable plot of the layout with its price, its price slot and where its
    unlock is stored."""

    def __init__(self, layout):
        # Each hire slot: (shop id, slot id, price, its key in the save store, hired at first).
        self.waiters = []
        for shop in layout["shops"]:
            key = "WaiterOne" if shop["id"] == 0 else "WaiterTwo"
            first = layout.get("save", {}).get("waiterOne" if shop["id"] == 0 else "waiterTwo", [])
            for w in shop.get("waiters", []):
                hired = w["id"] < len(first) and first[w["id"]]
                self.waiters.append((shop["id"], w["id"], w["price"], key, hired))
        self.plots = []  # (name, price, index, state key, key index, starts unlocked)
        for shop in layout["shops"]:
            kind = shop["shopType"]
            one_two = "One" if shop["id"] == 0 else "Two"
            self.plots.append((kind, shop["price"], shop["index"], "Shop", shop["id"],
                               shop["state"] == "Show"))
            for area in shop["areas"]:
                self.plots.append(("%s/Area%d" % (kind, area["id"]), area["price"],
                                   area["index"], "Area" + one_two, area["id"],
                                   area["state"] == "Show"))
                for c in area["counters"]:
                    self.plots.append(("%s/Area%d/Counter%d" % (kind, area["id"], c["id"]),
                                       c["price"], c["index"], "Counter" + one_two, c["id"],
                                       c["state"] == "Show"))

    def stored(self, save):
        """From a snapshot's "save" member: {plot name: (unlocked, remaining price)}."""
        out = {}
        for name, price, index, key, at, starts_unlocked in self.plots:
            array = save.get(key)
            value = array[at] if isinstance(array, list) and at < len(array) else None
            unlocked = starts_unlocked or value is True or value == 2
            prices = save.get("ShopPrice")
            remaining = price
            if isinstance(prices, list) and index < len(prices) and 1 <= prices[index] <= price:
                remaining = prices[index]
            out[name] = (unlocked, 0 if unlocked else remaining)
        return out

    def paid(self, save):
        """Gold paid into plots as the stores hold it (plots unlocked from the start cost
        nothing)."""
        total = 0
        for name, price, index, key, at, starts_unlocked in self.plots:
            unlocked, remaining = self.stored(save)[name]
            if starts_unlocked:
                continue
            total += price if unlocked else price - remaining
        return total

    def spent(self, save):
        """Gold spent on waiters, as the stores hold their hired flags."""
        total = 0
        for shop_id, slot, price, key, hired_at_first in self.waiters:
            flags = save.get(key)
            if not hired_at_first and isinstance(flags, list) and slot < len(flags) and \
                    flags[slot] is True:
                total += price
        return total

    def spent_in_play(self, snapshot):
        """Gold spent on waiters, as the game in play holds their hired flags."""
        hired = {(w["shopId"], w["id"]) for w in snapshot.get("waiters", []) if w.get("hired")}
        return sum(price for shop_id, slot, price, key, first in self.waiters
                   if not first and (shop_id, slot) in hired)

    def wealth(self, snapshot):
        """Stored balance + stored table gold + stored paid parts + stored spending."""
        save = snapshot["save"]
        return save.get("GoldCoinNum", 0) + sum(stored_tables(save, "TableGold")) + \
            self.paid(save) + self.spent(save)

    def paid_in_play(self, snapshot):
        """Gold paid into plots as the game in play holds it (its "plots" member)."""
        shown = {p["name"]: p for p in snapshot.get("plots", [])}
        total = 0
        for name, price, index, key, at, starts_unlocked in self.plots:
            plot = shown.get(name)
            if starts_unlocked or plot is None:
                continue
            total += price if plot["state"] == "Show" else price - plot["price"]
        return total

    def wealth_in_play(self, snapshot):
        """Balance + table gold + paid parts + spending in play, whether or not they were
        stored."""
        return snapshot["gold"] + table_gold(snapshot) + self.paid_in_play(snapshot) + \
            self.spent_in_play(snapshot)

    def differences(self, snapshot):
        """Where the stores of a snapshot differ from the game in play: empty when the stores
        hold exactly what the game held."""
        save = snapshot["save"]
        found = []
        if save.get("GoldCoinNum") != snapshot["gold"]:
            found.append("stored balance %s while playing %s" %
                         (save.get("GoldCoinNum"), snapshot["gold"]))
        for key, member in (("TableGold", "gold"), ("TableCoins", "coins")):
            played = [0, 0]
            for t in snapshot.get("tables", []):
                played[t["shopId"]] = t[member]
            if stored_tables(save, key) != played:
                found.append("stored %s %s while the tables hold %s" %
                             (key, save.get(key), played))
        if self.paid(save) != self.paid_in_play(snapshot):
            found.append("stored plot payments %d while playing %d" %
                         (self.paid(save), self.paid_in_play(snapshot)))
        if self.spent(save) != self.spent_in_play(snapshot):
            found.append("stored waiter hires %d while playing %d" %
                         (self.spent(save), self.spent_in_play(snapshot)))
        return found


def stored_tables(save, key):
    """A table array of the save store by shop id; absent until the first payment."""
    value = save.get(key)
    return list(value) if isinstance(value, list) else [0, 0]


def table_gold(snapshot):
    """The gold the game in play holds on its tables: coins lying there or flying to the
    keeper."""
    return sum(t.get("gold", 0) for t in snapshot.get("tables", []))


# What a served customer pays: 4 coins of 3 gold (Hospital) or 5 (Bathe).
PAYMENT = {"Hospital": 12, "Bathe": 20}
# A customer in one of these states has yet to pay, and will once it is served and at the till.
PAYING_STATES = {"WaitingGoods", "CheckTheGoods", "GoMoney"}


def payments_to_come(snapshots):
    """The payment of each customer visit that may pay after the first of `snapshots`: one
    that a snapshot shows seated, served or on its way to the till (while a waiter works, any
    visit seen, for a waiter serves between two snapshots), unless it had paid by the first.
    A pooled customer keeps its id: one that goes away and comes back is a new visit."""
    waiters_work = any(w.get("hired") for s in snapshots for w in s.get("waiters", []))
    visits = {}  # (id, visit) -> [shop, paid by the first snapshot, may pay]
    visit_of = {}
    before = set()
    for k, s in enumerate(snapshots):
        present = set()
        for c in s.get("customers", []):
            cid = c["id"]
            present.add(cid)
            if k > 0 and cid not in before:
                visit_of[cid] = visit_of.get(cid, 0) + 1
            v = visits.setdefault((cid, visit_of.get(cid, 0)), [c["shop"], False, False])
            state = c.get("state")
            if state == "Leave" and k == 0:
                v[1] = True
            elif state == "Leave" or waiters_work or state in PAYING_STATES:
                v[2] = True
        before = present
    return [PAYMENT[shop] for shop, paid, may in visits.values() if may and not paid]


def whole_sums(amounts):
    """Every total that a choice of whole amounts from `amounts` (each used at most once)
    makes, 0 included."""
    sums = {0}
    for a in amounts:
        sums |= {x + a for x in sums}
    return sums
