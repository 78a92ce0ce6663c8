/*
 * Holds the main window's size figures in two global records and turns them into rectangles for
 * dialogs. fmInitFormSizeRecs supplies the initial and minimum sizes, then fmUpdateResizeRatios
 * folds every reported size into running ratios and records the caps and the centre, which
 * fmScaledDialogRect reads back. The initial sizes have to be in place before the first resize is
 * reported, because the first ratio step divides by them. A stored size travels separately through
 * the user's ini file and is accepted or refused by fmChooseMainFormSize.
 */
#include "common/forms/form_sizes.h"

#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/messages.h"
#include "common/reset_list.h"

#include <cmath>

TfmMaxMinFormSizeRec fmMaxMinFormSizeRec;
TfmResizeRec fmResizeRec;
bool fmSkipDialogSizing = false;
bool CloudReadOnly = false;

void resetFormSizeRecs(int screenWidth, int screenHeight) {
    fmMaxMinFormSizeRec = TfmMaxMinFormSizeRec{};
    fmResizeRec = TfmResizeRec{};
    fmResizeRec.UserResizedMainFmCenterX = screenWidth / 2;
    fmResizeRec.UserResizedMainFmCenterY = screenHeight / 2;
    fmSkipDialogSizing = false;
    CloudReadOnly = false;
}

void fmInitFormSizeRecs(int initWidth, int initHeight, int minWidth, int minHeight) {
    fmMaxMinFormSizeRec.fmInitMainFormWidth = initWidth;
    fmMaxMinFormSizeRec.fmInitMainFormHeight = initHeight;
    fmMaxMinFormSizeRec.fmMinMainFormWidth = minWidth;
    fmMaxMinFormSizeRec.fmMinMainFormHeight = minHeight;
    // Seeds the "before" size, so the first fmUpdateResizeRatios measures its change against the
    // initial size.
    fmResizeRec.UserResizedMainFmWidth = initWidth;
    fmResizeRec.UserResizedMainFmHeight = initHeight;
}

bool fmInitFormSizeRecsErrCheck() {
    // A width of 0 stands for "not initialised"; the other three fields are not looked at.
    if (fmMaxMinFormSizeRec.fmInitMainFormWidth != 0)
        return true;
    viErrorMsg(QStringLiteral("fmInitFormSizeRecsErrCheck;must be initialized by callingfmInitFormSizeRecs"));
    return false;
}

QSize fmChooseMainFormSize(int storedWidth, int storedHeight) {
    const auto& r = fmMaxMinFormSizeRec;
    // One dimension below its minimum rejects the pair: with a minimum of 400 x 300 and an initial
    // 830 x 662, a stored 1200 x 250 gives 830 x 662. A size equal to the minimum is accepted.
    if (storedWidth < r.fmMinMainFormWidth || storedHeight < r.fmMinMainFormHeight)
        return QSize(r.fmInitMainFormWidth, r.fmInitMainFormHeight);
    return QSize(storedWidth, storedHeight);
}

namespace {

// One step of a running ratio. Before any size is recorded the ratio starts
// over from the initial size, so that a zero never reaches a division.
float nextRatio(float ratio, int now, int before, int initial) {
    // The steps multiply out to current / initial: 830 to 1245 gives 1.5, then 1245 to 1660 gives
    // 1.5 * 1.333 = 2.0, which is 1660 / 830.
    if (before > 0)
        return ratio * (float(now) / float(before));
    if (initial > 0)
        return float(now) / float(initial);
    return ratio;
}

}  // namespace

