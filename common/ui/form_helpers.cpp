/*
 * Supplies the shared handling of forms and their controls: preparing a form, placing it,
 * switching groups of controls, moving the focus and measuring text. fmInitFormControls is the
 * entry for a new form and calls the help, read-only, hiding and caption steps. Two dynamic
 * properties, tag and helpContext, carry numbers on the controls; the tag serves as help topic, as
 * hiding mark and as the switch that locks a button in read-only mode. The group routines accept
 * lists with nullptr entries and skip them.
 */
#include "common/ui/form_helpers.h"

#include "common/forms/form_sizes.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "common/services.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <cmath>

// --- Properties ------------------------------------------------------------

int fmTag(const QObject* obj) { return obj ? obj->property("tag").toInt() : 0; }
// The tag is a dynamic property, and an object that was never given one reads as 0. Zero therefore
// means "no tag" wherever tags are tested.
void fmSetTag(QObject* obj, int tag) {
    if (obj)
        obj->setProperty("tag", tag);
}
int fmHelpContextProp(const QObject* obj) { return obj ? obj->property("helpContext").toInt() : 0; }
void fmSetHelpContext(QObject* obj, int helpContext) {
    if (obj)
        obj->setProperty("helpContext", helpContext);
}

QFont fmArialFont(int pixelSize) {
    QFont f(QStringLiteral("Arial"));
    // The size is in pixels, not points, so the text keeps its height whatever the logical DPI of
    // the screen.
    f.setPixelSize(pixelSize);
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

namespace {

// Radio buttons and check boxes derive from QAbstractButton but don't count as buttons here;
// callers that want them name them separately.
bool isButton(const QObject* o) { return qobject_cast<const QPushButton*>(o) || qobject_cast<const QToolButton*>(o); }
bool isMemo(const QObject* o) { return qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o); }
// A plain panel: a QFrame or QWidget of that very class, not a window.
bool isPanel(const QObject* o) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w || w->isWindow())
        return false;
    // Comparing the meta objects demands the exact class, where a cast would also accept a QLabel,
    // which derives from QFrame. A subclass declared without Q_OBJECT reports its base's meta
    // object and so still counts as a panel.
    const QMetaObject* m = o->metaObject();
    return m == &QFrame::staticMetaObject || m == &QWidget::staticMetaObject;
}
bool isGrid(const QObject* o) { return qobject_cast<const QTableView*>(o) != nullptr; }
// Line edits that belong to a spin box or combo box are parts of that control.
bool isEditBox(const QObject* o) {
    if (!qobject_cast<const QLineEdit*>(o))
        return false;
    const QObject* p = o->parent();
    return !(qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p));
}

void setCursorOn(QWidget* w, Qt::CursorShape shape) {
    w->setCursor(shape);
    // The viewport is a widget of its own covering the content, and a cursor set on it would hide
    // the one set on the area.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        area->viewport()->setCursor(shape);
}

// The control's own default cursor: an I-beam over text, the arrow elsewhere.
void setDefaultCursorOn(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w)) {
        w->setCursor(Qt::IBeamCursor);
        return;
    }
    w->unsetCursor();
    // Both memo classes derive from QAbstractScrollArea, so the static cast holds. Their text is
    // drawn in the viewport, which is where the I-beam belongs.
    if (isMemo(w))
        static_cast<QAbstractScrollArea*>(w)->viewport()->setCursor(Qt::IBeamCursor);
}

void setEnabledCursor(QWidget* w, bool enabled) {
    if (enabled)
        setDefaultCursorOn(w);
    else
        setCursorOn(w, Qt::ForbiddenCursor);
}

// isHidden looks at the control's own state and not at its parents, so a control on a form that
// isn't shown yet can already count as visible. isVisible would give False for it.
bool isOwnVisible(const QObject* o) {
    if (const auto* w = qobject_cast<const QWidget*>(o))
        return !w->isHidden();
    if (const auto* a = qobject_cast<const QAction*>(o))
        return a->isVisible();
    return false;
}

bool isOwnEnabled(const QObject* o) {
    if (const auto* w = qobject_cast<const QWidget*>(o))
        return !w->testAttribute(Qt::WA_Disabled);
    if (const auto* a = qobject_cast<const QAction*>(o))
        return a->isEnabled();
    return false;
}

void setOwnEnabled(QObject* o, bool enabled) {
    if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(enabled);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(enabled);
}

