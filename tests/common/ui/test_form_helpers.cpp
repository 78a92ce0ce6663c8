/*
 * Exercises the helpers that prepare and arrange widgets: cutting captions, applying the read-only
 * state, help labels, radio and check groups, spin box limits, alignment, focus and text
 * measurement. Every test runs in a fixture that resets the size records before and after it, so
 * the helpers start from the same screen figures. The tests build small widget trees, call the
 * helpers directly and read the resulting widget state. Where a helper gets a class it does not
 * handle, the proof is a recorded message together with a neutral return value.
 */
#include "common/forms/form_sizes.h"
#include "common/ui/form_helpers.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

class FormHelpers : public testing::Test {
protected:
    // The records are filled with a screen size here and zeroed in TearDown, so figures from one
    // test do not reach the next.
    void SetUp() override { resetFormSizeRecs(1920, 1080); }
    void TearDown() override { resetFormSizeRecs(0, 0); }
};

// A small dialog: two edits, a help button (tagged with its topic), OK and Cancel.
struct SmallDialog {
    // Has to stay the first member: the initializers below take its address as parent, and members
    // are constructed in declaration order. The dialog owns the controls, so the raw pointers need
    // no delete.
    QDialog dlg;
    QLineEdit* name = new QLineEdit(&dlg);
    QLineEdit* city = new QLineEdit(&dlg);
    QPushButton* help = new QPushButton("Help", &dlg);
    QPushButton* ok = new QPushButton("OK", &dlg);
    QPushButton* cancel = new QPushButton("Cancel", &dlg);
    SmallDialog() {
        fmSetTag(help, 2150);
        // The caret lets the same dialog also show that fmInitFormControls cuts the caption.
        dlg.setWindowTitle("Edit Defaults ^ design note");
    }
};

}  // namespace

TEST_F(FormHelpers, CaptionIsCutAtTheCaret) {
    // The first caret counts and the rest is trimmed: "  a  ^b^c" gives "a". A caret at the start
    // leaves an empty title, and a caption without one stays whole.
    struct Case {
        const char* caption;
        const char* shown;
    } cases[] = {{"x ^ note", "x"}, {"^x", ""}, {"No caret", "No caret"}, {"  a  ^b^c", "a"}};
    for (const auto& c : cases) {
        QDialog d;
        d.setWindowTitle(c.caption);
        fmTrimCaptionAtCaret(&d);
        EXPECT_EQ(d.windowTitle(), QString(c.shown)) << c.caption;
    }
}

TEST_F(FormHelpers, CloudReadOnlyDisablesTheInputsOfDialogsMadeAfterwards) {
    // Prepared while the flag is still off. The checks at the end show that switching the flag on
    // later does not reach back to a dialog that has already been prepared.
    SmallDialog before;
    fmInitFormControls(&before.dlg);
    CloudReadOnly = true;
    SmallDialog after;
    fmInitFormControls(&after.dlg);

    EXPECT_EQ(after.dlg.windowTitle(), "Edit Defaults");
    for (QLineEdit* ed : {after.name, after.city}) {
        EXPECT_FALSE(ed->isEnabled());
        EXPECT_TRUE(ed->isReadOnly());
    }
    // The tagged help button is disabled along with the edits, while OK and Cancel stay usable so
    // that the dialog can still be closed.
    EXPECT_FALSE(after.help->isEnabled());
    EXPECT_TRUE(after.ok->isEnabled());
    EXPECT_TRUE(after.cancel->isEnabled());

    EXPECT_TRUE(before.name->isEnabled());
    EXPECT_FALSE(before.name->isReadOnly());
    EXPECT_TRUE(before.help->isEnabled());
}

