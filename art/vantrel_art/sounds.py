"""Every sound of the game: 27 short effects and the looping background tune."""

import numpy as np

from . import synth as S
from .synth import note


def brush():
    # A soft bristly swish that swells and fades.
    d = 0.55
    n = S.noise(d, 1)
    sweep = np.linspace(1800, 3800, S.n_of(d))
    return S.bandpass(n, 900, sweep) * S.swell(d, 0.15, 0.3)


def button():
    # A bright rising bloop.
    d = 0.14
    return S.tone(S.glide(520, 980, d), d, ((1, 1.0), (2, 0.25)), S.decay(d, 18))


def camera():
    # Shutter: a sharp click, a short whirr, a second click.
    click = lambda seed: S.highpass(S.noise(0.025, seed), 2500) * S.decay(0.025, 140)
    whirr = S.bandpass(S.noise(0.12, 3), 1500, 4000) * S.swell(0.12, 0.02, 0.06) * 0.35
    return S.place(0.32, [(0.0, click(1) * 1.2), (0.05, whirr), (0.2, click(2))])


def catch():
    # Grab: a quick pluck that snaps upward.
    d = 0.25
    return S.place(d, [(0, S.tone(S.glide(300, 700, 0.08), 0.08, ((1, 1), (3, 0.2)), S.decay(0.08, 20))), (0.06, S.pluck(note("E5"), 0.19, 9))])


def click():
    # A wooden tick.
    d = 0.1
    return S.tone(1400, d, ((1, 1.0), (2.7, 0.4)), S.decay(d, 60)) + S.highpass(S.noise(d, 5), 3000) * S.decay(d, 200) * 0.3


def cut():
    # Snip-snip of little scissors.
    snip = lambda seed: S.bandpass(S.noise(0.06, seed), 3000, 7000) * S.decay(0.06, 55) + S.tone(2600, 0.06, ((1, 0.4),), S.decay(0.06, 70))
    return S.place(0.3, [(0.0, snip(11)), (0.15, snip(12))])


def drop():
    # A water drop: plip.
    d = 0.25
    fall = np.concatenate([S.glide(1400, 380, 0.06), np.full(S.n_of(d) - S.n_of(0.06), 380.0)])
    return S.tone(fall, d, ((1, 1.0),), S.decay(d, 14)) + S.tone(S.glide(600, 1200, d), d, ((1, 0.25),), S.decay(d, 22))


def guide1():
    # A friendly two-note hint chime.
    return S.place(0.75, [(0.0, S.bell(note("C6"), 0.5, 5)), (0.16, S.bell(note("E6"), 0.59, 5))])


def guide2():
    # A three-note "look here" arpeggio.
    return S.place(0.9, [(0.0, S.bell(note("G5"), 0.5, 5)), (0.13, S.bell(note("C6"), 0.5, 5)), (0.26, S.bell(note("E6"), 0.64, 4))])


def injection():
    # The syringe pushes: a gentle hiss that falls, with a tiny squeak at the start.
    d = 0.6
    hiss = S.bandpass(S.noise(d, 21), 1200, np.linspace(6000, 2000, S.n_of(d))) * S.swell(d, 0.05, 0.25)
    squeak = S.tone(S.glide(1800, 2300, 0.1), 0.1, ((1, 0.25),), S.swell(0.1, 0.02, 0.05))
    return S.place(d, [(0, hiss), (0, squeak)])


def item_complete():
    # Sparkle: a quick rising run of bells over a glitter of high pings.
    parts = [(i * 0.06, S.bell(note(n), 0.55, 6) * 0.8) for i, n in enumerate(("C6", "E6", "G6", "C7"))]
    rng = np.random.default_rng(31)
    for k in range(10):
        parts.append((0.05 + k * 0.06, S.bell(float(rng.uniform(2500, 4500)), 0.2, 18) * 0.25))
    return S.place(0.95, parts)


def knife():
    # A bright metallic "shing".
    d = 0.5
    ring = S.tone(3100, d, ((1, 0.6), (1.51, 0.35), (2.23, 0.2)), S.decay(d, 8))
    swish = S.bandpass(S.noise(0.12, 41), 3000, 8000) * S.swell(0.12, 0.06, 0.05)
    return S.place(d, [(0, swish), (0.05, ring)])