// Opens the help topic of a tagged label when it is clicked.
class HelpLabelFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            const int tag = fmTag(watched);
            const auto* box = qobject_cast<const QGroupBox*>(watched);
            // Only the title of a group box acts as a help link; a release elsewhere in the box
            // goes on to its normal handling.
            if (box && !fmIsGroupBoxTitleAt(box, me->position().toPoint()))
                return false;
            // The tag is the number of the help topic. Returning True after opening it keeps the
            // release from the control itself.
            if (me->button() == Qt::LeftButton && tag != 0 && tag != fmDesignTimeTag) {
                ShowHelpNum(tag);
                return true;
            }
        }
        return false;
    }
};

// One filter serves all labels and group boxes, since it keeps no state and reads the tag from the
// watched object. The application owns it, so the application object must exist before the first
// call.
HelpLabelFilter* helpLabelFilter() {
    static HelpLabelFilter* f = new HelpLabelFilter(QCoreApplication::instance());
    return f;
}

}  // namespace

// --- Form preparation --------------------------------------------------------

void fmInitFormControls(QWidget* form) {
    // Works on the controls that exist at the time of the call; those created later need another
    // one. A repeated call installs no second filter and finds no caret left in the caption.
    if (!form)
        return;
    fmInitHelpLabels(form);
    if (CloudReadOnly)
        fmSetFormReadOnly(form);
    fmHideTaggedCtrls(form);
    fmTrimCaptionAtCaret(form);
}

void fmInitHelpLabels(QWidget* form) {
    if (!form)
        return;
    for (QLabel* lbl : form->findChildren<QLabel*>()) {
        const int tag = fmTag(lbl);
        if (tag == 0)
            continue;
        lbl->setCursor(Qt::WhatsThisCursor);
        // A label that lets mouse events through would never receive the release that the filter
        // waits for.
        lbl->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // The property records that the filter is in place, so preparing the form again doesn't
        // install it anew.
        if (!lbl->property("fmHelpLabel").toBool()) {
            lbl->installEventFilter(helpLabelFilter());
            lbl->setProperty("fmHelpLabel", true);
        }
        if (tag == fmDesignTimeTag)
            lbl->hide();
    }
    for (QGroupBox* box : form->findChildren<QGroupBox*>()) {
        const int tag = fmTag(box);
        // Unlike a label, the box doesn't get the help cursor: controls inside it that have no
        // cursor of their own would show it too.
        if (tag == 0 || tag == fmDesignTimeTag || box->property("fmHelpLabel").toBool())
            continue;
        box->installEventFilter(helpLabelFilter());
        box->setProperty("fmHelpLabel", true);
    }
}

bool fmIsGroupBoxTitleAt(const QGroupBox* box, const QPoint& pos) {
    if (!box || box->title().isEmpty())
        return false;
    // The option is filled by hand because QGroupBox::initStyleOption is protected. The fields
    // have to match what the box paints with, or the computed title rectangle would lie beside the
    // visible one; a check box, for example, shifts the title. The position is expected in the
    // box's own coordinates.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return title.contains(pos);
}

void fmHideTaggedCtrls(QWidget* form) {
    if (!form)
        return;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Labels with this tag are also hidden by fmInitHelpLabels; this routine adds the line
        // edits, except those inside spin and combo boxes.
        if ((qobject_cast<QLabel*>(w) || isEditBox(w)) && fmTag(w) == fmDesignTimeTag)
            w->hide();
    }
}

void fmSetFormReadOnly(QWidget* form) {
    if (!form)
        return;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (isEditBox(w)) {
            auto* ed = static_cast<QLineEdit*>(w);
            ed->setEnabled(false);
            ed->setReadOnly(true);
        } else if (isButton(w)) {
            // The tag decides whether a button is locked: one with tag 0 stays usable on a
            // read-only form.
            if (fmTag(w) != 0)
                w->setEnabled(false);
        } else if (isGrid(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            w->setEnabled(false);
        }
    }
}

QString fmCaptionBeforeCaret(const QString& caption) {
    // "Loan^3" gives "Loan" and a caption starting with the caret gives an empty text. Without a
    // caret the caption comes back as it is, not trimmed.
    const qsizetype at = caption.indexOf(QLatin1Char('^'));
    if (at < 0)
        return caption;
    return caption.left(at).trimmed();
}

void fmTrimCaptionAtCaret(QWidget* form) {
    if (form)
        form->setWindowTitle(fmCaptionBeforeCaret(form->windowTitle()));
}

