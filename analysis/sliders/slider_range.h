#pragma once
// The arithmetic of a what-if slider's track bar. A track bar runs from 0 to
// its maximum in steps of 1; the variable's value at position p is
// p x Mult + Min. No widget header: the rows put the result on their bars.

struct TSliderRange {
    double Min = 0;    // the variable's value at position 0
    double Mult = 0;   // the change of the value per step
    int TrackMax = 0;  // the track bar's maximum (its minimum is 0)
    int Thumb = 0;     // the thumb's position for the initial value
};

inline constexpr int SliderTrackSteps = 400;

// A range from half to one and a half times v (each end truncated to a whole
// number, 0 beyond +-1e12), the thumb in the middle. When the ends meet the
// bar has one step and its value is always Min.
TSliderRange CenteredSliderRange(double v);

// A range with fixed bounds lo..hi: Mult = (hi - lo) / 400, Min 0, the thumb
// at v / Mult truncated and kept on the bar (a value outside the bounds puts
// the thumb at the nearer end; the value itself is not changed).
TSliderRange BoundedSliderRange(double lo, double hi, double v);

// p x Mult + Min.
double SliderValueAtPos(double min, double mult, int pos);