def laser():
    # A friendly sci-fi "pew" with a wobble.
    d = 0.45
    return S.tone(S.glide(1900, 320, d), d, ((1, 1.0), (2, 0.2)), S.decay(d, 6), vibrato=(28, 0.05))


def machine():
    # The lamp switches on: a click, then a soft hum that rises into a chord.
    d = 0.8
    hum_env = S.swell(0.7, 0.25, 0.3)
    hum = S.tone(S.glide(150, 220, 0.7), 0.7, ((1, 0.6), (2, 0.3), (3, 0.15)), hum_env)
    shine = S.bell(note("A5"), 0.5, 5) * 0.5 + S.bell(note("E6"), 0.5, 5) * 0.3
    return S.place(d, [(0, click() * 0.8), (0.05, hum), (0.35, shine)])


def menu_complete():
    # A short success jingle on marimba: C E G C.
    parts = [(i * 0.11, S.marimba(note(n), 0.5, 7)) for i, n in enumerate(("C5", "E5", "G5"))]
    parts.append((0.33, S.marimba(note("C6"), 0.7, 4) * 1.1))
    parts.append((0.33, S.bell(note("G6"), 0.7, 4) * 0.3))
    return S.place(1.05, parts)


def pull():
    # A stretchy "boing" that rises.
    d = 0.42
    return S.tone(S.glide(180, 620, d), d, ((1, 1.0), (2, 0.3)), S.swell(d, 0.02, 0.12), vibrato=(14, 0.08))


def round_():
    # A whirl: a tone that swirls up and down twice.
    d = 0.6
    t = S.times(d)
    f = 600 + 260 * np.sin(2 * np.pi * 3.3 * t) + 300 * t
    return S.tone(f, d, ((1, 1.0), (2, 0.2)), S.swell(d, 0.05, 0.2))


def select_role():
    # Hooray: a bouncy fanfare with a sparkle on top.
    seq = [("G4", 0.0), ("C5", 0.1), ("E5", 0.2), ("G5", 0.3), ("C6", 0.45)]
    parts = [(t0, S.pluck(note(n), 0.6, 4) * (1.2 if n == "C6" else 1)) for n, t0 in seq]
    parts += [(0.45, S.bell(note("E6"), 0.7, 3.5) * 0.4), (0.45, S.bell(note("G6"), 0.7, 3.5) * 0.3)]
    rng = np.random.default_rng(181)
    for k in range(8):
        parts.append((0.5 + k * 0.07, S.bell(float(rng.uniform(3000, 5000)), 0.2, 16) * 0.2))
    return S.place(1.25, parts)


def shower1():
    # A long spray of water.
    d = 1.0
    n = S.noise(d, 191)
    return S.bandpass(n, 1500, 6500) * S.swell(d, 0.06, 0.25) * (1 + 0.15 * np.sin(2 * np.pi * 9 * S.times(d)))


def shower2():
    # Three short squirts.
    squirt = lambda seed: S.bandpass(S.noise(0.2, seed), 1800, 7000) * S.swell(0.2, 0.02, 0.1)
    return S.place(0.8, [(0.0, squirt(201)), (0.28, squirt(202)), (0.56, squirt(203))])


def unguent():
    # A squishy squeeze of ointment.
    d = 0.5
    t = S.times(d)
    wobble = 500 + 400 * np.sin(2 * np.pi * 7 * t) ** 2
    body = S.lowpass(S.noise(d, 211), wobble) * 1.5
    blip = S.tone(S.glide(220, 140, d), d, ((1, 0.5),), S.swell(d, 0.05, 0.2))
    return (body + blip) * S.swell(d, 0.04, 0.2)


def _bubbles(total, count, seed, low=700, high=1600):
    rng = np.random.default_rng(seed)
    parts = []
    for k in range(count):
        t0 = float(rng.uniform(0, total - 0.12))
        f = float(rng.uniform(low, high))
        parts.append((t0, S.tone(S.glide(f, f * 1.8, 0.07), 0.07, ((1, 1.0),), S.decay(0.07, 45)) * float(rng.uniform(0.4, 0.9))))
    return S.place(total, parts)