// --- Screen and form geometry ------------------------------------------------

int fmGetScreenPixelWidth() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) {
        viErrorMsg(QStringLiteral("fmGetScreenPixelWidth, no Platform Screen Service"));
        return 0;
    }
    // The full area of the primary screen, including the space a taskbar takes up.
    return s->geometry().width();
}

int fmGetScreenPixelHeight() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) {
        viErrorMsg(QStringLiteral("fmGetScreenPixelHeight, no Platform Screen Service"));
        return 0;
    }
    return s->geometry().height();
}

void fmCenterFormOnScreen(QWidget* form) {
    if (!form)
        return;
    // Whole-number halves: a form 801 wide on a screen 1920 wide goes to 960 - 400 = 560. The
    // frame and title bar are not part of width() and height().
    form->move(fmGetScreenPixelWidth() / 2 - form->width() / 2, fmGetScreenPixelHeight() / 2 - form->height() / 2);
}

void fmGetFormCenter(const QWidget* form, int& x, int& y) {
    x = form ? form->x() + form->width() / 2 : 0;
    y = form ? form->y() + form->height() / 2 : 0;
}

int fmGetTitleBarHeight(const QWidget* form) {
    if (!form || !form->isWindow())
        return 0;
    const Qt::WindowFlags f = form->windowFlags();
    if (f.testFlag(Qt::FramelessWindowHint))
        return 0;
    // CustomizeWindowHint switches off the default decorations, so such a window has a title bar
    // only if the title hint is set as well.
    if (f.testFlag(Qt::CustomizeWindowHint) && !f.testFlag(Qt::WindowTitleHint))
        return 0;
    // A fixed height, not one measured from the window system.
    return 20;
}

void fmGetScreenPosBelowCtrl(const QWidget* form, const QWidget* ctrl, int& x, int& y) {
    x = y = 0;
    if (!form || !ctrl)
        return;
    // mapTo requires form to be an ancestor of ctrl. It counts from the client area while
    // form->y() includes the frame, hence the added title bar: form at 100, control at 50 and 24
    // high gives 100 + 50 + 24 + 20 = 194.
    const QPoint at = ctrl->mapTo(form, QPoint(0, 0));
    x = form->x() + at.x();
    y = form->y() + at.y() + ctrl->height() + fmGetTitleBarHeight(form);
}

int fmGetPixelAdjust() { return 1; }

// --- Groups of controls ------------------------------------------------------

void fmSetVisibleArr(bool visible, const QList<QObject*>& ctrls) {
    // The lists hold QObject pointers so that actions and widgets can be switched together, though
    // the two share no setter.
    for (QObject* o : ctrls) {
        if (!o)
            continue;
        if (isOwnVisible(o) == visible)
            continue;
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setVisible(visible);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setVisible(visible);
    }
}

void fmShowArr(const QList<QObject*>& ctrls) { fmSetVisibleArr(true, ctrls); }
void fmHideArr(const QList<QObject*>& ctrls) { fmSetVisibleArr(false, ctrls); }

void fmSetEnabledArr(bool enabled, const QList<QObject*>& ctrls) {
    for (QObject* o : ctrls) {
        if (!o)
            continue;
        // Taken before anything is switched, because the branches below use it to tell a real
        // change from a repeat.
        const bool changes = isOwnEnabled(o) != enabled;
        auto* w = qobject_cast<QWidget*>(o);
        // These kinds, and actions, are only switched; their cursor is left alone.
        const bool plain = !w || qobject_cast<QSlider*>(o) || qobject_cast<QLabel*>(o) || isPanel(o) ||
                           qobject_cast<QGroupBox*>(o);
        if (plain) {
            if (changes)
                setOwnEnabled(o, enabled);
            continue;
        }
        const bool textBox = qobject_cast<QLineEdit*>(o) || isMemo(o) || qobject_cast<QListView*>(o);
        if (textBox) {
            if (!changes)
                continue;
            setOwnEnabled(o, enabled);
            // Enabling also clears read-only, so a box that should be enabled yet read-only has to
            // be set so again afterwards.
            if (auto* ed = qobject_cast<QLineEdit*>(o))
                ed->setReadOnly(!enabled);  // before the cursor: read-only sets its own
            setEnabledCursor(w, enabled);
            continue;
        }
        // Radio buttons, speed buttons, combo boxes and any other control take
        // the cursor every time.
        if (changes)
            setOwnEnabled(o, enabled);
        setEnabledCursor(w, enabled);
    }
}

