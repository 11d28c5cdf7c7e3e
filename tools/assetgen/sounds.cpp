/** @file The program's sounds, synthesised: clicks, swooshes, drums, stings, jingles and crowds. */
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

constexpr double Pi = 3.14159265358979323846;

/** A small deterministic noise source, so every build makes the same sounds. */
struct Noise {
    uint32_t state;
    // The multiplier spreads small seeds such as 1, 2 and 3 far apart, so sounds with neighbouring
    // seeds do not begin alike.
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of this kind of generator repeat quickly, so only the upper 24 are used.
        // The result runs from -1 up to just below 1.
        return double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
    // Draws from the same stream as Next, so an added or removed call shifts all the noise that
    // follows it.
    double Uniform() { return (Next() + 1.0) * 0.5; }
};

/** A resonant band-pass (biquad, constant peak gain), stable at every frequency below Nyquist. */
struct BandPass {
    // The last two inputs and outputs. One instance must serve a single voice from start to
    // finish, since sharing it would let one sound ring into another.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double in, double freq, double q, int rate)
    {
        // Coefficients are worked out anew for each sample, which lets callers glide the
        // frequency. It is capped at 0.45 of the rate, so 9922 Hz at a rate of 22050, and the low
        // limit on q keeps alpha finite.
        const double w0 = 2 * Pi * std::min(freq, rate * 0.45) / rate;
        const double alpha = std::sin(w0) / (2 * std::max(q, 0.3));
        const double a0 = 1 + alpha;
        const double b0 = alpha / a0;
        const double b2 = -alpha / a0;
        const double a1 = -2 * std::cos(w0) / a0;
        const double a2 = (1 - alpha) / a0;
        // The middle input coefficient of this filter is zero, which is why x1 is stored but not
        // used in the sum.
        const double y = b0 * in + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A one-pole smoother that moves its output part of the way towards the input at each sample. Like
// BandPass it carries state, so each voice needs its own.
struct LowPass {
    double y = 0;
    double Run(double in, double freq, int rate)
    {
        // The share lies between 0 and 1 for any positive frequency, so the output cannot
        // overshoot. At a rate of 44100, 1500 Hz gives about 0.19.
        const double a = 1.0 - std::exp(-2.0 * Pi * freq / rate);
        y += a * (in - y);
        return y;
    }
};

double Saw(double phase)
{
    // A few harmonics are enough for a soft brass tone without aliasing.
    double s = 0;
    for (int k = 1; k <= 8; ++k)
        s += std::sin(phase * k) / k;
    // The eight harmonics peak at about 1.67 together; the factor brings that to roughly 0.92.
    return s * 0.55;
}

// Scales so that the loudest sample reaches `peak`: if the maximum is 0.4 and the peak 0.8, all
// samples double. Values that are not finite become silence first, as one of them would spoil the
// scaling.
void Normalise(std::vector<float>& s, float peak)
{
    float m = 0;
    for (float& v : s) {
        if (!std::isfinite(v))
            v = 0;
        m = std::max(m, std::fabs(v));
    }
    // A silent buffer is left alone; scaling it would divide by zero.
    if (m <= 0)
        return;
    for (float& v : s)
        v = v / m * peak;
}

/** A gentle room: a few feedback delays mixed in. */
void Room(std::vector<float>& s, int rate, double amount)
{
    // The delays in samples, for instance 639 for the first at a rate of 22050. Their uneven
    // lengths keep the echoes from falling together.
    const int taps[] = {int(0.029 * rate), int(0.037 * rate), int(0.043 * rate)};
    std::vector<float> out(s);
    for (int t : taps) {
        std::vector<float> buf(s.size(), 0.0f);
        for (size_t i = 0; i < s.size(); ++i) {
            // Each delay feeds back on itself at 0.45, so its echoes arrive at 1, 0.45, 0.2 and so
            // on of the dry sound. Only the echoes are added to the output, which already holds
            // the dry sound. The length stays fixed, so a tail past the end is cut.
            const float fb = i >= size_t(t) ? buf[i - size_t(t)] : 0.0f;
            buf[i] = s[i] + fb * 0.45f;
            out[i] += float(amount / 3.0) * (i >= size_t(t) ? buf[i - size_t(t)] : 0.0f);
        }
    }
    s.swap(out);
}

/** A drum hit: a pitched body that drops, plus a noise snap. */
void AddDrum(std::vector<float>& s, int rate, double at, double pitch, double body, double snap, double decay,
             Noise& noise)
{
    // The hit is added to what the buffer already holds, so hits may overlap, and anything past
    // the end is dropped. The start time must not be negative, as it becomes an unsigned index.
    const size_t start = size_t(at * rate);
    // After six decay times the level is down to about 0.25 percent, so stopping there is not
    // heard.
    const size_t len = size_t(decay * 6 * rate);
    double phase = 0;
    BandPass bp;
    for (size_t i = 0; i < len && start + i < s.size(); ++i) {
        const double t = double(i) / rate;
        const double env = std::exp(-t / decay);
        // The pitch starts at 2.5 times its target and settles quickly: a 90 Hz drum begins at 225
        // Hz and is near 140 Hz after 25 ms.
        const double f = pitch * (1.0 + 1.5 * std::exp(-t * 40));
        // The phase is summed step by step because the frequency changes; multiplying time by the
        // current frequency would bend the pitch wrongly.
        phase += 2 * Pi * f / rate;
        const double n = bp.Run(noise.Next(), 3000, 0.8, rate);
        s[start + i] += float(env * (body * std::sin(phase) + snap * n * std::exp(-t / (decay * 0.6))));
    }
}

std::vector<float> Click(int n, int rate)
{
    std::vector<float> s(size_t(n), 0.0f);
    Noise noise(1);
    BandPass bp;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // After 10 ms the level is already down to about 17 percent, which makes this a tick and
        // not a tone.
        const double env = std::exp(-t * 180);
        s[size_t(i)] = float(env * (0.6 * std::sin(2 * Pi * 2100 * t) + 0.7 * bp.Run(noise.Next(), 4200, 1.5, rate)));
    }
    return s;
}

std::vector<float> Swoosh(int n, int rate, double f0, double f1, uint32_t seed)
{
    std::vector<float> s(size_t(n), 0.0f);
    Noise noise(seed);
    BandPass bp;
    for (int i = 0; i < n; ++i) {
        const double u = double(i) / n;
        // The power moves the loudest point forward, to just under a third of the way, for a quick
        // rise and a longer fall.
        const double env = std::sin(Pi * std::pow(u, 0.6)) * (1.0 - u * 0.3);
        // The centre glides by equal ratios, which sounds even to the ear: from 3200 to 500 Hz it
        // passes about 1265 Hz at half time. Both frequencies must be above zero.
        const double f = f0 * std::pow(f1 / f0, u);
        s[size_t(i)] = float(env * bp.Run(noise.Next(), f, 2.5, rate));
    }
    return s;
}

std::vector<float> FormClose(int n, int rate)
{
    std::vector<float> s = Swoosh(n, rate, 3200, 500, 2);
    Noise noise(3);
    // The thud lands at 72 percent of the length, while the swoosh is fading, so its timing
    // follows the requested duration.
    AddDrum(s, rate, double(n) / rate * 0.72, 90, 0.5, 0.2, 0.04, noise);
    return s;
}

std::vector<float> Jet(int n, int rate)
{
    std::vector<float> s(size_t(n), 0.0f);
    Noise noise(4);
    BandPass roar;
    LowPass lp;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double u = double(i) / n;
        // Passing overhead: loud in the middle, the whine falling as it goes past.
        const double env = std::exp(-std::pow((u - 0.45) / 0.28, 2));
        // The whine falls from about 3290 Hz to 1500 Hz and passes 2400 Hz at 45 percent of the
        // length, exactly where the envelope is loudest.
        const double whine = 2400 - 900 * std::tanh((u - 0.45) * 6);
        phase += 2 * Pi * whine / rate;
        // The roar's centre rises with the loudness, up to 1200 Hz, so the nearest point also
        // sounds brightest.
        const double r = roar.Run(noise.Next(), 500 + 700 * env, 0.7, rate);
        s[size_t(i)] = float(env * (0.9 * lp.Run(r, 1500, rate) + 0.12 * std::sin(phase)));
    }
    return s;
}

