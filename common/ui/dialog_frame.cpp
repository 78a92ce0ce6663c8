#include "common/ui/dialog_frame.h"

#include "common/ui/form_helpers.h"
#include "common/ui/images.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

DialogFrame makeDialogFrame(QDialog* dialog, const QString& layoutName, const QString& panelName) {
    auto* scaled = new QVBoxLayout(dialog);
    scaled->setObjectName(layoutName);
    scaled->setContentsMargins(0, 0, 0, 0);
    DialogFrame f;
    f.bgPanel = new QWidget(dialog);
    f.bgPanel->setObjectName(panelName);
    scaled->addWidget(f.bgPanel);
    f.body = new QVBoxLayout(f.bgPanel);
    f.body->setContentsMargins(15, 10, 15, 12);
    f.body->setSpacing(6);
    return f;
}

DialogScrollArea::DialogScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

QSize DialogScrollArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    QSize s(frame, frame);
    if (const QWidget* content = widget())
        s += content->sizeHint().expandedTo(content->minimumSizeHint());
    s.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return s;
}

bool DialogScrollArea::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        chooseVerticalBar();
    return QScrollArea::event(event);
}

void DialogScrollArea::resizeEvent(QResizeEvent* event) {
    chooseVerticalBar();
    QScrollArea::resizeEvent(event);
}

void DialogScrollArea::chooseVerticalBar() {
    const QWidget* content = widget();
    if (!content)
        return;
    const QSize room = maximumViewportSize();
    int needed = content->minimumSizeHint().expandedTo(content->minimumSize()).height();
    if (content->hasHeightForWidth())
        needed = std::max(needed, content->heightForWidth(std::max(room.width(), content->minimumSizeHint().width())));
    const Qt::ScrollBarPolicy policy = needed > room.height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}

QPushButton* makeDialogButton(QWidget* parent, const QString& name, const QString& text, const QString& picture) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(fmArialFont(12));
    b->setMinimumSize(75, 28);
    b->setAutoDefault(false);
    if (!picture.isEmpty())
        cfSetButtonPicture(b, picture);
    return b;
}

void addButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    layout->addLayout(row);
}

namespace {

// Puts the caret back at the end after the box's first focus-in.
class CaretToEndOnFocus : public QObject {
public:
    explicit CaretToEndOnFocus(QLineEdit* edit) : QObject(edit), m_edit(edit) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && event->type() == QEvent::FocusIn) {
            QLineEdit* edit = m_edit;
            QMetaObject::invokeMethod(edit, [edit] { fmEditCaretToEnd(edit); }, Qt::QueuedConnection);
            edit->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QLineEdit* m_edit;
};

}  // namespace

void focusCaretToEnd(QLineEdit* edit) {
    if (!edit)
        return;
    if (!edit->hasFocus())
        edit->installEventFilter(new CaretToEndOnFocus(edit));
    fmSetFocus(edit);
    fmEditCaretToEnd(edit);
}