void fmEnableArr(const QList<QObject*>& ctrls) { fmSetEnabledArr(true, ctrls); }
void fmDisableArr(const QList<QObject*>& ctrls) { fmSetEnabledArr(false, ctrls); }

namespace {

void setFontStyleArr(const QList<QWidget*>& ctrls, bool strikeOut, const char* routine) {
    try {
        for (QWidget* w : ctrls) {
            if (!w)
                continue;
            if (!(qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w))) {
                viErrorMsg(QStringLiteral("%1, invalid control type").arg(QLatin1String(routine)));
                continue;
            }
            // Starting from the control's own font keeps family and size; only the four style
            // flags are replaced.
            QFont f = w->font();
            f.setBold(false);
            f.setItalic(false);
            f.setUnderline(false);
            f.setStrikeOut(strikeOut);
            w->setFont(f);
        }
    } catch (...) {
        // a failure ends the loop
    }
}

}  // namespace

void fmSetStrikeOutFontArr(const QList<QWidget*>& ctrls) { setFontStyleArr(ctrls, true, "fmSetStrikeOutFontArr"); }
void fmSetNormalFontArr(const QList<QWidget*>& ctrls) { setFontStyleArr(ctrls, false, "fmSetNormalFontArr"); }

void fmMoveCtrlArr(int dx, int dy, const QList<QWidget*>& ctrls) {
    for (QWidget* w : ctrls)
        if (w)
            w->move(w->x() + dx, w->y() + dy);
}

void fmRightAlignArr(const QWidget* parent, const QList<QWidget*>& ctrls) {
    fmRightAlignArrPrim(6, 6, parent, ctrls);
}

// Places the controls from right to left and leaves their vertical position alone. With a parent
// 400 wide, margin and gap 6 and buttons 80 and 60 wide, the last goes to 400 - 60 - 6 = 334 and
// the one before it to 334 - 80 - 6 = 248.
void fmRightAlignArrPrim(int margin, int gap, const QWidget* parent, const QList<QWidget*>& ctrls) {
    if (!parent)
        return;
    // Hidden and null entries take no space, so the row closes up without holes. Testing isHidden
    // lets the row be laid out before the form is shown.
    auto visibleAt = [&](qsizetype i) { return ctrls[i] && !ctrls[i]->isHidden(); };
    qsizetype last = ctrls.size() - 1;
    while (last >= 0 && !visibleAt(last))
        --last;
    if (last < 0)
        return;
    int x = parent->width() - ctrls[last]->width() - margin;
    for (qsizetype i = last; i >= 0; --i) {
        if (!visibleAt(i))
            continue;
        ctrls[i]->move(x, ctrls[i]->y());
        qsizetype prev = i - 1;
        while (prev >= 0 && !visibleAt(prev))
            --prev;
        if (prev >= 0)
            x -= ctrls[prev]->width() + gap;
    }
}

void fmAlignRightToCtrl(const QWidget* reference, const QList<QWidget*>& ctrls) {
    if (!reference)
        return;
    // The right edge is also kept in global coordinates, because a control with another parent
    // counts its x from a different origin and needs the edge mapped back.
    const QPoint refRightGlobal =
        reference->parentWidget() ? reference->parentWidget()->mapToGlobal(QPoint(reference->x() + reference->width(), 0))
                                  : QPoint(reference->x() + reference->width(), 0);
    for (QWidget* w : ctrls) {
        if (!w)
            continue;
        int right = reference->x() + reference->width();
        if (w->parentWidget() != reference->parentWidget() && w->parentWidget())
            right = w->parentWidget()->mapFromGlobal(refRightGlobal).x();
        fmSetCtrlRightAt(w, right);
    }
}

void fmAlignRightToCtrlAndFocus(QWidget* focusCtrl, const QWidget* reference, const QList<QWidget*>& ctrls) {
    fmAlignRightToCtrl(reference, ctrls);
    fmSetFocus(focusCtrl);
}

void fmSetParentArr(QWidget* parent, const QList<QWidget*>& ctrls) {
    for (QWidget* w : ctrls) {
        if (!w)
            continue;
        // Has to be read first, since changing the parent hides the widget. Without the show
        // below, a control that was visible would vanish after the move.
        const bool hidden = w->isHidden();
        w->setParent(parent);
        if (!hidden)
            w->show();
        // Raised in list order, so where controls overlap the later entry lies on top.
        w->raise();
    }
}

