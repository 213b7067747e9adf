"""A small synthesiser for the game's sounds: tones with pitch glides, bells, plucks, filtered noise.

Signals are numpy arrays of floats at RATE samples per second, mono. Noise comes from a generator
seeded per sound, so every build computes the same samples.
"""

import wave

import numpy as np

RATE = 22050


def n_of(dur):
    return int(round(dur * RATE))


def times(dur):
    return np.arange(n_of(dur)) / RATE


def phase_of(freq, n):
    """Running phase of a frequency that may change over time (scalar or array of n values)."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2 * np.pi * np.cumsum(f) / RATE


def glide(f0, f1, dur, curve="exp"):
    n = n_of(dur)
    x = np.linspace(0, 1, n)
    if curve == "exp":
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


def decay(dur, rate, attack=0.004):
    """An envelope that rises in attack seconds and falls exponentially (rate per second)."""
    t = times(dur)
    env = np.exp(-t * rate)
    a = max(1, n_of(attack))
    env[:a] *= np.linspace(0, 1, a)
    return env


def swell(dur, attack, release):
    n = n_of(dur)
    env = np.ones(n)
    a, r = max(1, n_of(attack)), max(1, n_of(release))
    env[:a] = np.linspace(0, 1, a) ** 2
    env[-r:] *= np.linspace(1, 0, r) ** 1.5
    return env


def tone(freq, dur, partials=((1, 1.0),), env=None, vibrato=(0, 0)):
    n = n_of(dur)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,)).copy()
    if vibrato[1]:
        f *= 1 + vibrato[1] * np.sin(2 * np.pi * vibrato[0] * times(dur))
    ph = phase_of(f, n)
    out = np.zeros(n)
    for k, amp in partials:
        out += amp * np.sin(ph * k)
    if env is not None:
        out *= env
    return out


def bell(freq, dur, rate=6.0):
    """A soft bell: inharmonic partials that die away faster the higher they are."""
    t = times(dur)
    out = np.zeros(len(t))
    for k, amp, r in ((1, 1.0, 1.0), (2.0, 0.45, 1.6), (3.01, 0.25, 2.4), (4.2, 0.12, 3.5), (5.4, 0.06, 5.0)):
        out += amp * np.sin(2 * np.pi * freq * k * t) * np.exp(-t * rate * r)
    a = n_of(0.003)
    out[:a] *= np.linspace(0, 1, a)
    return out


def marimba(freq, dur, rate=9.0):
    t = times(dur)
    out = np.sin(2 * np.pi * freq * t) * np.exp(-t * rate) + 0.3 * np.sin(2 * np.pi * freq * 4 * t) * np.exp(-t * rate * 3)
    a = n_of(0.002)
    out[:a] *= np.linspace(0, 1, a)
    return out


def pluck(freq, dur, rate=5.0):
    t = times(dur)
    out = np.zeros(len(t))
    for k in range(1, 6):
        out += np.sin(2 * np.pi * freq * k * t) * np.exp(-t * rate * (1 + 0.6 * k)) / k
    a = n_of(0.002)
    out[:a] *= np.linspace(0, 1, a)
    return out


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n_of(dur))


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff in Hz, a number or one value per sample."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1 - np.exp(-2 * np.pi * c / RATE)
    out = np.empty_like(x)
    y = 0.0
    for i in range(len(x)):
        y += a[i] * (x[i] - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def bandpass(x, low, high):
    return lowpass(highpass(x, low), high)


def place(total, parts):
    """Mixes (start seconds, signal) pairs into one signal of total seconds."""
    out = np.zeros(n_of(total))
    for start, sig in parts:
        i = n_of(start)
        j = min(len(out), i + len(sig))
        if j > i:
            out[i:j] += sig[: j - i]
    return out


def finish(x, peak=0.75, fade=0.01):
    """Normalised to peak with short fades, so no sound clicks at its ends."""
    x = np.array(x, dtype=float)
    m = np.max(np.abs(x)) or 1.0
    x = x / m * peak
    f = min(len(x) // 2, n_of(fade))
    if f:
        x[:f] *= np.linspace(0, 1, f)
        x[-f:] *= np.linspace(1, 0, f)
    return x


def write_wav(path, x):
    data = (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)
