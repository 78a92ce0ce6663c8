#include "common/ui/form_sizing.h"

#include "common/forms/form_sizes.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_helpers.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

void updateFrom(const QWidget* w) { fmUpdateResizeRatios(w->x(), w->y(), w->width(), w->height()); }

// Reports the main window's resizes and moves to the records.
class MainFormFollower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && event->type() == QEvent::Resize)
            fmMainFormResized(w);
        else if (w && event->type() == QEvent::Move)
            fmMainFormMoved(w);
        return false;
    }
};

QPoint mainCenter() { return QPoint(fmResizeRec.UserResizedMainFmCenterX, fmResizeRec.UserResizedMainFmCenterY); }

// The point a window is centred on, as fmPlaceDialog centres it: its position
// (its frame's) plus half its size.
QPoint centerOf(const QWidget* w) { return QPoint(w->x() + w->width() / 2, w->y() + w->height() / 2); }

bool smaller(QSize a, QSize b) { return a.width() < b.width() || a.height() < b.height(); }

QSize cutToArea(QSize size, const QRect& area) { return area.isEmpty() ? size : size.boundedTo(area.size()); }

// The dialog's size grown to its minimum size and its layout's minimum size.
QSize grownToMinimum(const QWidget* dialog, QSize size) {
    return size.expandedTo(dialog->minimumSizeHint()).expandedTo(dialog->minimumSize());
}

const char* const kFittedProperty = "fmDialogFitted";
const char* const kSizedProperty = "fmDialogSized";

// The main window's size, which caps the dialogs sized from it; none before
// its first showing.
QSize mainCap() {
    const auto& r = fmResizeRec;
    return r.MainFormWidth > 0 && r.MainFormHeight > 0 ? QSize(r.MainFormWidth, r.MainFormHeight) : QSize();
}

// Room kept for the window system's frame round a window.
const QMargins kFrameReserve(8, 32, 8, 8);

// The room a sized dialog has: the main window's size (when known) inside the
// screen's area.
QSize dialogRoom(const QRect& area) {
    QSize room = area.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : area.size();
    if (const QSize cap = mainCap(); cap.isValid())
        room = room.boundedTo(cap);
    return room;
}

// True when the item holds buttons only (a row of OK, Cancel, Help ...).
bool isButtonRow(QLayoutItem* item) {
    if (QWidget* w = item->widget()) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QDialogButtonBox*>(w))
            return true;
        return w->layout() && isButtonRow(w->layout());
    }
    QLayout* l = item->layout();
    if (!l)
        return false;
    bool any = false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* inner = l->itemAt(i);
        if (inner->spacerItem())
            continue;
        if (!isButtonRow(inner))
            return false;
        any = true;
    }
    return any;
}

// The layout that holds the dialog's controls: below the dialog's own layout,
// through the panels that are the only item of theirs.
QBoxLayout* dialogBody(QWidget* dialog) {
    QLayout* l = dialog->layout();
    while (l && l->count() == 1 && l->itemAt(0)->widget() && l->itemAt(0)->widget()->layout() &&
           !qobject_cast<QScrollArea*>(l->itemAt(0)->widget()))
        l = l->itemAt(0)->widget()->layout();
    auto* box = qobject_cast<QBoxLayout*>(l);
    return box && (box->direction() == QBoxLayout::TopToBottom) ? box : nullptr;
}