void fmSetCheckedArr(bool checked, const QList<QCheckBox*>& boxes) {
    for (QCheckBox* b : boxes)
        if (b)
            b->setChecked(checked);
}

bool fmAnyCheckedArr(const QList<QCheckBox*>& boxes) {
    // A box that is checked but disabled doesn't count.
    for (QCheckBox* b : boxes)
        if (b && b->isChecked() && b->isEnabled())
            return true;
    return false;
}

void fmCheckRadioBtnArr(int index, const QList<QRadioButton*>& radios) {
    if (index >= 0 && index < radios.size() && radios[index])
        radios[index]->setChecked(true);
}

int fmGetCheckedRadioIndex(const QList<QRadioButton*>& radios) {
    for (qsizetype i = 0; i < radios.size(); ++i)
        if (radios[i] && radios[i]->isChecked())
            return int(i);
    // The result is also 0 when none is checked, so callers can't tell that case from the first
    // button being checked.
    return 0;
}

void fmColorCheckedRadioArr(const QList<QRadioButton*>& radios, const QColor& color) {
    for (QRadioButton* r : radios) {
        if (!r || r->isHidden())
            continue;
        QPalette p = r->palette();
        const QColor c = r->isChecked() ? color : QColor(Qt::black);
        // Both roles are set because styles differ in which one they use for the text. The colours
        // don't follow a later click, so the routine must be called again after the choice
        // changes.
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::ButtonText, c);
        r->setPalette(p);
    }
}

// --- Single controls ---------------------------------------------------------

void fmSetFocus(QWidget* ctrl) {
    try {
        // isVisible includes the parents here, so a control on a form that isn't shown yet gets no
        // focus.
        if (!ctrl || !ctrl->isVisible() || !ctrl->isEnabled())
            return;
        const bool focusable = isButton(ctrl) || qobject_cast<QGroupBox*>(ctrl) || qobject_cast<QSlider*>(ctrl) ||
                               qobject_cast<QComboBox*>(ctrl) || qobject_cast<QLineEdit*>(ctrl) ||
                               qobject_cast<QListView*>(ctrl) || isMemo(ctrl) || isPanel(ctrl) ||
                               qobject_cast<QTreeView*>(ctrl);
        if (focusable)
            ctrl->setFocus();
    } catch (...) {
        // a control that cannot take the focus is simply not focused
    }
}

void fmSetCtrlRightAt(QWidget* ctrl, int x) {
    if (ctrl)
        ctrl->move(x - ctrl->width(), ctrl->y());
}

void fmSetChildCtrlsEnabled(bool enabled, QWidget* parent) {
    if (!parent)
        return;
    // Only direct children are visited, but disabling a panel also disables what lies inside it.
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isEditBox(w) || qobject_cast<QLabel*>(w) || isPanel(w) || isButton(w))
            w->setEnabled(enabled);
    }
}

void fmShowFirstInTabOrder(QWidget* ctrl) {
    if (!ctrl)
        return;
    ctrl->show();
    QWidget* parent = ctrl->parentWidget();
    if (!parent)
        return;
    // The siblings that take the Tab key, in the order of the focus chain.
    QList<QWidget*> siblings;
    // The siblings are collected in full before the order is changed, since setTabOrder rearranges
    // the very chain this loop walks. The guard ends the walk should it never come back to the
    // window.
    QWidget* start = parent->window();
    QWidget* w = start->nextInFocusChain();
    for (int guard = 0; w && w != start && guard < 10000; ++guard, w = w->nextInFocusChain()) {
        if (w != ctrl && w->parentWidget() == parent && (w->focusPolicy() & Qt::TabFocus))
            siblings << w;
    }
    // Linking each sibling behind the previous one puts ctrl first and keeps the others in order:
    // A, ctrl, B becomes ctrl, A, B.
    QWidget* prev = ctrl;
    for (QWidget* s : siblings) {
        QWidget::setTabOrder(prev, s);
        prev = s;
    }
}

void fmEditCaretToEnd(QWidget* ctrl) {
    if (auto* ed = qobject_cast<QLineEdit*>(ctrl)) {
        ed->deselect();
        ed->setCursorPosition(100);
    }
}

void fmSetBtnPressed(QAbstractButton* button) {
    if (!button)
        return;
    // setChecked has no effect on a button that isn't checkable, so this must come first.
    button->setCheckable(true);
    button->setChecked(true);
    // repaint draws at once, where update would wait for the event loop, so the pressed look shows
    // even if the caller goes straight on with long work.
    button->repaint();
}