std::vector<float> DrumRoll(int n, int rate, bool heavy)
{
    std::vector<float> s(size_t(n), 0.0f);
    Noise noise(heavy ? 6 : 5);
    const double seconds = double(n) / rate;
    if (heavy) {
        // A steady rumble of toms that loops without a seam: constant rate, no swell.
        const double step = 0.075;
        for (double t = 0; t < seconds - 0.05; t += step) {
            const double accent = (std::fmod(t, step * 4) < step * 0.5) ? 1.0 : 0.6;
            AddDrum(s, rate, t, 70 + 15 * noise.Uniform(), 0.7 * accent, 0.25, 0.06, noise);
        }
    } else {
        // A snare roll swelling to a final hit and cymbal.
        const double rollEnd = seconds - 0.9;
        // The last 0.9 seconds belong to the final hit and cymbal, so the sound has to be longer
        // than that: 3 seconds give a roll of 2.1.
        for (double t = 0; t < rollEnd; t += 0.045) {
            const double swell = 0.45 + 0.55 * (t / rollEnd);
            AddDrum(s, rate, t, 190, 0.25 * swell, 1.0 * swell, 0.035, noise);
        }
        AddDrum(s, rate, rollEnd + 0.02, 60, 0.7, 0.4, 0.15, noise);
        BandPass bp;
        // The cymbal starts on the same sample as the final hit, so that the two are heard as one
        // stroke.
        const size_t start = size_t((rollEnd + 0.02) * rate);
        for (size_t i = start; i < s.size(); ++i) {
            const double t = double(i - start) / rate;
            s[i] += float(0.3 * std::exp(-t * 3.0) * bp.Run(noise.Next(), 7000, 0.6, rate));
        }
    }
    Room(s, rate, 0.4);
    return s;
}