void fmUpdateResizeRatios(int left, int top, int width, int height) {
    auto& r = fmResizeRec;
    // Both ratios must be worked out before the recorded size is overwritten below; otherwise each
    // factor would be width / width = 1.
    r.ResizeWidthRatio =
        nextRatio(r.ResizeWidthRatio, width, r.UserResizedMainFmWidth, fmMaxMinFormSizeRec.fmInitMainFormWidth);
    r.ResizeHeightRatio =
        nextRatio(r.ResizeHeightRatio, height, r.UserResizedMainFmHeight, fmMaxMinFormSizeRec.fmInitMainFormHeight);
    r.UserResizedMainFmWidth = width;
    r.UserResizedMainFmHeight = height;
    fmUpdateMainFormCenter(left, top, width, height);
    // Setting the caps is what turns dialog scaling on; fmUpdateMainFormCenter alone leaves them
    // untouched.
    r.MainFormWidth = width;
    r.MainFormHeight = height;
}

void fmUpdateMainFormCenter(int left, int top, int width, int height) {
    fmResizeRec.UserResizedMainFmCenterX = left + width / 2;
    fmResizeRec.UserResizedMainFmCenterY = top + height / 2;
}

namespace {

int scaledDimension(int design, float ratio, int cap) {
    if (cap <= 0)
        return design;  // the main window has not shown yet
    if (design > cap)
        return cap;
    const int scaled = int(std::trunc(ratio * float(design)));
    // A result over the cap falls back to the design size, not to the cap: design 900, ratio 1.5
    // and cap 1245 give 1350, so 900 is returned.
    return scaled <= cap ? scaled : design;
}

}  // namespace

QRect fmScaledDialogRect(int designWidth, int designHeight) {
    const auto& r = fmResizeRec;
    // Both caps have to be set; with just one of them, neither dimension is scaled.
    const bool capsSet = r.MainFormWidth > 0 && r.MainFormHeight > 0;
    const int w = capsSet ? scaledDimension(designWidth, r.ResizeWidthRatio, r.MainFormWidth) : designWidth;
    const int h = capsSet ? scaledDimension(designHeight, r.ResizeHeightRatio, r.MainFormHeight) : designHeight;
    return fmRectOnMainCenter(w, h);
}

QRect fmRectOnMainCenter(int width, int height) {
    return QRect(fmResizeRec.UserResizedMainFmCenterX - width / 2, fmResizeRec.UserResizedMainFmCenterY - height / 2,
                 width, height);
}

QRect fmRectInsideArea(const QRect& rect, const QRect& area) {
    if (area.isEmpty())
        return rect;
    // Cutting the size first guarantees that the moves below can fit the rectangle in. In an area
    // spanning x 0 to 1919, a rectangle at 1700 of width 400 ends at 2099, so it moves to end at
    // 1919 and starts at 1520.
    QRect r(rect.topLeft(), rect.size().boundedTo(area.size()));
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

bool fmReadMainFormSize(const QString& section, int& width, int& height) {
    // Zeroed before the folder check, so a failed read hands back 0 x 0, which
    // fmChooseMainFormSize refuses for any positive minimum.
    width = height = 0;
    if (!paCheckCreateUserIniPath())
        return false;
    IniFile ini(paGetUserIniPF());
    width = ini.readInteger(section, QStringLiteral("FormWidth"), 0);
    height = ini.readInteger(section, QStringLiteral("FormHeight"), 0);
    return true;
}

bool fmWriteFormSizeToIni(const QString& section, int width, int height) {
    if (!paCheckCreateUserIniPath())
        return false;
    IniFile ini(paGetUserIniPF());
    ini.writeInteger(section, QStringLiteral("FormWidth"), width);
    ini.writeInteger(section, QStringLiteral("FormHeight"), height);
    return ini.save();
}

namespace {
// Differs from resetFormSizeRecs in having no screen size to work with: the recorded centre stays
// at 0,0.
void resetFormSizeGlobals() {
    fmMaxMinFormSizeRec = TfmMaxMinFormSizeRec{};
    fmResizeRec = TfmResizeRec{};
    fmSkipDialogSizing = false;
    CloudReadOnly = false;
}
const ResetRegistration kResets{"formSizes", resetFormSizeGlobals};
}  // namespace