// Moves the controls of the dialog's body, all but its closing row of
// buttons, into a scrolling area in their place, so that the buttons stay
// in view whatever the dialog's height. False when the body is no column of
// controls or holds nothing but the buttons.
bool scrollDialogBody(QWidget* dialog) {
    QBoxLayout* body = dialogBody(dialog);
    if (!body || dialog->findChild<DialogScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
        return false;
    int end = body->count();
    while (end > 0 && (body->itemAt(end - 1)->spacerItem() || isButtonRow(body->itemAt(end - 1))))
        --end;
    if (end == 0)
        return false;
    QWidget* owner = body->parentWidget();
    auto* scroll = new DialogScrollArea(owner);
    scroll->setObjectName(QStringLiteral("fmDialogScroll"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("fmDialogScrollContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(body->spacing());
    for (int i = 0; i < end; ++i) {
        const int stretch = body->stretch(0);
        QLayoutItem* item = body->takeAt(0);
        if (QWidget* w = item->widget()) {
            const Qt::Alignment align = item->alignment();
            delete item;
            column->addWidget(w, stretch, align);
        } else if (QLayout* inner = item->layout()) {
            inner->setParent(nullptr);
            column->addLayout(inner, stretch);
        } else {
            column->addItem(item);
        }
    }
    scroll->setWidget(content);
    // The content keeps the panel's background.
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    body->insertWidget(0, scroll, 1);
    return true;
}
const char* const kFittingProperty = "fmDialogFitting";

// A shown dialog below its layout's minimum grows to it where the screen
// allows, its centre kept.
void fmGrowShownDialogToMinimum(QWidget* dialog) {
    if (!dialog->isVisible())
        return;
    const QSize min = dialog->minimumSizeHint();
    if (!min.isValid() || !smaller(dialog->size(), min))
        return;
    const QPoint centre = centerOf(dialog);
    const QRect area = fmScreenAreaAt(centre);
    fmPlaceDialog(dialog, cutToArea(dialog->size().expandedTo(min), area), centre, area,
                  dialog->minimumSize() == dialog->maximumSize());
}

// Fits each dialog window as it shows, before the dialog's own show handling.
class DialogFitting : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow())
                fmFitDialogOnShow(dialog);
        } else if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
            // Controls that grew once the dialog showed (a list filled, a
            // scroll bar shown) get their room, inside the screen.
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && dialog->isVisible() && dialog->property(kSizedProperty).toBool() &&
                !fmSkipDialogSizing) {
                QMetaObject::invokeMethod(dialog, [dialog] { fmGrowShownDialogToMinimum(dialog); },
                                          Qt::QueuedConnection);
            }
        }
        return false;
    }
};

}  // namespace

QMargins fmFrameReserve() { return kFrameReserve; }

void fmInitFormSizeRecsAtStart() { resetFormSizeRecs(fmGetScreenPixelWidth(), fmGetScreenPixelHeight()); }

void fmHideMainFormOffScreen(QWidget* mainForm) {
    if (!mainForm)
        return;
    fmInitFormSizeRecsErrCheck();
    fmInitFormControls(mainForm);
    mainForm->setMinimumSize(fmMaxMinFormSizeRec.fmMinMainFormWidth, fmMaxMinFormSizeRec.fmMinMainFormHeight);
    mainForm->resize(fmMaxMinFormSizeRec.fmInitMainFormWidth, fmMaxMinFormSizeRec.fmInitMainFormHeight);
}

void fmRestoreMainFormSize(QWidget* mainForm) {
    if (!mainForm)
        return;
    fmInitFormSizeRecsErrCheck();
    int storedW = 0, storedH = 0;
    bool stored = false;
    if (fmReadMainFormSize(mainForm->objectName(), storedW, storedH)) {
        const QSize chosen = fmChooseMainFormSize(storedW, storedH);
        stored = chosen == QSize(storedW, storedH);
        mainForm->resize(chosen);
    }
    // A size kept on a larger screen, larger than this one's available
    // area, is cut to that area with room for the window's frame, and the
    // window opens inside it: its title bar, menus and buttons in view.
    const QRect area = stored ? fmScreenAreaAt(QPoint(fmGetScreenPixelWidth() / 2, fmGetScreenPixelHeight() / 2))
                              : QRect();
    if (!area.isEmpty() && smaller(area.size(), mainForm->frameGeometry().size())) {
        const QRect frame = mainForm->frameGeometry(), client = mainForm->geometry();
        QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                   frame.bottom() - client.bottom());
        if (m.isNull())
            m = kFrameReserve;  // no frame yet: room for the one the window system will draw
        const QSize room = area.size().shrunkBy(m).expandedTo(mainForm->minimumSize());
        mainForm->resize(mainForm->size().boundedTo(room));
    }
    updateFrom(mainForm);
    fmCenterFormOnScreen(mainForm);
    if (!area.isEmpty()) {
        const QRect frame = mainForm->frameGeometry();
        const QRect inside = fmRectInsideArea(frame, area);
        if (inside.topLeft() != frame.topLeft())
            mainForm->move(mainForm->pos() + (inside.topLeft() - frame.topLeft()));
    }
    fmMainFormMoved(mainForm);
}

