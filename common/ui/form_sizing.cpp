#include "common/ui/form_sizing.h"

#include "common/forms/form_sizes.h"
#include "common/ui/form_helpers.h"

#include <QCoreApplication>
#include <QDialog>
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

QSize cutToArea(QSize size, const QRect& area) { return area.isEmpty() ? size : size.boundedTo(area.size()); }

// The dialog's size grown to its minimum size and its layout's minimum size.
QSize grownToMinimum(const QWidget* dialog, QSize size) {
    return size.expandedTo(dialog->minimumSizeHint()).expandedTo(dialog->minimumSize());
}

const char* const kFittedProperty = "fmDialogFitted";
const char* const kFittingProperty = "fmDialogFitting";

// Fits each dialog window as it shows, before the dialog's own show handling.
class DialogFitting : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow())
                fmFitDialogOnShow(dialog);
        }
        return false;
    }
};

}  // namespace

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
    if (fmReadMainFormSize(mainForm->objectName(), storedW, storedH))
        mainForm->resize(fmChooseMainFormSize(storedW, storedH));
    updateFrom(mainForm);
    fmCenterFormOnScreen(mainForm);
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
    const QRect r = fmScaledDialogRect(designSize.width(), designSize.height());
    fmPlaceDialogOnMainCenter(dialog, fmDialogOpenSize(dialog, r.size(), fmDialogScreenArea()), fixedBorder);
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
    return cutToArea(grownToMinimum(dialog, wanted.expandedTo(dialog->sizeHint())), area);
}

void fmPlaceDialog(QWidget* dialog, QSize size, QPoint centre, const QRect& area, bool fixedBorder) {
    if (!dialog)
        return;
    // The window frame, where the window system has drawn one, goes inside the area too.
    const QRect frame = dialog->frameGeometry(), client = dialog->geometry();
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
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
