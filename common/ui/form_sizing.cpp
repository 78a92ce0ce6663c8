#include "common/ui/form_sizing.h"

#include "common/form_sizes.h"
#include "common/ui/form_helpers.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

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
    if (fixedBorder)
        dialog->setFixedSize(r.size());
    else
        dialog->resize(r.size());
    dialog->move(r.topLeft());
}
