#include "analysis/sliders/slider_range.h"

#include "common/math/numeric.h"

#include <algorithm>

namespace {

// Guards the truncations against a quotient such as 0.3 / 0.1 coming out a
// hair below the whole number it stands for.
constexpr double TruncSlack = 1e-9;

}  // namespace

TSliderRange CenteredSliderRange(double v) {
    TSliderRange r;
    const double max = maSafeTrunc(v * 1.5);
    r.Min = maSafeTrunc(v * 0.5);
    r.Mult = (max - r.Min) / SliderTrackSteps;
    r.TrackMax = r.Mult > 0 ? maSafeTrunc((max - r.Min) / r.Mult + TruncSlack) : 1;
    r.Thumb = r.TrackMax / 2;
    return r;
}

TSliderRange BoundedSliderRange(double lo, double hi, double v) {
    TSliderRange r;
    r.Mult = (hi - lo) / SliderTrackSteps;
    if (r.Mult > 0) {
        r.TrackMax = maSafeTrunc((hi - lo) / r.Mult + TruncSlack);
        r.Thumb = std::clamp(maSafeTrunc(v / r.Mult + TruncSlack), 0, r.TrackMax);
    }
    return r;
}

double SliderValueAtPos(double min, double mult, int pos) { return pos * mult + min; }