// Adds one note into the buffer, cut at its end. Brass holds its level for the whole duration,
// while a bell dies away from the start; both get a 20 ms rise and an 80 ms release so that no
// note clicks.
void AddTone(std::vector<float>& s, int rate, double at, double dur, double freq, double amp, bool brass,
             double vibrato = 0.0)
{
    const size_t start = size_t(at * rate);
    const size_t len = size_t(dur * rate);
    double phase = 0;
    LowPass lp;
    for (size_t i = 0; i < len && start + i < s.size(); ++i) {
        const double t = double(i) / rate;
        const double attack = std::min(1.0, t / 0.02);
        const double release = std::min(1.0, (dur - t) / 0.08);
        const double env = attack * std::max(0.0, release) * (brass ? 1.0 : std::exp(-t * 3.0));
        const double f = freq * (1.0 + vibrato * std::sin(2 * Pi * 5.5 * t));
        phase += 2 * Pi * f / rate;
        double v;
        if (brass)
            v = lp.Run(Saw(phase), 800 + 2600 * std::min(1.0, t / 0.12), rate);
        else  // a bell: two inharmonic partials
            v = std::sin(phase) + 0.4 * std::sin(phase * 2.76) * std::exp(-t * 6);
        s[start + i] += float(amp * env * v);
    }
}