TEST_F(FormHelpers, HelpLabelsAndDesignTimeControls) {
    QDialog d;
    auto* help = new QLabel("Rate", &d);
    // An ordinary non-zero tag makes a label a help label, while fmDesignTimeTag gets a control
    // hidden, whether it is a label or an edit.
    fmSetTag(help, 77);
    auto* plain = new QLabel("Plain", &d);
    auto* designLbl = new QLabel("design", &d);
    fmSetTag(designLbl, fmDesignTimeTag);
    auto* designEd = new QLineEdit(&d);
    fmSetTag(designEd, fmDesignTimeTag);
    QList<int> opened;
    commonServices().upward.showHelpNum = [&](int n) { opened << n; };

    fmInitFormControls(&d);
    EXPECT_EQ(help->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_NE(plain->cursor().shape(), Qt::WhatsThisCursor);
    // The dialog is not shown, so isVisible() would be false for every child. isHidden() tells the
    // controls hidden on purpose from the others.
    EXPECT_TRUE(designLbl->isHidden());
    EXPECT_TRUE(designEd->isHidden());
    EXPECT_FALSE(help->isHidden());

    // A release without a press is enough to open the help. sendEvent delivers it synchronously,
    // so the label's tag, 77, is in the list on return.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(help, &release);
    EXPECT_EQ(opened, QList<int>{77});
}

TEST_F(FormHelpers, RadioAndCheckGroups) {
    QWidget w;
    QList<QRadioButton*> radios{new QRadioButton("a", &w), new QRadioButton("b", &w), new QRadioButton("c", &w)};
    // Radio buttons under one parent exclude each other by default. With that off, the checked
    // state comes from the helper and not from Qt.
    for (auto* r : radios)
        r->setAutoExclusive(false);
    // Index 0 stands both for "none checked" and for "the first is checked", so a caller cannot
    // tell the two apart by the result.
    EXPECT_EQ(fmGetCheckedRadioIndex(radios), 0);  // none checked
    fmCheckRadioBtnArr(2, radios);
    EXPECT_EQ(fmGetCheckedRadioIndex(radios), 2);
    fmCheckRadioBtnArr(9, radios);  // past the end: nothing
    EXPECT_EQ(fmGetCheckedRadioIndex(radios), 2);
    fmColorCheckedRadioArr(radios, Qt::red);
    EXPECT_EQ(radios[2]->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(radios[0]->palette().color(QPalette::WindowText), QColor(Qt::black));

    // A box counts for fmAnyCheckedArr when it is both checked and enabled, so the same checked
    // box gives false, then true once it is enabled again.
    QList<QCheckBox*> boxes{new QCheckBox(&w), new QCheckBox(&w)};
    EXPECT_FALSE(fmAnyCheckedArr(boxes));
    boxes[1]->setChecked(true);
    boxes[1]->setEnabled(false);
    EXPECT_FALSE(fmAnyCheckedArr(boxes));  // checked but disabled
    boxes[1]->setEnabled(true);
    EXPECT_TRUE(fmAnyCheckedArr(boxes));
    fmSetCheckedArr(false, boxes);
    EXPECT_FALSE(boxes[1]->isChecked());
}

TEST_F(FormHelpers, SpinBoxRangeFromTheTypedText) {
    QSpinBox spin;
    // Wider than the 1 to 40 passed to the helper, so that the clamping seen below is the helper's
    // work and not the spin box's own.
    spin.setRange(-1000, 1000);
    bool busy = false;
    struct Case {
        const char* typed;
        // Above the range gives the upper limit (55 becomes 40), below it the lower (-3 becomes
        // 1), and an empty text also ends at the lower limit.
        int shown;
    } cases[] = {{"55", 40}, {"-3", 1}, {"12", 12}, {"", 1}};
    for (const auto& c : cases) {
        // The typed text is put into the spin box's inner line edit, as that is where the keyboard
        // would leave it.
        auto* ed = spin.findChild<QLineEdit*>();
        ed->setText(c.typed);
        fmCheckSpinBoxRange(&spin, busy, 1, 40);
        EXPECT_EQ(spin.value(), c.shown) << c.typed;
        EXPECT_EQ(spin.text(), QString::number(c.shown)) << c.typed;
        // The flag guards against re-entry while the helper writes back, so it must be released on
        // return or later calls would do nothing.
        EXPECT_FALSE(busy);
    }
    busy = true;  // a write-back in progress: nothing happens
    spin.findChild<QLineEdit*>()->setText("99");
    fmCheckSpinBoxRange(&spin, busy, 1, 40);
    EXPECT_EQ(spin.text(), "99");
}

TEST_F(FormHelpers, RightAlignSkipsHiddenControlsWithoutOverlap) {
    QWidget parent;
    parent.resize(400, 50);
    QList<QWidget*> ctrls;
    for (int w : {100, 50, 75}) {
        auto* b = new QPushButton(&parent);
        b->resize(w, 25);
        ctrls << b;
    }
    // Placement runs from the right edge, with the last control outermost and 6 pixels between
    // neighbours: 400 - 6 - 75 = 319, then 319 - 6 - 50 = 263, then 263 - 6 - 100 = 157.
    fmRightAlignArr(&parent, ctrls);
    EXPECT_EQ(ctrls[2]->x(), 319);
    EXPECT_EQ(ctrls[1]->x(), 263);
    EXPECT_EQ(ctrls[0]->x(), 157);

    // The hidden button gives up its place and its gap: 319 - 6 - 100 = 213. The parent is not
    // shown either, so "hidden" here must mean hidden explicitly.
    ctrls[1]->hide();
    fmRightAlignArr(&parent, ctrls);
    EXPECT_EQ(ctrls[2]->x(), 319);
    EXPECT_EQ(ctrls[0]->x(), 213);
    EXPECT_LE(ctrls[0]->x() + ctrls[0]->width(), ctrls[2]->x());

    for (auto* c : ctrls)
        c->hide();
    // A position the alignment would not produce, so an unwanted move would show.
    ctrls[0]->move(5, 0);
    fmRightAlignArr(&parent, ctrls);  // none visible: nothing moves
    EXPECT_EQ(ctrls[0]->x(), 5);
}

TEST_F(FormHelpers, GeometryHelpers) {
    QDialog form;
    form.move(40, 100);
    auto* ctrl = new QWidget(&form);
    ctrl->setGeometry(30, 10, 80, 22);
    int x = 0, y = 0;
    // x is 40 + 30 = 70. y is 100 + 10 + 22 = 132 plus the title bar height of 20, giving 152.
    fmGetScreenPosBelowCtrl(&form, ctrl, x, y);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 152);
    EXPECT_EQ(fmGetTitleBarHeight(&form), 20);
    EXPECT_EQ(fmGetPixelAdjust(), 1);

    form.resize(300, 200);
    // Half the size is added to the position, without the title bar: 40 + 150 = 190 and 100 + 100
    // = 200.
    fmGetFormCenter(&form, x, y);
    EXPECT_EQ(x, 190);
    EXPECT_EQ(y, 200);
    EXPECT_GT(fmGetScreenPixelWidth(), 0);
    fmCenterFormOnScreen(&form);
    EXPECT_EQ(form.x(), fmGetScreenPixelWidth() / 2 - 150);

    auto* ref = new QWidget(&form);
    ref->setGeometry(10, 0, 200, 20);
    auto* a = new QWidget(&form);
    a->resize(50, 20);
    // Right edges are matched: the reference ends at 10 + 200 = 210, so the 50 wide control starts
    // at 160.
    fmAlignRightToCtrl(ref, {a});
    EXPECT_EQ(a->x() + a->width(), 210);
    // The numbers are offsets, not a target position: 160 + 5 = 165 and 0 + 7 = 7.
    fmMoveCtrlArr(5, 7, {a});
    EXPECT_EQ(a->pos(), QPoint(165, 7));
}

TEST_F(FormHelpers, EnablingGroupsSetsCursorsAndReadOnly) {
    QWidget w;
    auto* ed = new QLineEdit(&w);
    auto* lbl = new QLabel("x", &w);
    auto* radio = new QRadioButton(&w);
    // A null entry in the list is tolerated and the controls before it are still handled.
    fmDisableArr({ed, lbl, radio, nullptr});
    EXPECT_FALSE(ed->isEnabled());
    EXPECT_TRUE(ed->isReadOnly());
    EXPECT_EQ(ed->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(lbl->isEnabled());
    EXPECT_EQ(radio->cursor().shape(), Qt::ForbiddenCursor);
    fmEnableArr({ed, lbl, radio});
    EXPECT_TRUE(ed->isEnabled());
    EXPECT_FALSE(ed->isReadOnly());
    // Enabling does more than remove the forbidden cursor: an edit gets its text cursor back.
    EXPECT_EQ(ed->cursor().shape(), Qt::IBeamCursor);
    EXPECT_NE(radio->cursor().shape(), Qt::ForbiddenCursor);

    fmHideArr({ed, lbl});
    EXPECT_TRUE(ed->isHidden());
    fmShowArr({ed});
    EXPECT_FALSE(ed->isHidden());
}

TEST_F(FormHelpers, WrongClassesAreReportedNeverACrash) {
    QWidget w;
    auto* lbl = new QLabel("x", &w);
    auto* btn = new QPushButton("b", &w);
    // The button is the wrong class and comes first, which shows that the helper reports it and
    // carries on with the label behind it.
    fmSetStrikeOutFontArr({btn, lbl});
    EXPECT_TRUE(lbl->font().strikeOut());
    EXPECT_TRUE(testMessages().has("Error: fmSetStrikeOutFontArr, invalid control type"));
    fmSetNormalFontArr({lbl, btn});
    EXPECT_FALSE(lbl->font().strikeOut());
    EXPECT_TRUE(testMessages().has("Error: fmSetNormalFontArr, invalid control type"));

    auto* box = new QCheckBox(&w);
    // A check box is outside the classes these getters handle. They report it and return 0, which
    // a caller may use without a further check.
    EXPECT_EQ(fmGetHelpContext(box), 0);
    EXPECT_TRUE(testMessages().has("Error: Debug: fmGetHelpContext, invalid Obj type"));
    EXPECT_EQ(fmCreateCanvasLbl(lbl), nullptr);
    EXPECT_TRUE(testMessages().has("Error: fmCreateCanvasLbl, invalid control "));
    EXPECT_EQ(fmGetCtrlTextWidth(box), 0);
    EXPECT_TRUE(testMessages().has("Error: fmGetCtrlTextWidth, invalid Obj"));
    EXPECT_EQ(fmGetCtrlTextHeight(box), 0);
    EXPECT_TRUE(testMessages().has("Error: fmGetCtrlTextHeight, invalid Obj"));
}

TEST_F(FormHelpers, HelpContextOfControls) {
    QWidget w;
    auto* lbl = new QLabel(&w);
    fmSetTag(lbl, 12);
    fmSetHelpContext(lbl, 99);  // labels take their tag
    EXPECT_EQ(fmGetHelpContext(lbl), 12);
    auto* btn = new QPushButton(&w);
    fmSetTag(btn, 5);
    // Until a help context is set, a button falls back to its tag. A label keeps using its tag
    // even after fmSetHelpContext.
    EXPECT_EQ(fmGetHelpContext(btn), 5);
    fmSetHelpContext(btn, 7);
    EXPECT_EQ(fmGetHelpContext(btn), 7);
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(FormHelpers, FocusOnlyVisibleEnabledControlsOfTheKnownClasses) {
    QDialog d;
    auto* ed = new QLineEdit(&d);
    auto* ed2 = new QLineEdit(&d);
    d.show();
    // hasFocus() is true only in the active window, so the dialog has to be shown and activated
    // before focus can be checked.
    QApplication::setActiveWindow(&d);
    fmSetFocus(ed2);
    EXPECT_TRUE(ed2->hasFocus());
    ed->setEnabled(false);
    fmSetFocus(ed);
    EXPECT_FALSE(ed->hasFocus());
    fmSetFocus(nullptr);
    ed2->setText("abcdef");
    ed2->selectAll();
    fmEditCaretToEnd(ed2);
    EXPECT_FALSE(ed2->hasSelectedText());
    EXPECT_EQ(ed2->cursorPosition(), 6);
}

TEST_F(FormHelpers, MeasuringTexts) {
    QWidget w;
    auto* btn = new QPushButton("Save", &w);
    btn->setFont(fmArialFont(13));
    EXPECT_GT(fmGetCtrlTextWidth(btn), 10);
    EXPECT_GT(fmGetCtrlTextHeight(btn), 10);
    QLabel* measure = fmCreateCanvasLbl(btn);
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->font(), btn->font());
    EXPECT_TRUE(measure->isHidden());
    // The measuring label belongs to the caller, who deletes it after use.
    delete measure;
    EXPECT_EQ(fmArialFont(12).pixelSize(), 12);
}