def wash1():
    # Bubbly washing: little bubble pops over a soft water bed.
    d = 1.0
    bed = S.bandpass(S.noise(d, 221), 600, 2500) * S.swell(d, 0.1, 0.3) * 0.35
    return bed + _bubbles(d, 14, 222)


def wash2():
    # A rinse: a swishing sweep left to right.
    d = 0.7
    sweep = np.concatenate([np.linspace(800, 4000, S.n_of(d / 2)), np.linspace(4000, 900, S.n_of(d) - S.n_of(d / 2))])
    return S.bandpass(S.noise(d, 231), 500, sweep) * S.swell(d, 0.08, 0.25) + _bubbles(d, 5, 232) * 0.5


def huasa_begin():
    # A tool picked up: a quick whoosh upward with a soft pop.
    d = 0.32
    w = S.bandpass(S.noise(d, 241), 600, np.linspace(1200, 5000, S.n_of(d))) * S.swell(d, 0.18, 0.1)
    return S.place(d, [(0, w), (0.18, S.tone(S.glide(500, 900, 0.1), 0.1, ((1, 0.6),), S.decay(0.1, 30)))])


def toushijing_move():
    # The magnifier glides: a soft airy "woo".
    d = 0.42
    return S.tone(S.glide(420, 560, d), d, ((1, 1.0), (2, 0.15)), S.swell(d, 0.1, 0.22), vibrato=(5, 0.02)) * 0.7 + \
        S.bandpass(S.noise(d, 251), 400, 1500) * S.swell(d, 0.1, 0.2) * 0.2


def huasa_end():
    # A tool put back: whoosh down and a soft landing tap.
    d = 0.34
    w = S.bandpass(S.noise(0.22, 261), 500, np.linspace(4500, 1000, S.n_of(0.22))) * S.swell(0.22, 0.05, 0.12)
    tap = S.tone(S.glide(300, 160, 0.1), 0.1, ((1, 1.0),), S.decay(0.1, 35))
    return S.place(d, [(0, w), (0.2, tap)])


def yaopian():
    # A tablet: two tiny clinks.
    clink = lambda f: S.tone(f, 0.15, ((1, 1.0), (2.76, 0.4), (5.4, 0.15)), S.decay(0.15, 30))
    return S.place(0.4, [(0.0, clink(2600)), (0.14, clink(3100) * 0.8)])


# File name (under sound/android/) -> maker. The order is the game's sound ids 1 to 27.
EFFECTS = [
    ("brush.ogg", brush),
    ("button.ogg", button),
    ("camera.ogg", camera),
    ("catch.ogg", catch),
    ("click.ogg", click),
    ("cut.ogg", cut),
    ("drop.ogg", drop),
    ("guide1.ogg", guide1),
    ("guide2.ogg", guide2),
    ("injection.ogg", injection),
    ("item_complete.ogg", item_complete),
    ("knife.ogg", knife),
    ("laser.ogg", laser),
    ("machine.ogg", machine),
    ("menu_complete.ogg", menu_complete),
    ("pull.ogg", pull),
    ("round.ogg", round_),
    ("select_role.ogg", select_role),
    ("shower1.ogg", shower1),
    ("shower2.ogg", shower2),
    ("unguent.ogg", unguent),
    ("wash1.ogg", wash1),
    ("wash2.ogg", wash2),
    ("item-huasa-begin.ogg", huasa_begin),
    ("effect-toushijing-move.ogg", toushijing_move),
    ("item-huasa-end.ogg", huasa_end),
    ("effect-yaopian.ogg", yaopian),
]

# Sustained tones and broad noise sound louder than clicks of the same peak; these are turned down.
GAIN = {"pull.ogg": 0.6, "round.ogg": 0.6, "effect-toushijing-move.ogg": 0.7, "shower1.ogg": 0.65, "shower2.ogg": 0.8, "brush.ogg": 0.8}


# ---- the background tune ------------------------------------------------------------------------

BPM = 116
BEAT = 60.0 / BPM
BARS = 16  # four rounds of a four-chord progression, about 33 s

CHORDS = [("C", ("C4", "E4", "G4"), "C3"), ("A", ("A3", "C4", "E4"), "A2"), ("F", ("F3", "A3", "C4"), "F2"), ("G", ("G3", "B3", "D4"), "G2")]