// Twelve steps double the frequency: -12 gives 220 Hz and 3 gives about 523 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::vector<float> Scandal(int n, int rate)
{
    // Dun, dun... dunnn: a low brass stab falling a semitone, over a timpani.
    std::vector<float> s(size_t(n), 0.0f);
    Noise noise(7);
    // Semitones from A4: a major chord on about 165 Hz, and below it the same chord with each note
    // one semitone lower.
    const int chord1[] = {-17, -13, -10};
    const int chord2[] = {-18, -14, -11};
    for (int k : chord1) {
        AddTone(s, rate, 0.0, 0.28, Note(k), 0.3, true);
        AddTone(s, rate, 0.36, 0.28, Note(k), 0.3, true);
    }
    for (int k : chord2)
        AddTone(s, rate, 0.75, 1.0, Note(k), 0.35, true, 0.01);
    AddDrum(s, rate, 0.0, 55, 0.8, 0.2, 0.12, noise);
    AddDrum(s, rate, 0.36, 55, 0.8, 0.2, 0.12, noise);
    AddDrum(s, rate, 0.75, 50, 1.0, 0.3, 0.25, noise);
    Room(s, rate, 0.5);
    return s;
}

std::vector<float> Jingle(int n, int rate)
{
    // A bright four-note bell jingle and a final chord.
    std::vector<float> s(size_t(n), 0.0f);
    // A rising major chord, C, E, G and the C above, which the closing chord repeats all at once.
    const int notes[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        AddTone(s, rate, i * 0.12, 0.4, Note(notes[i]), 0.35, false);
    for (int k : {3, 7, 10, 15})
        AddTone(s, rate, 0.55, 0.65, Note(k), 0.22, false);
    Room(s, rate, 0.35);
    return s;
}

std::vector<float> Fanfare(int n, int rate)
{
    // A short trumpet call: G G G C (held), in brass with a little vibrato.
    std::vector<float> s(size_t(n), 0.0f);
    // The three arrays belong together: start, duration and pitch of each note. The first notes
    // stop about 30 ms before the next begins, which keeps the repeated G from merging into one.
    const double t0[] = {0.0, 0.16, 0.32, 0.5};
    const double d[] = {0.13, 0.13, 0.15, 0.85};
    const int k[] = {-2, -2, -2, 3};
    for (int i = 0; i < 4; ++i) {
        AddTone(s, rate, t0[i], d[i], Note(k[i]), 0.4, true, i == 3 ? 0.012 : 0.0);
        // A quieter copy an octave below gives the trumpet some body.
        AddTone(s, rate, t0[i], d[i], Note(k[i] - 12), 0.15, true);
    }
    Noise noise(8);
    AddDrum(s, rate, 0.5, 180, 0.1, 0.5, 0.05, noise);
    Room(s, rate, 0.4);
    return s;
}

std::vector<float> Paper(int n, int rate)
{
    std::vector<float> s(size_t(n), 0.0f);
    Noise noise(9);
    BandPass bp;
    double crackle = 0;
    for (int i = 0; i < n; ++i) {
        const double u = double(i) / n;
        // The chance applies to each sample, about 88 crackles a second at a rate of 22050, and
        // each loses half its strength in some 173 samples. Another rate therefore changes the
        // texture.
        if (noise.Uniform() < 0.004)
            crackle = 0.6 + 0.4 * noise.Uniform();
        crackle *= 0.996;
        const double env = std::sin(Pi * u);
        // A crackle raises both the loudness and the filter's centre, towards 5000 Hz, so it
        // stands out as a sharper rustle.
        s[size_t(i)] = float(env * (0.25 + crackle) * bp.Run(noise.Next(), 2500 + 2500 * crackle, 0.9, rate));
    }
    return s;
}

std::vector<float> Cheer(int n, int rate)
{
    std::vector<float> s(size_t(n), 0.0f);
    Noise noise(10);
    // The crowd: many voices, each a noise band gliding like a shout.
    for (int v = 0; v < 18; ++v) {
        BandPass bp;
        // Start, pitch and length are drawn from the one noise stream, so the voices spread out
        // but come out the same in every build.
        const double startT = noise.Uniform() * 0.3;
        const double f0 = 350 + 500 * noise.Uniform();
        const double lenT = 1.2 + 1.2 * noise.Uniform();
        const size_t a = size_t(startT * rate);
        const size_t len = size_t(lenT * rate);
        for (size_t i = 0; i < len && a + i < s.size(); ++i) {
            const double t = double(i) / rate;
            // A shout rises for 0.15 seconds, holds until 0.5 and then dies away.
            const double env = std::min(1.0, t / 0.15) * std::exp(-std::max(0.0, t - 0.5) * 1.6);
            // The voice number offsets the glide, so the shouts do not all rise and fall together.
            const double f = f0 * (1.0 + 0.3 * std::sin(t * 3.0 + v));
            s[a + i] += float(0.18 * env * bp.Run(noise.Next(), f, 6.0, rate));
        }
    }
    // Applause: dense little claps that thin out.
    for (double t = 0.1; t < double(n) / rate - 0.1; t += 0.004 + 0.01 * noise.Uniform()) {
        // The share of claps kept falls with time: about 94 percent at the start and 30 percent
        // after two seconds.
        const double density = std::exp(-t * 0.6);
        if (noise.Uniform() > density)
            continue;
        const size_t a = size_t(t * rate);
        // A fresh filter for each clap keeps the ringing of the last one out of it.
        BandPass bp;
        for (size_t i = 0; i < size_t(0.012 * rate) && a + i < s.size(); ++i) {
            const double tt = double(i) / rate;
            s[a + i] += float(0.35 * std::exp(-tt * 400) * bp.Run(noise.Next(), 1800 + 900 * noise.Uniform(), 1.2, rate));
        }
    }
    // Fade out at the end.
    for (int i = 0; i < n; ++i) {
        const double u = double(i) / n;
        if (u > 0.8)
            s[size_t(i)] *= float((1.0 - u) / 0.2);
    }
    Room(s, rate, 0.5);
    return s;
}

}  // namespace

