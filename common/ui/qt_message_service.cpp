#include "common/ui/qt_message_service.h"

#include "common/forms/please_wait.h"
#include "common/ui/message_dialog.h"
#include "common/ui/please_wait_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QList>

#include <algorithm>

namespace {

QPointer<TuVideoFm>& window() {
    static QPointer<TuVideoFm> w;
    return w;
}

QMessageBox::Icon boxIconOf(const MessageRequest& r) {
    if (r.kind == MsgKind::Warning)
        return QMessageBox::Warning;
    switch (r.icon) {
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Confirmation: return QMessageBox::Question;
    case MsgIcon::Information:
    case MsgIcon::Custom: break;
    }
    return r.buttons.size() > 1 ? QMessageBox::Question : QMessageBox::NoIcon;
}

// The busy cursor: what the program asks for (busy or not, one value however
// many busy scopes nest) and the modal windows on show, each with the busy
// time it opened in. The program holds at most one override cursor of its
// own: the wait cursor while busy, unless the topmost modal window opened
// during this busy time (a question, a preview: it waits for the user and
// shows the arrow). A dialog that was open before the program got busy (a
// print dialog running its report) keeps the wait cursor. Every busy scope
// ends with the cursor the platform had before.
struct AskingWindow {
    QPointer<QWidget> window;
    quint64 busyTime = 0;  // 0: opened while not busy
};

struct WaitCursorState {
    bool busy = false;
    bool set = false;
    quint64 busyTime = 0;  // counts the starts of a busy time
    QList<AskingWindow> asking;
};

WaitCursorState& waitCursor() {
    static WaitCursorState s;
    return s;
}

void applyWaitCursor() {
    WaitCursorState& c = waitCursor();
    c.asking.removeIf([](const AskingWindow& a) { return a.window.isNull(); });
    const bool userAsked = !c.asking.isEmpty() && c.asking.last().busyTime == c.busyTime;
    const bool want = c.busy && !userAsked && qGuiApp;
    if (want == c.set)
        return;
    if (want)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    c.set = want;
}

void setWaitCursor(bool hourGlass) {
    WaitCursorState& c = waitCursor();
    if (hourGlass && !c.busy)
        ++c.busyTime;
    c.busy = hourGlass;
    applyWaitCursor();
}

// Follows the modal windows as they show and hide (the please-wait window
// asks nothing and is left out).
class ModalWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::Hide)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || w == window().data())
            return false;
        WaitCursorState& c = waitCursor();
        const auto at = std::find_if(c.asking.begin(), c.asking.end(),
                                     [w](const AskingWindow& a) { return a.window == w; });
        if (t == QEvent::Show && w->isModal() && at == c.asking.end()) {
            c.asking.append({w, c.busy ? c.busyTime : 0});
            if (!w->property("qaWaitCursorWatched").toBool()) {
                // A window deleted while shown drops out as well.
                w->setProperty("qaWaitCursorWatched", true);
                connect(w, &QObject::destroyed, this, [] { applyWaitCursor(); });
            }
            applyWaitCursor();
        } else if (t == QEvent::Hide && at != c.asking.end()) {
            c.asking.erase(at);
            applyWaitCursor();
        }
        return false;
    }
};

}  // namespace

TuVideoFm* uVideoFm() { return window().data(); }

int qtShowMessageBox(const MessageRequest& r) {
    QMessageBox box;
    box.setIcon(boxIconOf(r));
    box.setWindowTitle(r.caption.isEmpty() ? QGuiApplication::applicationDisplayName() : r.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(r.text);
    const QStringList captions = r.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : r.buttons;
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const bool isCancel = int(i) + 1 == r.cancelButton;
        auto role = i == 0 ? QMessageBox::AcceptRole : (isCancel ? QMessageBox::RejectRole : QMessageBox::ActionRole);
        QPushButton* b = box.addButton(captions[i], role);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        buttons << b;
    }
    box.setDefaultButton(static_cast<QPushButton*>(buttons.first()));
    if (r.cancelButton >= 1 && r.cancelButton <= buttons.size())
        box.setEscapeButton(buttons[r.cancelButton - 1]);
    else if (buttons.size() == 1)
        box.setEscapeButton(buttons.first());
    box.exec();
    const qsizetype at = buttons.indexOf(box.clickedButton());
    if (at >= 0)
        return int(at) + 1;
    return r.cancelButton >= 1 && r.cancelButton <= buttons.size() ? r.cancelButton : 1;
}

int qtShowMessage(const MessageRequest& r) {
    if (r.kind == MsgKind::Dialog)
        return qtShowDialogMac(r);
    return qtShowMessageBox(r);
}

void installQtMessageService() {
    commonServices().messages.show = qtShowMessage;
    commonServices().upward.setCursor = setWaitCursor;
    static QPointer<ModalWatch> watch;
    if (!watch && qApp) {
        watch = new ModalWatch(qApp);
        qApp->installEventFilter(watch);
    }
    if (!window()) {
        window() = new TuVideoFm;
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { removeQtPleaseWaitWindow(); });
    }
    pleaseWaitState().setView(window().data());
    installPleaseWaitCalls();
}

void removeQtPleaseWaitWindow() {
    if (pleaseWaitState().view() == window().data())
        pleaseWaitState().setView(nullptr);
    delete window().data();
    window() = nullptr;
    setWaitCursor(false);
}
