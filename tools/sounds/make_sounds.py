#!/usr/bin/env python3
"""Synthesises the game's sound effects: short tones, sweeps and noise with envelopes.

22050 Hz, mono, 16-bit WAV. The output is the same on every run (seeded noise), so the files
can be regenerated and compared. Usage: make_sounds.py [ASSETS_DIR] (default: ../../assets).
The game names two effects with .mp3 extensions; they get WAV data under that name, which the
mixer recognises by content rather than by extension.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(n, attack, release, total):
    """Linear attack, exponential-ish release, as a gain for sample n of total."""
    t = n / RATE
    dur = total / RATE
    if t < attack:
        return t / attack if attack > 0 else 1.0
    left = dur - t
    if left < release:
        return max(0.0, left / release) ** 2
    return 1.0


def tone(freq, dur, wave_kind="sine", attack=0.005, release=0.05, vol=0.6, freq_end=None, vibrato=0.0):
    total = int(dur * RATE)
    out = []
    phase = 0.0
    for n in range(total):
        f = freq if freq_end is None else freq + (freq_end - freq) * n / max(1, total - 1)
        if vibrato:
            f *= 1.0 + 0.02 * math.sin(2 * math.pi * vibrato * n / RATE)
        phase += 2 * math.pi * f / RATE
        if wave_kind == "sine":
            s = math.sin(phase)
        elif wave_kind == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif wave_kind == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:  # saw
            s = ((phase / (2 * math.pi)) % 1.0) * 2 - 1
            s *= 0.5
        out.append(s * vol * envelope(n, attack, release, total))
    return out


def noise(dur, vol=0.5, attack=0.002, release=0.08, seed=1, lowpass=0.3):
    rng = random.Random(seed)
    total = int(dur * RATE)
    out = []
    y = 0.0
    for n in range(total):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * vol * envelope(n, attack, release, total))
    return out


def silence(dur):
    return [0.0] * int(dur * RATE)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def arpeggio(freqs, step, kind="square", vol=0.4, tail=0.1):
    return seq(*[tone(f, step + (tail if i == len(freqs) - 1 else 0), kind, release=0.04 + (tail if i == len(freqs) - 1 else 0), vol=vol)
                 for i, f in enumerate(freqs)])


def note(name):
    """Frequency of a note like 'C5' or 'F#4'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    key, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[key] + 12 * (octave - 4)) / 12)


def click():
    return mix(tone(1800, 0.03, "square", 0.001, 0.02, 0.35), noise(0.02, 0.3, 0.001, 0.015, seed=2, lowpass=0.8))


def jump():
    return tone(300, 0.18, "triangle", 0.005, 0.06, 0.6, freq_end=900)


def game_over():
    return seq(tone(note("G4"), 0.18, "square", release=0.05, vol=0.35), tone(note("E4"), 0.18, "square", release=0.05, vol=0.35),
               tone(note("C4"), 0.45, "square", release=0.3, vol=0.35, vibrato=6))


def level_up():
    return arpeggio([note("C5"), note("E5"), note("G5"), note("C6")], 0.08, "square", 0.35, tail=0.25)


def key_tone(freq):
    return mix(tone(freq, 0.35, "sine", 0.004, 0.28, 0.5), tone(freq * 2, 0.35, "sine", 0.004, 0.2, 0.15))


EFFECTS = {
    # shared screens
    "sounds/_click.wav": click,
    "sounds/_jump.wav": jump,
    "sounds/_gameover.wav": game_over,
    "click.wav": click,
    "levelup.mp3": level_up,
    # falling bricks
    "tetris/Move_Brick_new.wav": lambda: tone(660, 0.05, "square", 0.002, 0.03, 0.3),
    "tetris/MoveFast_Brick_new.wav": lambda: tone(880, 0.04, "square", 0.002, 0.025, 0.3),
    "tetris/Rotate_Brick_new.wav": lambda: tone(500, 0.08, "triangle", 0.003, 0.04, 0.5, freq_end=750),
    "tetris/Stop_FastDown_new.wav": lambda: mix(tone(140, 0.12, "sine", 0.001, 0.09, 0.6, freq_end=70),
                                                noise(0.08, 0.35, 0.001, 0.06, seed=3, lowpass=0.4)),
    "tetris/Eeat_Score_new.wav": lambda: arpeggio([note("E5"), note("G5"), note("B5"), note("E6")], 0.06, "square", 0.3, 0.15),
    # car race
    "Car/back.wav": lambda: seq(*[mix(tone(90 + 6 * (i % 4), 0.25, "saw", 0.01, 0.01, 0.25),
                                      noise(0.25, 0.08, 0.01, 0.01, seed=10 + i, lowpass=0.2)) for i in range(8)]),
    "Car/effectover.wav": lambda: mix(noise(0.6, 0.6, 0.002, 0.5, seed=4, lowpass=0.25),
                                      tone(180, 0.5, "saw", 0.002, 0.4, 0.3, freq_end=60)),
    # dark-tile tapping: one note per letter of a scale
    "DTW/soundE.wav": lambda: key_tone(note("E4")),
    "DTW/soundH.wav": lambda: key_tone(note("F4")),
    "DTW/soundI.wav": lambda: key_tone(note("G4")),
    "DTW/soundJ.wav": lambda: key_tone(note("A4")),
    "DTW/soundK.wav": lambda: key_tone(note("B4")),
    "DTW/soundL.wav": lambda: key_tone(note("C5")),
    "DTW/soundM.wav": lambda: key_tone(note("D5")),
    # two-lane runner
    "nod/sfx_button.wav": click,
    "nod/sfx_high.wav": lambda: arpeggio([note("G5"), note("C6")], 0.07, "square", 0.3, 0.12),
    "nod/sfx_die.wav": lambda: mix(tone(400, 0.4, "square", 0.002, 0.2, 0.3, freq_end=80),
                                   noise(0.3, 0.25, 0.002, 0.2, seed=5, lowpass=0.5)),
    "nod/5.wav": lambda: tone(note("A5"), 0.12, "sine", 0.003, 0.08, 0.5),
}


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for s in samples:
        v = max(-1.0, min(1.0, s))
        frames += struct.pack("<h", int(round(v * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    for name, make in sorted(EFFECTS.items()):
        write(os.path.join(assets, name), make())
        print(name)


if __name__ == "__main__":
    main()