// Each generator gets the sample count and fills exactly that many; levelling and the closing fade
// happen here, so generators need not watch their peaks. An unknown id returns an empty vector
// with `error` set.
std::vector<float> MakeSound(const QString& id, int milliseconds, int rate, QString& error)
{
    // The product is formed in 64 bits, as a minute at a rate of 44100 would already overflow an
    // int before the division.
    const int n = int(int64_t(milliseconds) * rate / 1000);
    std::vector<float> s;
    if (id == "click")
        s = Click(n, rate);
    else if (id == "form_close")
        s = FormClose(n, rate);
    else if (id == "jet")
        s = Jet(n, rate);
    else if (id == "drum_roll")
        s = DrumRoll(n, rate, false);
    else if (id == "drum_roll_heavy")
        s = DrumRoll(n, rate, true);
    else if (id == "scandal")
        s = Scandal(n, rate);
    else if (id == "ads")
        s = Jingle(n, rate);
    else if (id == "crusaders")
        s = Fanfare(n, rate);
    else if (id == "paper")
        s = Paper(n, rate);
    else if (id == "cheer")
        s = Cheer(n, rate);
    else {
        error = "no synthesis for sound " + id;
        return {};
    }
    s.resize(size_t(n), 0.0f);
    // Levelling follows the generator because layered voices and echoes may exceed 1. The click is
    // kept quieter than the rest.
    Normalise(s, id == "click" ? 0.6f : 0.8f);
    // Short fades so no sound starts or stops with a pop (the looping roll keeps its edges).
    if (id != "drum_roll_heavy") {
        // Five milliseconds, or a quarter of a very short sound. If this comes to zero the loop
        // does not run, so the division by it cannot happen.
        const int fade = std::min(n / 4, rate / 200);
        for (int i = 0; i < fade; ++i) {
            // Counts back from the end: the last sample becomes 0 and earlier ones keep more and
            // more of their level.
            s[size_t(n - 1 - i)] *= float(i) / fade;
        }
    }
    return s;
}

}  // namespace assetgen