void fmSetBtnNotPressed(QAbstractButton* button) {
    if (!button)
        return;
    button->setChecked(false);
    button->repaint();
}

int fmGetHelpContext(const QObject* obj) {
    if (qobject_cast<const QLabel*>(obj))
        return fmTag(obj);
    const bool withContext = qobject_cast<const QRadioButton*>(obj) || isButton(obj) ||
                             qobject_cast<const QLineEdit*>(obj) || qobject_cast<const QAction*>(obj) ||
                             qobject_cast<const QGroupBox*>(obj) || isPanel(obj);
    if (withContext) {
        // The control's own help context wins and the tag is the fallback: context 0 with tag 120
        // gives 120. Labels, handled above, have only the tag.
        const int hc = fmHelpContextProp(obj);
        return hc != 0 ? hc : fmTag(obj);
    }
    viErrorMsg(QStringLiteral("Debug: fmGetHelpContext, invalid Obj type"));
    return 0;
}

namespace {

// A typed whole number, its sign kept ("-3" is below a minimum of 1).
int readSpinText(const QString& text) {
    QString t = text.trimmed();
    bool negative = false;
    // Accepts the Unicode minus sign as well as the hyphen. The sign is cut off here and applied
    // again after the digits are read.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212))) {
        negative = true;
        t.remove(0, 1);
    }
    const int v = stStrToInt(t);
    return negative ? -v : v;
}

}  // namespace

void fmCheckSpinBoxRange(QSpinBox* spin, bool& busy, double minimum, double maximum) {
    // setValue can signal a change whose handler calls this routine again. The caller's flag stops
    // that inner call, provided that both calls pass the same variable.
    if (busy || !spin)
        return;
    busy = true;
    // The number is read from the typed text, not from value(), so that an entry outside the
    // limits is seen: with limits 1 and 30, "45" gives 30 and "-3" gives 1. Limits lose their
    // fraction toward zero, and if they cross, the maximum wins because it is applied last.
    int v = readSpinText(spin->cleanText());
    const int lo = int(std::trunc(minimum));
    const int hi = int(std::trunc(maximum));
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    spin->setValue(v);
    if (spin->cleanText() != QString::number(v)) {
        // The value did not change, but the typed text still shows.
        if (auto* ed = spin->findChild<QLineEdit*>())
            ed->setText(spin->prefix() + QString::number(v) + spin->suffix());
    }
    busy = false;
}

// --- Text measuring ----------------------------------------------------------

QLabel* fmCreateCanvasLbl(QWidget* ctrl) {
    if (!(isMemo(ctrl) || isButton(ctrl))) {
        viErrorMsg(QStringLiteral("fmCreateCanvasLbl, invalid control "));
        return nullptr;
    }
    // The label belongs to ctrl and is deleted with it, and each call creates another one. It
    // stays hidden and carries the control's font; for other kinds of control the result is
    // nullptr, which callers must expect.
    auto* lbl = new QLabel(ctrl);
    lbl->hide();
    lbl->setFont(ctrl->font());
    return lbl;
}

namespace {

// The text of a button or label; False for another control.
bool ctrlText(const QWidget* ctrl, QString& text) {
    if (isButton(ctrl)) {
        // Both button classes derive from QAbstractButton, so the static cast holds.
        text = static_cast<const QAbstractButton*>(ctrl)->text();
        return true;
    }
    if (const auto* l = qobject_cast<const QLabel*>(ctrl)) {
        text = l->text();
        return true;
    }
    return false;
}

}  // namespace

double fmGetCtrlTextWidth(const QWidget* ctrl) {
    QString buf;
    if (!ctrlText(ctrl, buf)) {
        viErrorMsg(QStringLiteral("fmGetCtrlTextWidth, invalid Obj"));
        return 0;
    }
    return QFontMetricsF(ctrl->font()).horizontalAdvance(buf);
}

double fmGetCtrlTextHeight(const QWidget* ctrl) {
    QString buf;
    // The text is fetched only to check the kind of control; the height returned is that of one
    // line in its font, whatever the text says.
    if (!ctrlText(ctrl, buf)) {
        viErrorMsg(QStringLiteral("fmGetCtrlTextHeight, invalid Obj"));
        return 0;
    }
    return QFontMetricsF(ctrl->font()).height();
}

double fmGetCanvasTextHeight(const QFont& font) { return QFontMetricsF(font).height(); }
