"""What the stores hold in gold: the balance plus every part of a plot's price paid so far."""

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

    def wealth(self, snapshot):
        """Stored balance + stored paid parts."""
        save = snapshot["save"]
        return save.get("GoldCoinNum", 0) + self.paid(save)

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
        """Balance + paid parts in play, whether or not they were stored."""
        return snapshot["gold"] + self.paid_in_play(snapshot)


def table_gold(snapshot):
    return sum(t.get("gold", 0) for t in snapshot.get("tables", []))


# A served customer pays 4 coins of at most 5 gold.
MOST_ONE_CUSTOMER_PAYS = 20
WAITING_STATES = {"GoWaiting", "WaitingHug", "Hug", "ReturnWaiting"}


def could_still_pay(snapshot):
    """The most the customers of a snapshot could add to the tables from then on: every one
    seated, served or on its way to the till may pay."""
    return MOST_ONE_CUSTOMER_PAYS * sum(
        1 for c in snapshot.get("customers", []) if c.get("state") not in WAITING_STATES)