# The tune, one list of (beat in bar, note, beats long) per bar; None rests. Two phrases, each sung twice
# with a different ending, so the loop has a shape and comes home at its end.
MELODY = [
    [(0, "E5", 1), (1, "G5", 1), (2, "A5", 0.5), (2.5, "G5", 0.5), (3, "E5", 1)],
    [(0, "C5", 1), (1, "E5", 1), (2, "D5", 2)],
    [(0, "C5", 1), (1, "D5", 0.5), (1.5, "E5", 0.5), (2, "F5", 1), (3, "A5", 1)],
    [(0, "G5", 1.5), (1.5, "E5", 0.5), (2, "D5", 2)],
    [(0, "E5", 1), (1, "G5", 1), (2, "A5", 0.5), (2.5, "G5", 0.5), (3, "E5", 1)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1), (3, "G5", 1)],
    [(0, "F5", 1), (1, "E5", 0.5), (1.5, "D5", 0.5), (2, "C5", 1), (3, "A4", 1)],
    [(0, "B4", 1), (1, "D5", 1), (2, "G4", 2)],
    [(0, "G5", 0.5), (0.5, "A5", 0.5), (1, "G5", 1), (2, "E5", 1), (3, "C5", 1)],
    [(0, "E5", 1), (1, "C5", 0.5), (1.5, "E5", 0.5), (2, "A5", 2)],
    [(0, "A5", 0.5), (0.5, "G5", 0.5), (1, "F5", 1), (2, "A5", 1), (3, "C6", 1)],
    [(0, "B5", 1), (1, "A5", 0.5), (1.5, "G5", 0.5), (2, "D5", 2)],
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1), (3, "G5", 1)],
    [(0, "A5", 1), (1, "E5", 1), (2, "C5", 1), (3, "E5", 1)],
    [(0, "F5", 1), (1, "A5", 1), (2, "G5", 1), (3, "F5", 1)],
    [(0, "D5", 1), (1, "E5", 0.5), (1.5, "D5", 0.5), (2, "C5", 2)],
]


def music():
    bar = 4 * BEAT
    total = BARS * bar
    tail = 1.5
    parts = []
    rng = np.random.default_rng(7)
    for b in range(BARS):
        t_bar = b * bar
        _, chord, bass = CHORDS[b % 4]
        # Bass: root on beats 1 and 3, fifth-ish bounce on the "and" of 4.
        for beat in (0, 2):
            parts.append((t_bar + beat * BEAT, S.pluck(note(bass), BEAT * 1.8, 3.5) * 0.55))
        parts.append((t_bar + 3.5 * BEAT, S.pluck(note(bass) * 1.5, BEAT * 0.5, 6) * 0.3))
        # Chords: soft off-beat marimba stabs.
        for beat in (0.5, 1.5, 2.5, 3.5):
            for i, n in enumerate(chord):
                parts.append((t_bar + beat * BEAT + i * 0.008, S.marimba(note(n), BEAT * 0.9, 10) * 0.16))
        # Melody on a bell-like voice, doubled an octave down very softly.
        for start, n, length in MELODY[b]:
            d = length * BEAT + 0.3
            voice = S.bell(note(n), d, 2.2 / max(length, 0.5)) * 0.42 + S.marimba(note(n) / 2, d, 6) * 0.12
            parts.append((t_bar + start * BEAT, voice))
        # Light percussion: a soft kick on 1 and 3, a shaker on every eighth.
        for beat in (0, 2):
            kick = S.tone(S.glide(140, 50, 0.18), 0.18, ((1, 1.0),), S.decay(0.18, 18)) * 0.45
            parts.append((t_bar + beat * BEAT, kick))
        for e in range(8):
            sh = S.highpass(S.noise(0.05, 1000 + b * 8 + e), 5000) * S.decay(0.05, 70) * (0.07 if e % 2 else 0.04)
            parts.append((t_bar + e * BEAT / 2 + float(rng.uniform(0, 0.004)), sh))
    x = S.place(total + tail, parts)
    # Wrap the tail of the last notes onto the start, so the loop joins without a seam.
    n = S.n_of(total)
    loop = x[:n].copy()
    loop[: len(x) - n] += x[n:]
    return loop
