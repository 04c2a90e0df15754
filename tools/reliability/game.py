"""Runs the headless game on a data directory and reads what it printed."""

import json
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEFAULT_EXE = os.path.join(ROOT, "build", "app", "critter-clinic")
NOBODY = 65534


class Run:
    """One finished run: exit status, snapshots and the lines written to stderr."""

    def __init__(self, status, out, err):
        self.status = status
        self.out = out
        self.err = err
        self.states = []
        for line in out.splitlines():
            if line.startswith("{"):
                try:
                    self.states.append(json.loads(line))
                except ValueError:
                    self.states.append(None)
        self.lines = [l for l in err.splitlines() if l]

    @property
    def crashed(self):
        """A signal (a negative status from subprocess) or a sanitizer report."""
        return self.status < 0 or "Sanitizer" in self.err or "runtime error:" in self.err


def run_game(exe, data_dir, script, seed=1, as_reader=False, timeout=60, env=None):
    """Runs `script` (text) headless on `data_dir`. With as_reader the game runs as a user who
    cannot write the data directory (nobody, when this runs as root)."""
    args = [exe, "--headless", "--data-dir", data_dir, "--seed", str(seed)]
    preexec = None
    if as_reader and os.geteuid() == 0:
        def preexec():
            os.setgroups([])
            os.setgid(NOBODY)
            os.setuid(NOBODY)
    full_env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if env:
        full_env.update(env)
    try:
        p = subprocess.run(args, input=script.encode(), capture_output=True, timeout=timeout,
                           preexec_fn=preexec, env=full_env)
        return Run(p.returncode, p.stdout.decode("utf-8", "replace"),
                   p.stderr.decode("utf-8", "replace"))
    except subprocess.TimeoutExpired as e:
        return Run(-999, (e.stdout or b"").decode("utf-8", "replace"),
                   (e.stderr or b"").decode("utf-8", "replace") + "\n(timed out)")


def fresh_dir(root, name):
    """An empty folder under `root` that the nobody user may enter too."""
    path = tempfile.mkdtemp(prefix=name + "-", dir=root)
    os.chmod(path, 0o755)
    return path


def remove_tree(path):
    for dirpath, dirnames, _ in os.walk(path):
        for d in dirnames:
            try:
                os.chmod(os.path.join(dirpath, d), 0o755)
            except OSError:
                pass
    try:
        os.chmod(path, 0o755)
    except OSError:
        pass
    shutil.rmtree(path, ignore_errors=True)


def game_for_any_user(exe, folder):
    """A copy of the game with its assets in `folder`, which every user may read and run: the
    build folder may lie where only its owner can enter, and read-only trials run the game as
    another user."""
    os.makedirs(os.path.join(folder, "game"), exist_ok=True)
    os.chmod(folder, 0o755)
    os.chmod(os.path.join(folder, "game"), 0o755)
    copy = os.path.join(folder, "game", "critter-clinic")
    shutil.copy2(exe, copy)
    os.chmod(copy, 0o755)
    shutil.copytree(os.path.join(ROOT, "assets"), os.path.join(folder, "game", "assets"),
                    dirs_exist_ok=True)
    for dirpath, dirnames, filenames in os.walk(os.path.join(folder, "game", "assets")):
        os.chmod(dirpath, 0o755)
        for f in filenames:
            os.chmod(os.path.join(dirpath, f), 0o644)
    return copy