void fmMainFormResized(QWidget* mainForm) {
    if (mainForm)
        updateFrom(mainForm);
}

void fmMainFormMoved(QWidget* mainForm) {
    if (mainForm)
        fmUpdateMainFormCenter(mainForm->x(), mainForm->y(), mainForm->width(), mainForm->height());
}

void fmFollowMainForm(QWidget* mainForm) {
    if (!mainForm || mainForm->property("fmFollowed").toBool())
        return;
    mainForm->setProperty("fmFollowed", true);
    mainForm->installEventFilter(new MainFormFollower(mainForm));
}

void fmSaveMainFormSize(const QWidget* mainForm) {
    if (mainForm)
        fmWriteFormSizeToIni(mainForm->objectName(), mainForm->width(), mainForm->height());
}

void fmSetDefaultMainFormSize(QWidget* mainForm) {
    if (!mainForm)
        return;
    fmInitFormSizeRecsErrCheck();
    mainForm->resize(fmMaxMinFormSizeRec.fmInitMainFormWidth, fmMaxMinFormSizeRec.fmInitMainFormHeight);
    fmCenterFormOnScreen(mainForm);
    // A hidden window gets its resize event only when it shows: update now.
    updateFrom(mainForm);
}

void fmSizeDialog(QWidget* dialog, QSize designSize) { fmSizeDialogPrim(dialog, designSize, true); }

void fmSizeDialogPrim(QWidget* dialog, QSize designSize, bool fixedBorder) {
    if (!dialog || fmSkipDialogSizing)
        return;
    fmInitFormControls(dialog);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setProperty(kSizedProperty, true);
    const QRect area = fmDialogScreenArea();
    // Controls that cannot fit the room, even at their smallest, scroll.
    const QRect r = fmScaledDialogRect(designSize.width(), designSize.height());
    if (smaller(dialogRoom(area).shrunkBy(kFrameReserve),
                dialog->minimumSizeHint().expandedTo(dialog->minimumSize())) &&
        scrollDialogBody(dialog)) {
        // The hints of a dialog not shown yet still hold the controls
        // unscrolled: it takes the whole room its design size asks for.
        const QSize room = dialogRoom(area).shrunkBy(kFrameReserve);
        fmPlaceDialogOnMainCenter(dialog, r.size().expandedTo(QSize(0, room.height())).boundedTo(room), fixedBorder);
        return;
    }
    fmPlaceDialogOnMainCenter(dialog, fmDialogOpenSize(dialog, r.size(), area), fixedBorder);
}

// --- Dialogs on the screen ----------------------------------------------------

