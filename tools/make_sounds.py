#!/usr/bin/python3
"""Synthesises the game's sound clips into assets/Sounds/*.wav (16-bit mono, 44.1 kHz).

Every clip is built from sines and shaped noise with soft attacks and releases, then scaled to a
fixed peak below full scale, so nothing clicks or clips. The output is deterministic (fixed
seed), so re-running the tool changes no committed file.

    /usr/bin/python3 tools/make_sounds.py [--out DIR]
"""

import argparse
import pathlib
import wave

import numpy as np

RATE = 44100
RNG = np.random.default_rng(20240611)


def seconds(duration):
    return int(round(duration * RATE))


def timeline(duration):
    return np.arange(seconds(duration)) / RATE


def envelope(n, attack, release, decay=None):
    """Linear-in-dB style envelope: a raised-cosine attack, an optional exponential decay, and a
    raised-cosine release into exact silence at the end."""
    env = np.ones(n)
    a = max(1, seconds(attack))
    r = max(1, seconds(release))
    env[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    if decay is not None:
        env *= np.exp(-np.arange(n) / RATE / decay)
    env[-r:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, r))
    return env


def band_noise(n, low, high, tilt=0.0):
    """Noise with energy between low and high Hz, made in the frequency domain, so it is
    periodic over n samples (a seamless loop). tilt > 0 darkens towards the top of the band."""
    spectrum = RNG.normal(size=n // 2 + 1) + 1j * RNG.normal(size=n // 2 + 1)
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    shape = np.zeros_like(freqs)
    inside = (freqs >= low) & (freqs <= high)
    shape[inside] = 1.0 / np.maximum(freqs[inside], 1.0) ** tilt
    # Soft band edges avoid ringing.
    edge = 0.15
    lo_ramp = (freqs > low * (1 - edge)) & (freqs < low)
    hi_ramp = (freqs > high) & (freqs < high * (1 + edge))
    shape[lo_ramp] = (freqs[lo_ramp] - low * (1 - edge)) / (low * edge) / low**tilt
    shape[hi_ramp] = (high * (1 + edge) - freqs[hi_ramp]) / (high * edge) / high**tilt
    signal = np.fft.irfft(spectrum * shape, n)
    return signal / np.max(np.abs(signal))


def tone(t, freq, harmonics=((1, 1.0),), phase=0.0):
    """A sum of harmonics; freq may be an array (a glide), integrated into phase."""
    freq = np.broadcast_to(np.asarray(freq, dtype=float), t.shape)
    base_phase = 2 * np.pi * np.cumsum(freq) / RATE + phase
    return sum(amp * np.sin(k * base_phase) for k, amp in harmonics)


def bell(t, freq, decay):
    """A soft bell: a fundamental with a few inharmonic partials that die faster."""
    partials = ((1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (2.76, 0.18, 0.4), (5.4, 0.06, 0.25))
    out = np.zeros_like(t)
    for ratio, amp, life in partials:
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t / (decay * life))
    return out


def place(total, clip, start):
    out = np.zeros(total)
    i = seconds(start)
    out[i:i + len(clip)] += clip[:max(0, total - i)]
    return out


def normalise(signal, peak):
    return signal * (peak / np.max(np.abs(signal)))


def water():
    """A looping spray hiss: bright filtered noise with a slow, periodic swell and a low rush."""
    duration = 2.0
    n = seconds(duration)
    t = np.arange(n) / RATE
    hiss = band_noise(n, 1800, 9000, tilt=0.4)
    rush = band_noise(n, 150, 900, tilt=0.2)
    # Whole numbers of cycles over the clip keep the loop seamless.
    swell = 0.85 + 0.1 * np.sin(2 * np.pi * 2 * t / duration) + 0.05 * np.sin(2 * np.pi * 5 * t / duration + 1.0)
    return normalise((0.75 * hiss + 0.35 * rush) * swell, 0.45)


def splash():
    duration = 0.6
    n = seconds(duration)
    burst = band_noise(n, 600, 7000, tilt=0.3) * envelope(n, 0.004, 0.08, decay=0.09)
    body = band_noise(n, 200, 1600, tilt=0.2) * envelope(n, 0.01, 0.1, decay=0.18)
    drops = np.zeros(n)
    for start, f0 in ((0.07, 900), (0.15, 1250), (0.24, 1050)):
        m = seconds(0.06)
        dt = np.arange(m) / RATE
        blip = tone(dt, np.linspace(f0, f0 * 1.8, m)) * envelope(m, 0.003, 0.03, decay=0.02)
        drops += place(n, blip, start)
    return normalise(0.8 * burst + 0.6 * body + 0.25 * drops, 0.7)


def coin():
    """The familiar two-step chime: a short B5, then a ringing E6."""
    duration = 0.5
    n = seconds(duration)
    first = seconds(0.075)
    t1 = np.arange(first) / RATE
    low = tone(t1, 987.8, ((1, 1.0), (2, 0.25), (3, 0.1))) * envelope(first, 0.002, 0.01)
    rest = n - first
    t2 = np.arange(rest) / RATE
    high = tone(t2, 1318.5, ((1, 1.0), (2, 0.3), (3, 0.12))) * envelope(rest, 0.002, 0.05, decay=0.14)
    return normalise(np.concatenate([low, high]), 0.7)


def pickup():
    """A bright upward glide with a sparkle on top."""
    duration = 0.35
    n = seconds(duration)
    t = np.arange(n) / RATE
    glide = np.geomspace(620, 1480, n)
    body = tone(t, glide * (1 + 0.01 * np.sin(2 * np.pi * 18 * t)), ((1, 1.0), (2, 0.2)))
    body *= envelope(n, 0.004, 0.08, decay=0.25)
    m = n - seconds(0.12)
    sparkle = bell(np.arange(m) / RATE, 2960, 0.12) * envelope(m, 0.002, 0.08)
    return normalise(body + 0.3 * place(n, sparkle, 0.12), 0.7)


def level_up():
    """An arpeggio up a major chord that lands on the chord held together."""
    duration = 1.2
    n = seconds(duration)
    t = np.arange(n) / RATE
    notes = (523.25, 659.25, 783.99, 1046.5)
    out = np.zeros(n)
    for i, freq in enumerate(notes):
        start = 0.09 * i
        length = duration - start
        m = seconds(length)
        local = np.arange(m) / RATE
        voice = tone(local, freq, ((1, 1.0), (2, 0.3), (3, 0.12), (4, 0.05)))
        voice *= envelope(m, 0.006, 0.25, decay=0.45 + 0.1 * i)
        out += place(n, voice, start)
    shimmer = 0.08 * tone(t, 2093.0) * envelope(n, 0.3, 0.4, decay=0.5)
    return normalise(out + shimmer, 0.75)


def hit():
    """A dull thump: a fast pitch drop over a short low noise knock, gently saturated."""
    duration = 0.35
    n = seconds(duration)
    t = np.arange(n) / RATE
    drop = 55 + 110 * np.exp(-t / 0.04)
    thump = tone(t, drop, ((1, 1.0), (2, 0.25))) * envelope(n, 0.002, 0.06, decay=0.09)
    knock = band_noise(n, 80, 1400, tilt=0.5) * envelope(n, 0.001, 0.05, decay=0.025)
    return normalise(np.tanh(1.6 * (thump + 0.5 * knock)), 0.8)


def action():
    """A cheerful two-note bell call for reaching a goal."""
    duration = 0.9
    n = seconds(duration)
    out = np.zeros(n)
    for start, freq in ((0.0, 783.99), (0.12, 1174.66)):
        m = n - seconds(start)
        local = np.arange(m) / RATE
        out += place(n, bell(local, freq, 0.35) * envelope(m, 0.003, 0.2), start)
    return normalise(out, 0.7)


def click():
    """A short soft tick for buttons."""
    duration = 0.05
    n = seconds(duration)
    t = np.arange(n) / RATE
    tick = tone(t, 1900 * np.exp(-t / 0.05), ((1, 1.0), (2, 0.2))) * envelope(n, 0.0008, 0.01, decay=0.008)
    noise = band_noise(n, 2000, 8000) * envelope(n, 0.0005, 0.01, decay=0.003)
    return normalise(tick + 0.3 * noise, 0.6)


def revive():
    """A plant coming back: a soft leafy rustle under a rising pair of warm bell notes."""
    duration = 0.7
    n = seconds(duration)
    rustle = band_noise(n, 900, 5000, tilt=0.6) * envelope(n, 0.02, 0.15, decay=0.12)
    out = 0.25 * rustle
    for start, freq in ((0.0, 659.25), (0.09, 987.77)):
        m = n - seconds(start)
        local = np.arange(m) / RATE
        out += place(n, bell(local, freq, 0.3) * envelope(m, 0.01, 0.15), start)
    return normalise(out, 0.6)


def lose():
    """A level lost: three soft notes falling through a minor chord, the last one held."""
    duration = 1.1
    n = seconds(duration)
    out = np.zeros(n)
    for i, freq in enumerate((659.25, 523.25, 440.0)):
        start = 0.16 * i
        m = n - seconds(start)
        local = np.arange(m) / RATE
        voice = tone(local, freq * (1 - 0.004 * local), ((1, 1.0), (2, 0.2), (3, 0.06)))
        out += place(n, voice * envelope(m, 0.01, 0.25, decay=0.18 + 0.2 * i), start)
    return normalise(out, 0.65)


CLIPS = {
    "water": water,
    "splash": splash,
    "coin": coin,
    "pickup": pickup,
    "level_up": level_up,
    "hit": hit,
    "action": action,
    "click": click,
    # New clips go last: each draws from the shared random generator after the ones before it.
    "revive": revive,
    "lose": lose,
}


def write_wav(path, signal):
    samples = np.clip(np.round(signal * 32767), -32767, 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sounds"
    parser.add_argument("--out", type=pathlib.Path, default=default_out)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, make in CLIPS.items():
        signal = make()
        write_wav(args.out / f"{name}.wav", signal)
        print(f"{name}.wav: {len(signal) / RATE:.2f} s, peak {np.max(np.abs(signal)):.2f}")


if __name__ == "__main__":
    main()