QRect fmScreenAreaAt(QPoint point) {
    QScreen* s = QGuiApplication::screenAt(point);
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

QRect fmDialogScreenArea() { return fmScreenAreaAt(mainCenter()); }

QSize fmDialogOpenSize(const QWidget* dialog, QSize wanted, const QRect& area) {
    if (!dialog)
        return wanted;
    QSize size = wanted.expandedTo(dialog->sizeHint());
    // A dialog sized from the main window is no larger than it where its
    // controls allow.
    if (dialog->property(kSizedProperty).toBool())
        size = size.boundedTo(dialogRoom(area));
    return cutToArea(grownToMinimum(dialog, size), area);
}

void fmPlaceDialog(QWidget* dialog, QSize size, QPoint centre, const QRect& area, bool fixedBorder) {
    if (!dialog)
        return;
    // The window frame, where the window system has drawn one, goes inside the area too.
    const QRect frame = dialog->frameGeometry(), client = dialog->geometry();
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
    // A dialog that sizes itself (no design size scaled from the main
    // window), not framed yet, keeps room for the frame the window system
    // will draw round it (its title bar above all), as the main window does:
    // cut to the whole area, its lower edge would open below the screen.
    if (m.isNull() && !area.isEmpty() && !dialog->property(kSizedProperty).toBool() &&
        !(dialog->windowFlags() & Qt::FramelessWindowHint))
        size = size.boundedTo(area.size().shrunkBy(kFrameReserve));
    const QSize outerSize = size.grownBy(m);
    // The window's position (its frame's) is where a window of the size centred on the point begins.
    const QRect outer = fmRectInsideArea(
        QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), outerSize), area);
    const QSize cut = outer.size().shrunkBy(m);
    if (fixedBorder) {
        dialog->setFixedSize(cut);
    } else {
        // Limits that would keep the dialog off its size give way to it.
        if (dialog->minimumSize().boundedTo(cut) != dialog->minimumSize())
            dialog->setMinimumSize(dialog->minimumSize().boundedTo(cut));
        if (dialog->maximumSize().expandedTo(cut) != dialog->maximumSize())
            dialog->setMaximumSize(dialog->maximumSize().expandedTo(cut));
        dialog->resize(cut);
    }
    dialog->move(outer.topLeft());
    // A widget resized while hidden leaves its native window at its old size
    // until Qt's own showing; the window system gets the geometry now.
    if (QWindow* native = dialog->windowHandle(); native && native->geometry() != dialog->geometry())
        native->setGeometry(dialog->geometry());
}

void fmPlaceDialogOnMainCenter(QWidget* dialog, QSize size, bool fixedBorder) {
    const QRect area = fmDialogScreenArea();
    fmPlaceDialog(dialog, cutToArea(size, area), mainCenter(), area, fixedBorder);
}

void fmFitDialogOnShow(QWidget* dialog) {
    if (!dialog || !dialog->isWindow() || fmSkipDialogSizing || dialog->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    const bool first = !dialog->property(kFittedProperty).toBool();
    dialog->setProperty(kFittedProperty, true);
    QPoint centre = mainCenter();
    if (dialog->testAttribute(Qt::WA_Moved))
        centre = centerOf(dialog);
    else if (QWidget* parent = dialog->parentWidget(); parent && parent->window()->isVisible())
        centre = centerOf(parent->window());
    const QRect area = fmScreenAreaAt(centre);
    // What the dialog's showing added may not fit: its controls scroll.
    if (first && dialog->property(kSizedProperty).toBool() &&
        smaller(dialogRoom(area).shrunkBy(kFrameReserve), dialog->minimumSizeHint()) &&
        scrollDialogBody(dialog)) {
        // The dialog's children have shown already: the new ones show now.
        if (auto* scroll = dialog->findChild<DialogScrollArea*>(QStringLiteral("fmDialogScroll"))) {
            scroll->widget()->show();
            scroll->show();
        }
        if (QLayout* l = dialog->layout())
            l->activate();
    }
    const QSize size = first ? fmDialogOpenSize(dialog, dialog->size(), area)
                             : cutToArea(grownToMinimum(dialog, dialog->size()), area);
    const bool fixed = dialog->minimumSize() == dialog->maximumSize();
    fmPlaceDialog(dialog, size, centre, area, fixed);
}

void fmInstallDialogFitting() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->property(kFittingProperty).toBool())
        return;
    app->setProperty(kFittingProperty, true);
    app->installEventFilter(new DialogFitting(app));
}
